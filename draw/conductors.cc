#include "draw/conductors.h"
