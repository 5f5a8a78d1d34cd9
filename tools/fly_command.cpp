// glidrax-level fly LEVEL FLIGHT: replays a key timeline through the game's
// flight step and says where it ended, how close it came to the walls and
// how busy the keys were.
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

#include "pilot/closest_approach.h"
#include "pilot/flight_timeline.h"
#include "tools/command_messages.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/output_file.h"
#include "tools/terminal_progress.h"
#include "tools/tool_exit.h"

namespace {

constexpr const char* kCommand = "fly";

// An empty `trace` means that none is written, and "-" sends it to standard output.
struct FlyOptions {
  std::string level, flight, ship, trace;
  std::int32_t stepMs = kFlightStepMs;
};

// A point in level units, as the designer wrote the file.
std::string where(double x, double y, double scale) {
  // Appended: g++ 12 warns falsely (-Wrestrict) on "(" + a string.
  std::string text = "(";
  // Positions in the session are level units divided by the scale, so multiplying restores them: x
  // = 1.5 at a scale of 100 prints as 150.00.
  return text.append(decimals(x * scale, 2)).append(", ").append(decimals(y * scale, 2)) + ")";
}

// The letters keep the order U, L, R, so Up and Right held together give "UR"; no key gives "-",
// which keeps the CSV column from being empty.
std::string keysWord(const FlightKeys& k) {
  const std::string word =
      std::string(k.up ? "U" : "") + (k.left ? "L" : "") + (k.right ? "R" : "");
  return word.empty() ? "-" : word;
}

// The pose of every step as CSV, in level units; written in pieces, so that
// a long trace never sits whole in memory.
void writeTrace(OutputFile& out, const GameSession& start, const std::vector<FlightPose>& poses) {
  const double s = start.level.scale;
  std::ostringstream rows;
  rows << std::fixed << "ms,x,y,vx,vy,heading,spin,keys\n";
  auto row = [&](std::int64_t ms, const ShipState& st, const FlightKeys& keys) {
    rows << ms << std::setprecision(6) << ',' << st.x * s << ',' << st.y * s << std::setprecision(9)
         << ',' << st.vx * s << ',' << st.vy * s << std::setprecision(6) << ',' << st.angle
         << std::setprecision(9) << ',' << st.spin << ',' << keysWord(keys) << '\n';
    // Past 65536 characters the rows go out and the buffer starts again from nothing; emptying it
    // leaves the stream's fixed notation in force.
    if (rows.tellp() > (1 << 16)) {
      out.write(rows.str());
      rows.str({});
    }
  };
  // The start has its own row at 0 ms with no keys held, ahead of the poses that the replay
  // collected.
  row(0, start.state, {});
  for (const FlightPose& pose : poses) row(pose.ms, pose.state, pose.keys);
  // What is left since the last piece, which for a short trace is all of it.
  out.write(rows.str());
}

int runFly(const FlyOptions& options) {
  std::string error, text;
  const std::string ship = shipModelFor(options.level, options.ship);
  // Standard input can be read through only once, so the inputs are checked together before one of
  // them is read.
  if (!checkStandardInput({options.level, options.flight}, options.ship, error))
    return failWith(kCommand, kExitBadInput, error);
  std::unique_ptr<OutputFile> trace;
  if (!options.trace.empty()) {
    // Opened ahead of the replay, so that an output that cannot be opened ends the command before
    // the flying is done.
    trace = OutputFile::open(options.trace, {options.level, ship, options.flight}, error);
    if (!trace) return failWith(kCommand, kExitBadInput, error);
  }
  GameSession session;
  Flight flight;
  // The chain stops at the first failure, so `error` tells of that one.
  if (!startLevelFrom(options.level, options.ship, session, error) ||
      !readTextFile(options.flight, text, error) ||
      !parseFlight(inputName(options.flight), text, flight, error)) {
    return failWith(kCommand, kExitBadInput, error);
  }
  // The replay is handed `session` itself; this copy keeps the starting pose for the trace's first
  // row and the ship for the closest approach.
  const GameSession start = session;
  const double scale = start.level.scale;
  std::vector<FlightPose> poses;
  TerminalProgress progress("glidrax-level fly");
  // One replay serves everything below: the report gives the outcome, and `poses` feeds both the
  // closest approach and the trace.
  const FlightReport report =
      flyTimeline(session, flight, {options.stepMs, &poses, progress.progress()});
  progress.clear();

  std::ostringstream said;
  // Walls are numbered from 0 in the report and from 1 in the messages, so wall 0 is printed as
  // "wall 1".
  switch (report.end) {
    case FlightEnd::Arrived:
      said << "reached the gate at " << report.ms << " ms\n";
      break;
    case FlightEnd::TouchedWall:
      said << "touched wall " << report.wall + 1 << " at " << report.ms << " ms at "
           << where(report.at.x, report.at.y, scale) << " (the ship's centre)\n";
      break;
    case FlightEnd::PassedThrough:
      said << "passed through wall " << report.wall + 1 << " at " << report.ms << " ms at "
           << where(report.at.x, report.at.y, scale) << " (the ship's centre)\n";
      break;
    case FlightEnd::NotThere:
      said << "not at the gate by the end line at " << flight.endMs << " ms; ship at "
           << where(report.at.x, report.at.y, scale) << "\n";
      break;
  }
  const ClosestApproach near = closestApproach(start.level, start.ship, poses);
  if (near.found) {
    said << "closest approach of the flown " << (near.fromCentre ? "path" : "hull") << ": "
         << decimals(near.distance * scale, 2) << " level units, "
         << (near.fromCentre ? std::string("the ship's centre")
                             : "hull probe " + std::to_string(near.hullPoint + 1))
         << " to wall " << near.wall + 1 << " at " << where(near.wallX, near.wallY, scale)
         << ", at " << near.ms << " ms\n";
  } else {
    said << "closest approach: none ("
         << (start.level.walls.empty() ? "the level has no walls"
                                       : "no wall's distance is within the range of numbers")
         << ")\n";
  }
  // Counted from the timeline as given, not from the poses, so where the replay ended makes no
  // difference to it.
  const KeyChanges changes = countKeyChanges(flight);
  said << "key changes: " << changes.count << ", shortest gap " << changes.shortestGapMs << " ms";
  if (trace) {
    writeTrace(*trace, start, poses);
    // Committed before the report is printed: a trace that fails gives the bad-input exit and no
    // report, even for a flight that reached the gate.
    if (!trace->commit(error)) return failWith(kCommand, kExitBadInput, error);
  }
  // With the trace on standard output, the report goes to the messages.
  if (options.trace == "-") {
    tellUser(kCommand, said.str());
  } else {
    std::cout << said.str() << "\n";
  }
  return report.arrived ? kExitYes : kExitNo;
}

}  // namespace

// The options are shared because parsing fills them after this function has returned; the lambda
// stored in `run` keeps them alive until the command runs. `run` itself is held by reference and
// must outlive the declaration.
CommandDeclaration flyCommand(CommandRun& run) {
  auto options = std::make_shared<FlyOptions>();
  CommandDeclaration fly{"fly", "Replay a key timeline on a level"};
  addLevelOptions(fly, options->level, options->ship);
  fly.option("flight", options->flight, "the timeline (.flight) file (- for standard input)")
      .required();
  fly.option("--trace", options->trace,
             "write the pose of every step to this CSV file (- for standard output)");
  // Zero and negative steps are refused here, before the replay sees them.
  fly.option("--dt", options->stepMs, "the flight step in ms")
      .showDefault()
      .check(NumberRange{1, 1000});
  fly.footer = exitCodeFooter("the flight reaches the gate", "it does not");
  fly.chosen = [&run, options] { run = [options] { return runFly(*options); }; };
  return fly;
}
