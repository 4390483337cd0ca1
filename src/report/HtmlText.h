// Text put into an HTML page: the markup characters escaped, and every byte
// that is not part of a valid UTF-8 sequence taken as a Latin-1 character (a
// data file's bytes are kept as they are, in whatever encoding its editor
// wrote), so that the page is always valid UTF-8 and shows every character.
#pragma once

#include <string>
#include <string_view>

namespace ostrin {

std::string HtmlText(std::string_view text);

}  // namespace ostrin
