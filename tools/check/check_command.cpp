// glidrax-level check FILE|DIR...: does the game read these levels and ship
// models, and will they play as their author meant?
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/check/check_output.h"
#include "tools/check/check_run.h"
#include "tools/command_messages.h"
#include "tools/commands.h"

// Sets the command up in two stages. The options are bound to one shared block here, and choosing
// the command stores in run a closure that does the work later. That closure checks the files,
// turns the reports into one string, writes it to standard output and returns the exit code drawn
// from the same reports.
CommandDeclaration checkCommand(CommandRun& run) {
  struct Options {
    std::vector<std::string> files;
    std::string format = "text";
    std::string ship;
    bool route = false;
  };
  // Both closures below copy this pointer, so the option values outlive the return of this
  // function and are still there when the command runs.
  auto options = std::make_shared<Options>();
  CommandDeclaration check{
      "check",
      "Check level files and ship models: errors where the game would refuse a file, "
      "warnings where it reads but will not play as meant. A ship model given is checked "
      "with every level given; a level given alone with the ship.model beside it. Files "
      "are told apart by their extension (.level, .model) or else by their content. A "
      "folder is a pack: every level the game plays from it, with its ship.model, and one "
      "summary line."};
  check.option("FILE", options->files, "level files, ship models and folders of levels").required();
  check.option("--ship", options->ship,
               "a ship model to check every level with, instead of the ship.model beside "
               "each level");
  check.option("--format", options->format, "text (file:line:column: ...) or json")
      .check(OneOf{{"text", "json"}});
  check.option("--route", options->route,
               "also warn when the route finder finds no flight from the start to the gate");
  check.footer = exitCodeFooter("nothing was found", "warnings only") +
                 "With --format json the findings are a list of objects with file, line, column\n"
                 "(null where there is no place in the file), severity (error, warning, note)\n"
                 "and message.";
  // run is held by reference, so the caller's object must still exist when chosen is called. The
  // stored closure captures the options alone.
  check.chosen = [options, &run] {
    run = [options] {
      const std::vector<FileReport> reports =
          checkFiles(options->files, options->route, options->ship);
      // Everything but json falls to text, and OneOf above admits only those two words.
      const std::string out =
          options->format == "json" ? findingsJson(reports) : findingsText(reports);
      std::cout << out << std::flush;
      return exitCodeFor(reports);
    };
  };
  return check;
}
