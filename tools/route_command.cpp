// glidrax-level route LEVEL -o FLIGHT: finds a flight from the start to the
// gate with no route written by hand, and writes it as a timeline with its
// "# route:" line.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <sstream>

#include "pilot/route_finder.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/no_flight_reason.h"
#include "tools/output_file.h"
#include "tools/terminal_progress.h"
#include "tools/tool_exit.h"

namespace {

constexpr const char* kCommand = "route";

// No flight file is larger: a timeline of the longest flight with a key
// change every step is about 4 MB.
constexpr std::size_t kLargestOldFlight = 16 << 20;

struct RouteOptions {
  std::string level, output, ship;
};

// The comment lines of the flight file being replaced, but for its old
// route: a designer's notes survive flying the level again.
std::string keptComments(const std::string& text) {
  std::string kept;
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
  std::string error, oldText;
  const std::string ship = shipModelFor(options.level, options.ship);
  if (!checkStandardInput({options.level}, options.ship, error))
    return failWith(kCommand, kExitBadInput, error);
  // The output first: a folder that cannot be written to, or an output that
  // is an input, is refused before the search, which can take a while.
  std::unique_ptr<OutputFile> out = OutputFile::open(options.output, {options.level, ship}, error);
  if (!out) return failWith(kCommand, kExitBadInput, error);
  if (out->isRegularFile() && !readOldOutput(options.output, kLargestOldFlight, oldText, error))
    return failWith(kCommand, kExitBadInput, error);

  GameSession session;
  if (!startLevelFrom(options.level, options.ship, session, error))
    return failWith(kCommand, kExitBadInput, error);
  TerminalProgress progress("glidrax-level route");
  const FoundFlight found = findFlight(session, progress.progress());
  progress.clear();
  if (!found.found) {
    std::cout << "no route found for " << inputName(options.level) << ": "
              << noFlightReason(found, options.level) << "\n";
    return kExitNo;
  }
  std::string comments = keptComments(oldText);
  if (comments.empty()) comments = "# Found by glidrax-level route.\n" + std::string(kFormatNote);
  out->write(comments + routeLine(found.route) + timelineText(found.keys));
  if (!out->commit(error)) return failWith(kCommand, kExitBadInput, error);

  const double scale = session.level.scale;
  std::ostringstream summary;
  summary << "route of " << found.route.size() << " points, top speed "
          << decimals(found.topSpeed * scale * 1000, 2) << " level units/s; reaches the gate at "
          << found.keys.size() * static_cast<std::size_t>(kFlightStepMs) << " ms\n"
          << "planned clearance " << decimals(found.clearance * scale, 2)
          << " level units, from the ship's centre; its hull reaches "
          << decimals(hullRadius(session.ship) * scale, 2)
          << " of that (fly gives the flown hull's closest approach)\n"
          << "wrote " << (options.output == "-" ? "standard output" : options.output);
  // With the flight on standard output, the summary goes to the messages.
  if (options.output == "-") {
    tellUser(kCommand, summary.str());
  } else {
    std::cout << summary.str() << "\n";
  }
  return kExitYes;
}

}  // namespace

void addRouteCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<RouteOptions>();
  CLI::App* route = app.add_subcommand(
      "route", "Find a flight from the start to the gate and write it as a timeline");
  addLevelOptions(*route, options->level, options->ship);
  route
      ->add_option("-o,--output", options->output,
                   "the timeline (.flight) file to write (- for standard output); its comment "
                   "lines are kept but for the old route")
      ->required();
  route->footer(exitCodeFooter("a route was found and written", "there is no route"));
  route->callback([&run, options] { run = [options] { return runRoute(*options); }; });
}
