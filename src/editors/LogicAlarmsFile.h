// The Logic alarms category: the sections "Logic Alarm 1".."Logic Alarm 5",
// each holding one logic alarm (369..373) as three decimal keys.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "datafile/FileIo.h"
#include "datafile/Progress.h"
#include "editors/CategoryDescription.h"
#include "editors/CategoryKeys.h"
#include "model/ParameterStore.h"

namespace ostrin {

// One key of an alarm's section, the record field it holds and its control.
using LogicAlarmKey = RecordKey<LogicAlarmRecord>;

// The keys of an alarm's section, in load and save order.
std::span<const LogicAlarmKey> LogicAlarmKeys();

// "Logic Alarm 1".."Logic Alarm 5" for alarm 1..5.
std::string LogicAlarmSection(int alarm);

// Reads the five alarms (missing keys take their defaults) into the store.
void LoadLogicAlarmsFromDataFile();
// Writes the five alarms; the result says whether the file could be written.
// Advances the progress window while it writes, when one is given.
SaveResult SaveLogicAlarmsToDataFile(ProgressSink* progress = nullptr);


// The category's description: its texts, its load and save, what its dialog edits.
const CategoryDescription& LogicAlarmsDescription();
}  // namespace ostrin
