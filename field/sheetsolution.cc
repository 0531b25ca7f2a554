#include "field/sheetsolution.h"
