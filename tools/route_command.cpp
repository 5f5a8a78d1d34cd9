// glidrax-level route LEVEL -o FLIGHT: finds a flight from the start to the
// gate with no route written by hand, and writes it as a timeline with its
// "# route:" line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "pilot/route_finder.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/no_flight_reason.h"
#include "tools/terminal_progress.h"

namespace {

struct RouteOptions {
  std::string level, output, ship;
};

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
  TerminalProgress progress("glidrax-level route");
  const FoundFlight found = findFlight(session, progress.progress());
  progress.clear();
  if (!found.found) {
    std::cout << "no route found for " << options.level << ": "
              << noFlightReason(found, options.level) << "\n";
    return 1;
  }
  std::string comments = keptComments(options.output);
  if (comments.empty()) comments = "# Found by glidrax-level route.\n" + std::string(kFormatNote);
  const std::string text = comments + routeLine(found.route) + timelineText(found.keys);
  std::ofstream out(options.output, std::ios::binary);
  out << text;
  out.flush();
  if (!out) {
    std::cerr << "glidrax-level route: " << options.output << ": cannot be written\n";
    return 2;
  }
  const double scale = session.level.scale;
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "route of %zu points, top speed %.2f level units/s; reaches the gate at %zu ms\n"
                "planned clearance %.2f level units, from the ship's centre; its hull reaches "
                "%.2f of that (fly gives the flown hull's closest approach)\n",
                found.route.size(), found.topSpeed * scale * 1000,
                found.keys.size() * static_cast<std::size_t>(kFlightStepMs),
                found.clearance * scale, hullRadius(session.ship) * scale);
  std::cout << summary << "wrote " << options.output << "\n";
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
  route->callback([&run, options] { run = [options] { return runRoute(*options); }; });
}
