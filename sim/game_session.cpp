#include "sim/game_session.h"
