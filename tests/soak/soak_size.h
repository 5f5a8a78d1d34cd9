// How long the soak runs are. By default they are sized for every CI run;
// GLIDRAX_SOAK=full runs them at their full length.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

inline bool fullSoak() {
  const char* value = std::getenv("GLIDRAX_SOAK");
  return value != nullptr && std::strcmp(value, "full") == 0;
}

inline std::int64_t soakSize(std::int64_t ci, std::int64_t full) { return fullSoak() ? full : ci; }
