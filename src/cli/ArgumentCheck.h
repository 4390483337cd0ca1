// A look at the arguments before the parser takes them: a mistyped command or
// option is named, with the closest valid one, instead of the parser's
// "A subcommand is required" or a missing required option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace ostrin::cli {

// The one-line reason when a command or an option is unknown ("unknown
// command 'uplaod'; did you mean 'upload'?"); nothing when every command and
// option given is one of the application's. Values are not looked at, and
// nothing after "--" is.
std::optional<std::string> UnknownArgument(CLI::App& app, int argc, const char* const* argv);

// The name closest to the word (fewest single-character insertions, deletions,
// replacements and swaps of neighbours), when it is close enough to be a slip
// of the fingers; empty otherwise.
std::string ClosestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace ostrin::cli
