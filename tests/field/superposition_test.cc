#include <gtest/gtest.h>

#include "field/superposition.h"
