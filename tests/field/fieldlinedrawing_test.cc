#include <gtest/gtest.h>

#include "field/fieldlinedrawing.h"
