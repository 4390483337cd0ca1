/*
 * Keeps the 70 message macros in the data file, one text key each, and converts between a macro
 * record and that text. Loading parses every key into the store as the baseline. Saving turns each
 * stored record back into text under the same key.
 */
#include "editors/MessageMacrosFile.h"

#include <algorithm>

#include "datafile/Profile.h"
#include "editors/CategoryKeys.h"
#include "speech/CodeText.h"

namespace ostrin {


std::string MessageMacroKey(int macro) { return NumberedName("Message_Macro", macro); }

MessageMacroRecord MessageMacroFromText(std::string_view text) {
  MessageMacroRecord record;
  if (text == EmptyMessageMacroText) return record;
  const CodeList list = MessageTextToCodes(text);
  // A text with more words than MessageWordCapacity keeps only the first ones.
  record.size = std::min(list.count, MessageWordCapacity);
  std::copy_n(list.codes.begin(), record.size, record.words.begin());
  return record;
}

std::string MessageMacroText(const MessageMacroRecord& record) {
  // A negative size also counts as empty.
  if (record.size <= 0) return std::string(EmptyMessageMacroText);
  CodeList list;
  list.count = std::min(record.size, MessageWordCapacity);
  std::copy_n(record.words.begin(), list.count, list.codes.begin());
  return MessageCodesToText(list);
}

void LoadMessageMacrosFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int macro = 1; macro <= MessageMacroCount; ++macro) {
    const std::string text = ReadProfileText(MessageMacrosSection, MessageMacroKey(macro), EmptyMessageMacroText);
    SetMessageMacro(FirstMessageMacro + macro - 1, MessageMacroFromText(text));
  }
}

SaveResult SaveMessageMacrosToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int macro = 1; macro <= MessageMacroCount; ++macro) {
    // Progress reports 0..69 before each write and 100 after the last one.
    StepProgress(progress, macro - 1);
    WriteProfileText(MessageMacrosSection, MessageMacroKey(macro), MessageMacroText(GetMessageMacro(FirstMessageMacro + macro - 1)));
  }
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  // Lists FirstMessageMacro through FirstMessageMacro + 69, the parameters that load and save
  // touch.
  for (int k = 0; k < MessageMacroCount; ++k) numbers.push_back(FirstMessageMacro + k);
  return numbers;
}

}  // namespace

const CategoryDescription& MessageMacrosDescription() {
  // Built on the first call; later calls return the same object.
  static const CategoryDescription description{
      .stem = "MessageMacros",
      .name = "Message macros",
      .caption = "Message Macros",
      .saveTitle = "Message Save",
      .saveText = "Saving MESSAGE MACROs...",
      .saveAllText = "Saving ALL MESSAGES...",
      .position = 50,
      .load = LoadMessageMacrosFromDataFile,
      .save = SaveMessageMacrosToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
