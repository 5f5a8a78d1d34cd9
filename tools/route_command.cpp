// glidrax-level route LEVEL -o FLIGHT: finds a flight from the start to the
// gate with no route written by hand, and writes it as a timeline with its
// "# route:" line. --along FILE flies the route of another flight file
// instead; --pilot RUNG flies it as a person of that rung of the ladder.
#include <iostream>
#include <memory>
#include <sstream>

#include "pilot/route_finder.h"
#include "pilot/rung_flight.h"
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
  std::string along;  // flight file whose "# route:" line is flown
  std::string pilot;  // the rung that flies it; empty: the autopilot
};

// What is written, the route and the timeline, and a line about them.
struct RouteFlight {
  std::vector<RoutePoint> route;
  std::string timeline, summary;
};

// The autopilot along `route`, or along the planned route when it is empty;
// false with `refusal` saying why there is none.
bool autopilotFlight(const GameSession& session, const std::string& levelPath,
                     const std::vector<RoutePoint>& route, RouteFlight& written,
                     std::string& refusal) {
  TerminalProgress progress("glidrax-level route");
  const FoundFlight found =
      route.empty() ? findFlight(session, progress.progress()) : flyAlong(session, route);
  progress.clear();
  if (!found.found) {
    refusal =
        "no route found for " + inputName(levelPath) + ": " + noFlightReason(found, levelPath);
    return false;
  }
  const double scale = session.level.scale;
  std::ostringstream summary;
  summary << "route of " << counted(found.route.size(), "point") << ", top speed "
          << decimals(found.topSpeed * scale * 1000, 2) << " level units/s; reaches the gate at "
          << found.keys.size() * static_cast<std::size_t>(kFlightStepMs) << " ms";
  if (route.empty())
    summary << "\nplanned clearance " << decimals(found.clearance * scale, 2)
            << " level units, from the ship's centre; its hull reaches "
            << decimals(hullRadius(session.ship) * scale, 2)
            << " of that (fly gives the flown hull's closest approach)";
  written = {found.route, timelineText(found.keys), summary.str()};
  return true;
}

// A person of `rung` along `route`, or along the widest route when it is
// empty; the refusal names what failed: the level, the route or the rung.
bool pilotFlight(const GameSession& session, const std::string& levelPath,
                 std::vector<RoutePoint> route, const Rung& rung, RouteFlight& written,
                 std::string& refusal) {
  const RungFlight flown = flyAsRung(session, std::move(route), rung);
  if (!flown.found) {
    const bool rungFailed = flown.miss == RungMiss::NoTrialArrived;
    refusal = std::string(rungFailed ? "no " + std::string(rung.name) + " flight found for "
                                     : "no route found for ") +
              inputName(levelPath) + ": " + noFlightReason(flown, levelPath);
    return false;
  }
  const KeyChanges changes = countKeyChanges(flown.flight);
  std::ostringstream summary;
  summary << "route of " << counted(flown.route.size(), "point") << ", flown by the " << rung.name
          << " pilot (trial " << flown.trial + 1 << "); reaches the gate at " << flown.arrivedMs
          << " ms; " << counted(changes.count, "key change") << ", the closest "
          << changes.shortestGapMs << " ms apart";
  written = {flown.route, flightText(flown.flight), summary.str()};
  return true;
}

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
  if (!checkStandardInput({options.level, options.along}, options.ship, error))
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
  std::vector<RoutePoint> along;
  std::string alongText;
  if (!options.along.empty()) {
    if (!readTextFile(options.along, alongText, error) ||
        !parseRoute(inputName(options.along), alongText, along, error))
      return failWith(kCommand, kExitBadInput, error);
  }
  const Rung* rung = options.pilot.empty() ? nullptr : findRung(options.pilot);
  RouteFlight found;
  std::string refusal;
  if (!(rung ? pilotFlight(session, options.level, along, *rung, found, refusal)
             : autopilotFlight(session, options.level, along, found, refusal))) {
    std::cout << printableMessage(refusal) << "\n";
    return kExitNo;
  }
  std::string comments = keptComments(oldText);
  if (comments.empty())
    comments = (rung ? "# Flown by glidrax-level route --pilot " + options.pilot + ".\n"
                     : std::string("# Found by glidrax-level route.\n")) +
               kFormatNote;
  // A hand route flown as it is keeps the designer's own text.
  const std::string route =
      !along.empty() && found.route == along ? routeLineIn(alongText) : routeLine(found.route);
  out->write(comments + route + found.timeline);
  if (!out->commit(error)) return failWith(kCommand, kExitBadInput, error);

  std::ostringstream summary;
  summary << found.summary << "\n"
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

CommandDeclaration routeCommand(CommandRun& run) {
  auto options = std::make_shared<RouteOptions>();
  CommandDeclaration route{"route",
                           "Find a flight from the start to the gate and write it as a timeline"};
  addLevelOptions(route, options->level, options->ship);
  route
      .option("-o,--output", options->output,
              "the timeline (.flight) file to write (- for standard output); its comment "
              "lines are kept but for the old route")
      .required();
  route.option("--along", options->along,
               "fly the \"# route:\" line of this flight file (a hand route) instead of "
               "finding one");
  std::vector<std::string> rungs;
  for (const Rung& r : ladder()) rungs.emplace_back(r.name);
  route
      .option("--pilot", options->pilot,
              "fly as a person of this rung of the ladder (the first of its " +
                  std::to_string(kRungFlightTrials) +
                  " trials that "
                  "reaches the gate) along the widest route, or the --along one; default: the "
                  "autopilot")
      .check(OneOf{rungs});
  route.footer = exitCodeFooter("a route was found and written", "there is no route");
  route.chosen = [&run, options] { run = [options] { return runRoute(*options); }; };
  return route;
}
