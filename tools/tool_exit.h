// What the exit code of every glidrax-level command means, the same in each
// and listed in each command's --help.
#pragma once

inline constexpr int kExitYes = 0;         // done; the answer is yes
inline constexpr int kExitNo = 1;          // the answer is no, or there are findings
inline constexpr int kExitBadInput = 2;    // an input or the command line cannot be used
inline constexpr int kExitCannotHere = 3;  // this environment cannot do it (no renderer)
