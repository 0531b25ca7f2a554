#include "field/fieldlinedrawing.h"
