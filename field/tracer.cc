#include "field/tracer.h"
