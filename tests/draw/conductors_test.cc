#include <gtest/gtest.h>

#include "draw/conductors.h"
