/*
 * Asks the route finder for the widest route from the session's start and turns an empty result
 * into a refusal message.
 */
#include "tools/rate/rate_route.h"

#include "pilot/widest_route.h"
#include "tools/tool_exit.h"

int chooseRateRoute(const GameSession& start, const std::string& file,
                    std::vector<RoutePoint>& route, double& clearance, std::string& message) {
  const WideRoute wide = widestRoute(start.level, start.ship);
  route = wide.route;
  // Scaled from the simulation's units; assigned even when no route exists.
  clearance = wide.clearance * start.level.scale;
  if (!route.empty()) return kExitYes;
  message =
      file + ": the route finder finds no way to the gate that keeps the ship clear of the walls";
  return kExitNo;
}
