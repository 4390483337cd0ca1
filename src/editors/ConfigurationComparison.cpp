#include "editors/ConfigurationComparison.h"

#include <map>
#include <memory>

#include "datafile/DataFileName.h"
#include "datafile/Profile.h"
#include "editors/Categories.h"
#include "editors/DataFile.h"

namespace ostrin {
namespace {

std::string placeOf(const IniDocument::Entry& entry) { return "[" + entry.section + "] " + entry.key; }

// The store's records, values and flags, kept aside until the object ends.
class StoreKeptAside {
 public:
  StoreKeptAside() : kept_(std::make_unique<ParameterStore>()) { kept_->CopyRecordsFrom(ToolStore()); }
  ~StoreKeptAside() { ToolStore().CopyRecordsFrom(*kept_); }
  StoreKeptAside(const StoreKeptAside&) = delete;
  StoreKeptAside& operator=(const StoreKeptAside&) = delete;

 private:
  std::unique_ptr<ParameterStore> kept_;  // a store is too large for a stack
};

// The store holds the image's values, nothing pending.
void storeImage(const ConfigurationImage& image) {
  ResetStore();
  image.StoreAsChanges();
  ClearAllChangedFlags();
  ClearAllEditedFlags();
}

}  // namespace

std::string KeyDifference::CategoryName() const {
  const DataFileKey* described = Described();
  if (described == nullptr) return {};
  return Categories()[static_cast<std::size_t>(described->category)]->name;
}

std::string KeyDifference::Words(const std::optional<std::string>& side) const {
  if (!side) return std::string(NoKeyWords);
  return ReadableValue(section, key, *side);
}

std::string KeyDifference::Text(const std::optional<std::string>& side) {
  return side ? *side : std::string(NoKeyWords);
}

std::vector<KeyDifference> CompareSavedKeys(const SavedKeys& a, const SavedKeys& b) {
  std::map<std::string, const IniDocument::Entry*> inB;
  for (const auto& entry : b) inB.emplace(placeOf(entry), &entry);
  std::vector<KeyDifference> differences;
  for (const auto& entry : a) {
    const auto found = inB.find(placeOf(entry));
    if (found == inB.end()) {
      differences.push_back({entry.section, entry.key, entry.value, std::nullopt});
      continue;
    }
    if (found->second->value != entry.value) {
      differences.push_back({entry.section, entry.key, entry.value, found->second->value});
    }
    inB.erase(found);
  }
  for (const auto& entry : b) {
    if (inB.count(placeOf(entry))) differences.push_back({entry.section, entry.key, std::nullopt, entry.value});
  }
  return differences;
}

SavedKeys StoreKeys() { return SaveAllToDocument().Entries(); }

SavedKeys KeysOfImage(const ConfigurationImage& image) {
  const StoreKeptAside kept;
  storeImage(image);
  return StoreKeys();
}

void TakeIntoStore(const ConfigurationImage& controller) {
  storeImage(controller);
  CurrentDataFile().controllerDataLoaded = true;
  CurrentDataFile().unsavedStoreData = true;
}

// The controller's values pass through a save and a load of the data file, so
// that they read as a data file with the same keys would (a blank code, for
// one, is no code); the store's own values then mark what differs.
int MarkDifferencesPending(const ConfigurationImage& controller) {
  const ConfigurationImage wanted = ConfigurationImage::OfStore();
  storeImage(controller);
  IniDocument document = SaveAllToDocument();
  {
    const ProfileSession session(document);
    LoadAllCategories();
  }
  wanted.StoreAsChanges();
  return CountPending();
}

}  // namespace ostrin
