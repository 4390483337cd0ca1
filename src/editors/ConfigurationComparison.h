// Comparing two configurations key by key of what Save DATA File writes, and
// what the comparison of the store with the controller's configuration needs:
// the controller's keys, taking its values into the store, and marking as
// pending exactly the parameters in which the store differs from it.
//
// The functions that work on the tool's store expect no transfer to run: the
// store passes through the other configuration on the way, and ends as each says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datafile/IniDocument.h"
#include "editors/DataFileKeys.h"
#include "protocol/ConfigurationImage.h"

namespace ostrin {

using SavedKeys = std::vector<IniDocument::Entry>;

// What a side shows for a key it does not hold.
inline constexpr std::string_view NoKeyWords = "(none)";

// One key whose value differs between configuration A and configuration B.
struct KeyDifference {
  std::string section;
  std::string key;
  std::optional<std::string> a;  // the data-file text in A; none when A lacks the key
  std::optional<std::string> b;  // the same in B

  // The key as the tool writes it (its category, parameter, caption); null for
  // a key the tool does not write.
  const DataFileKey* Described() const { return FindDataFileKey(section, key); }
  // The category's name as people read it ("Timers"); empty for an unknown key.
  std::string CategoryName() const;
  // A side's value in the words the dialogs use, or "(none)".
  std::string Words(const std::optional<std::string>& side) const;
  // A side's data-file text, or "(none)".
  static std::string Text(const std::optional<std::string>& side);
};

// The keys whose values differ, in A's order, then the keys only B holds.
std::vector<KeyDifference> CompareSavedKeys(const SavedKeys& a, const SavedKeys& b);

// The keys Save DATA File would write for the store as it is now.
SavedKeys StoreKeys();

// The keys Save DATA File would write for the image. The store ends as it was,
// its flags included.
SavedKeys KeysOfImage(const ConfigurationImage& image);

// The store takes the image's values with nothing pending, as after a
// complete read of every parameter: the dialogs then show these values and
// not the data file's, and they count as not saved to a data file.
void TakeIntoStore(const ConfigurationImage& controller);

// The store keeps its values; exactly the parameters whose values differ from
// the controller's (compared as a data file holds them) become pending, so
// that a write of the changes writes those and nothing else. Returns how many.
int MarkDifferencesPending(const ConfigurationImage& controller);

}  // namespace ostrin
