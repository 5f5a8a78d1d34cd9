/*
 * Builds a CLI11 parser from a tool's declaration and runs it over the arguments. Parsed values
 * are written straight through the pointers in the declared options, and the chosen command's
 * callback runs as part of the parse, so whatever these refer to must still exist by then. Help
 * and refusals come back as an outcome with an exit code.
 */
#include "tools/command_line_reader.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace {

// Overloads for std::visit.
template <typename... F>
struct Visitor : F... {
  using F::operator()...;
};
template <typename... F>
Visitor(F...) -> Visitor<F...>;

// std::visit needs one return type from all its branches, so the membership and range checks are
// converted to the plain Validator they derive from.
CLI::Validator validatorFor(const OptionCheck& check) {
  return std::visit(
      Visitor{
          [](const OneOf& one) -> CLI::Validator { return CLI::IsMember(one.words); },
          [](const ValueCheck& own) { return CLI::Validator(own.problem, own.name); },
          [](const auto& range) -> CLI::Validator { return CLI::Range(range.low, range.high); }},
      check);
}

void addOption(CLI::App& command, const CommandOption& declared) {
  // A bool pointer matches the first lambda exactly and becomes a flag; other types fall to the
  // generic one and take a value.
  CLI::Option* option = std::visit(
      Visitor{
          [&](bool* flag) { return command.add_flag(declared.names, *flag, declared.help); },
          [&](auto* value) { return command.add_option(declared.names, *value, declared.help); }},
      declared.value);
  if (declared.mustGive) option->required();
  // The default shown is what the target variable holds at this moment, so it must be set before
  // the command line is read.
  if (declared.showsDefault) option->capture_default_str();
  if (declared.delimiter != '\0') option->delimiter(declared.delimiter);
  // Zero keeps the number of values CLI11 derives from the target's type.
  if (declared.count != 0) option->expected(declared.count);
  for (const OptionCheck& check : declared.checks) option->check(validatorFor(check));
  if (!declared.valueName.empty()) option->type_name(declared.valueName);
}

void addCommand(CLI::App& app, const CommandDeclaration& declared) {
  CLI::App* command = app.add_subcommand(declared.name, declared.description);
  for (const CommandOption& option : declared.options) addOption(*command, option);
  if (!declared.footer.empty()) command->footer(declared.footer);
  // Parsing stops at the first argument the command does not recognise, and the rest are left over
  // rather than refused.
  if (declared.readsNothingMore) command->prefix_command();
  if (declared.chosen) command->callback(declared.chosen);
}

}  // namespace

CommandLineRead readCommandLine(const ToolDeclaration& tool, int argc, char** argv,
                                std::ostream& helpOut) {
  CLI::App app{tool.description, tool.name};
  app.require_subcommand(1);
  // On Windows "/" begins a file name (the root of the drive), never an option.
  app.allow_windows_style_options(false);
  for (const CommandDeclaration& command : tool.commands) addCommand(app, command);
  if (!tool.footer.empty()) app.footer(tool.footer);
  try {
    // Both help exceptions derive from ParseError, so they have to be caught before it or a
    // request for help would come back as refused.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return {CommandLineRead::Outcome::Helped, app.exit(help, helpOut), {}};
  } catch (const CLI::CallForAllHelp& help) {
    return {CommandLineRead::Outcome::Helped, app.exit(help, helpOut), {}};
  } catch (const CLI::ParseError& error) {
    return {CommandLineRead::Outcome::Refused, error.get_exit_code(), error.what()};
  }
  return {};
}
