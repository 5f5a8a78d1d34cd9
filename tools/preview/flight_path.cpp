#include "tools/preview/flight_path.h"

#include "sim/game_session.h"

PathStrip flightPath(const GameSession& start, const Flight& flight) {
  GameSession session = start;
  std::vector<FlightPose> poses;
  ReplayOptions options;
  options.path = &poses;
  flyTimeline(session, flight, options);
  // Each pose is where the step's motion took the ship, before a wall touch
  // could put it back at the start.
  PathStrip strip{{start.state.x, start.state.y}};
  for (const FlightPose& pose : poses) strip.push_back({pose.state.x, pose.state.y});
  return strip;
}
