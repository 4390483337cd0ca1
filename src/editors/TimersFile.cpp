/*
 * Describes the timer keys of the sections "Port 1".."Port 3" and "General" as constant tables.
 * Each row gives the key, parameter offset, default text, format, choice texts and dialog control.
 * Load and save walk the same tables: the port table once per port at base 1000 × port, and the
 * general table at base 0, inside one profile session. Save steps a progress sink and commits. The
 * description gives the dialog its load, save and edited numbers, which cover only the port keys.
 */
#include "editors/TimersFile.h"

#include "datafile/Profile.h"

namespace ostrin {


namespace {

constexpr auto Choice = KeyFormat::Choice;
constexpr auto FirstCharOne = KeyFormat::FirstCharOne;
constexpr auto Decimal = KeyFormat::Decimal;
constexpr std::span<const char* const> noChoices{};

// A number box of the dialog.
constexpr FieldControl box(int id, const char* caption, const char* unit) {
  // A plain number box: the id, caption and unit beside it, with no choices.
  return {caption, unit, Widget::Number, id};
}
// A list of the macros 1..90, after "NONE" for 0 when none is given.
constexpr FieldControl macroList(int id, const char* caption, const char* none = nullptr,
                                 bool emptyTakesBelowFirst = false) {
  return {caption, "", Widget::Numbered, id, WordRange, 1, 90, none, emptyTakesBelowFirst};
}
// The reset point and the inactivity macro store an empty selection as the
// value before their first entry, where the other lists keep the stored value.
constexpr bool takesEmpty = true;
// A value the dialog shows in a way of its own.
constexpr FieldControl shownApart(const char* caption, const char* unit = "") { return {caption, unit}; }

// Offsets are added to 1000 × port, so Port 2's Timeout_Timer is parameter 2023. The dialog reads
// rows 1 to 13 by position against its label list and draws row 0 apart. It also computes the tail
// counters and timers as base + 32 + message and base + 35 + message. So this row order and the
// offsets 32 to 38 must stay as they are. The shownApart rows carry no widget id, because the
// dialog draws them itself.
constexpr std::array<NumberKey, 26> portKeys{{
    {"TOT_Reset_Point", 22, "After COS", Choice, TotResetPointTexts, {"TOT Reset Point", "", Widget::Choice, 1128, WordRange, 0, 0, nullptr, takesEmpty}},
    {"Hang_Timer1", 19, "20", Decimal, noChoices, box(1116, "Hang Timers: #1", "1/10 seconds")},
    {"Hang_Timer2", 20, "20", Decimal, noChoices, box(1117, "Hang Timers: #2", "1/10 seconds")},
    {"Hang_Timer3", 21, "20", Decimal, noChoices, box(1118, "Hang Timers: #3", "1/10 seconds")},
    {"Timeout_Timer", 23, "300", Decimal, noChoices, box(1119, "Timeout Timer", "seconds")},
    {"TOT_Reset_Timer", 24, "20", Decimal, noChoices, box(1120, "TOT Reset Timer", "1/10 seconds")},
    {"Initial_ID_Timer", 25, "30", Decimal, noChoices, box(1121, "Initial ID Timer", "minutes")},
    {"Pending_ID_Timer", 26, "10", Decimal, noChoices, box(1122, "Pending ID Timer", "minutes")},
    {"DTMF_Mute_Timer", 27, "10", Decimal, noChoices, box(1123, "DTMF Mute Timer", "1/10 seconds")},
    {"Encode_Timer", 28, "10", Decimal, noChoices, box(1124, "Encode Timer", "1/10 seconds")},
    {"Kerchunk_Timer", 29, "500", Decimal, noChoices, box(1125, "Kerchunk Timer", "milliseconds")},
    {"Kerchunk_Reset_Timer", 30, "60", Decimal, noChoices, box(1126, "Kerchunk Reset Timer", "seconds")},
    {"Pending_ID_Speech_Timer", 31, "60", Decimal, noChoices, box(1127, "Pending ID Speech Timer", "seconds")},
    {"DeBounce_Timer", 63, "3", Decimal, noChoices, box(1143, "Input DeBounce Timer", "1/100 seconds")},
    {"Tail_Message_Number", 32, "NONE", Choice, TailMessageNumberTexts, {"Tail Msg #", "", Widget::Choice, 1020}},
    {"Tail_Message_Counter1", 33, "100", Decimal, noChoices, shownApart("Tail Msg 1: Counter")},
    {"Tail_Message_Counter2", 34, "100", Decimal, noChoices, shownApart("Tail Msg 2: Counter")},
    {"Tail_Message_Counter3", 35, "100", Decimal, noChoices, shownApart("Tail Msg 3: Counter")},
    {"Tail_Message_Timer1", 36, "0", Decimal, noChoices, shownApart("Tail Msg 1: Timer", "seconds")},
    {"Tail_Message_Timer2", 37, "0", Decimal, noChoices, shownApart("Tail Msg 2: Timer", "seconds")},
    {"Tail_Message_Timer3", 38, "0", Decimal, noChoices, shownApart("Tail Msg 3: Timer", "seconds")},
    {"Tail_Message_Macro_To_Use_Msg1", 39, "90", Decimal, noChoices, macroList(1023, "Macro To Use: Msg 1")},
    {"Tail_Message_Macro_To_Use_Msg2", 40, "90", Decimal, noChoices, macroList(1024, "Macro To Use: Msg 2")},
    {"Tail_Message_Macro_To_Use_Msg3", 41, "90", Decimal, noChoices, macroList(1025, "Macro To Use: Msg 3")},
    {"Inactivity_Timer", 42, "20", Decimal, noChoices, box(1142, "Inactivity Timer: Timer", "minutes")},
    {"Inactivity_Timer_Macro_To_Use", 43, "90", Decimal, noChoices,
     macroList(1027, "Inactivity Timer: Macro To Use", nullptr, takesEmpty)},
}};

// Loaded and saved at base 0, so each offset is the parameter number itself; Timer_Fan_Timer, for
// example, is parameter 2. Only these macro lists name 0 "NONE".
constexpr std::array<NumberKey, 16> generalKeys{{
    {"Timer_Fan_Timer_All_Tx", 3, "1", FirstCharOne, noChoices,
     {"FAN: All Xmt Activity", "", Widget::Check, 1114}},
    {"TimeOut_Timer_Enable_Link_Control", 5, "0", FirstCharOne, noChoices,
     {"Timeout Timer Control: Enable Linking Control", "", Widget::Check, 1141}},
    {"Timer_Fan_Timer", 2, "10", Decimal, noChoices, box(1113, "FAN", "minutes")},
    {"Timer_Speech_Delay_Tx", 4, "750", Decimal, noChoices, box(1115, "Speech/CW Delay Before Transmit", "msecs")},
    {"General_Timer1_Time", 12, "0", Decimal, noChoices, box(1129, "General Timers: Timer 1", "seconds")},
    {"General_Timer2_Time", 13, "0", Decimal, noChoices, box(1131, "General Timers: Timer 2", "seconds")},
    {"General_Timer3_Time", 14, "0", Decimal, noChoices, box(1133, "General Timers: Timer 3", "seconds")},
    {"General_Timer4_Time", 15, "0", Decimal, noChoices, box(1135, "General Timers: Timer 4", "seconds")},
    {"General_Timer5_Time", 16, "0", Decimal, noChoices, box(1137, "General Timers: Timer 5", "seconds")},
    {"General_Timer6_Time", 17, "0", Decimal, noChoices, box(1139, "General Timers: Timer 6", "seconds")},
    {"General_Timer1_Macro_To_Use", 6, "1", Decimal, noChoices,
     macroList(1130, "General Timers: Timer 1 Macro To Use", "NONE")},
    {"General_Timer2_Macro_To_Use", 7, "1", Decimal, noChoices,
     macroList(1132, "General Timers: Timer 2 Macro To Use", "NONE")},
    {"General_Timer3_Macro_To_Use", 8, "1", Decimal, noChoices,
     macroList(1134, "General Timers: Timer 3 Macro To Use", "NONE")},
    {"General_Timer4_Macro_To_Use", 9, "1", Decimal, noChoices,
     macroList(1136, "General Timers: Timer 4 Macro To Use", "NONE")},
    {"General_Timer5_Macro_To_Use", 10, "1", Decimal, noChoices,
     macroList(1138, "General Timers: Timer 5 Macro To Use", "NONE")},
    {"General_Timer6_Macro_To_Use", 11, "1", Decimal, noChoices,
     macroList(1140, "General Timers: Timer 6 Macro To Use", "NONE")},
}};

}  // namespace

// Both spans view this file's constant tables, so they stay valid for the whole run.
std::span<const NumberKey> TimersPortKeys() { return portKeys; }
std::span<const NumberKey> TimersGeneralKeys() { return generalKeys; }

// One session and baseline scope cover all four sections. Each port section reuses the same rows
// at its own base: 1000, 2000 and 3000.
void LoadTimersFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int port = 1; port <= 3; ++port) LoadNumberKeys(PortSection(port), 1000 * port, portKeys);
  LoadNumberKeys(GeneralSection, 0, generalKeys);
}

