#include <gtest/gtest.h>

#include "draw/sheetbands.h"
