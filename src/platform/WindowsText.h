// Text at the edge of the Windows API: the program keeps its text (paths,
// port names, messages) in UTF-8; the wide ("W") calls take and give UTF-16.
// Built on Windows only.
#pragma once

#include <string>
#include <string_view>

namespace ostrin {

// The UTF-16 form of UTF-8 text; a byte that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// The UTF-8 form of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
// The system's words for an error code of GetLastError() (or a Winsock
// error), without the full stop and line end Windows adds; "error N" when the
// system has no words for it.
std::string WindowsErrorText(unsigned long error);

}  // namespace ostrin