// Progress reaches 5, 10 and 15 before each port section. It then reaches 20 + 5k before general
// key k, ending at 95 for the sixteenth key, before the final 100.
SaveResult SaveTimersToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int port = 1; port <= 3; ++port) {
    StepProgress(progress, 5 * port);
    SaveNumberKeys(PortSection(port), 1000 * port, portKeys);
  }
  for (std::size_t k = 0; k < generalKeys.size(); ++k) {
    StepProgress(progress, 20 + 5 * static_cast<int>(k));
    SaveNumberKey(GeneralSection, 0, generalKeys[k]);
  }
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

// Gives 3 × 26 = 78 numbers, each port's base plus every port offset; for example, 1032 is port
// 1's tail message.
std::vector<ParameterNumber> editedNumbers() {
  // The general timers are not the dialog's to cancel: only the ports' keys.
  std::vector<ParameterNumber> numbers;
  for (int port = 1; port <= 3; ++port) {
    for (const NumberKey& row : portKeys) numbers.push_back(1000 * port + row.offset);
  }
  return numbers;
}

}  // namespace

// Built once on first call and kept for the run, so every caller gets the same object.
const CategoryDescription& TimersDescription() {
  static const CategoryDescription description{
      .stem = "Timers",
      .name = "Timers",
      .caption = "Ostrin Timers Configuration",
      .saveTitle = "TIMERS Save",
      .saveText = "Saving TIMERS...",
      .saveAllText = "Saving ALL TIMERS...",
      .position = 0,
      .load = LoadTimersFromDataFile,
      .save = SaveTimersToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
