/*
 * Tests the Analog Inputs dialog against a data file that SetUp writes into a fresh folder and
 * makes the current data file; the file sets meter faces 2 and 3, the temperature input pin and
 * analog alarm 3, so everything else shows defaults. Each test calls open() to build the dialog,
 * drives its radio buttons, combo boxes and edits by control id, and then checks the boxes, the
 * parameter store's records and pending flags, and the file on disk. Switching channel or alarm
 * stores what was shown, Save writes the file, and Cancel, Escape or the close box leave the file
 * byte for byte as it was.
 */
#include "editors/AnalogDialog.h"

#include <gtest/gtest.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/AnalogFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// CRLF line ends matter: several tests compare the file on disk with this exact text to prove
// nothing was written.
constexpr const char* fileText =
    "[Meter Face 2]\r\nType=7\r\nActual Low=11\r\n"
    "[Meter Face 3]\r\nType=4\r\n"
    "[Digital Temperature Input Pin]\r\nSetting=19\r\n"
    "[Analog Alarm 3]\r\nAnalog Alarm Type=2\r\nAnalog Alarm Trip=-40\r\n";

// Members are destroyed in reverse order, so the dialog goes first, then the path, the folder with
// its file, the prompts and lastly the session.
class AnalogDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    path = folder.Write("analog.ini", fileText);
    SetCurrentDataFileName(path);
  }
  // Finds the control of that id in the open dialog as the given widget type, so it is only usable
  // after open().
  template <typename Widget>
  Widget* control(int id) {
    return FindControlAs<Widget>(dialog.get(), id);
  }
  QLineEdit* edit(int id) { return control<QLineEdit>(id); }
  QComboBox* combo(int id) { return control<QComboBox>(id); }
  void open() { dialog = std::make_unique<Analog>(); }
  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
  // dialog's handler as a user's pick would. Indexes count from zero: choose(1022, 2) picks the
  // third entry, "3".
  void choose(int id, int index) {
    combo(id)->setCurrentIndex(index);
    emit combo(id)->activated(index);
  }
  // Actual low, actual high, meter low, meter high.
  QStringList values() {
    return {edit(1244)->text(), edit(1246)->text(), edit(1245)->text(), edit(1247)->text()};
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Analog> dialog;
};

// Face 2's Type=7 is the eighth entry of the type list, DS18B20, and face 3's Type=4 is Degrees,
// the one type that enables the LM335 button.
TEST_F(AnalogDialogTest, OpensOnChannelOneAndAlarmOneWithTheFilesValuesAndDefaults) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Analog Inputs");
  EXPECT_TRUE(control<QRadioButton>(1249)->isChecked());
  EXPECT_EQ(combo(1243)->currentText(), "OFF");
  EXPECT_EQ(values(), QStringList({"0", "500", "0", "500"}));
  EXPECT_EQ(edit(1248)->text(), "500");
  EXPECT_TRUE(control<QRadioButton>(1283)->isChecked());
  EXPECT_EQ(combo(1258)->currentText(), "1");
  EXPECT_EQ(combo(1259)->currentText(), "3");  // 19 AND 15
  EXPECT_EQ(combo(1021)->currentText(), "Disabled");
  EXPECT_EQ(combo(1022)->currentText(), "1");
  EXPECT_EQ(combo(1024)->currentText(), "1");
  EXPECT_EQ(edit(1257)->text(), "0");
  EXPECT_FALSE(control<QPushButton>(1285)->isEnabled());
  EXPECT_TRUE(control<QPushButton>(2)->isDefault());
  EXPECT_EQ(edit(1247)->accessibleName(), "Meter High Value:");
  EXPECT_EQ(edit(1247)->accessibleDescription(), "1247");

  control<QRadioButton>(1250)->click();  // "Ch2", a DS18B20 face
  EXPECT_EQ(values(), QStringList({"Not Used", "Not Used", "Not Used", "Not Used"}));
  EXPECT_FALSE(edit(1244)->isEnabled());
  // Index 2 shows alarm 3, whose Analog Alarm Type=2 is the third entry of the Disabled/Low/High
  // list.
  choose(1020, 2);
  EXPECT_EQ(combo(1021)->currentText(), "High");
  EXPECT_EQ(edit(1257)->text(), "-40");  // shown as the file holds it; the wire has no sign for it
  edit(1257)->setText("40");

  control<QRadioButton>(1251)->click();  // "Ch3", a "Degrees" face
  EXPECT_EQ(combo(1243)->currentText(), "Degrees");
  EXPECT_TRUE(control<QPushButton>(1285)->isEnabled());
  EXPECT_TRUE(edit(1244)->isEnabled());
}

