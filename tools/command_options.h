// What each glidrax-level command takes from its command line, as plain
// data: its options, flags and positionals, their help, defaults and
// checks, and what to do once it is chosen. tools/command_line_reader.cpp
// alone turns these into the argument parser and reads the command line
// with it, so that the parser's header is compiled once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The value an option fills in; a bool is a flag, a vector takes several.
using OptionValue = std::variant<std::string*, std::vector<std::string>*, int*, std::int64_t*,
                                 unsigned*, double*, std::vector<double>*, bool*>;

// The value must be one of these words.
struct OneOf {
  std::vector<std::string> words;
};

// The value must be a number of type T from `low` to `high`; the type is
// that of the range the parser checks with (and names in --help), which
// may differ from the option's own.
template <typename T>
struct NumberRange {
  T low, high;
};
template <typename T>
NumberRange(T, T) -> NumberRange<T>;

// A check of the command's own: answers why the value is refused, or
// nothing; `name` stands for the value in --help.
struct ValueCheck {
  std::string name;
  std::function<std::string(std::string&)> problem;
};

using OptionCheck = std::variant<OneOf, NumberRange<int>, NumberRange<std::int64_t>,
                                 NumberRange<double>, ValueCheck>;

struct CommandOption {
  CommandOption(std::string optionNames, std::string optionHelp, OptionValue filled)
      : names(std::move(optionNames)), help(std::move(optionHelp)), value(filled) {}

  std::string names;  // "-o,--output", "--ship", or a positional's own name
  std::string help;
  OptionValue value;
  bool mustGive = false;
  bool showsDefault = false;        // --help shows the value it starts with
  std::vector<OptionCheck> checks;  // in the order --help lists them
  char delimiter = '\0';            // '\0': one value for each argument
  int count = 0;                    // values it takes; 0: as its type does
  std::string valueName;            // for --help; empty: its type's

  CommandOption& required() {
    mustGive = true;
    return *this;
  }
  CommandOption& showDefault() {
    showsDefault = true;
    return *this;
  }
  template <typename Check>
  CommandOption& check(const Check& wanted) {
    checks.emplace_back(std::in_place_type<Check>, wanted);
    return *this;
  }
  // Exactly `values` values, split at `split`: "1,2,3".
  CommandOption& list(char split, int values, std::string name) {
    delimiter = split;
    count = values;
    valueName = std::move(name);
    return *this;
  }
};

struct CommandDeclaration {
  CommandDeclaration(std::string commandName, std::string about)
      : name(std::move(commandName)), description(std::move(about)) {}

  std::string name, description, footer;
  std::vector<CommandOption> options;  // in the order --help lists them
  bool readsNothingMore = false;       // what follows the command's name is not read
  std::function<void()> chosen;        // once the command line has been read

  template <typename T>
  CommandOption& option(std::string names, T& value, std::string help) {
    return options.emplace_back(std::move(names), std::move(help), &value);
  }
};

struct ToolDeclaration {
  ToolDeclaration(std::string toolName, std::string about)
      : name(std::move(toolName)), description(std::move(about)) {}

  std::string name, description, footer;
  std::vector<CommandDeclaration> commands;
};

// Refuses any value that is not a finite decimal number: nan, inf, and
// numbers beyond the range of a double (1e400).
const ValueCheck& finiteNumber();
