// What --overlay draws over a film's frames: a row of three key lamps
// (Left, Up, Right), lit while the key is held, and the flight time, in
// the bottom-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "content/flight_text.h"

// Draws into `rgb`, `size` x `size` pixels, rows from the top down.
void drawKeyOverlay(std::vector<std::uint8_t>& rgb, int size, const FlightKeys& keys,
                    double flightMs);
