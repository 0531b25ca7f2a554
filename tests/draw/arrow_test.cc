#include <gtest/gtest.h>

#include "draw/arrow.h"
