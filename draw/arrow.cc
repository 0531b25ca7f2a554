#include "draw/arrow.h"
