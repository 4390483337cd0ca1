/*
 * Turns data-file value texts into the words a reader sees. Each public function parses its text
 * with the shared whole-number helper and, when the text fits its kind, looks it up in a list or
 * code table from the set-point, ID and macro headers; any other text falls back to TextWords, so
 * the raw text shows. Voice IDs, CW IDs and macro steps go through the speech conversions first,
 * and trailing spaces in their results are dropped. No state is kept between calls.
 */
#include "editors/ReadableValues.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "editors/IdsFile.h"
#include "editors/MacrosFile.h"
#include "editors/SchedClockFile.h"
#include "speech/CodeText.h"
#include "speech/MacroFunctionCatalogue.h"

namespace ostrin {
namespace {

// The number a whole text spells ("-5", "12"); nothing for any other text.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // std::from_chars takes an optional leading '-' but no '+' and no leading blanks, and the whole
  // text must be used: "12" gives 12, while "12a", " 5", "+5" and a number too large for 64 bits
  // all give nothing.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  // Only spaces count as blanks here; a text of spaces alone becomes empty.
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string orEmptyWords(std::string_view words) {
  const std::string_view trimmed = withoutTrailingBlanks(words);
  // Both an empty result and one of spaces alone read "(empty)".
  return trimmed.empty() ? std::string(EmptyValueWords) : std::string(trimmed);
}

std::string twoDigits(std::int64_t value) {
  // Pads to two digits, so 5 gives "05" and 12 gives "12"; its only caller passes 0..59.
  return (value < 10 ? "0" : "") + std::to_string(value);
}

constexpr const char* SwitchEntries[] = {"off", "on"};
constexpr std::string_view Special1Words = "[1] Say if NVM Parameters were Restored or Recovered";
constexpr std::string_view Special2Words = "[2] Say NVM Parameters Status";
// ToneOrMessageWords names a message macro only for first frequencies in this inclusive range.
constexpr int FirstMessageMacroTone = 1;
constexpr int LastMessageMacroTone = 40;

}  // namespace

std::string TextWords(std::string_view text) {
  return text.empty() ? std::string(EmptyValueWords) : std::string(text);
}

std::string SwitchWords(std::string_view text) { return EntryWords(text, SwitchEntries); }

std::string EntryWords(std::string_view text, std::span<const char* const> entries, int first) {
  const auto value = wholeNumber(text);
  // With the two switch entries and first 0, "1" gives "on", while "2" and "-1" come back as they
  // are. With first 1 and twelve entries, "12" gives entries[11].
  if (!value || *value < first || *value - first >= static_cast<std::int64_t>(entries.size())) {
    return TextWords(text);
  }
  return entries[static_cast<std::size_t>(*value - first)];
}

std::string CountedEntryWords(std::string_view text) {
  const auto value = wholeNumber(text);
  // Unlike EntryWords there is no upper bound: "0" gives "1", "5" gives "6", and "-1" gives "0".
  return value ? std::to_string(*value + 1) : TextWords(text);
}

// Only the exact text "0" is replaced; "00" comes back as it is.
std::string MacroOrNoneWords(std::string_view text) { return text == "0" ? "NONE" : TextWords(text); }

std::string MacroOrDisabledWords(std::string_view text) { return text == "0" ? "Disabled" : TextWords(text); }

std::string VoiceIdWords(std::string_view text) {
  return orEmptyWords(VoiceCodesToText(NumberTextToCodes(text, CodeKind::VoiceId)));
}

std::string CwIdWords(std::string_view text) {
  return orEmptyWords(CwCodesToText(NumberTextToCodes(text, CodeKind::CwId)));
}

std::string WordListWords(std::string_view text) { return orEmptyWords(text); }

std::string MacroFunctionWords(int number) {
  const std::optional<std::string> name = MacroFunctionName(number);
  if (!name) return std::to_string(number) + " (not in the function list)";
  return std::to_string(number) + " " + std::string(withoutTrailingBlanks(*name));
}

std::string MacroStepsWords(std::string_view text) {
  // Listing stops at the first zero step, so steps stored after a 0 are not shown; a macro whose
  // first step is 0 reads as NoMacroStepsText.
  if (text == NoMacroStepsText) return std::string(NoMacroStepsText);
  std::string words;
  for (const std::int32_t step : MacroTextToSteps(text)) {
    if (step == 0) break;
    if (!words.empty()) words += "; ";
    words += MacroFunctionWords(step);
  }
  return words.empty() ? std::string(NoMacroStepsText) : words;
}

std::string AllowedPortsWords(std::string_view text) {
  for (const AllowedPortsChoice& choice : AllowedPortsChoices) {
    // The match is exact against the data-file text; any other text comes back as it is.
    if (text == choice.fileText) return choice.listText;
  }
  return TextWords(text);
}

std::string IdExtraWords(std::string_view text) {
  const auto value = wholeNumber(text);
  // Negative values are rejected before masking. The masked low bits pick the choice, a choice
  // past the list is named by its number, and each special bit that is set appends its words.
  if (!value || *value < 0) return TextWords(text);
  const auto choice = static_cast<std::size_t>(*value & IdExtraChoiceMask);
  std::string words = choice < IdExtraChoices.size() ? IdExtraChoices[choice] : "ID extra " + std::to_string(choice);
  if ((*value & IdExtraSpecial1Bit) != 0) words.append(" + ").append(Special1Words);
  if ((*value & IdExtraSpecial2Bit) != 0) words.append(" + ").append(Special2Words);
  return words;
}

std::string ToneOrMessageWords(std::string_view text) {
  const auto value = wholeNumber(text);
  if (!value || *value < FirstMessageMacroTone || *value > LastMessageMacroTone) return TextWords(text);
  // The original text is kept ahead of the note: "7" reads "7 (message macro 7)", while 0 and 41
  // come back as they are.
  return std::string(text) + " (message macro " + std::to_string(*value) + ")";
}

std::string DayOfWeekWords(std::string_view text) {
  const auto value = wholeNumber(text);
  // The upper bound is MonthlyDayCode of the last occurrence, 10 x 5 = 50. Codes 0..9 are all in
  // the weekly table, so that lookup always finds an index here.
  if (!value || *value < 0 || *value > MonthlyDayCode(static_cast<int>(OccurrenceTexts.size()) - 1)) {
    return TextWords(text);
  }
  const auto code = static_cast<std::int32_t>(*value);
  if (!IsMonthlyDayCode(code)) return DayOfWeekTexts[static_cast<std::size_t>(DayIndexOfDayCode(code))];
  // Monthly codes are multiples of 10: 20 gives occurrence index 1, "Monthly, 2nd", while 25 comes
  // back as it is.
  if (code % 10 != 0) return TextWords(text);
  return std::string("Monthly, ") + OccurrenceTexts[static_cast<std::size_t>(OccurrenceIndexOfDayCode(code))];
}

std::string MonthWords(std::string_view text) { return EntryWords(text, MonthTexts); }

std::string StartHourWords(std::string_view text) {
  const auto value = wholeNumber(text);
  // Codes 0..99 pass this check, but 24..98 have no hour index and come back as they are; 7 maps
  // to index 8, "7 AM".
  if (!value || *value < 0 || *value > EveryHourCode) return TextWords(text);
  const int index = HourIndexOfHoursCode(static_cast<std::int32_t>(*value));
  return index < 0 ? TextWords(text) : StartHourTexts[static_cast<std::size_t>(index)];
}

std::string StartMinutesWords(std::string_view text) {
  const auto value = wholeNumber(text);
  if (!value || *value < 0 || *value > 59) return TextWords(text);
  return twoDigits(*value);
}

std::string StartTimeWords(std::string_view hours, std::string_view minutes) {
  const auto hour = wholeNumber(hours);
  const std::string minuteWords = StartMinutesWords(minutes);
  // Minutes always go through StartMinutesWords, so a bad minutes text shows raw after the colon.
  if (hour && *hour == EveryHourCode) return "every hour at :" + minuteWords;
  if (!hour || *hour < 0 || *hour > 23) return TextWords(hours) + ":" + minuteWords;
  // Converts to a 12-hour clock: 0 gives 12 AM, 12 gives 12 PM, 13 gives 1 PM.
  const std::int64_t clockHour = *hour % 12 == 0 ? 12 : *hour % 12;
  return std::to_string(clockHour) + ":" + minuteWords + (*hour < 12 ? " AM" : " PM");
}

}  // namespace ostrin
