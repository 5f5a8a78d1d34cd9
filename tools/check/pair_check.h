// The checks of a level flown with a ship model: where the ship starts, and
// how large it is against the view.
#pragma once

#include <string>

#include "content/content_records.h"
#include "content/item_places.h"
#include "sim/game_session.h"
#include "tools/check/check_findings.h"

// Warns on the level when the ship's probes touch a wall or the gate at
// the start pose, as the game's own collision tests see it. `session` holds
// the level; the ship joins it.
void checkStartPose(FileReport& levelReport, GameSession& session, const LevelPlaces& places,
                    const std::string& shipName, ShipModel ship);

// Warns on the ship model when, in this level, the ship is wider than a
// quarter of the view. Answers its width.
double checkShipSize(FileReport& shipReport, const ShipPlaces& places, const std::string& levelName,
                     const ShipModel& ship);

// Warns on the level when the route finder finds no flight from the start
// to the gate with this ship. `session` holds the level and the ship at the
// start, as checkStartPose leaves it.
void checkRoute(FileReport& levelReport, const GameSession& session, const LevelPlaces& places,
                const std::string& shipName);
