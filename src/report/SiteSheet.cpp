/*
 * Builds a printable HTML site sheet from a data file's configuration. Each category's render
 * function takes the data-file keys of its category in table order, groups them by section or by
 * port, and writes tables through a Sheet. The Sheet reads each key's text, turns it into words,
 * and sets a cell in bold when the text differs from the key's default. Records or list entries
 * still at their defaults are mostly left out and named in a note. SiteSheetHtml writes the head
 * and a navigation bar, then one section per entry of the categories array, in array order.
 */
#include "report/SiteSheet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "editors/CategoryKeys.h"
#include "editors/DataFileKeys.h"
#include "editors/MacrosFile.h"
#include "editors/ReadableValues.h"
#include "editors/SchedClockFile.h"
#include "report/HtmlText.h"

namespace ostrin {
namespace {

// The print rules hide the navigation, repeat table heads on each page and keep each row whole
// across page breaks.
constexpr std::string_view Style = R"css(
body { font: 10.5pt/1.35 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #111;
       max-width: 62em; margin: 1.5em auto; padding: 0 1em; }
h1 { font-size: 17pt; margin: 0 0 .2em; }
h2 { font-size: 13.5pt; margin: 1.6em 0 .5em; padding-bottom: .15em; border-bottom: 2px solid #333; }
h3 { font-size: 11pt; margin: 1.1em 0 .35em; }
p.lead { margin: 0 0 1em; color: #333; }
nav { margin: 0 0 1em; padding: .4em .6em; background: #f2f2f2; }
nav a { margin-right: .9em; white-space: nowrap; }
table { border-collapse: collapse; margin: 0 0 .5em; }
th, td { border: 1px solid #bbb; padding: .12em .5em; text-align: left; vertical-align: top; }
thead th { background: #e8e8e8; }
tbody th { font-weight: normal; background: #f7f7f7; }
table.ports tbody th, table.settings tbody th { white-space: nowrap; }
td.set { font-weight: bold; }
.unit { color: #555; font-size: 90%; }
p.note { margin: .2em 0 .8em; color: #444; font-size: 90%; }
@media print {
  @page { size: A4; margin: 14mm 12mm; }
  body { max-width: none; margin: 0; padding: 0; font-size: 9pt; }
  nav { display: none; }
  a { color: inherit; text-decoration: none; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  table { break-inside: auto; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  p.note { break-before: avoid; page-break-before: avoid; }
  thead { display: table-header-group; }
  thead th, tbody th { background: none; }
}
)css";

// Shown for a key missing from the configuration; AtDefault treats a missing key as default, so
// such a cell is not bold.
constexpr std::string_view NoKeyWords = "(none)";

// The keys of one category, in file order.
std::vector<const DataFileKey*> categoryKeys(DataFileCategory category) {
  // Keeps the order of DataFileKeys(), which bySection and the fixed indexes in the render
  // functions rely on.
  std::vector<const DataFileKey*> keys;
  for (const DataFileKey& key : DataFileKeys()) {
    if (key.category == category) keys.push_back(&key);
  }
  return keys;
}

// Consecutive keys of one section: one record (a meter face, a set point).
std::vector<std::vector<const DataFileKey*>> bySection(const std::vector<const DataFileKey*>& keys) {
  std::vector<std::vector<const DataFileKey*>> sections;
  for (const DataFileKey* key : keys) {
    // A new group starts whenever the section changes, so a section split by other keys gives two
    // groups. Each group gets its first key at once, so front() always has one.
    if (sections.empty() || sections.back().front()->section != key->section) sections.emplace_back();
    sections.back().push_back(key);
  }
  return sections;
}

std::vector<const DataFileKey*> inSection(const std::vector<const DataFileKey*>& keys, std::string_view section) {
  // Unlike bySection, gathers every key of the section wherever it lies.
  std::vector<const DataFileKey*> found;
  for (const DataFileKey* key : keys) {
    if (key->section == section) found.push_back(key);
  }
  return found;
}

// Numbers as a person lists them: "3, 5–9, 12".
std::string numberRanges(const std::vector<int>& numbers) {
  std::string text;
  // Expects ascending numbers. For {3,5,6,7,8,9,12} it gives "3, 5–9, 12"; a run of just two,
  // {5,6}, is written "5, 6". No numbers give "".
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t last = i;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (last > i) text += (last == i + 1 ? ", " : "\u2013") + std::to_string(numbers[last]);
    i = last + 1;
  }
  return text;
}

// Holds a reference to the configuration, which must outlive the Sheet, and builds the whole page
// in out_.
class Sheet {
 public:
  explicit Sheet(const IniDocument& configuration) : configuration_(configuration) {}

  std::string& Out() { return out_; }

  std::optional<std::string> Text(const DataFileKey& key) const { return configuration_.Read(key.section, key.key); }

  // Compares raw text exactly; a key absent from the configuration counts as its default.
  bool AtDefault(const DataFileKey& key) const { return Text(key).value_or(key.defaultText) == key.defaultText; }
  bool AllAtDefault(const std::vector<const DataFileKey*>& keys) const {
    return std::all_of(keys.begin(), keys.end(), [this](const DataFileKey* key) { return AtDefault(*key); });
  }

  std::string Words(const DataFileKey& key) const {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::string(NoKeyWords);
    // A key's own readable converter, where it has one, turns the text into words; otherwise
    // TextWords does.
    return key.readable != nullptr ? key.readable(*text) : TextWords(*text);
  }

  // A value cell; bold where the value is not the default.
  void Cell(const DataFileKey& key) { CellOf(key, HtmlText(Words(key))); }
  // The caller passes HTML that is already escaped. Boldness comes from the given key even when
  // the HTML was built from other keys, as for macro steps and start times.
  void CellOf(const DataFileKey& key, const std::string& html) {
    out_ += AtDefault(key) ? "<td>" : "<td class=\"set\">";
    out_ += html;
    out_ += "</td>";
  }

  void Heading(std::string_view title) { out_ += "<h3>" + HtmlText(title) + "</h3>\n"; }
  void Note(std::string_view text) { out_ += "<p class=\"note\">" + HtmlText(text) + "</p>\n"; }

  // A caption with its unit, as a row's header cell; without the name of the
  // dialog's group when the table has the group's name for its title.
  void CaptionCell(const DataFileKey& key, std::string_view title) {
    std::string_view caption = key.caption;
    const std::string groupPrefix = std::string(title) + ": ";
    // Strips "title: " from the caption. With the title "General", a caption "General: X" shows as
    // "X"; an empty title strips nothing.
    if (!title.empty() && caption.starts_with(groupPrefix)) caption.remove_prefix(groupPrefix.size());
    out_ += "<th>" + HtmlText(caption);
    if (!key.unit.empty()) out_ += " <span class=\"unit\">(" + HtmlText(key.unit) + ")</span>";
    out_ += "</th>";
  }

  void HeadRow(const std::vector<std::string>& titles) {
    out_ += "<thead><tr>";
    for (const std::string& title : titles) out_ += "<th>" + HtmlText(title) + "</th>";
    out_ += "</tr></thead>\n";
  }

 private:
  const IniDocument& configuration_;
  std::string out_;
};

// Rows of captions, a column per port: the keys of "Port 1" with those of the
// same names in "Port 2" and "Port 3".
void portTable(Sheet& sheet, std::string_view title, const std::vector<const DataFileKey*>& keys) {
  // Rows come from Port 1's keys alone. Without any, nothing is written, not even the heading. A
  // key that one of the other ports lacks leaves that row one cell short.
  const std::vector<const DataFileKey*> firstPort = inSection(keys, PortSection(1));
  if (firstPort.empty()) return;
  if (!title.empty()) sheet.Heading(title);
  sheet.Out() += "<table class=\"ports\">";
  sheet.HeadRow({"", "Port 1", "Port 2", "Port 3"});
  sheet.Out() += "<tbody>\n";
  for (const DataFileKey* key : firstPort) {
    sheet.Out() += "<tr>";
    sheet.CaptionCell(*key, title);
    for (int port = 1; port <= 3; ++port) {
      const DataFileKey* ofPort = FindDataFileKey(PortSection(port), key->key);
      if (ofPort != nullptr) sheet.Cell(*ofPort);
    }
    sheet.Out() += "</tr>\n";
  }
  sheet.Out() += "</tbody></table>\n";
}

// Rows of a caption and its value.
void settingsTable(Sheet& sheet, std::string_view title, const std::vector<const DataFileKey*>& keys) {
  // An empty key list writes nothing, not even the heading.
  if (keys.empty()) return;
  if (!title.empty()) sheet.Heading(title);
  sheet.Out() += "<table class=\"settings\"><tbody>\n";
  for (const DataFileKey* key : keys) {
    sheet.Out() += "<tr>";
    sheet.CaptionCell(*key, title);
    sheet.Cell(*key);
    sheet.Out() += "</tr>\n";
  }
  sheet.Out() += "</tbody></table>\n";
}

// Which records a record table shows.
enum class Rows { Every, LeaveOutDefaults };

// One row per record (a section of keys), a column per key; leaves out the
// records still at their defaults when asked, and names them in a note.
void recordTable(Sheet& sheet, std::string_view title, std::string_view rowLabel,
                 const std::vector<std::vector<const DataFileKey*>>& records, Rows rows) {
  if (records.empty()) return;
  if (!title.empty()) sheet.Heading(title);
  std::vector<std::string> titles{std::string(rowLabel)};
  // Column titles come from the first record only, so every record is expected to hold the same
  // keys in the same order.
  for (const DataFileKey* key : records.front())
    titles.push_back(key->caption + (key->unit.empty() ? "" : " (" + key->unit + ")"));
  std::vector<int> leftOut;
  sheet.Out() += "<table class=\"records\">";
  sheet.HeadRow(titles);
  sheet.Out() += "<tbody>\n";
  for (std::size_t r = 0; r < records.size(); ++r) {
    // Records are numbered by position from 1, and the note names them by the same numbers.
    const int number = static_cast<int>(r) + 1;
    if (rows == Rows::LeaveOutDefaults && sheet.AllAtDefault(records[r])) {
      leftOut.push_back(number);
      continue;
    }
    sheet.Out() += "<tr><th>" + std::to_string(number) + "</th>";
    for (const DataFileKey* key : records[r]) sheet.Cell(*key);
    sheet.Out() += "</tr>\n";
  }
  sheet.Out() += "</tbody></table>\n";
  if (!leftOut.empty()) sheet.Note(std::string(rowLabel) + " " + numberRanges(leftOut) + ": as the defaults.");
}

// Numbered keys of one section (message macros, DTMF memories): a row each,
// those still empty left out and named in a note.
void listTable(Sheet& sheet, std::string_view title, std::string_view rowLabel, std::string_view valueTitle,
               const std::vector<const DataFileKey*>& keys) {
  // The heading is written even when there are no keys. The note's default text comes from the
  // first key, which exists whenever an entry was left out.
  sheet.Heading(title);
  std::vector<int> leftOut;
  sheet.Out() += "<table class=\"list\">";
  sheet.HeadRow({std::string(rowLabel), std::string(valueTitle)});
  sheet.Out() += "<tbody>\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (sheet.AtDefault(*keys[i])) {
      leftOut.push_back(number);
      continue;
    }
    sheet.Out() += "<tr><th>" + std::to_string(number) + "</th>";
    sheet.Cell(*keys[i]);
    sheet.Out() += "</tr>\n";
  }
  sheet.Out() += "</tbody></table>\n";
  if (!leftOut.empty())
    sheet.Note(std::string(rowLabel) + " " + numberRanges(leftOut) + ": " + keys.front()->defaultText + ".");
}

void timers(Sheet& sheet) {
  const auto keys = categoryKeys(TimersCategory);
  // The port table picks its own Port sections out of the category's keys; "General" follows as a
  // plain list.
  portTable(sheet, "Port Timers", keys);
  settingsTable(sheet, "General", inSection(keys, "General"));
}

// A row per tone and segment: the segment's delay, duration and two
// frequencies. Segments whose four values are 0 are not used and left out.
void courtesyTones(Sheet& sheet) {
  // Each tone's section holds its keys field by field, with the four segments of one field next to
  // each other.
  constexpr int segments = 4;
  const auto tones = bySection(categoryKeys(CourtesyTonesCategory));
  sheet.Heading("Courtesy Tone Pool");
  sheet.Out() += "<table class=\"records\">";
  sheet.HeadRow({"Tone", "Segment", "Delay To This Segment (ms)", "Duration (ms)", "Tone1 (Hz)", "Tone2 (Hz)"});
  sheet.Out() += "<tbody>\n";
  for (std::size_t tone = 0; tone < tones.size(); ++tone) {
    for (int segment = 0; segment < segments; ++segment) {
      std::vector<const DataFileKey*> fields;
      for (int field = 0; field < 4; ++field) {
        // Index is field * 4 + segment; the second segment's Tone1 (field 2) is key 2 * 4 + 1 = 9.
        fields.push_back(tones[tone][static_cast<std::size_t>(field * segments + segment)]);
      }
      const bool unused = std::all_of(fields.begin(), fields.end(), [&sheet](const DataFileKey* key) {
        // Compares with "0", not with the key's default, so a segment left at a nonzero default is
        // still listed.
        return sheet.Text(*key).value_or(key->defaultText) == "0";
      });
      if (unused) continue;
      sheet.Out() += "<tr><th>" + std::to_string(tone + 1) + "</th><th>" + std::to_string(segment + 1) + "</th>";
      for (const DataFileKey* key : fields) sheet.Cell(*key);
      sheet.Out() += "</tr>\n";
    }
  }
  sheet.Out() += "</tbody></table>\n";
  sheet.Note("Segments whose four values are all 0 are not used and not listed. A first segment's Tone1 of 1 to 40 "
             "makes the controller play that message macro instead.");
}

// The steps of a macro, one per line, each with its function's name.
std::string stepLines(std::string_view text) {
  std::string html;
  for (const std::int32_t step : MacroTextToSteps(text)) {
    // The first zero step ends the macro; steps after it are not shown.
    if (step == 0) break;
    if (!html.empty()) html += "<br>";
    html += HtmlText(MacroFunctionWords(step));
  }
  return html.empty() ? std::string(NoMacroStepsText) : html;
}

void macros(Sheet& sheet) {
  const auto keys = categoryKeys(MacrosCategory);
  const auto records = inSection(keys, MacrosSection);
  std::vector<int> empty;
  sheet.Out() += "<table class=\"records\">";
  sheet.HeadRow({"Macro", "Steps", "DTMF Code", "Ports Allowed To Run From"});
  sheet.Out() += "<tbody>\n";
  // Keys come in threes per macro: steps, DTMF code, allowed ports. A trailing group of fewer than
  // three is ignored, and macro = first / 3 + 1, so first 6 is macro 3.
  for (std::size_t first = 0; first + 2 < records.size(); first += 3) {
    const int macro = static_cast<int>(first / 3) + 1;
    const DataFileKey& steps = *records[first];
    if (sheet.AllAtDefault({records[first], records[first + 1], records[first + 2]})) {
      empty.push_back(macro);
      continue;
    }
    // The id gives each listed macro an anchor in the page.
    sheet.Out() += "<tr id=\"macro-" + std::to_string(macro) + "\"><th>" + std::to_string(macro) + "</th>";
    // The steps cell shows one function per line but is set in bold by the steps key alone.
    sheet.CellOf(steps, stepLines(sheet.Text(steps).value_or(steps.defaultText)));
    sheet.Cell(*records[first + 1]);
    sheet.Cell(*records[first + 2]);
    sheet.Out() += "</tr>\n";
  }
  sheet.Out() += "</tbody></table>\n";
  if (!empty.empty()) sheet.Note("Macro " + numberRanges(empty) + ": NONE STORED.");
  // Receiver macros are the Port sections of the same category, outside MacrosSection.
  portTable(sheet, "Receiver Macros", keys);
}

void analog(Sheet& sheet) {
  const auto records = bySection(categoryKeys(AnalogCategory));
  std::vector<std::vector<const DataFileKey*>> faces;
  std::vector<std::vector<const DataFileKey*>> alarms;
  std::vector<const DataFileKey*> settings;
  for (const auto& record : records) {
    // One-key sections are the shared settings. Multi-key sections before the first of them are
    // meter faces, and those after are alarms, so this split depends on file order.
    if (record.size() == 1) {
      settings.push_back(record.front());
    } else {
      (settings.empty() ? faces : alarms).push_back(record);
    }
  }
  recordTable(sheet, "Meter Faces", "Ch", faces, Rows::Every);
  settingsTable(sheet, "Reference Voltage and Digital Channel", settings);
  recordTable(sheet, "Analog Alarms", "Alarm", alarms, Rows::Every);
}

void ids(Sheet& sheet) { portTable(sheet, "", categoryKeys(IdsCategory)); }

void messageMacros(Sheet& sheet) {
  listTable(sheet, "Message Macros", "Macro", "Words", categoryKeys(MessageMacrosCategory));
}

void logicAlarms(Sheet& sheet) {
  recordTable(sheet, "Logic (Input) Alarms", "Alarm", bySection(categoryKeys(LogicAlarmsCategory)), Rows::Every);
}

void portSwitches(Sheet& sheet) {
  const auto keys = categoryKeys(PortSwitchesCategory);
  portTable(sheet, "Radio Port Switches", keys);
  settingsTable(sheet, "General", inSection(keys, "General"));
}

// A row per set point in use: enable, day, month, start time and macro.
void scheduler(Sheet& sheet) {
  const auto keys = categoryKeys(SchedClockCategory);
  settingsTable(sheet, "Real Time Clock", inSection(keys, RtcOptionsSection));
  auto setpoints = bySection(keys);
  // Assumes the category's first section is the clock's, leaving one section per set point.
  setpoints.erase(setpoints.begin());  // the clock's section
  sheet.Heading("Scheduler");
  std::vector<int> unused;
  sheet.Out() += "<table class=\"records\">";
  sheet.HeadRow({"Set Point", "Enable", "Day of the Week", "Month to Run", "Start", "Macro to Run"});
  sheet.Out() += "<tbody>\n";
  for (std::size_t s = 0; s < setpoints.size(); ++s) {
    const auto& fields = setpoints[s];  // Dow, Moy, Hours, Minutes, Macro, Enabled
    if (sheet.AllAtDefault(fields)) {
      unused.push_back(static_cast<int>(s) + 1);
      continue;
    }
    sheet.Out() += "<tr><th>" + std::to_string(s + 1) + "</th>";
    // Cells follow the head row: Enabled (index 5), then Dow, Moy, the start, and the macro.
    sheet.Cell(*fields[5]);
    sheet.Cell(*fields[0]);
    sheet.Cell(*fields[1]);
    const std::string start = StartTimeWords(sheet.Text(*fields[2]).value_or(""), sheet.Text(*fields[3]).value_or(""));
    // Bold follows the hours key, unless hours is at its default; then it follows minutes. So the
    // cell is bold when either one has been changed.
    sheet.CellOf(*fields[sheet.AtDefault(*fields[2]) ? 3 : 2], HtmlText(start));
    sheet.Cell(*fields[4]);
    sheet.Out() += "</tr>\n";
  }
  sheet.Out() += "</tbody></table>\n";
  if (!unused.empty()) {
    sheet.Note("Set Point " + numberRanges(unused) + ": as the defaults (not enabled, Everyday, EveryMonth, every "
               "hour at :30, macro NONE).");
  }
}

void specialCodes(Sheet& sheet) { settingsTable(sheet, "", categoryKeys(SpecialCodesCategory)); }

void dtmfMemories(Sheet& sheet) {
  const auto keys = categoryKeys(DtmfMemoriesCategory);
  settingsTable(sheet, "DTMF Parameters", inSection(keys, "General"));
  // The memories are assumed to be the category's first section; "General" was gathered above
  // wherever it lies.
  listTable(sheet, "DTMF Memories", "Memory", "Digits", bySection(keys).front());
}

struct CategoryView {
  const char* id;
  const char* title;  // the main window's button
  void (*render)(Sheet&);
};

// Array order sets the order of both the navigation links and the sections; each id is the anchor
// a link points to.
constexpr std::array<CategoryView, 11> categories{{
    {"timers", "Timers", timers},
    {"courtesy-tones", "Courtesy Tones", courtesyTones},
    {"macros", "Macros", macros},
    {"analog", "Analog", analog},
    {"ids", "IDs", ids},
    {"messages", "Messages", messageMacros},
    {"logic-alarms", "Logic Alarms", logicAlarms},
    {"port-switches", "Port Switches", portSwitches},
    {"scheduler", "Scheduler/Clock", scheduler},
    {"special-codes", "Special Codes", specialCodes},
    {"dtmf", "DTMF", dtmfMemories},
}};

}  // namespace

std::string SiteSheetHtml(const IniDocument& configuration, const SiteSheetHeading& heading) {
  Sheet sheet(configuration);
  // Refers to the Sheet's own buffer, so the heading written here and the tables the render
  // functions add end up in one string, which is returned as a copy.
  std::string& out = sheet.Out();
  // Escaped once and used in the title, the heading and the lead paragraph.
  const std::string name = HtmlText(heading.dataFileName);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<title>Ostrin site sheet: " + name + "</title>\n<style>" + std::string(Style) + "</style>\n</head>\n<body>\n";
  out += "<h1>Ostrin site sheet: " + name + "</h1>\n";
  out += "<p class=\"lead\">Data file " + name + ", made " + HtmlText(heading.madeOn) +
         ". Values that differ from the factory defaults are set in bold.</p>\n<nav>";
  for (const CategoryView& category : categories) {
    out += "<a href=\"#" + std::string(category.id) + "\">" + category.title + "</a>\n";
  }
  out += "</nav>\n";
  for (const CategoryView& category : categories) {
    out += "<section id=\"" + std::string(category.id) + "\">\n<h2>" + category.title + "</h2>\n";
    category.render(sheet);
    out += "</section>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace ostrin