// Channels are the radio buttons 1249 to 1256 and resolutions 1280 to 1283, checked below by
// adding the offset to the first id.
TEST_F(AnalogDialogTest, ListsHoldTheirEntries) {
  open();
  const QStringList meterTypes{"OFF", "Volts", "Amps", "Watts", "Degrees", "MPH", "Percent", "DS18B20"};
  const QStringList oneToEight = NumberItems(1, 8);
  const struct {
    int id;
    QStringList items;
  } lists[] = {
      {1243, meterTypes},  {1020, oneToEight}, {1021, {"Disabled", "Low", "High"}},
      {1022, oneToEight},  {1024, NumberItems(1, 90)}, {1258, oneToEight}, {1259, oneToEight},
  };
  for (const auto& list : lists) {
    QStringList items;
    for (int i = 0; i < combo(list.id)->count(); ++i) items << combo(list.id)->itemText(i);
    EXPECT_EQ(items, list.items) << list.id;
  }
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(control<QRadioButton>(1249 + k)->text(), QStringLiteral("Ch%1").arg(k + 1)) << k;
  }
  const char* const resolutions[] = {"9 Bits", "10 Bits", "11 Bits", "12 Bits"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(control<QRadioButton>(1280 + i)->text(), resolutions[i]) << i;
  EXPECT_EQ(control<QPushButton>(1)->text(), "Save Changes");
  EXPECT_EQ(control<QPushButton>(2)->text(), "Cancel Changes");
  EXPECT_EQ(control<QPushButton>(1285)->text(), "Set LM335 Defaults");
}

