#include "field/superposition.h"
