/*
 * Builds the registry of the category descriptions once and hands it out as a read-only span, so
 * that Save DATA File and the other users walk the categories in one fixed order.
 */
#include "editors/Categories.h"

#include <array>

#include "editors/AnalogFile.h"
#include "editors/CourtesyTonesFile.h"
#include "editors/DtmfMemoriesFile.h"
#include "editors/IdsFile.h"
#include "editors/LogicAlarmsFile.h"
#include "editors/MacrosFile.h"
#include "editors/MessageMacrosFile.h"
#include "editors/PortSwitchesFile.h"
#include "editors/SchedClockFile.h"
#include "editors/SpecialCodesFile.h"
#include "editors/TimersFile.h"

namespace ostrin {

std::span<const CategoryDescription* const> Categories() {
  // A function-local static is built on the first call only, so each description function runs
  // once here and the order of this list is the load and save order.
  static const std::array<const CategoryDescription*, 11> registry{
      &TimersDescription(),       &CourtesyTonesDescription(), &MacrosDescription(),
      &AnalogDescription(),       &IdsDescription(),           &MessageMacrosDescription(),
      &LogicAlarmsDescription(),  &PortSwitchesDescription(),  &SchedClockDescription(),
      &SpecialCodesDescription(), &DtmfMemoriesDescription(),
  };
  // The span views the static array, so it stays valid for the life of the program.
  return registry;
}

}  // namespace ostrin
