// libFuzzer target over the INI reader and writer.
//
// Input: byte 0 picks one of a few section and key names (in varied case, as
// data files spell them), byte 1 where the rest splits; the bytes before the
// split are a data file, those after it one value. Properties:
//   - the parsed text saves back to exactly its own bytes;
//   - parsing the saved text again gives every key the same value;
//   - after the value is written, its key reads back what a profile read
//     gives for it (line breaks made blanks, blanks trimmed, one pair of
//     quotes removed, cut to 255 characters), every other key keeps its value,
//     and both still hold once the text is saved and parsed again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datafile/IniDocument.h"

namespace {

using ostrin::FoldCase;
using ostrin::IniDocument;

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view Sections[] = {"General", "port 1", "PORT 1", "Macros", "New Section"};
constexpr std::string_view Keys[] = {"Hang_Timer1", "hang_timer1", "Macro37", "Key", "New_Key"};

// What a profile read gives for a value written as it is.
std::string ProfileValue(std::string_view written) {
  std::string value(written);
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto first = std::find_if_not(value.begin(), value.end(), blank);
  const auto last = std::find_if_not(value.rbegin(), value.rend(), blank).base();
  value = first < last ? std::string(first, last) : std::string();
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value.substr(0, ostrin::ProfileValueLimit);
}

bool SameKey(const IniDocument::Entry& e, std::string_view section, std::string_view key) {
  return FoldCase(e.section) == FoldCase(section) && FoldCase(e.key) == FoldCase(key);
}

// Every key of before, except the one written, reads the same in after.
void RequireOtherKeysKept(const IniDocument& before, const IniDocument& after, std::string_view section,
                          std::string_view key) {
  for (const IniDocument::Entry& e : before.Entries()) {
    if (SameKey(e, section, key)) continue;
    Require(after.Read(e.section, e.key) == before.Read(e.section, e.key));
  }
}

void RequireSameEntries(const IniDocument& a, const IniDocument& b) {
  const auto ea = a.Entries();
  const auto eb = b.Entries();
  Require(ea.size() == eb.size());
  for (std::size_t i = 0; i < ea.size(); ++i) {
    Require(ea[i].section == eb[i].section && ea[i].key == eb[i].key && ea[i].value == eb[i].value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view section = Sections[data[0] % std::size(Sections)];
  const std::string_view key = Keys[(data[0] / std::size(Sections)) % std::size(Keys)];
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t split = std::min<std::size_t>(rest.size(), data[1] * rest.size() / 255);
  const std::string_view text = rest.substr(0, split);
  const std::string_view value = rest.substr(split);

  const IniDocument parsed = IniDocument::Parse(text);
  Require(parsed.Serialise() == text);
  RequireSameEntries(parsed, IniDocument::Parse(parsed.Serialise()));

  IniDocument written = parsed;
  written.Write(section, key, value);
  const std::string expected = ProfileValue(value);
  Require(written.Read(section, key) == expected);
  RequireOtherKeysKept(parsed, written, section, key);

  const IniDocument reparsed = IniDocument::Parse(written.Serialise());
  Require(reparsed.Read(section, key) == expected);
  RequireOtherKeysKept(parsed, reparsed, section, key);
  RequireSameEntries(written, reparsed);
  return 0;
}
