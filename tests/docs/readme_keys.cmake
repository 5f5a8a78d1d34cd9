# The README's table of keys is the game's one table of keys, row for row.
#   cmake -DSOURCE=<project root> -P readme_keys.cmake
list(APPEND CMAKE_MODULE_PATH ${SOURCE}/cmake)
include(game_keys)
glidrax_keys_markdown(expected)
file(READ ${SOURCE}/README.md readme)
string(FIND "${readme}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md: its table of keys differs from cmake/game_keys.cmake; "
                      "it should read:\n${expected}")
endif()
