#include <gtest/gtest.h>

#include "field/sheetsolution.h"
