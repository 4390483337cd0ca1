// Readable values: a data-file value in the words the category dialogs show
// it with, for a person to read (the command line's differences, the site
// sheet, a comparison window). Voice IDs become their words, CW IDs their
// characters, macro steps their function names, list values the list's text,
// switches "on" or "off".
//
// Every function takes the value's data-file text as the tool reads it (blanks
// around it trimmed) and never fails: a text that is not what its kind expects
// (a number outside the list, letters where a number belongs) comes back as it
// is, so nothing is hidden from the reader. An empty text reads "(empty)".
// All functions are pure; any thread may call them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ostrin {

inline constexpr std::string_view EmptyValueWords = "(empty)";

// The text as it is, or "(empty)".
std::string TextWords(std::string_view text);

// A check box: "1" on, "0" off.
std::string SwitchWords(std::string_view text);

// A list or a pair of radio buttons whose value is the index of its entry:
// entries[value - first] when the text is a number in the list's range.
std::string EntryWords(std::string_view text, std::span<const char* const> entries, int first = 0);

// A list whose value is the index of entries "1", "2", ... (an analog alarm's
// meter and macro): the index plus one.
std::string CountedEntryWords(std::string_view text);

// A macro number where 0 has a word of its own ("NONE", "Disabled").
std::string MacroOrNoneWords(std::string_view text);
std::string MacroOrDisabledWords(std::string_view text);

// The voice ID of a data-file list of word codes: its words ("SILENCE(PAUSE)
// I O S T R I N"); a word with a space in it keeps its underscores.
std::string VoiceIdWords(std::string_view text);
// The CW ID of a data-file list of character codes: its characters ("O S T R I N").
std::string CwIdWords(std::string_view text);
// A message macro or a DTMF memory, whose data-file text is already its words
// or digits ("NONE STORED" when empty).
std::string WordListWords(std::string_view text);

// One macro step: its number and its function's name ("37 Port 1 Repeat ON"),
// or "900 (not in the function list)".
std::string MacroFunctionWords(int number);
// A macro's steps ("37 116"), each with its function's name, separated by "; ";
// "NONE STORED" for an empty macro.
std::string MacroStepsWords(std::string_view text);
// A macro's allowed ports ("13" reads "Ports 1 & 3").
std::string AllowedPortsWords(std::string_view text);

// An ID extra: its choice, then each special that is set.
std::string IdExtraWords(std::string_view text);

// The first frequency of a courtesy tone's first segment: 1..40 make the
// controller play that message macro instead, which the words say.
std::string ToneOrMessageWords(std::string_view text);

// A set point's fields: its day ("Weekdays", "Monthly, 2nd"), its month
// ("EveryMonth", "March"), its start hour ("Every Hour", "7 AM") and minutes ("05").
std::string DayOfWeekWords(std::string_view text);
std::string MonthWords(std::string_view text);
std::string StartHourWords(std::string_view text);
std::string StartMinutesWords(std::string_view text);
// A set point's start as a time of day: "7:05 AM", or "every hour at :05".
std::string StartTimeWords(std::string_view hours, std::string_view minutes);

}  // namespace ostrin
