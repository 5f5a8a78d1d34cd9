// glidrax-level fly LEVEL FLIGHT: replays a key timeline through the game's
// flight step and says where it ended, how close it came to the walls and
// how busy the keys were.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "pilot/closest_approach.h"
#include "pilot/flight_timeline.h"
#include "tools/commands.h"
#include "tools/level_input.h"
#include "tools/terminal_progress.h"

namespace {

struct FlyOptions {
  std::string level, flight, ship, trace;
  std::int32_t stepMs = kFlightStepMs;
};

// A point in level units, as the designer wrote the file.
std::string where(double x, double y, double scale) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", x * scale, y * scale);
  return text;
}

std::string units(double distance, double scale) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", distance * scale);
  return text;
}

std::string keysWord(const FlightKeys& k) {
  const std::string word =
      std::string(k.up ? "U" : "") + (k.left ? "L" : "") + (k.right ? "R" : "");
  return word.empty() ? "-" : word;
}

bool writeTrace(const std::string& path, const GameSession& start,
                const std::vector<FlightPose>& poses, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  const double s = start.level.scale;
  out << "ms,x,y,vx,vy,heading,spin,keys\n";
  auto row = [&](std::int64_t ms, const ShipState& st, const FlightKeys& keys) {
    char line[256];
    std::snprintf(line, sizeof line, "%lld,%.6f,%.6f,%.9f,%.9f,%.6f,%.9f,%s\n",
                  static_cast<long long>(ms), st.x * s, st.y * s, st.vx * s, st.vy * s, st.angle,
                  st.spin, keysWord(keys).c_str());
    out << line;
  };
  row(0, start.state, {});
  for (const FlightPose& pose : poses) row(pose.ms, pose.state, pose.keys);
  out.flush();
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

int runFly(const FlyOptions& options) {
  GameSession session;
  std::string error, text;
  Flight flight;
  if (!startLevelFrom(options.level, options.ship, session, error) ||
      !readTextFile(options.flight, text, error) ||
      !parseFlight(options.flight, text, flight, error)) {
    std::cerr << "glidrax-level fly: " << error << "\n";
    return 2;
  }
  const GameSession start = session;
  const double scale = start.level.scale;
  std::vector<FlightPose> poses;
  TerminalProgress progress("glidrax-level fly");
  const FlightReport report =
      flyTimeline(session, flight, {options.stepMs, &poses, progress.progress()});
  progress.clear();

  switch (report.end) {
    case FlightEnd::Arrived:
      std::cout << "reached the gate at " << report.ms << " ms\n";
      break;
    case FlightEnd::TouchedWall:
      std::cout << "touched wall " << report.wall + 1 << " at " << report.ms << " ms at "
                << where(report.at.x, report.at.y, scale) << " (the ship's centre)\n";
      break;
    case FlightEnd::PassedThrough:
      std::cout << "passed through wall " << report.wall + 1 << " at " << report.ms << " ms at "
                << where(report.at.x, report.at.y, scale) << " (the ship's centre)\n";
      break;
    case FlightEnd::NotThere:
      std::cout << "not at the gate by the end line at " << flight.endMs << " ms; ship at "
                << where(report.at.x, report.at.y, scale) << "\n";
      break;
  }
  const ClosestApproach near = closestApproach(start.level, start.ship, poses);
  if (near.found) {
    std::cout << "closest approach of the flown " << (near.fromCentre ? "path" : "hull") << ": "
              << units(near.distance, scale) << " level units, "
              << (near.fromCentre ? std::string("the ship's centre")
                                  : "hull probe " + std::to_string(near.hullPoint + 1))
              << " to wall " << near.wall + 1 << " at " << where(near.wallX, near.wallY, scale)
              << ", at " << near.ms << " ms\n";
  } else {
    std::cout << "closest approach: none ("
              << (start.level.walls.empty() ? "the level has no walls"
                                            : "no wall lies within the range of numbers")
              << ")\n";
  }
  const KeyChanges changes = countKeyChanges(flight);
  std::cout << "key changes: " << changes.count << ", shortest gap " << changes.shortestGapMs
            << " ms\n";
  if (!options.trace.empty() && !writeTrace(options.trace, start, poses, error)) {
    std::cerr << "glidrax-level fly: " << error << "\n";
    return 2;
  }
  return report.arrived ? 0 : 1;
}

}  // namespace

void addFlyCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<FlyOptions>();
  CLI::App* fly = app.add_subcommand(
      "fly",
      "Replay a key timeline on a level; exit 0 when it reaches the gate, 1 when not, "
      "2 when an input cannot be read");
  addLevelOptions(*fly, options->level, options->ship);
  fly->add_option("flight", options->flight, "the timeline (.flight) file")->required();
  fly->add_option("--trace", options->trace, "write the pose of every step to this CSV file");
  fly->add_option("--dt", options->stepMs, "the flight step in ms")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000));
  fly->callback([&run, options] { run = [options] { return runFly(*options); }; });
}
