#include "sim/collision.h"
