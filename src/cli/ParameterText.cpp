/*
 * Builds the text by saving the whole store to a document and reading back each key of the
 * parameter.
 */
#include "cli/ParameterText.h"

#include "editors/DataFile.h"
#include "datafile/NumberText.h"
#include "editors/DataFileKeys.h"

namespace ostrin::cli {

std::string ParameterDataFileText(ParameterNumber number) {
  const IniDocument saved = SaveAllToDocument();
  std::string text;
  bool found = false;
  for (const DataFileKey* key : KeysOfParameter(number)) {
    const auto value = saved.Read(key->section, key->key);
    if (!value) continue;
    // The separator goes only between values that were found, so a missing key leaves no empty
    // slot.
    if (found) text += KeySeparator;
    text += *value;
    found = true;
  }
  // When no key held a value, a simple number falls back to its current value in decimal;
  // otherwise the text is empty.
  if (!found && IsSimpleNumber(number)) return DecimalText(GetValue(number).current);
  return text;
}

}  // namespace ostrin::cli
