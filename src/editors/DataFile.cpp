/*
 * Drives the data file as a whole. Opening loads each registered category from the chosen path.
 * Saving writes them all through one ProfileSession. A save made in memory supplies the section
 * names that count as configuration. SaveDataFile switches the current file name before writing,
 * and switches it back if the commit fails.
 */
#include "editors/DataFile.h"

#include <algorithm>
#include <set>

#include "datafile/DataFileName.h"
#include "datafile/Profile.h"
#include "editors/Categories.h"

namespace ostrin {
namespace {

// The folded names of the sections Save DATA File writes, taken once from a
// save into memory, so that they follow the categories' own tables.
const std::set<std::string>& configurationSections() {
  // The lambda runs only on the first call. The names are stored case-folded so that later lookups
  // ignore case.
  static const std::set<std::string> names = [] {
    std::set<std::string> folded;
    for (const std::string& name : SaveAllToDocument().SectionNames()) folded.insert(FoldCase(name));
    return folded;
  }();
  return names;
}

}  // namespace

bool HoldsConfiguration(const IniDocument& document) {
  const std::vector<std::string> names = document.SectionNames();
  // Stops at the first section that matches; a document with no sections gives false.
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return configurationSections().count(FoldCase(name)) != 0; });
}

void LoadAllCategories() {
  ProfileSession session;
  // Every category's load runs while this single session is open.
  for (const CategoryDescription* category : Categories()) category->load();
}

IniDocument SaveAllToDocument() {
  IniDocument document;
  // The session is bound to the document, so each category's save lands in it instead of in the
  // current data file.
  ProfileSession session(document);
  for (const CategoryDescription* category : Categories()) category->save(nullptr);
  return document;
}

void OpenDataFile(const std::string& path) {
  // The name is set before loading so that the loads read from the new path.
  SetCurrentDataFileName(path);
  LoadAllCategories();
  CurrentDataFile().controllerDataLoaded = false;
  CurrentDataFile().unsavedStoreData = false;
}

SaveResult SaveDataFile(const std::string& path, ProgressSink* progress) {
  if (progress) {
    progress->SetText("Saving ALL Parameters...");
    progress->PeekAndPump();
  }
  // Kept so that a failed commit can restore the old name.
  const std::string previous = CurrentDataFileName();
  SetCurrentDataFileName(path);
  SaveResult result;
  {
    ProfileSession session;
    for (const CategoryDescription* category : Categories()) {
      if (progress) progress->SetText(category->saveAllText);
      StepProgress(progress, category->position);
      category->save(nullptr);
    }
    // The commit happens inside this block, so the session has already ended when the result is
    // checked below.
    result = session.Commit();
  }
  if (!result.ok()) {
    SetCurrentDataFileName(previous);
    return result;
  }
  // The unsaved flag is cleared only after a successful write.
  CurrentDataFile().unsavedStoreData = false;
  if (progress) progress->SetText("DONE.....");
  StepProgress(progress, 100);
  return result;
}

}  // namespace ostrin
