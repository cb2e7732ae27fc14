#include "world/coast/tests/coast_fixture.h"
