// Pilots with a person's limits, flying a level along a route by closed-loop
// control through the game's own keys and flight step.
//
// The limits: the pilot sees the ship as it was `delayMs` ago; it changes
// keys at most once every `minGapMs`; each change it chooses lands in the
// game at a random millisecond up to `jitterMs` after the moment it chose,
// and so takes effect at the next flight step; the flight steps are
// `stepMs` long. It leads the late picture to the present with its own
// model of the ship, under the keys it chose since; that model may misjudge
// the ship's thrust and spin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/route_steering.h"
#include "pilot/route_text.h"
#include "sim/game_session.h"

struct PersonLimits {
  std::int32_t delayMs = 180;
  std::int32_t minGapMs = 120;
  std::int32_t jitterMs = 25;
  std::int32_t stepMs = 12;
};

// No delay, a decision every 10 ms step, no timing noise: the strategy alone.
inline constexpr PersonLimits kPerfectLimits{0, 10, 0, 10};

// A pilot: a person's limits, how far it misjudges the ship, how fast it
// cares to fly and the habits it steers by (route_steering.h).
struct PilotProfile {
  PersonLimits limits;
  // In each trial the pilot believes thrust and spin are (1 + f) times what
  // they are, f drawn for each of them within +-misjudge.
  double misjudge = 0;
  double cruise = 1;  // the share of the steering's cruise speed (kCruiseSpeed) it flies at
  double driftCorrected = kDriftCorrected;  // world units per ms
  double aimDeg = kAimToleranceDeg;
  double brakingMarginMs = kBrakingMarginMs;
};

inline constexpr PilotProfile kPerfectPilot{kPerfectLimits, 0, 1};

// One key change: when the pilot chose it, when the press landed and the
// flight step at whose start the game took it.
struct KeyChange {
  std::int64_t chosenMs = 0, landedMs = 0, appliedMs = 0;
  FlightKeys keys;
};

// How a trial ended, as every flight ends, and the key changes it made.
struct PersonTrial : FlightReport {
  double thrustBelief = 1, turnBelief = 1;  // the factors this trial misjudged by
  std::vector<KeyChange> changes;
};

// The keys a trial held, as a timeline that replays it: an entry at each
// key change, and the end a second after the trial's last step, so that a
// replay that arrives a step or two later still counts.
Flight timelineOf(const PersonTrial& trial);

// The keys it held in each step of `stepMs`, up to its last step.
std::vector<FlightKeys> keysByStep(const PersonTrial& trial, std::int32_t stepMs);

// Flies the level in `session` (loaded, ship at its start) along `route`
// until the gate, a wall touch or `timeLimitMs`. `seed` fixes the timing
// noise and the misjudgement.
PersonTrial flyAsPerson(GameSession& session, const std::vector<RoutePoint>& route,
                        const PilotProfile& pilot, std::uint64_t seed, std::int64_t timeLimitMs);
