// `glidrax-level check` on a list of files: levels and ship models, told
// apart by their extension (.level, .model) or else by their content. A ship
// model given is checked with every level given; a level given alone is
// checked with the ship.model beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/check/check_findings.h"

enum class ContentKind { Level, ShipModel };

ContentKind kindOf(const std::string& name, std::string_view text);

// One report per file, in the order given; a ship.model found beside a
// level follows them. The findings are placed and sorted. With `withRoute`
// each level is also handed to the route finder with each of its ships.
// `shipName`, when not empty, is a ship model given whatever its name or
// content (--ship), after the files named.
std::vector<FileReport> checkFiles(const std::vector<std::string>& names, bool withRoute = false,
                                   const std::string& shipName = {});
