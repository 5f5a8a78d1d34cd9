// The subcommands of glidrax-level. Each adds itself to the program's
// argument parser and, when chosen, runs and answers the exit code.
#pragma once

#include <functional>

namespace CLI {
class App;
}

// What a subcommand leaves for main to run once the arguments are parsed.
using CommandRun = std::function<int()>;

// Each registers its subcommand on `app` and sets `run` when it is chosen.
void addCheckCommand(CLI::App& app, CommandRun& run);
void addPreviewCommand(CLI::App& app, CommandRun& run);
// In a build that cannot film, film says so (film/film_unavailable.cpp).
void addFilmCommand(CLI::App& app, CommandRun& run);
void addFlyCommand(CLI::App& app, CommandRun& run);
void addRouteCommand(CLI::App& app, CommandRun& run);
void addRateCommand(CLI::App& app, CommandRun& run);
