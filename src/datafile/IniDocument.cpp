/*
 * Holds an INI text as a list of lines, each with its own text and line end, so Serialise gives
 * back every byte that no write touched. Parse splits the text at CR LF, LF or a lone CR. It
 * starts a Section at each header line and records each key line with the offsets of its key and
 * value. sectionsByName_ maps a folded name to every section of that name in file order, and each
 * section's firstKey maps a folded key to its first line. Read and Write search these maps in the
 * same order, so a write changes the line a read would return; a missing section or key is added
 * through sectionFor and the line-end helpers.
 */
#include "datafile/IniDocument.h"

#include <algorithm>
#include <utility>

namespace ostrin {
namespace {

// What many editors write at the start of a UTF-8 text; kept as it is, but no
// part of the first line.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs count as blanks; any other control byte stays part of the text.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<std::string> headerName(std::string_view text) {
  const std::string_view line = trim(text);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Anything after the first ']' is ignored and the name is trimmed: "[ Meter Face 1 ] ; x" gives
  // "Meter Face 1" and "[]" gives an empty name, while a '[' with no ']' makes no header.
  return std::string(trim(line.substr(1, close - 1)));
}

std::string withoutLineBreaks(std::string_view value) {
  std::string clean(value);
  // Each CR and each LF becomes one blank, so "a\r\nb" gives "a  b" with two blanks, and the
  // stored line never splits when the text is parsed again.
  std::replace_if(clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return clean;
}

// The end of the line that starts at pos: the position of its line end (or of
// the text's end) and the line end itself: "\r\n", "\n", "\r", or "" for a last
// line without one.
std::pair<std::size_t, std::string_view> lineEnd(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) return {text.size(), {}};
  // A CR followed by LF is one line end of two bytes, and a CR anywhere else ends the line alone:
  // in "a\r\nb", pos 0 gives {1, "\r\n"} and pos 3 gives {4, ""}.
  const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  return {end, text.substr(end, crlf ? 2 : 1)};
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    // Only the 26 ASCII capitals change; any other byte stays as it is, so names that differ only
    // in non-ASCII case do not match.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// A line is a key line only if its first non-blank is not ';' or '#', it holds '=', and the text
// before the first '=' is not blank; any other line comes back with both offsets 0, which marks it
// as opaque.
std::optional<IniDocument::Line> IniDocument::keyLine(std::string text, std::string eol) {
  Line line{std::move(text), std::move(eol), 0, 0};
  const std::string_view view = line.text;
  const std::size_t first = view.find_first_not_of(" \t");
  if (first == std::string_view::npos || view[first] == ';' || view[first] == '#') return line;
  const std::size_t equals = view.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view key = trim(view.substr(0, equals));
  if (key.empty()) return line;
  // keyLength runs from the line's start to the end of the trimmed key, leading blanks included:
  // for "  Name = x" the key ends at 6, so keyLength is 6 and valueStart, one past '=', is 8.
  line.keyLength = static_cast<std::size_t>(key.data() + key.size() - view.data());
  line.valueStart = equals + 1;
  return line;
}

std::string IniDocument::valueOf(const Line& line) {
  std::string_view value = trim(std::string_view(line.text).substr(line.valueStart));
  // Quotes come off only as a matching pair around the trimmed value, so "ab" in quotes reads ab
  // while a lone quote stays; the cut to ProfileValueLimit comes after the quotes are removed.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, ProfileValueLimit));
}

static std::string_view keyOf(std::string_view text, std::size_t keyLength) {
  return trim(text.substr(0, keyLength));
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  // The mark is removed before the text is split, so a header on the first line still starts with
  // '['.
  if (text.starts_with(ByteOrderMark)) {
    doc.byteOrderMark_ = true;
    text.remove_prefix(ByteOrderMark.size());
  }
  bool eolChosen = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto [end, eolView] = lineEnd(text, pos);
    std::string eol(eolView);
    // The first line end met becomes the line end for new lines; a text without any keeps the
    // default CR LF.
    if (!eol.empty() && !eolChosen) {
      doc.eol_ = eol;
      eolChosen = true;
    }
    std::string lineText(text.substr(pos, end - pos));
    pos = end + eol.size();

    if (auto name = headerName(lineText)) {
      // The index is taken before the push, when it equals the new section's position; a repeated
      // name appends to the same list.
      doc.sectionsByName_[FoldCase(*name)].push_back(doc.sections_.size());
      Section section;
      section.name = std::move(*name);
      section.lines.push_back(Line{std::move(lineText), std::move(eol), 0, 0});
      doc.sections_.push_back(std::move(section));
      continue;
    }
    Line line = *keyLine(std::move(lineText), std::move(eol));
    // Lines before any header, key lines included, go to the preamble, and Read and Write never
    // find them.
    if (doc.sections_.empty()) {
      doc.preamble_.push_back(std::move(line));
      continue;
    }
    Section& section = doc.sections_.back();
    if (line.keyLength != 0) {
      // try_emplace keeps the first index of a key repeated in one section, so later duplicates
      // stay in the text but are never read or written.
      section.firstKey.try_emplace(FoldCase(keyOf(line.text, line.keyLength)), section.lines.size());
    }
    section.lines.push_back(std::move(line));
  }
  return doc;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const auto found = sectionsByName_.find(FoldCase(section));
  if (found == sectionsByName_.end()) return std::nullopt;
  const std::string foldedKey = FoldCase(key);
  // Sections sharing the folded name are tried in file order; one without the key gives way to the
  // next section of that name.
  for (const std::size_t index : found->second) {
    const Section& s = sections_[index];
    const auto line = s.firstKey.find(foldedKey);
    if (line != s.firstKey.end()) return valueOf(s.lines[line->second]);
  }
  return std::nullopt;
}

// A bare CR is a line end of its own, so no line's text ends in one: the
// document's line end is all a last line without one needs.
void IniDocument::endLine(Line& line) const {
  if (line.eol.empty()) line.eol = eol_;
}

void IniDocument::endLastLine() {
  // The text's last line belongs to the preamble only while there is no section.
  std::vector<Line>& lines = sections_.empty() ? preamble_ : sections_.back().lines;
  if (!lines.empty()) endLine(lines.back());
}

IniDocument::Section& IniDocument::sectionFor(std::string_view name) {
  // operator[] creates an empty list for a new name, which then receives the new section's index;
  // a name already present always resolves to its first section.
  std::vector<std::size_t>& indexes = sectionsByName_[FoldCase(name)];
  if (!indexes.empty()) return sections_[indexes.front()];
  // This must run before the header is appended, or the header would join a last line that had no
  // line end.
  endLastLine();
  indexes.push_back(sections_.size());
  Section section;
  section.name = std::string(name);
  section.lines.push_back(Line{"[" + section.name + "]", eol_, 0, 0});
  sections_.push_back(std::move(section));
  return sections_.back();
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string foldedKey = FoldCase(key);
  const std::string clean = withoutLineBreaks(value);
  const auto found = sectionsByName_.find(FoldCase(section));
  if (found != sectionsByName_.end()) {
    for (const std::size_t index : found->second) {
      Section& s = sections_[index];
      const auto line = s.firstKey.find(foldedKey);
      if (line == s.firstKey.end()) continue;
      Line& target = s.lines[line->second];
      // The line is rebuilt from the trimmed key, '=' and the value, so indentation and blanks
      // around '=' are dropped: "  Name = x" becomes "Name=new" with keyLength 4 and valueStart 5.
      target.text = std::string(keyOf(target.text, target.keyLength)) + "=" + clean;
      target.keyLength = target.text.size() - clean.size() - 1;
      target.valueStart = target.keyLength + 1;
      return;
    }
  }
  Section& s = sectionFor(section);
  // A new key goes after the section's last non-blank line, so that the blank
  // lines that part it from the next section stay where they are.
  std::size_t insertAt = s.lines.size();
  while (insertAt > 1 && trim(s.lines[insertAt - 1].text).empty()) --insertAt;
  endLine(s.lines[insertAt - 1]);
  // The key is written exactly as given: Write("S", "Mode", "1") adds "Mode=1" with keyLength 4
  // and valueStart 5.
  Line line{std::string(key) + "=" + clean, eol_, key.size(), key.size() + 1};
  // Only blank lines follow insertAt, and they are never key lines, so no index already in
  // firstKey needs shifting after the insert.
  s.firstKey.emplace(foldedKey, insertAt);
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

std::string IniDocument::Serialise() const {
  // Measuring first lets the result reserve its whole size once before the lines are appended.
  std::size_t size = 0;
  auto measure = [&size](const std::vector<Line>& lines) {
    for (const Line& l : lines) size += l.text.size() + l.eol.size();
  };
  measure(preamble_);
  for (const Section& s : sections_) measure(s.lines);
  std::string text;
  text.reserve(ByteOrderMark.size() + size);
  auto append = [&text](const std::vector<Line>& lines) {
    for (const Line& l : lines) {
      text += l.text;
      text += l.eol;
    }
  };
  if (byteOrderMark_) text += ByteOrderMark;
  append(preamble_);
  for (const Section& s : sections_) append(s.lines);
  return text;
}

bool IniDocument::Blank() const {
  // Any section, even an empty one, makes the document not blank, and so does a comment line in
  // the preamble.
  return sections_.empty() &&
         std::all_of(preamble_.begin(), preamble_.end(), [](const Line& l) { return trim(l.text).empty(); });
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<IniDocument::Entry> IniDocument::Entries() const {
  std::vector<Entry> entries;
  for (const Section& s : sections_) {
    for (const Line& l : s.lines) {
      // Header and opaque lines have keyLength 0; repeated keys are all listed here, though Read
      // returns only the first.
      if (l.keyLength == 0) continue;
      entries.push_back(Entry{s.name, std::string(keyOf(l.text, l.keyLength)), valueOf(l)});
    }
  }
  return entries;
}

}  // namespace ostrin
