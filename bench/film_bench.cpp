// glidrax-level film on the shipped level 9: the first 30 s of its flight
// at 25 fps and 350 px, encoder included (it should take under 5 s), and
// the drawing of one frame beside preview's (within 2 times).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "sim/game_session.h"
#include "tools/film/film_frames.h"
#include "tools/film/film_options.h"
#include "tools/film/frame_maker.h"
#include "tools/level_input.h"
#include "tools/picture/game_picture.h"

namespace {

const std::string kLevel = GLIDRAX_DATA "/level9.level";
const std::string kFlight = GLIDRAX_DATA "/flights/level9.flight";

std::string scratchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// The whole command, its context set-up and output included; `format` is
// the output's extension, state.range(0) the quality (-1: lossless).
void filmThirtySeconds(benchmark::State& state, const char* name) {
  FilmOptions options;
  options.level = kLevel;
  options.flight = kFlight;
  options.output = scratchFile(name);
  options.toMs = 30000;
  options.quality = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (runFilm(options) != 0) state.SkipWithError("the film was not made");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(options.output));
  std::filesystem::remove(options.output);
}

void BM_FilmWebp30s(benchmark::State& state) { filmThirtySeconds(state, "bench-film.webp"); }
void BM_FilmGif30s(benchmark::State& state) { filmThirtySeconds(state, "bench-film.gif"); }

// One frame of the level in the middle of its flight.
struct FrameScene {
  GameSession view;
  FilmFrame frame;
  GamePicture picture;
  bool ready = false;

  FrameScene() {
    std::string error;
    if (!startLevelFrom(kLevel, "", view, error) || !picture.open("film").empty()) return;
    view.state.x += 0.1;
    view.controls.thrust = kThrust;  // a cone to draw as well
    ready = true;
  }
};

// What preview draws: the game window's whole picture, read back.
void BM_PreviewFrame(benchmark::State& state) {
  FrameScene scene;
  if (!scene.ready) state.SkipWithError("no level or no off-screen renderer");
  std::vector<std::uint8_t> rgb;
  for (auto _ : state) {
    scene.picture.draw(scene.view, {}, rgb);
    benchmark::DoNotOptimize(rgb.data());
  }
}

// What film draws for each frame: the same picture scaled to 350 px.
void BM_FilmFrame(benchmark::State& state) {
  FrameScene scene;
  if (!scene.ready) state.SkipWithError("no level or no off-screen renderer");
  FrameMaker maker(scene.picture, 350, state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(maker.make(scene.frame, scene.view).data());
}

BENCHMARK(BM_FilmWebp30s)->Arg(-1)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FilmGif30s)->Arg(-1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PreviewFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