// Positions climb by 5 from 0 to 90 and then jump to 100; the dialog stays disabled at every step
// and is enabled again once the save has ended.
TEST_F(AnalogDialogTest, SaveChangesRunsUnderItsProgressWindow) {
  open();
  SaveProgressWatch progress(dialog.get());
  control<QPushButton>(1)->click();

  EXPECT_EQ(progress.windows, 1);
  EXPECT_EQ(progress.Positions(),
            (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 100}));
  for (const ProgressStep& step : progress.steps) {
    // The title carries the percentage once it differs from the 0 % shown at first.
    const QString title = step.position == 0 ? QStringLiteral("ANALOG Save")
                                             : QStringLiteral("ANALOG Save [%1%]").arg(step.position);
    EXPECT_EQ(step.title, title);
    EXPECT_EQ(step.text, "Saving ANALOG...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Typing 7 and then picking Degrees reloads the boxes from the stored face, so the typed value is
// lost; the LM335 defaults fill the boxes only, and record 353 keeps type 0 until Save.
TEST_F(AnalogDialogTest, TheMeterTypeDrivesTheBoxesAndTheLm335ButtonWithoutStoring) {
  open();
  edit(1244)->setText("7");
  choose(1243, MeterTypeDegrees);
  EXPECT_TRUE(control<QPushButton>(1285)->isEnabled());
  EXPECT_EQ(values(), QStringList({"0", "500", "0", "500"}));  // the stored face again
  control<QPushButton>(1285)->click();
  EXPECT_EQ(values(), QStringList({"273", "298", "0", "2490"}));
  EXPECT_EQ(GetAnalogRecord(353).meter.type, 0);
  EXPECT_EQ(GetAnalogRecord(353).meter.actualLow, 0);

  choose(1243, MeterTypeDegrees);  // the type already shown: the boxes stay as they are
  EXPECT_EQ(edit(1244)->text(), "273");

  choose(1243, MeterTypeDs18b20);
  EXPECT_FALSE(control<QPushButton>(1285)->isEnabled());
  EXPECT_EQ(values(), QStringList({"Not Used", "Not Used", "Not Used", "Not Used"}));
  for (const int id : {1244, 1246, 1245, 1247}) EXPECT_FALSE(edit(id)->isEnabled()) << id;

  // After Save, the pin's Setting holds 3, because the file's 19 was read as its low four bits,
  // and face 2's Actual Low of 11, which was never shown, is written back unchanged.
  control<QPushButton>(1)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const MeterRecord face = GetAnalogRecord(353).meter;
  EXPECT_EQ(face.type, MeterTypeDs18b20);
  EXPECT_EQ(face.actualHigh, 0);
  EXPECT_EQ(face.meterHigh, 0);
  EXPECT_EQ(ReadProfileText("Meter Face 1", "Type", ""), "7");
  EXPECT_EQ(ReadProfileText("Meter Face 1", "Actual High", ""), "0");
  EXPECT_EQ(ReadProfileText("Meter Face 2", "Actual Low", ""), "11");
  EXPECT_EQ(ReadProfileText("Digital Temperature Input Pin", "Setting", ""), "3");
  EXPECT_EQ(ReadProfileText("Analog Alarm 8", "Analog Alarm Trip", ""), "0");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

// Leaving channel one or alarm 1 stores the boxes: the meter and macro go into the record as their
// combo indexes, 2 and 11, not as the texts "3" and "12".
TEST_F(AnalogDialogTest, SwitchesStoreTheChannelAndAlarmShownAndCancelKeepsThemPending) {
  open();
  edit(1246)->setText("999");
  edit(1248)->setText("330");
  choose(1022, 2);  // meter "3"
  choose(1024, 11);  // macro "12"
  edit(1257)->setText("25");
  control<QRadioButton>(1250)->click();

  EXPECT_EQ(dialog->SelectedChannel(), 1);
  EXPECT_EQ(GetAnalogRecord(353).meter.actualHigh, 999);
  EXPECT_EQ(GetValue(18).current, 330);
  const AnalogAlarmRecord alarm = GetAnalogRecord(361).alarm;
  EXPECT_EQ(alarm.alarmNumber, 1);
  EXPECT_EQ(alarm.meter, 2);
  EXPECT_EQ(alarm.macro, 11);
  EXPECT_EQ(alarm.tripValue, 25);
  EXPECT_EQ(combo(1022)->currentText(), "3");  // the same alarm again
  EXPECT_EQ(edit(1257)->text(), "25");

  // Picking index 4 shows the fifth alarm with its default trip of 0, after storing 60 into alarm
  // 1.
  edit(1257)->setText("60");
  choose(1020, 4);
  EXPECT_EQ(dialog->SelectedAlarm(), 4);
  EXPECT_EQ(GetAnalogRecord(361).alarm.tripValue, 60);
  EXPECT_EQ(edit(1257)->text(), "0");

  // Cancel leaves the stored values in place with only ChangedFlag among their pending bits, and
  // the file untouched.
  control<QPushButton>(2)->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(GetAnalogRecord(353).meter.flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetAnalogRecord(361).alarm.flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(18).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(ReadWholeFile(path).value(), fileText);

  open();  // the file is the master copy again
  EXPECT_EQ(edit(1246)->text(), "500");
}

// With controllerDataLoaded set, the dialog opens with the values set here in the store.
TEST_F(AnalogDialogTest, ValuesOutsideTheListsShowNothingSelected) {
  CurrentDataFile().controllerDataLoaded = true;
  SetValue(186, 7);
  // 9 * 16 + 10 puts 9 in the high four bits and 10 in the low four; the combos show value 1 as
  // index 0, so 9 and 10 would need indexes 8 and 9, beyond the eight entries.
  SetValue(187, 9 * 16 + 10);
  // Type 5, meter 8 and macro 95 are stored as indexes beyond the lists' 3, 8 and 90 entries.
  SetAnalogAlarm(361, {.alarmNumber = 1, .type = 5, .meter = 8, .macro = 95});
  open();
  for (const int id : {1280, 1281, 1282, 1283}) EXPECT_FALSE(control<QRadioButton>(id)->isChecked()) << id;
  for (const int id : {1258, 1259, 1021, 1022, 1024}) EXPECT_EQ(combo(id)->currentIndex(), -1) << id;

  // Saving with nothing selected stores 0 for the packed pin value and -1, the empty combos'
  // index, in each alarm field.
  control<QPushButton>(1)->click();
  EXPECT_EQ(GetValue(186).current, 7);  // no resolution chosen keeps the stored one
  EXPECT_EQ(GetValue(187).current, 0);
  const AnalogAlarmRecord alarm = GetAnalogRecord(361).alarm;
  EXPECT_EQ(alarm.type, -1);
  EXPECT_EQ(alarm.meter, -1);
  EXPECT_EQ(alarm.macro, -1);
}

// Each exit starts from a reset store, marks every face, every alarm, six simple values and a
// logic alarm, then checks that only the dialog's own ones are back to ChangedFlag.
TEST_F(AnalogDialogTest, CancelChangesEscapeAndTheCloseBoxClearTheEditsOfTheCategoryOnly) {
  for (const DialogExit exit : {DialogExit::CancelButton, DialogExit::Escape, DialogExit::CloseBox}) {
    SCOPED_TRACE(DialogExitName(exit));
    ResetStore();
    open();
    for (int face = 0; face < MeterFaceCount; ++face) SetMeter(FirstMeter + face, {.type = 1});
    for (int alarm = 0; alarm < AnalogAlarmCount; ++alarm) SetAnalogAlarm(FirstAnalogAlarm + alarm, {.type = 1});
    // The category's simple parameters and their neighbours, which belong to others.
    for (const int number : {17, 18, 19, 185, 186, 187}) SetValue(number, 3);
    SetLogicAlarm(FirstLogicAlarm, 1, 2, 3);
    edit(1248)->setText("77");
    LeaveDialog(dialog.get(), exit);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The numbers run from the first face through the last alarm; those below FirstAnalogAlarm
    // read the record's meter part, the rest its alarm part.
    for (int number = FirstMeter; number < FirstMeter + MeterFaceCount + AnalogAlarmCount; ++number) {
      const AnalogRecord record = GetAnalogRecord(number);
      const std::uint32_t flags = number < FirstAnalogAlarm ? record.meter.flags : record.alarm.flags;
      EXPECT_EQ(flags & PendingMask, ChangedFlag) << number;
    }
    for (const int number : {18, 186, 187}) EXPECT_EQ(GetValue(number).flags & PendingMask, ChangedFlag) << number;
    // These and the logic alarm belong to other categories, so they keep every pending bit that
    // SetValue gave them.
    for (const int number : {17, 19, 185}) EXPECT_EQ(GetValue(number).flags & PendingMask, PendingMask) << number;
    EXPECT_EQ(GetLogicAlarm(FirstLogicAlarm).flags & PendingMask, PendingMask);
    EXPECT_EQ(GetValue(18).current, 3);  // the box was never taken
    EXPECT_EQ(ReadWholeFile(path).value(), fileText);
  }
}

TEST_F(AnalogDialogTest, EnterPressesTheFocusedPushButtonAndOtherwiseCancelChanges) {
  const DialogEndingCase cases[] = {
      {"on a value box", {DialogExit::Enter, 1246}, QDialog::Rejected},
      {"on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
      {"on Set LM335 Defaults", {DialogExit::Enter, 1285}, QDialog::Rejected, /*closes=*/false},
  };
  // The file is written again on each pass because the Save case writes to it.
  for (const DialogEndingCase& c : cases) {
    ResetStore();
    folder.Write("analog.ini", fileText);
    open();
    choose(1243, MeterTypeDegrees);
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_EQ(dialog->isVisible(), !c.closes) << c.name;
    if (!c.closes) {
      EXPECT_EQ(values(), QStringList({"273", "298", "0", "2490"})) << c.name;
      continue;
    }
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    // Only Save stores the Degrees picked before leaving; the rejected cases leave the face at
    // type 0.
    EXPECT_EQ(GetAnalogRecord(FirstMeter).meter.type, c.result == QDialog::Accepted ? MeterTypeDegrees : 0) << c.name;
  }
}

}  // namespace
}  // namespace ostrin::ui
