#include "sim/controls.h"
