/*
 * Checks the functions that turn a data-file value into the words a dialog shows, one function per
 * kind of value. Each takes the raw text and returns words, or the text itself or a marker such as
 * (empty) when the value has no entry. A second test covers start times built from an hour and a
 * minute, and a third checks that the macro function name lookup agrees with every line of the
 * function list.
 */
#include "editors/ReadableValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "speech/MacroFunctionCatalogue.h"

namespace ostrin {
namespace {

TEST(ReadableValues, EachKindReadsInTheDialogsWordsAndOddTextsComeBackAsTheyAre) {
  using Words = std::function<std::string(std::string_view)>;
  // A two-entry array read by index; an index outside it gives back the text unchanged.
  constexpr const char* pair[] = {"Lo", "Hi"};
  const struct {
    const char* kind;
    Words words;
    const char* text;
    const char* expected;
  } cases[] = {
      {"voice ID", VoiceIdWords, "235 38 44 48 49 47 38 43", "SILENCE(PAUSE) I O S T R I N"},
      {"voice ID with a spaced word", VoiceIdWords, "204 122", "THANK_YOU GOOD"},
      {"empty voice ID", VoiceIdWords, "", "(empty)"},
      {"CW ID", CwIdWords, "63 73 81 72 43 62 12 72", "O S T R I N / R"},
      {"CW code without a character", CwIdWords, "15", "??"},
      {"message macro", WordListWords, "GOOD MORNING", "GOOD MORNING"},
      {"DTMF memory", WordListWords, "5 5 5 1 2 1 2", "5 5 5 1 2 1 2"},
      {"macro steps", MacroStepsWords, "37 116", "37 Port 1 Repeat ON; 116 Say Time"},
      {"generated function", MacroStepsWords, "811 990", "811 Suspend Setpoint 2; 990 Call Macro 90"},
      {"unknown function", MacroStepsWords, "900", "900 (not in the function list)"},
      {"steps after a 0 step", MacroStepsWords, "37 x 40", "37 Port 1 Repeat ON"},
      {"empty macro", MacroStepsWords, "NONE STORED", "NONE STORED"},
      {"allowed ports", AllowedPortsWords, "13", "Ports 1 & 3"},
      {"any port", AllowedPortsWords, "123", "All Ports"},
      {"unknown ports", AllowedPortsWords, "7", "7"},
      {"switch on", SwitchWords, "1", "on"},
      {"switch off", SwitchWords, "0", "off"},
      {"switch of another value", SwitchWords, "2", "2"},
      {"radio pair", [&pair](std::string_view t) { return EntryWords(t, pair); }, "1", "Hi"},
      {"radio pair out of range", [&pair](std::string_view t) { return EntryWords(t, pair); }, "-1", "-1"},
      {"list index plus one", CountedEntryWords, "2", "3"},
      {"macro or NONE", MacroOrNoneWords, "0", "NONE"},
      {"macro number", MacroOrNoneWords, "12", "12"},
      {"receiver macro disabled", MacroOrDisabledWords, "0", "Disabled"},
      {"ID extra with both specials", IdExtraWords, "197",
       "Say Good M/A/E and the time BEFORE the ID + [1] Say if NVM Parameters were Restored or Recovered + [2] Say "
       "NVM Parameters Status"},
      {"ID extra without an entry", IdExtraWords, "13", "ID extra 13"},
      {"tone as a message macro", ToneOrMessageWords, "5", "5 (message macro 5)"},
      {"tone", ToneOrMessageWords, "880", "880"},
      {"every day", DayOfWeekWords, "0", "Everyday"},
      {"sunday", DayOfWeekWords, "7", "Sunday"},
      {"weekends", DayOfWeekWords, "9", "Weekends"},
      {"monthly", DayOfWeekWords, "30", "Monthly, 3rd"},
      {"day code of no entry", DayOfWeekWords, "35", "35"},
      {"month", MonthWords, "3", "March"},
      {"every month", MonthWords, "0", "EveryMonth"},
      {"every hour", StartHourWords, "99", "Every Hour"},
      {"midnight", StartHourWords, "0", "12 AM"},
      {"last hour", StartHourWords, "23", "11 PM"},
      {"hour of no entry", StartHourWords, "24", "24"},
      {"minutes", StartMinutesWords, "5", "05"},
      {"letters for a number", StartMinutesWords, "x", "x"},
      {"empty text", TextWords, "", "(empty)"},
  };
  // Each case calls its function with the raw text, and the kind names the failing case.
  for (const auto& c : cases) EXPECT_EQ(c.words(c.text), c.expected) << c.kind;
}

TEST(ReadableValues, ASetPointStartsAtATimeOfDayOrEveryHour) {
  const struct {
    const char* hours;
    const char* minutes;
    const char* expected;
  } cases[] = {
      {"7", "5", "7:05 AM"},
      {"0", "0", "12:00 AM"},
      {"12", "30", "12:30 PM"},
      {"23", "59", "11:59 PM"},
      {"99", "30", "every hour at :30"},
      {"40", "30", "40:30"},
  };
  // Hours 0 to 23 read on a 12-hour clock with minutes padded to two digits. 99 means every hour,
  // and any other hour gives hours:minutes as written.
  for (const auto& c : cases) EXPECT_EQ(StartTimeWords(c.hours, c.minutes), c.expected) << c.hours << ":" << c.minutes;
}

TEST(MacroFunctionName, EveryLineOfTheListNamesItsNumber) {
  // The names of the lookup are exactly those the function list shows, generated series included.
  for (const std::string& line : MacroFunctionDisplayLines()) {
    // stoi reads the leading number of the line, which is the function number.
    const int number = std::stoi(line);
    const std::optional<std::string> name = MacroFunctionName(number);
    ASSERT_TRUE(name.has_value()) << line;
    char prefix[16];
    // A line must be the number right-aligned in three columns, then two spaces, then the name.
    std::snprintf(prefix, sizeof prefix, "%3d  ", number);
    EXPECT_EQ(line, prefix + *name);
  }
  // Numbers not in the list, such as 255 and 991, have no name.
  EXPECT_FALSE(MacroFunctionName(255).has_value());
  EXPECT_FALSE(MacroFunctionName(991).has_value());
}

}  // namespace
}  // namespace ostrin
