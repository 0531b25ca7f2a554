#include <gtest/gtest.h>

#include "field/tracer.h"
