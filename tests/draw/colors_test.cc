#include <gtest/gtest.h>

#include "draw/colors.h"
