// The Special codes category: the section "Special Codes", holding the unlock
// codes of the three ports (p057), the global lock code (180), the terminator
// (181), the DTMF pad-test prefix (182), the voice command responses (183),
// DR1X mode (184), the muted DTMF digit (185), the DTMF pre-access code (188)
// and its macro range (189), and the triggered IDs on linked ports (192).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "datafile/FileIo.h"
#include "datafile/Progress.h"
#include "editors/CategoryDescription.h"
#include "editors/CategoryKeys.h"
#include "model/ParameterStore.h"

namespace ostrin {

inline constexpr ParameterNumber TerminatorNumber = 181;
inline constexpr ParameterNumber VoiceResponsesNumber = 183;
inline constexpr ParameterNumber Dr1xModeNumber = 184;
inline constexpr ParameterNumber DtmfMuteNumber = 185;
inline constexpr ParameterNumber TriggeredIdsNumber = 192;

inline constexpr const char* SpecialCodesSection = "Special Codes";

// A key holding a code as text: a port's unlock code (1057, 2057, 3057), one
// of the code texts 180, 182, 188, or one end of the pre-access range (189);
// with the caption and id of its box in the dialog.
struct CodeTextKey {
  const char* key;
  const char* defaultText;
  ParameterNumber number;
  const char* caption;
  int id;
};
// The code-text keys, in load and save order (the first keys of the section).
std::span<const CodeTextKey> SpecialCodeTextKeys();
// The start and stop keys of the pre-access range, which follow them.
std::span<const CodeTextKey> PreAccessRangeKeys();

// The entries of "DTMF Mute Select", index = value.
inline constexpr std::array<const char*, 2> DtmfMuteTexts{"1st Digit", "2nd Digit"};

// The section's plain values, in file order: the terminator (which the dialog
// shows as its character), the three switches and the muted DTMF digit; the
// offset is the parameter's number.
std::span<const NumberKey> SpecialValueKeys();

// Stores the text as the unlock code or code text of the number.
void StoreCodeText(ParameterNumber number, std::string_view text);

// The stored text of an unlock code or code text: its characters up to the
// first NUL, at most the field's width (8 for an unlock code). Empty for any
// other number.
std::string StoredCodeText(ParameterNumber number);

// The terminator as text: the one character of its code for 1..255. A code
// that is no character (0, or outside 1..255) gives the empty text, which
// reads back as 0, so no NUL or stray byte reaches the file or a box.
std::string TerminatorText(std::int32_t code);
// The code of the text's first character (0..255), or 0 for the empty text.
std::int32_t TerminatorCode(std::string_view text);


// Reads the section (missing keys take their defaults) into the store.
void LoadSpecialCodesFromDataFile();
// Writes the section; the result says whether the file could be written.
// Advances the progress window while it writes, when one is given.
SaveResult SaveSpecialCodesToDataFile(ProgressSink* progress = nullptr);


// The category's description: its texts, its load and save, what its dialog edits.
const CategoryDescription& SpecialCodesDescription();
}  // namespace ostrin
