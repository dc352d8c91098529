#include "tests/harness/Harness.h"
