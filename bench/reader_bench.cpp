// The content readers on a generated level of 1,000,000 walls and a ship
// model of 10,000 faces: the whole load (read + parse) against a reader built
// on fscanf, and the two number parsers that could serve the readers.
//
// Run with --peak-memory instead to load once into an already loaded session
// and print the peak memory against the file and record sizes.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "content/decimal_number.h"
#include "content/level_files.h"
#include "sim/game_session.h"
#include "sim/load_level.h"

namespace fs = std::filesystem;

namespace {

// Times two complete loaders on the same generated files, and four number conversions on the level
// text alone. main builds the BenchFolder, publishes it through `folder`, and then either runs the
// registered benchmarks or takes the memory measurement. The loads open their files by relative
// name and so depend on the current folder that BenchFolder sets; their throughput comes from the
// byte counts it recorded. The number benchmarks share one scanning loop and differ only in the
// conversion passed to it.
constexpr int kWalls = 1'000'000;
constexpr int kFaces = 10'000;
constexpr int kHullPoints = 16;

// The generated files live in a folder of their own, the current folder
// while the benchmarks run, and are removed at the end.
struct BenchFolder {
  fs::path saved = fs::current_path();
  fs::path path = fs::temp_directory_path() /
                  ("glidrax-reader-bench-" + std::to_string(std::random_device{}()));
  std::size_t levelBytes = 0;
  std::size_t shipBytes = 0;

  // The order matters: the folder must exist before it can become current, and both writers use
  // bare names that would otherwise land in the caller's folder. Sizes are taken last, once the
  // files are closed and their buffers flushed.
  BenchFolder() {
    fs::create_directories(path);
    fs::current_path(path);
    writeLevel();
    writeShip();
    levelBytes = fs::file_size("level1.level");
    shipBytes = fs::file_size("ship.model");
  }
  ~BenchFolder() {
    fs::current_path(saved);
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }

  static void writeLevel() {
    // A fixed seed, here and in writeShip, gives repeated runs of one build the same numbers, so
    // their timings can be compared.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::FILE* f = std::fopen("level1.level", "w");
    // The leading 1000 is the scale that coordinates are divided by on loading, so values from
    // -1000 to 1000 become -1 to 1.
    std::fprintf(f, "1000\n%.3f %.3f\n%d\n", coordinate(random), coordinate(random), kWalls);
    for (int i = 0; i < kWalls; ++i) {
      std::fprintf(f, "%.3f %.3f %.3f %.3f\n", coordinate(random), coordinate(random),
                   coordinate(random), coordinate(random));
    }
    std::fprintf(f, "finish\n900 900 950 950\n");
    std::fclose(f);
  }

