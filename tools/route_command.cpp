// glidrax-level route LEVEL -o FLIGHT: finds a flight from the start to the
// gate with no route written by hand, and writes it as a timeline with its
// "# route:" line. --along FILE flies the route of another flight file
// instead; --pilot RUNG flies it as a person of that rung of the ladder.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "pilot/route_finder.h"
#include "pilot/rung_flight.h"
#include "pilot/widest_route.h"
#include "tools/commands.h"
#include "tools/level_input.h"

namespace {

struct RouteOptions {
  std::string level, output, ship;
  std::string along;  // flight file whose "# route:" line is flown
  std::string pilot;  // the rung that flies it; empty: the autopilot
};

// What is written: the route and the timeline, and a line about them.
struct RouteFlight {
  std::vector<RoutePoint> route;
  std::string timeline, summary, fault;
};

// The autopilot along `route`, or along the planned route when it is empty.
RouteFlight autopilotFlight(const GameSession& session, const std::vector<RoutePoint>& route) {
  const FoundFlight found = route.empty() ? findFlight(session) : flyAlong(session, route);
  if (!found.found) return {{}, {}, {}, found.fault};
  const double scale = session.level.scale;
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "route of %zu points, top speed %.2f level units/s; reaches the gate at %zu ms\n",
                found.route.size(), found.topSpeed * scale * 1000,
                found.keys.size() * static_cast<std::size_t>(kFlightStepMs));
  std::string line = summary;
  if (route.empty()) {
    std::snprintf(summary, sizeof summary, "clearance %.2f level units, ", found.clearance * scale);
    line.insert(line.find("top speed"), summary);
  }
  return {found.route, timelineText(found.keys), line, {}};
}

// A person of `rung` along `route`, or along the widest route when it is empty.
RouteFlight pilotFlight(const GameSession& session, std::vector<RoutePoint> route,
                        const Rung& rung) {
  if (const std::string refusal = routeFinderRefusal(session); !refusal.empty())
    return {{}, {}, {}, refusal};
  if (route.empty()) route = widestRoute(session.level, session.ship).route;
  if (route.empty())
    return {{}, {}, {}, "no path keeps the ship clear of the walls from the start to the gate"};
  const RungFlight flown = flyRungTimeline(session, route, rung);
  if (!flown.found)
    return {{}, {}, {}, "no " + std::string(rung.name) + " trial reached the gate; " + flown.fault};
  const KeyChanges changes = countKeyChanges(flown.flight);
  const std::string summary = "route of " + std::to_string(route.size()) +
                              " points, flown by the " + std::string(rung.name) + " pilot (trial " +
                              std::to_string(flown.trial + 1) + "); reaches the gate at " +
                              std::to_string(flown.arrivedMs) + " ms; " +
                              std::to_string(changes.count) + " key changes, the closest " +
                              std::to_string(changes.shortestGapMs) + " ms apart\n";
  return {route, flightText(flown.flight), summary, {}};
}

// The comment lines of the flight file being replaced, but for its old
// route: a designer's notes survive flying the level again.
std::string keptComments(const std::string& path) {
  std::string text, ignored, kept;
  if (!readTextFile(path, text, ignored)) return {};
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#", 0) == 0 && line.rfind("# route:", 0) != 0) kept += line + "\n";
  }
  return kept;
}

const char* const kFormatNote =
    "# \"<ms> <keys>\": from that time on hold U (thrust), L or R (spin), UL, UR, or - (none).\n"
    "# \"<ms> end\": the ship must have reached the gate by then.\n";

int runRoute(const RouteOptions& options) {
  GameSession session;
  std::string error;
  if (!startLevelFrom(options.level, options.ship, session, error)) {
    std::cerr << "glidrax-level route: " << error << "\n";
    return 2;
  }
  std::vector<RoutePoint> along;
  if (!options.along.empty()) {
    std::string text;
    if (!readTextFile(options.along, text, error) ||
        !parseRoute(options.along, text, along, error)) {
      std::cerr << "glidrax-level route: " << error << "\n";
      return 2;
    }
  }
  const Rung* rung = options.pilot.empty() ? nullptr : findRung(options.pilot);
  const RouteFlight found =
      rung ? pilotFlight(session, along, *rung) : autopilotFlight(session, along);
  if (!found.fault.empty()) {
    std::cout << "no route found for " << options.level << ": " << found.fault << "\n";
    return 1;
  }
  std::string comments = keptComments(options.output);
  if (comments.empty()) comments = "# Found by glidrax-level route.\n" + std::string(kFormatNote);
  const std::string text = comments + routeLine(found.route) + found.timeline;
  std::ofstream out(options.output, std::ios::binary);
  out << text;
  out.flush();
  if (!out) {
    std::cerr << "glidrax-level route: " << options.output << ": cannot be written\n";
    return 2;
  }
  std::cout << found.summary << "wrote " << options.output << "\n";
  return 0;
}

}  // namespace

void addRouteCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<RouteOptions>();
  CLI::App* route = app.add_subcommand(
      "route",
      "Find a flight from the start to the gate and write it as a timeline; exit 0 "
      "when found, 1 when there is no route, 2 when an input cannot be read");
  addLevelOptions(*route, options->level, options->ship);
  route->add_option("-o,--output", options->output, "the timeline (.flight) file to write")
      ->required();
  route->add_option("--along", options->along,
                    "fly the \"# route:\" line of this flight file (a hand route) instead of "
                    "finding one");
  std::vector<std::string> rungs;
  for (const Rung& r : ladder()) rungs.emplace_back(r.name);
  route
      ->add_option("--pilot", options->pilot,
                   "fly as a person of this rung of the ladder (the first of its 50 trials that "
                   "reaches the gate) along the widest route, or the --along one; default: the "
                   "autopilot")
      ->check(CLI::IsMember(rungs));
  route->callback([&run, options] { run = [options] { return runRoute(*options); }; });
}
