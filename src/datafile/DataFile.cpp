/*
 * Runs every configuration category over the data file through one fixed table of eleven
 * categories. Each row gives a category's name, its progress text, its progress position and its
 * load and save functions. Loads and saves run in table order, inside a ProfileSession.
 * OpenDataFile and SaveDataFile set the current data file name before their default session is
 * made. SaveAllToDocument saves into an in-memory document instead. HoldsConfiguration recognises
 * a document by the section names that one such in-memory save produces.
 */
#include "datafile/DataFile.h"

#include <algorithm>
#include <array>
#include <set>

#include "datafile/DataFileName.h"
#include "datafile/Profile.h"
#include "editors/AnalogFile.h"
#include "editors/CourtesyTonesFile.h"
#include "editors/DtmfMemoriesFile.h"
#include "editors/IdsFile.h"
#include "editors/LogicAlarmsFile.h"
#include "editors/MacrosFile.h"
#include "editors/MessageMacrosFile.h"
#include "editors/PortSwitchesFile.h"
#include "editors/SchedClockFile.h"
#include "editors/AccessCodesFile.h"
#include "editors/TimersFile.h"

namespace ostrin {
namespace {

// Positions rise by 10 from 0 to 100. SaveDataFile reports a category's position before saving it,
// and 100 after the last one.
constexpr std::array<Category, 11> categoryTable{{
    {"Timers", "Saving ALL TIMERS...", 0, LoadTimersFromDataFile, SaveTimersToDataFile},
    {"Courtesy tones", "Saving ALL COURTESY TONES...", 10, LoadCourtesyTonesFromDataFile,
     SaveCourtesyTonesToDataFile},
    {"Macros", "Saving ALL MACROS...", 20, LoadMacrosFromDataFile, SaveMacrosToDataFile},
    {"Analog", "Saving ALL ANALOG...", 30, LoadAnalogFromDataFile, SaveAnalogToDataFile},
    {"IDs", "Saving ALL IDs...", 40, LoadIdsFromDataFile, SaveIdsToDataFile},
    {"Message macros", "Saving ALL MESSAGES...", 50, LoadMessageMacrosFromDataFile,
     SaveMessageMacrosToDataFile},
    {"Logic alarms", "Saving ALL LOGIC ALARMS...", 60, LoadLogicAlarmsFromDataFile,
     SaveLogicAlarmsToDataFile},
    {"Port switches", "Saving ALL PORT Switches...", 70, LoadPortSwitchesFromDataFile,
     SavePortSwitchesToDataFile},
    {"Scheduler and real time clock", "Saving ALL SCHEDULER/RTC...", 80, LoadSchedClockFromDataFile,
     SaveSchedClockToDataFile},
    {"Special codes", "Saving ALL SPECIAL CODES...", 90, LoadSpecialCodesFromDataFile,
     SaveSpecialCodesToDataFile},
    {"DTMF memories", "Saving ALL DTMF MEMORIES...", 100, LoadDtmfMemoriesFromDataFile,
     SaveDtmfMemoriesToDataFile},
}};

// The folded names of the sections Save DATA File writes, taken once from a
// save into memory, so that they follow the categories' own tables.
const std::set<std::string>& configurationSections() {
  // The static is built on the first call only. It runs a full save of the store into an empty
  // document and keeps just the case-folded section names.
  static const std::set<std::string> names = [] {
    std::set<std::string> folded;
    for (const std::string& name : SaveAllToDocument().SectionNames()) folded.insert(FoldCase(name));
    return folded;
  }();
  return names;
}

}  // namespace

std::span<const Category> Categories() { return categoryTable; }

// A single section whose folded name matches is enough. A document with no sections gives false.
bool HoldsConfiguration(const IniDocument& document) {
  const std::vector<std::string> names = document.SectionNames();
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return configurationSections().count(FoldCase(name)) != 0; });
}

void LoadAllCategories() {
  ProfileSession session;
  for (const Category& category : categoryTable) category.load();
}

IniDocument SaveAllToDocument() {
  IniDocument document;
  ProfileSession session(document);
  for (const Category& category : categoryTable) category.save();
  return document;
}

// The name is set before loading because the category loaders use the current data file. The two
// flags are cleared once the load has run.
void OpenDataFile(const std::string& path) {
  SetCurrentDataFileName(path);
  LoadAllCategories();
  ControllerDataLoaded = false;
  UnsavedStoreData = false;
}

SaveResult SaveDataFile(const std::string& path, ProgressSink* progress) {
  if (progress) {
    progress->SetText("Saving ALL Parameters...");
    progress->PeekAndPump();
  }
  // The previous name is kept so that a failed commit leaves the current data file as it was.
  const std::string previous = CurrentDataFileName();
  SetCurrentDataFileName(path);
  SaveResult result;
  {
    ProfileSession session;
    for (const Category& category : categoryTable) {
      if (progress) progress->SetText(category.saveText);
      StepProgress(progress, category.position);
      category.save();
    }
    result = session.Commit();
  }
  // On failure, UnsavedStoreData stays set and no "DONE" progress is shown.
  if (!result.ok()) {
    SetCurrentDataFileName(previous);
    return result;
  }
  UnsavedStoreData = false;
  if (progress) progress->SetText("DONE.....");
  StepProgress(progress, 100);
  return result;
}

}  // namespace ostrin
