#include "draw/sheetbands.h"
