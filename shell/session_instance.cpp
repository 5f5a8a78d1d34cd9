/*
 * Gives the session that the header declares extern its single definition.
 */
#include "shell/session_instance.h"

GameSession gameSession;
