#include "content/level_files.h"
