// Replays every proof flight of a level folder (FOLDER/levelN.level with
// FOLDER/flights/levelN.flight) through the game's flight step and prints,
// a line a level, how each ended and the exact final pose. Built natively
// and for node (wasm): the two outputs must tell the same story.
//
// Usage: flight_replay FOLDER    exit 0 when every flight was read, 2 when not

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "pilot/flight_timeline.h"
#include "sim/game_session.h"
#include "sim/load_level.h"

namespace fs = std::filesystem;

namespace {

const char* endWord(FlightEnd end) {
  switch (end) {
    case FlightEnd::Arrived:
      return "arrived";
    case FlightEnd::TouchedWall:
      return "touched-wall";
    case FlightEnd::PassedThrough:
      return "passed-through";
    case FlightEnd::NotThere:
      return "not-there";
  }
  return "?";
}

// The level numbers of FOLDER's levelN.level files that have a flight.
std::map<int, fs::path> flownLevels(const fs::path& folder) {
  std::map<int, fs::path> levels;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    int n = 0;
    char tail = 0;
    if (std::sscanf(name.c_str(), "level%d.level%c", &n, &tail) != 1) continue;
    if (name != "level" + std::to_string(n) + ".level") continue;
    const fs::path flight = folder / "flights" / ("level" + std::to_string(n) + ".flight");
    if (fs::exists(flight)) levels[n] = flight;
  }
  return levels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flight_replay FOLDER\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  const std::map<int, fs::path> levels = flownLevels(folder);
  if (levels.empty()) {
    std::fprintf(stderr, "flight_replay: %s: no level has a flight\n", folder.c_str());
    return 2;
  }
  // The game reads its levels by bare name from the folder it runs in.
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "flight_replay: %s: cannot go there\n", folder.c_str());
    return 2;
  }
  int status = 0;
  for (const auto& [n, flightPath] : levels) {
    std::ifstream in(flightPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Flight flight;
    std::string error;
    GameSession session;
    session.levelNumber = n;
    const LoadResult loaded = loadLevel(session);
    if (!in || !parseFlight(flightPath.string(), text.str(), flight, error) || !loaded.ok()) {
      std::fprintf(stderr, "flight_replay: level %d: %s%s\n", n, error.c_str(),
                   loaded.message.c_str());
      status = 2;
      continue;
    }
    resetShip(session);
    const FlightReport report = flyTimeline(session, flight);
    const ShipState& s = report.at;
    // %a prints every bit of a double.
    std::printf("level%d %s %lld ms | pose %a %a %a %a %a %a\n", n, endWord(report.end),
                static_cast<long long>(report.ms), s.x, s.y, s.vx, s.vy, s.angle, s.spin);
  }
  return status;
}
