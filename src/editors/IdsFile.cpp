/*
 * Describes the IDs keys of a port section in three tables and moves them between the data file
 * and the parameter store, each value at 1000 x port plus the key's offset. Loading converts each
 * list key's number text to codes and stores it as a port list, reads the simple keys through the
 * shared helpers and parses each extra. Saving writes the same keys back in the same order. The
 * category description joins load, save and the edited parameter numbers.
 */
#include "editors/IdsFile.h"

#include <algorithm>
#include <charconv>

#include "datafile/NumberText.h"
#include "datafile/Profile.h"
#include "editors/ReadableValues.h"

namespace ostrin {


namespace {

// These are the defaults for a missing key: the three initial voice IDs share one text, the three
// pending ones share another, and the two CW IDs share a third.
constexpr const char* initialVoiceId = "235 38 44 48 49 47 38 43";
constexpr const char* pendingVoiceId = "235 45 44 48 49 47 38 43";
constexpr const char* cwId = "63 73 81 72 43 62";

constexpr auto voice = CodeKind::VoiceId;
// storedList maps offsets 49..54 to the six voice lists and 55..56 to the two CW lists, so rows
// here must keep that split.
constexpr std::array<IdListKey, 8> listKeys{{
    {"Initial_Voice_ID1", 49, voice, initialVoiceId, "Initial ID 1", 1148},
    {"Initial_Voice_ID2", 50, voice, initialVoiceId, "Initial ID 2", 1149},
    {"Initial_Voice_ID3", 51, voice, initialVoiceId, "Initial ID 3", 1150},
    {"Pending_Voice_ID1", 52, voice, pendingVoiceId, "Pending ID 1", 1151},
    {"Pending_Voice_ID2", 53, voice, pendingVoiceId, "Pending ID 2", 1152},
    {"Pending_Voice_ID3", 54, voice, pendingVoiceId, "Pending ID 3", 1168},
    {"CW_ID1", 55, CodeKind::CwId, cwId, "CW ID 1", 1153},
    {"CW_ID2", 56, CodeKind::CwId, cwId, "CW ID 2", 1154},
}};

constexpr auto Decimal = KeyFormat::Decimal;
constexpr auto FirstCharOne = KeyFormat::FirstCharOne;
constexpr std::span<const char* const> noChoices{};
constexpr FieldControl box(int id, const char* caption, const char* unit) {
  return {caption, unit, Widget::Number, id};
}
constexpr FieldControl check(int id, const char* caption) { return {caption, "", Widget::Check, id}; }
// Built with Widget::None because the dialog lays out each extra's choice list and two check boxes
// itself.
constexpr FieldControl extra(int id, const char* caption) {
  return {caption, "", Widget::None, id, WordRange, 0, 0, nullptr, false, IdExtraWords};
}

constexpr std::array<NumberKey, 5> numberKeys{{
    {"CW_Speed", 44, "20", Decimal, noChoices, box(1155, "CW Speed", "WPM")},
    {"CW_Tone1", 45, "600", Decimal, noChoices, box(1156, "CW Tone 1", "Hz")},
    {"CW_Tone2", 46, "0", Decimal, noChoices, box(1157, "CW Tone 2", "Hz")},
    {"Speech_IDs", 47, "1", FirstCharOne, noChoices, check(1158, "Speech IDs: Enabled")},
    {"Constant_ID", 48, "0", FirstCharOne, noChoices, check(1159, "Constant ID: Enabled")},
}};

constexpr std::array<NumberKey, 3> extraKeys{{
    {"ID Extra ID 1", 58, "0", Decimal, noChoices, extra(1160, "ID Extras: Voice ID 1")},
    {"ID Extra ID 2", 59, "0", Decimal, noChoices, extra(1161, "ID Extras: Voice ID 2")},
    {"ID Extra ID 3", 60, "0", Decimal, noChoices, extra(1162, "ID Extras: Voice ID 3")},
}};

// The stored list of a port's list key, as a CodeList.
CodeList storedList(const PortListBlock& lists, int offset) {
  CodeList list;
  auto copy = [&list](const auto& stored) {
    list.count = stored.count;
    std::copy(stored.codes.begin(), stored.codes.end(), list.codes.begin());
  };
  // Offsets below 55 pick a voice list and the rest pick a CW list; for example, offset 52 reads
  // voice[3] and offset 56 reads cw[1].
  if (offset < 55) {
    copy(lists.voice[static_cast<std::size_t>(offset - 49)]);
  } else {
    copy(lists.cw[static_cast<std::size_t>(offset - 55)]);
  }
  return list;
}

// The extras are written in unsigned decimal, so a number up to 2^32 - 1 reads
// back as the 32-bit value it was written from; anything else is the leading
// decimal number.
std::int32_t idExtraValue(std::string_view text) {
  // Leading blanks are skipped here because from_chars accepts none; an empty or all-blank text
  // falls through to LeadingNumber.
  const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
  if (first != std::string_view::npos) {
    std::uint32_t value = 0;
    const char* begin = text.data() + first;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // Thus 4294967295, written for -1, reads back as -1; a minus sign, a value above 2^32 - 1 or
    // no digits fail here and fall back to LeadingNumber.
    if (error == std::errc{} && end != begin) return static_cast<std::int32_t>(value);
  }
  return LeadingNumber(text);
}

void loadPort(int port) {
  const std::string section = PortSection(port);
  const int base = 1000 * port;
  for (const IdListKey& row : listKeys) {
    SetPortList(base + row.offset, NumberTextToCodes(ReadProfileText(section, row.key, row.defaultText), row.kind));
  }
  LoadNumberKeys(section, base, numberKeys);
  for (const NumberKey& row : extraKeys) {
    SetValue(base + row.offset, idExtraValue(ReadProfileText(section, row.key, row.defaultText)));
  }
}

void savePort(int port) {
  const std::string section = PortSection(port);
  const int base = 1000 * port;
  const PortListBlock lists = GetPortLists(base);
  for (const IdListKey& row : listKeys) {
    WriteProfileText(section, row.key, CodesToNumberText(storedList(lists, row.offset)));
  }
  SaveNumberKeys(section, base, numberKeys);
  for (const NumberKey& row : extraKeys) {
    // Cast to unsigned so a negative extra is written as its 32-bit pattern, which idExtraValue
    // turns back into the same value.
    const auto value = static_cast<std::uint32_t>(GetValue(base + row.offset).current);
    WriteProfileText(section, row.key, std::to_string(value));
  }
}

}  // namespace

std::span<const IdListKey> IdListKeys() { return listKeys; }

std::string IdListText(const PortListBlock& lists, const IdListKey& row) {
  CodeList list = storedList(lists, row.offset);
  const int capacity = row.kind == CodeKind::VoiceId ? VoiceListCapacity : CwListCapacity;
  // A stored count outside 0..capacity is clamped before conversion, so a negative count shows as
  // empty and an oversized one as a full list.
  list.count = std::clamp(list.count, 0, capacity);
  return row.kind == CodeKind::VoiceId ? VoiceCodesToText(list) : CwCodesToText(list);
}

CodeList IdTextCodes(const IdListKey& row, std::string_view text) {
  constexpr std::size_t readLimit = 255;
  text = text.substr(0, readLimit);
  return row.kind == CodeKind::VoiceId ? VoiceTextToCodes(text) : CwTextToCodes(text);
}
std::span<const NumberKey> IdNumberKeys() { return numberKeys; }
std::span<const NumberKey> IdExtraKeys() { return extraKeys; }

void LoadIdsFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int port = 1; port <= 3; ++port) loadPort(port);
}

SaveResult SaveIdsToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int port = 1; port <= 3; ++port) {
    // Progress runs 0, 35 and 70 before each port and reaches 100 after the last.
    StepProgress(progress, 35 * (port - 1));
    savePort(port);
  }
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

// Each port gives 16 numbers (5 simple keys, 8 lists, 3 extras) at 1000 x port plus offset, 48 in
// all, starting at 1044.
std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  for (int port = 1; port <= 3; ++port) {
    for (const NumberKey& row : numberKeys) numbers.push_back(1000 * port + row.offset);
    for (const IdListKey& row : listKeys) numbers.push_back(1000 * port + row.offset);
    for (const NumberKey& row : extraKeys) numbers.push_back(1000 * port + row.offset);
  }
  return numbers;
}

}  // namespace

const CategoryDescription& IdsDescription() {
  static const CategoryDescription description{
      .stem = "Ids",
      .name = "IDs",
      .caption = "IDs",
      .saveTitle = "IDs Save",
      .saveText = "Saving IDs...",
      .saveAllText = "Saving ALL IDs...",
      .position = 40,
      .load = LoadIdsFromDataFile,
      .save = SaveIdsToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