  static void writeShip() {
    std::mt19937 random(2);
    std::uniform_real_distribution<double> coordinate(-3, 3);
    std::uniform_int_distribution<int> colour(0, 255);
    std::FILE* f = std::fopen("ship.model", "w");
    std::fprintf(f, "1\n%d\n", kFaces);
    for (int i = 0; i < kFaces; ++i) {
      // `3 + i % 2` alternates triangles and quads; a triangle still gets a fourth column, because
      // the format has four numbers in each row.
      std::fprintf(f, "face%d\n%d %d %d %d\n%.4f %.4f %.4f\n", i, 3 + i % 2, colour(random),
                   colour(random), colour(random), coordinate(random), coordinate(random),
                   coordinate(random));
      for (int row = 0; row < 3; ++row) {
        std::fprintf(f, "%.4f %.4f %.4f %.4f\n", coordinate(random), coordinate(random),
                     coordinate(random), coordinate(random));
      }
    }
    std::fprintf(f,
                 "main\n255 128 0\n0.2 0.1 1.5\n0 -3\nside\n200 200 255\n0.1 0.05 0.5\n0.5 -1\n");
    std::fprintf(f, "hull\n%d\n", kHullPoints);
    for (int i = 0; i < kHullPoints; ++i) std::fprintf(f, "2.5 %d\n", i * 360 / kHullPoints);
    std::fclose(f);
  }
};

// Benchmark functions receive only a State, so they reach the file sizes through this pointer. It
// does not own the folder: main sets it to its local object before anything reads it.
BenchFolder* folder = nullptr;

// The comparison reader: the formats read with fscanf from files opened as
// text, as a straightforward reader would. It only needs valid files.
bool fscanfLoad(GameSession& session) {
  std::FILE* f = std::fopen(levelFileName(session.levelNumber).c_str(), "rt");
  if (f == nullptr) return false;
  // Room for the 51 characters that %51s may store, plus the terminating NUL. Labels are read only
  // to move past them.
  char label[52];
  Level level;
  int count = 0;
  std::fscanf(f, "%lf\n", &level.scale);
  std::fscanf(f, "%lf %lf\n", &level.startX, &level.startY);
  level.startX /= level.scale;
  level.startY /= level.scale;
  std::fscanf(f, "%d\n", &count);
  level.walls.resize(count);
  for (Wall& w : level.walls) {
    std::fscanf(f, "%lf %lf %lf %lf\n", &w.x1, &w.y1, &w.x2, &w.y2);
    // The right side is built in full from the raw values before it is assigned, so no coordinate
    // is divided twice. With scale 1000, a finish x of 900 likewise becomes 0.9.
    w = {w.x1 / level.scale, w.y1 / level.scale, w.x2 / level.scale, w.y2 / level.scale};
  }
  std::fscanf(f, "%51s\n", label);
  Wall& g = level.finish;
  std::fscanf(f, "%lf %lf %lf %lf\n", &g.x1, &g.y1, &g.x2, &g.y2);
  g = {g.x1 / level.scale, g.y1 / level.scale, g.x2 / level.scale, g.y2 / level.scale};
  std::fclose(f);

  f = std::fopen("ship.model", "rt");
  if (f == nullptr) return false;
  ShipModel ship;
  double shipScale = 0;
  int r = 0, gr = 0, b = 0;
  std::fscanf(f, "%lf\n%d\n", &shipScale, &count);
  // Needs the level's scale, which is why the level is read first. The generated files give 1 /
  // 1000, so a hull distance of 2.5 becomes 0.0025.
  const double factor = shipScale / level.scale;
  ship.faces.resize(count);
  for (ShipFace& face : ship.faces) {
    std::fscanf(f, "%51s\n", label);
    std::fscanf(f, "%d %d %d %d\n", &face.vertexCount, &r, &gr, &b);
    face.red = static_cast<std::uint8_t>(r);
    face.green = static_cast<std::uint8_t>(gr);
    face.blue = static_cast<std::uint8_t>(b);
    // The normal is a direction and stays unscaled, unlike the corner coordinates below.
    std::fscanf(f, "%lf %lf %lf\n", &face.normal[0], &face.normal[1], &face.normal[2]);
    // Each file row holds one axis for all four corners, not one corner; the pointers let the loop
    // fill and scale the face's arrays in place.
    for (double* row : {face.xs, face.ys, face.zs}) {
      std::fscanf(f, "%lf %lf %lf %lf\n", &row[0], &row[1], &row[2], &row[3]);
      for (int i = 0; i < 4; ++i) row[i] *= factor;
    }
  }
  for (FlameCone* cone : {&ship.mainFlame, &ship.sideFlame}) {
    std::fscanf(f, "%51s\n%d %d %d\n", label, &r, &gr, &b);
    cone->red = static_cast<std::uint8_t>(r);
    cone->green = static_cast<std::uint8_t>(gr);
    cone->blue = static_cast<std::uint8_t>(b);
    std::fscanf(f, "%lf %lf %lf\n%lf %lf\n", &cone->baseRadius, &cone->topRadius, &cone->length,
                &cone->anchorX, &cone->anchorY);
    for (double* v :
         {&cone->baseRadius, &cone->topRadius, &cone->length, &cone->anchorX, &cone->anchorY}) {
      *v *= factor;
    }
  }
  std::fscanf(f, "%51s\n%d\n", label, &count);
  ship.hullPoints.resize(count);
  for (HullPoint& p : ship.hullPoints) {
    std::fscanf(f, "%lf %lf\n", &p.distance, &p.bearing);
    // Only the distance is a length; the bearing is an angle and keeps its value.
    p.distance *= factor;
  }
  std::fclose(f);
  // The session changes only here, after both files have been opened and read, so a failed open
  // leaves the earlier level and ship in place.
  session.level = std::move(level);
  session.ship = std::move(ship);
  return true;
}

void BM_LoadOurs(benchmark::State& state) {
  // One session serves all iterations, so from the second on each load replaces a level and ship
  // already held.
  GameSession session;
  session.levelNumber = 1;
  for (auto _ : state) {
    const LoadResult r = loadLevel(session);
    if (!r.ok()) state.SkipWithError(r.message.c_str());
    benchmark::DoNotOptimize(session.level.walls.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(folder->levelBytes + folder->shipBytes));
}

void BM_LoadFscanf(benchmark::State& state) {
  GameSession session;
  session.levelNumber = 1;
  for (auto _ : state) {
    if (!fscanfLoad(session)) state.SkipWithError("fscanf reader failed");
    benchmark::DoNotOptimize(session.level.walls.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(folder->levelBytes + folder->shipBytes));
}

std::string levelText() {
  std::ifstream in("level1.level", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every number of the level file, its form checked as the readers check it,
// then converted by `parse`; label words are stepped over.
template <typename Parse>
void parseAllNumbers(benchmark::State& state, Parse parse) {
  // Read once outside the timed loop, so file access does not count towards the conversion time.
  const std::string text = levelText();
  for (auto _ : state) {
    const char* p = text.data();
    const char* end = p + text.size();
    double sum = 0;
    while (p != end) {
      while (p != end && (*p == ' ' || *p == '\n')) ++p;
      if (p == end) break;
      // A null end means that no number starts here; the word, such as `finish`, is then skipped
      // up to the next space or newline.
      const char* last = decimal_detail::scanDecimal(p, end).end;
      if (last == nullptr) {
        while (p != end && *p != ' ' && *p != '\n') ++p;
        continue;
      }
      double value = 0;
      // from_chars does not accept a leading plus sign, so it is stepped over for every parser
      // alike.
      parse(*p == '+' ? p + 1 : p, last, value);
      sum += value;
      p = last;
    }
    // Using the sum keeps the compiler from discarding the conversions as dead code.
    benchmark::DoNotOptimize(sum);
  }
  // Counts the level text only, whereas the load benchmarks count both files.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_NumbersStdFromChars(benchmark::State& state) {
  parseAllNumbers(state, [](const char* first, const char* last, double& value) {
    std::from_chars(first, last, value);
  });
}

void BM_NumbersFastFloat(benchmark::State& state) {
  parseAllNumbers(state, [](const char* first, const char* last, double& value) {
    fast_float::from_chars(first, last, value);
  });
}
// Registered ahead of the list further down, so it runs first by default.
BENCHMARK(BM_NumbersFastFloat)->Unit(benchmark::kMillisecond);

// The readers' own conversion: the exact fast path for short decimals in
// front of the parser.
void BM_NumbersReadDecimal(benchmark::State& state) {
  parseAllNumbers(state, [](const char* first, const char* last, double& value) {
    readDecimal(first, last, value);
  });
}

void BM_NumbersStrtod(benchmark::State& state) {
  parseAllNumbers(state, [](const char* first, const char*, double& value) {
    value = std::strtod(first, nullptr);  // the text is NUL-terminated
  });
}

BENCHMARK(BM_LoadOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFscanf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumbersStdFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumbersReadDecimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumbersStrtod)->Unit(benchmark::kMillisecond);

// Returns the number after a /proc/self/status field, or -1 when no line starts with it. `field`
// includes the colon: for "VmHWM:" n is 6, the pointer starts after the separator at offset 7, and
// atol skips blanks and stops before the unit.
long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
  }
  return -1;
}

// The worst case the game meets: a load into a session that already holds
// a level and ship of the same size, so old records, new records and the
// file's text are all alive at once.
int reportPeakMemory() {
  GameSession session;
  session.levelNumber = 1;
  // VmHWM is the highest resident size so far and does not fall when memory is freed, so it must
  // be read before the first load to serve as a baseline.
  const long baseline = statusKilobytes("VmHWM:");
  for (int load = 0; load < 2; ++load) {
    const LoadResult r = loadLevel(session);
    if (!r.ok()) {
      std::fprintf(stderr, "%s\n", r.message.c_str());
      return 1;
    }
  }
  const long peak = statusKilobytes("VmHWM:");
  const double fileMb = static_cast<double>(folder->levelBytes + folder->shipBytes) / 1e6;
  // Counts the elements in use times their size; spare vector capacity is not included.
  const double recordsMb = static_cast<double>(session.level.walls.size() * sizeof(Wall) +
                                               session.ship.faces.size() * sizeof(ShipFace) +
                                               session.ship.hullPoints.size() * sizeof(HullPoint)) /
                           1e6;
  // The kernel's kilobytes are 1024 bytes, while the other figures use 1e6 bytes per MB: a growth
  // of 100,000 kB is 102.4 MB.
  const double growthMb = static_cast<double>(peak - baseline) * 1024 / 1e6;
  std::printf("files %.1f MB, records %.1f MB\n", fileMb, recordsMb);
  std::printf("peak over the start (two loads, the second replacing the first): %.1f MB\n",
              growthMb);
  // The verdict is only printed; the exit status is 0 either way, and 1 is kept for a load that
  // fails.
  std::printf("limit, file + 2 x records: %.1f MB: %s\n", fileMb + 2 * recordsMb,
              growthMb <= fileMb + 2 * recordsMb ? "within" : "EXCEEDED");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  BenchFolder generated;
  folder = &generated;
  // Handled before the library parses the arguments, as it would report this flag as unrecognised.
  // It must be the first argument, and returning from here still destroys the folder.
  if (argc > 1 && std::strcmp(argv[1], "--peak-memory") == 0) return reportPeakMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
