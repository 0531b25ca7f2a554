#include "draw/colors.h"
