// Light stand-ins for what the frame loop calls (the platform's clock, sleep,
// caption and invalidation, the flight step and the drawing), so that a long
// run of real frames costs little more than the frame loop itself. Time is a
// 64-bit millisecond count; the frame loop sees its low 32 bits, as it sees
// GetTickCount.
#pragma once

#include <cstdint>

namespace clockworld {

// The true time; GetTickCount answers its low 32 bits.
extern std::uint64_t now;
// How long the next drawing takes: the time from the step to the caption check.
extern std::uint64_t drawMs;

// What the frame loop did, as counts and the latest values.
extern std::uint64_t sleptMs;        // all the Sleep calls added up
extern std::int32_t lastStepMs;      // what the latest stepFlight was given
extern std::uint64_t lastStepAt;     // the true time of that step
extern std::int64_t captionUpdates;  // SetWindowTextA calls
extern const char* lastCaption;      // the text of the latest one
extern std::int64_t invalidations;   // InvalidateRect calls

}  // namespace clockworld
