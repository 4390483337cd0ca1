/*
 * Gives each category and controller button of the main window a one-line tooltip, looking each
 * button up in the window by its control id. The table pairs each id with an ASCII text.
 * AddMainWindowToolTips walks the table once. An id for which FindControl returns no widget is
 * skipped, so the table may name buttons that a given window lacks.
 */
#include "ui/MainWindowToolTips.h"

#include <QWidget>
#include <array>

#include "ui/COstrin_CFGDlg.h"
#include "ui/CompareWindow.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {
namespace {

struct ToolTip {
  int id;
  const char* text;
};

// The size must equal the number of entries. One initializer too many fails to compile. Too few
// would leave trailing entries with id 0 and a null text.
constexpr std::array<ToolTip, 21> toolTips{{
    {1009, "Edit the timers of each port and the general timers."},
    {1008, "Edit the pool of ten courtesy tones: their segments, delays and frequencies."},
    {1007, "Edit the 90 macros: their controller functions, codes and allowed ports."},
    {1006, "Edit the 40 scheduler set points and the clock's speech options."},
    {1005, "Edit the meter faces, the temperature sensor and the analog alarms."},
    {1004, "Edit each port's voice and CW identifications."},
    {1003, "Edit the 70 spoken message macros."},
    {1012, "Edit the 40 DTMF memories and the DTMF timing."},
    {1002, "Edit the five logic-input alarms and the macros they run."},
    {1001, "Edit the unlock, lock and access codes and the global switches."},
    {1000, "Edit the on/off switches of the three radio ports."},
    {MainId::UploadAll, "Read every parameter from the Ostrin into the tool."},
    {MainId::Download, "Write the changed parameters to the Ostrin (every parameter with Yes ticked)."},
    {MainId::Commit, "Ask the Ostrin to commit the parameters written to it."},
    {MainId::GetVersion, "Read the Ostrin's firmware version."},
    {MainId::Restart, "Restart the Ostrin."},
    {MainId::SetClock, "Set the Ostrin's clock to this computer's date and time."},
    {MainId::DefaultAll, "Reset every parameter in the Ostrin to its factory default."},
    {MainId::EraseAll, "Erase the Ostrin's non-volatile memory."},
    {CompareId::Button, "Read every parameter from the Ostrin and list where it differs from the tool's."},
    {MainId::CancelComms, "Stop the transfer with the Ostrin that is running."},
}};

}  // namespace

void AddMainWindowToolTips(QWidget* window) {
  for (const ToolTip& tip : toolTips) {
    // fromLatin1 converts these plain ASCII texts unchanged; any new text must stay within Latin-1
    // to show correctly.
    if (QWidget* button = FindControl(window, tip.id)) button->setToolTip(QString::fromLatin1(tip.text));
  }
}

}  // namespace ostrin::ui
