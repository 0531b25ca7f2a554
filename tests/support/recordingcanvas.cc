#include "tests/support/recordingcanvas.h"
