// A film's frames: the flight replayed exactly as `fly` replays it, with a
// picture of the ship every 1000 / fps ms of film, each one `speed` times
// that much flight time on, and a last frame, held for a second, of where
// the flight ended.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "pilot/flight_timeline.h"
#include "sim/game_session.h"

inline constexpr std::int64_t kHeldEndMs = 1000;

struct FilmPlan {
  std::int32_t stepMs = kFlightStepMs;
  double fromMs = 0;
  double toMs = std::numeric_limits<double>::infinity();
  int fps = 25;
  double speed = 1;

  double flightMsPerFrame() const { return 1000 * speed / fps; }
  // Milliseconds into the film at which frame `index` starts.
  std::int64_t filmMsOf(std::int64_t index) const { return (index * 1000 + fps / 2) / fps; }
  // The film's end: the last frame, `moving` frames in, held for a second.
  std::int64_t filmEndMs(std::int64_t moving) const { return filmMsOf(moving) + kHeldEndMs; }
};

// How the flight ends and how long the film runs.
struct FilmLength {
  FlightReport report;      // the whole flight's, as fly reports it
  double endMs = 0;         // the flight time the film ends at: the flight's end or --to
  std::int64_t moving = 0;  // frames before the last one
};

// Replays the flight (without drawing) to find its end. False when the
// film would have no moving frames: `fromMs` is at or after the end.
bool measureFilm(const GameSession& start, const Flight& flight, const FilmPlan& plan,
                 FilmLength& length);

struct FilmFrame {
  std::int64_t index = 0;
  std::int64_t filmMs = 0;  // when it shows
  double flightMs = 0;      // the moment of the flight it shows
  FlightKeys keys;          // the keys held then
  bool last = false;        // the held end
};

// Replays the flight again and calls `show` for each of the length's frames
// in turn, with a session (the level, the ship and `start`'s camera) that
// shows the ship's pose and held keys at that moment. `show` answers whether
// to go on; playFilm answers false when it stopped.
bool playFilm(const GameSession& start, const Flight& flight, const FilmPlan& plan,
              const FilmLength& length,
              const std::function<bool(const FilmFrame&, const GameSession&)>& show);
