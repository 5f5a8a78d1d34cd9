// The subcommands of glidrax-level. Each declares its command line and,
// when chosen, runs and answers the exit code.
#pragma once

#include <functional>

#include "tools/command_options.h"

// What a subcommand leaves for main to run once the arguments are parsed.
using CommandRun = std::function<int()>;

// Each declares its subcommand, which sets `run` when it is chosen.
CommandDeclaration checkCommand(CommandRun& run);
CommandDeclaration previewCommand(CommandRun& run);
// In a build that cannot film, film says so (film/film_unavailable.cpp).
CommandDeclaration filmCommand(CommandRun& run);
CommandDeclaration flyCommand(CommandRun& run);
CommandDeclaration routeCommand(CommandRun& run);
CommandDeclaration rateCommand(CommandRun& run);
