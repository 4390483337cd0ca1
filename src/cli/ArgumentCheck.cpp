/*
 * Checks the command line before the parser sees it: options ahead of the command word are matched
 * against the application's own, the first non-option word must be a subcommand, and every later
 * argument that looks like an option, up to "--", must belong to that subcommand. An unmatched
 * name gives a one-line reason, with the nearest known spelling from ClosestName when it is close
 * enough, or otherwise a pointer to --help. editDistance fills a full table over both words, and
 * optionNames and commandNames gather the candidate spellings.
 */
#include "cli/ArgumentCheck.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>

namespace ostrin::cli {
namespace {

// Optimal string alignment distance: insertions, deletions, replacements and
// swaps of two neighbouring characters each count one.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i characters of a and the first j of b; row and
  // column 0 hold the cost of inserting or deleting everything.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // The swap of neighbours: for "ab" against "ba", d[2][2] becomes d[0][0] + 1 = 1 instead of
      // the 2 that two replacements would cost.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The reason, with the closest valid name or else where to look for the valid ones.
std::string withSuggestion(std::string reason, const std::string& closest, const std::string& helpCommand) {
  if (!closest.empty()) return reason + "; did you mean '" + closest + "'?";
  return reason + "; see '" + helpCommand + " --help'";
}

std::vector<std::string> commandNames(CLI::App& app) {
  std::vector<std::string> names;
  // The predicate accepts every subcommand, so every command name is a candidate for a suggestion.
  for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) names.push_back(command->get_name());
  return names;
}

std::vector<std::string> optionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    // Candidates keep their dashes so they compare with the word exactly as typed, such as
    // "--log".
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

bool looksLikeOption(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return false;
  // "-5" counts as a value, and a lone "-" is too short to count as an option.
  return !(argument[1] >= '0' && argument[1] <= '9');  // a negative number is a value
}

// The reason when the option is not one of the command's.
std::optional<std::string> unknownOption(const CLI::App& command, std::string_view argument,
                                         const std::string& helpCommand) {
  // Only the part before '=' is the name, so "--log=x.txt" is looked up as "--log".
  const std::string name(argument.substr(0, argument.find('=')));
  if (command.get_option_no_throw(name) != nullptr) return std::nullopt;
  return withSuggestion("unknown option '" + name + "'", ClosestName(name, optionNames(command)), helpCommand);
}

}  // namespace

std::string ClosestName(std::string_view word, const std::vector<std::string>& names) {
  std::string closest;
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (const std::string& name : names) {
    const std::size_t distance = editDistance(word, name);
    if (distance < best) {
      best = distance;
      closest = name;
    }
  }
  // The allowance grows with the word: a 6-letter word may be 2 edits off, a 12-letter one 4. On a
  // tie the first name in list order is kept, because only a strictly smaller distance replaces
  // it. An empty list leaves best at its maximum, so the result is empty.
  const std::size_t slip = std::max<std::size_t>(2, word.size() / 3);
  return best <= slip ? closest : std::string();
}

std::optional<std::string> UnknownArgument(CLI::App& app, int argc, const char* const* argv) {
  const std::string program = app.get_name().empty() ? "ostrin-cli" : app.get_name();
  int i = 1;
  // Options ahead of the command word belong to the application itself; the first argument that
  // does not look like an option ends them.
  for (; i < argc && looksLikeOption(argv[i]); ++i) {
    if (auto reason = unknownOption(app, argv[i], program)) return reason;
  }
  // With no command word there is nothing to report here.
  if (i >= argc) return std::nullopt;
  const std::string name = argv[i];
  CLI::App* command = nullptr;
  try {
    // get_subcommand throws OptionNotFound for a name that is not a subcommand, and that is the
    // unknown-command case.
    command = app.get_subcommand(name);
  } catch (const CLI::OptionNotFound&) {
    return withSuggestion("unknown command '" + name + "'", ClosestName(name, commandNames(app)), program);
  }
  for (++i; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Everything after "--" is positional and is not checked.
    if (argument == "--") break;
    if (!looksLikeOption(argument)) continue;
    // The help hint names the command as well, as in "ostrin-cli write --help".
    if (auto reason = unknownOption(*command, argument, program + " " + name)) return reason;
  }
  return std::nullopt;
}

}  // namespace ostrin::cli
