// The route the ladder flies when no route is given: the widest one the
// route finder finds, as `glidrax-level rate` and the level studio rate along.
#pragma once

#include <string>
#include <vector>

#include "content/route_text.h"
#include "sim/game_session.h"

// kExitYes with `route` and its `clearance` (level units), or kExitNo with
// `message` naming `file` when no route keeps the ship clear of the walls.
int chooseRateRoute(const GameSession& start, const std::string& file,
                    std::vector<RoutePoint>& route, double& clearance, std::string& message);
