// Word of how far a long search has come, for a caller that shows it: the
// share of the work done, from 0 to 1, and a few words on what is being
// done. Called now and then from the search; an empty one is never called.
#pragma once

#include <functional>
#include <string_view>

using SearchProgress = std::function<void(double done, std::string_view stage)>;
