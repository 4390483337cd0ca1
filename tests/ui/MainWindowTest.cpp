/*
 * Exercises the main configuration window: its start-up state, port choice and memory, opening and
 * saving the data file, the status log, and the ways of leaving. Each test gets its own session
 * with an empty store. ScriptedPrompts answers messages, questions and file pickers from queued
 * values and records what was asked. The port list comes from the first constructor argument and a
 * given port from the second. The remembered port lives in QSettings under
 * PortSettingsOrganisation and is cleared before each test.
 */
#include "ui/COstrin_CFGDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <functional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Builds a new QSettings object on each call, for the organisation alone, so every read and write
// sees the same stored port.
QSettings portSettings() { return QSettings(QString::fromLatin1(PortSettingsOrganisation), QString()); }

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { portSettings().clear(); }
  // Reports a missing id as a test failure and still returns what was found.
  template <typename Widget>
  static Widget* control(const QWidget& window, int id) {
    auto* widget = FindControlAs<Widget>(&window, id);
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }
  static void click(const QWidget& window, int id) { control<QPushButton>(window, id)->click(); }

  OwnSession own;  // no data file, an empty store, a worker and link of its own
  ScriptedPrompts prompts;
  TempFolder folder;
};

TEST_F(MainWindowTest, StartsWithItsCaptionsCountsAndDisabledCategories) {
  SetValue(5, 1);  // the window starts from an empty store
  COstrin_CFGDlg window({}, QString());
  EXPECT_EQ(window.windowTitle(), "Ostrin Configuration Tool v1.1.17 by Zelquin");
  EXPECT_EQ(control<QLineEdit>(window, MainId::PendingCount)->text(), "0");
  EXPECT_EQ(control<QLineEdit>(window, MainId::DataFileName)->text(), "<Not Yet Defined>");
  EXPECT_EQ(control<QLineEdit>(window, MainId::Percentage)->text(), "0%");
  EXPECT_EQ(window.StatusText(), "Vexil v1.1.17\n");
  // The value set before construction is not counted, so the count shown and CountPending both
  // read 0.
  EXPECT_EQ(CountPending(), 0);
  for (const CategoryButton& category : CategoryButtons()) {
    auto* b = control<QPushButton>(window, category.id);
    EXPECT_FALSE(b->isEnabled()) << category.caption;
    EXPECT_EQ(b->text(), category.caption);
    EXPECT_EQ(b->accessibleDescription(), QString::number(category.id));
  }
  EXPECT_TRUE(control<QPushButton>(window, MainId::Exit)->isDefault());
  EXPECT_EQ(control<QPushButton>(window, MainId::UploadAll)->text(), "Upload ALL\nFrom Ostrin");
}

TEST_F(MainWindowTest, PreselectsTheRememberedPort) {
  struct Case {
    QVariant remembered;  // invalid: nothing remembered yet
    QStringList ports;
    QString selected;
  };
  // Each row pairs what is remembered (an invalid QVariant means nothing) with the listed ports
  // and the port expected to be selected. The last row remembers a network port that is not in the
  // list.
  const Case cases[] = {
      {QVariant(), {"COM3", "COM1"}, "COM1"},
      {QVariant(), {"COM3", "COM2"}, "COM2"},
      {12, {"COM3", "COM12"}, "COM12"},
      {1, {"COM12", "COM3"}, "COM12"},
      {QString("/dev/ttyUSB1"), {"/dev/ttyS0", "/dev/ttyUSB1"}, "/dev/ttyUSB1"},
      {QString("rfc2217://hilltop:7000"), {"/dev/ttyS0"}, "rfc2217://hilltop:7000"},
  };
  for (const Case& c : cases) {
    portSettings().clear();
    // Only rows that remember something write the key.
    if (c.remembered.isValid()) portSettings().setValue(PortSettingsKey, c.remembered);
    // FixedPorts builds a lister that returns just these names.
    COstrin_CFGDlg window(FixedPorts(c.ports), QString());
    EXPECT_EQ(control<QComboBox>(window, MainId::ComPort)->currentText(), c.selected) << c.ports.join(",").toStdString();
  }
  // With nothing remembered and only COM3 listed, the key afterwards holds 1.
  portSettings().clear();
  { COstrin_CFGDlg first(FixedPorts({"COM3"}), QString()); }
  EXPECT_EQ(portSettings().value(PortSettingsKey).toInt(), 1);
}

TEST_F(MainWindowTest, ChoosingAPortIsRememberedAndAGivenPortIsPreselected) {
  {
    COstrin_CFGDlg window(FixedPorts({"COM3", "COM7"}), QString());
    control<QComboBox>(window, MainId::ComPort)->setCurrentText("COM7");
  }
  // Once the window is gone, COM7 is stored as the number 7, and the next window selects it.
  EXPECT_EQ(portSettings().value(PortSettingsKey).toInt(), 7);
  COstrin_CFGDlg next(FixedPorts({"COM3", "COM7"}), QString());
  EXPECT_EQ(control<QComboBox>(next, MainId::ComPort)->currentText(), "COM7");
  // A port given to the constructor wins over the remembered one and need not be listed.
  COstrin_CFGDlg given(FixedPorts({"COM3", "COM7"}), "/tmp/ostrin-sim-pty");
  EXPECT_EQ(control<QComboBox>(given, MainId::ComPort)->currentText(), "/tmp/ostrin-sim-pty");
}

TEST_F(MainWindowTest, ATypedNetworkPortIsRememberedAndItsOpenFailureLogged) {
  // A port of 127.0.0.1 that nothing listens on: bound, never listening.
  const int unlistened = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(unlistened, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(unlistened, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const QString url = QStringLiteral("socket://127.0.0.1:%1").arg(ntohs(address.sin_port));
  {
    COstrin_CFGDlg window(FixedPorts({"/dev/ttyS0"}), QString());
    // A typed URL that is not in the list is remembered as text and offered by the next window.
    control<QComboBox>(window, MainId::ComPort)->setCurrentText(url);
  }
  COstrin_CFGDlg next(FixedPorts({"/dev/ttyS0"}), QString());
  EXPECT_EQ(control<QComboBox>(next, MainId::ComPort)->currentText(), url);
  prompts.messages.clear();
  // GetVersion tries to open the port. The loop below handles events for up to 500 rounds of 10 ms
  // until the refusal reaches the status log.
  click(next, MainId::GetVersion);
  for (int i = 0; i < 500 && !next.StatusText().contains("was refused"); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_TRUE(next.StatusText().contains(QStringLiteral("Cannot open %1: the connection").arg(url)))
      << next.StatusText().toStdString();
  ::close(unlistened);
}

TEST_F(MainWindowTest, OpenDataFileLoadsAndEnablesTheCategories) {
  // Hang_Timer1 under [Port 1] loads into store value 1019.
  const std::string path = folder.Write("site.ini", "[Port 1]\r\nHang_Timer1=42\r\n");
  COstrin_CFGDlg window({}, QString());
  // A null name answers the picker as cancelled; nothing opens and control 1009 stays disabled.
  prompts.files = {QString()};
  click(window, MainId::OpenDataFile);
  EXPECT_FALSE(control<QPushButton>(window, 1009)->isEnabled());

  prompts.files = {QString::fromStdString(path)};
  click(window, MainId::OpenDataFile);
  EXPECT_EQ(control<QLineEdit>(window, MainId::DataFileName)->text(), "site.ini");
  EXPECT_EQ(GetValue(1019).current, 42);
  for (const CategoryButton& category : CategoryButtons()) {
    EXPECT_TRUE(control<QPushButton>(window, category.id)->isEnabled()) << category.caption;
  }
  // ShowFullPath reports the whole path, while the name field shows only the file name.
  click(window, MainId::ShowFullPath);
  EXPECT_EQ(prompts.messages.last().toStdString(), path);
}

TEST_F(MainWindowTest, OpeningAFileWithoutConfigurationAsksFirstAndCancelChangesNothing) {
  // Four files with no configuration: an empty one, text with a key outside any section, binary
  // bytes given with an explicit length because they hold NULs, and an ini with an unrelated
  // section.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.ini", ""},
      {"notes.txt", "Site visit 3 May: replaced the fan.\nHang_Timer1=35\n"},
      {"photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\n[\x01]\r\n", 17)},
      {"other.ini", "[Site]\r\nName=Hill\r\n"},
  };
  COstrin_CFGDlg window({}, QString());
  for (const auto& c : cases) {
    const std::string path = folder.Write(c.name, c.bytes);
    prompts.files = {QString::fromStdString(path)};
    // The false answer is Cancel on the question.
    prompts.answers = {false};
    click(window, MainId::OpenDataFile);
    ASSERT_FALSE(prompts.questions.isEmpty()) << c.name;
    EXPECT_EQ(prompts.questions.last().toStdString(),
              "\"" + std::string(c.name) +
                  "\" holds no Ostrin configuration. OK opens it with every value at its default, and a save then "
                  "writes the configuration into it; Cancel keeps the data file in use.");
    EXPECT_EQ(prompts.captions.last(), "Open DATA File");
    EXPECT_EQ(control<QLineEdit>(window, MainId::DataFileName)->text(), "<Not Yet Defined>") << c.name;
    EXPECT_FALSE(control<QPushButton>(window, 1009)->isEnabled()) << c.name;
  }

  const std::string site = folder.Write("site.ini", "\xEF\xBB\xBF[Port 1]\r\nHang_Timer1=42\r\n");
  prompts.files = {QString::fromStdString(site)};
  click(window, MainId::OpenDataFile);
  // site.ini opened without a question; asked counts the questions so far.
  const qsizetype asked = prompts.questions.size();
  EXPECT_EQ(GetValue(1019).current, 42);
  // A local edit and a loaded-from-controller mark, so the test can show a cancelled open touches
  // neither.
  SetValue(1019, 43);
  const auto flagsBefore = GetValue(1019).flags;
  CurrentDataFile().controllerDataLoaded = true;
  // notes.txt still holds cases[1]'s text, written in the loop above.
  const std::string notes = folder.Path("notes.txt");
  prompts.files = {QString::fromStdString(notes)};
  prompts.answers = {false};
  click(window, MainId::OpenDataFile);
  EXPECT_EQ(prompts.questions.size(), asked + 1);
  EXPECT_EQ(CurrentDataFileName(), site);
  EXPECT_EQ(control<QLineEdit>(window, MainId::DataFileName)->text(), "site.ini");
  EXPECT_EQ(GetValue(1019).current, 43);
  EXPECT_EQ(GetValue(1019).flags, flagsBefore);
  EXPECT_TRUE(CurrentDataFile().controllerDataLoaded);

  prompts.files = {QString::fromStdString(notes)};
  prompts.answers = {true};
  // OK opens notes.txt with defaults: 1019 becomes 20, the controller mark clears, and the file
  // bytes are not rewritten.
  click(window, MainId::OpenDataFile);
  EXPECT_EQ(CurrentDataFileName(), notes);
  EXPECT_EQ(GetValue(1019).current, 20);
  EXPECT_FALSE(CurrentDataFile().controllerDataLoaded);
  EXPECT_EQ(ReadWholeFile(notes).value(), cases[1].bytes);

  // new.ini does not exist yet, and no answer is queued for it.
  prompts.files = {QString::fromStdString(folder.Path("new.ini"))};
  click(window, MainId::OpenDataFile);
  EXPECT_EQ(prompts.questions.size(), asked + 2);  // a new file is not asked about
  EXPECT_EQ(CurrentDataFileName(), folder.Path("new.ini"));
}

TEST_F(MainWindowTest, SaveDataFileWritesAndReportsTheFileInUse) {
  COstrin_CFGDlg window({}, QString());
  // With no file open, the full path shown is the placeholder.
  click(window, MainId::ShowFullPath);
  EXPECT_EQ(prompts.messages.last(), "<Not Yet Defined>");
  const std::string path = folder.Path("saved.ini");
  prompts.files = {QString::fromStdString(path)};
  click(window, MainId::SaveDataFile);
  EXPECT_EQ(prompts.messages.last(), "INFORMATION: Data File in use is now saved.ini");
  // The empty store is written, so Hang_Timer1 is 0.
  EXPECT_NE(ReadWholeFile(path).value().find("Hang_Timer1=0"), std::string::npos);
  EXPECT_EQ(control<QLineEdit>(window, MainId::DataFileName)->text(), "saved.ini");
  EXPECT_TRUE(window.isEnabled());
}

TEST_F(MainWindowTest, AnUnwritableSaveShowsItsReasonAndKeepsTheFileInUse) {
  const std::string good = folder.Write("good.ini", "[Port 1]\r\nHang_Timer1=42\r\n");
  COstrin_CFGDlg window({}, QString());
  // The first name serves the open and the second the save; the missing folder makes the write
  // fail.
  prompts.files = {QString::fromStdString(good), QString::fromStdString(folder.Path("missing/x.ini"))};
  click(window, MainId::OpenDataFile);
  click(window, MainId::SaveDataFile);
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_TRUE(prompts.messages.last().startsWith("ERROR: Data File was not saved.")) << prompts.messages.last().toStdString();
  EXPECT_TRUE(prompts.messages.last().contains("x.ini"));
  EXPECT_EQ(control<QLineEdit>(window, MainId::DataFileName)->text(), "good.ini");
  EXPECT_EQ(CurrentDataFileName(), good);
}

TEST_F(MainWindowTest, EraseStatusWindowClearsTheLogAndProgressOnly) {
  COstrin_CFGDlg window({}, QString());
  window.AppendStatus("Read Par16:[Cmd:2,N:16 V:0] OK\r\n");
  window.SetTransferProgress(33);
  window.SetPendingCount(4);
  // The appended "\r\n" shows as a single "\n" after the start-up line.
  EXPECT_EQ(window.StatusText(), "Vexil v1.1.17\nRead Par16:[Cmd:2,N:16 V:0] OK\n");
  EXPECT_EQ(control<QProgressBar>(window, MainId::ProgressBar)->value(), 33);
  click(window, MainId::EraseStatus);
  EXPECT_EQ(window.StatusText(), "");
  EXPECT_EQ(control<QLineEdit>(window, MainId::Percentage)->text(), "0%");
  EXPECT_EQ(control<QProgressBar>(window, MainId::ProgressBar)->value(), 0);
  // The pending count is not part of the status and keeps 4.
  EXPECT_EQ(control<QLineEdit>(window, MainId::PendingCount)->text(), "4");
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButtonAndOtherwiseExit) {
  COstrin_CFGDlg window({}, QString());
  window.AppendStatus("Read Par16:[Cmd:2,N:16 V:0] OK\r\n");
  // Return on a focused button presses that button, not the default Exit.
  PressKeyOn(control<QPushButton>(window, MainId::EraseStatus), Qt::Key_Return);
  EXPECT_EQ(window.StatusText(), "");
  EXPECT_TRUE(window.isVisible());

  // Return in a line edit falls to the default Exit, which accepts the dialog.
  PressKeyOn(control<QLineEdit>(window, MainId::PendingCount), Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(MainWindowTest, EnterInThePortBoxTakesThePortAndDoesNotExit) {
  COstrin_CFGDlg window(FixedPorts({QStringLiteral("/dev/ttyS0")}), QString());
  auto* port = control<QComboBox>(window, MainId::ComPort);
  // Return in the port box neither reaches Exit nor asks anything.
  PressKeyOn(port, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(prompts.questions.isEmpty());
}

// Every way out asks before work is lost: OK ends the tool, Cancel keeps it.
TEST_F(MainWindowTest, ExitAsksBeforePendingOrUnsavedWorkIsLost) {
  struct Way {
    const char* name;
    std::function<void(COstrin_CFGDlg&)> leave;
  };
  const Way ways[] = {
      {"EXIT", [](COstrin_CFGDlg& w) { FindControlAs<QPushButton>(&w, MainId::Exit)->click(); }},
      {"Enter", [](COstrin_CFGDlg& w) { PressKeyOn(FindControlAs<QLineEdit>(&w, MainId::PendingCount), Qt::Key_Return); }},
      {"close box", [](COstrin_CFGDlg& w) { w.close(); }},
  };
  struct State {
    const char* name;
    std::function<void()> make;
    const char* says;
  };
  const State states[] = {
      {"pending change", [] { SetValue(1019, 7); }, "1 pending change(s) have not been written to the Ostrin."},
      {"unsaved read", [] { CurrentDataFile().unsavedStoreData = true; }, "have not been saved to a data file."},
  };
  // Every way is tried against every state, each time with a fresh store, a cleared unsaved flag
  // and a new window.
  for (const Way& way : ways) {
    for (const State& state : states) {
      ResetStore();
      CurrentDataFile().unsavedStoreData = false;
      COstrin_CFGDlg window({}, QString());
      window.show();
      state.make();
      prompts.questions.clear();
      // The false answer must keep the window open; the true answer below must end it.
      prompts.answers = {false};
      way.leave(window);
      ASSERT_EQ(prompts.questions.size(), 1) << way.name << ", " << state.name;
      EXPECT_TRUE(prompts.questions[0].contains(QString::fromLatin1(state.says))) << prompts.questions[0].toStdString();
      EXPECT_TRUE(window.isVisible()) << way.name << ", " << state.name << ": Cancel keeps the tool";

      prompts.answers = {true};
      way.leave(window);
      EXPECT_FALSE(window.isVisible()) << way.name << ", " << state.name << ": OK ends it";
    }
  }
  CurrentDataFile().unsavedStoreData = false;
}

TEST_F(MainWindowTest, ExitEndsAtOnceWhenNothingWouldBeLost) {
  // A fresh store has no pending values, and with no unsaved read there is nothing to ask about.
  CurrentDataFile().unsavedStoreData = false;
  COstrin_CFGDlg window({}, QString());
  window.show();
  click(window, MainId::Exit);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(MainWindowTest, OpeningOrSavingADataFileKeepsTheReadValues) {
  COstrin_CFGDlg window({}, QString());
  // Marks values in the store as not yet saved to any file.
  CurrentDataFile().unsavedStoreData = true;
  prompts.files << QString::fromStdString(folder.Path("saved.ini"));
  click(window, MainId::SaveDataFile);
  EXPECT_FALSE(CurrentDataFile().unsavedStoreData);
  // The empty string means nothing is left to warn about on exit.
  EXPECT_EQ(window.WorkLostOnExit(), QString());
}

// Checked before the firmware query: nothing reaches the port.
TEST_F(MainWindowTest, DownloadSendsNothingWhenAValueDoesNotFitItsField) {
  COstrin_CFGDlg window({}, QString());
  // Value 1023 is Port 1 Timeout_Timer, as the message shows, and 99999 exceeds its 0..65535
  // range.
  SetValue(1023, 99999);
  // The check runs both with download-all ticked and without it.
  for (const bool all : {true, false}) {
    prompts.messages.clear();
    control<QCheckBox>(window, MainId::DownloadAllYes)->setChecked(all);
    click(window, MainId::Download);
    ASSERT_EQ(prompts.messages.size(), 1) << all;
    EXPECT_TRUE(prompts.messages[0].contains("[Port 1] Timeout_Timer=99999 is outside 0..65535"))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.questions.isEmpty());
    // The log still holds only its start-up line, so nothing was sent.
    EXPECT_EQ(window.StatusText(), "Vexil v1.1.17\n");
  }
}

TEST_F(MainWindowTest, AboutOpensTheAboutBoxModallyAndOkClosesIt) {
  COstrin_CFGDlg window({}, QString());
  QString shownTitle;
  QStringList shownTexts;
  // The box runs its own modal loop: look at it from inside that loop, then press OK.
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    shownTitle = box->windowTitle();
    for (const QLabel* label : box->findChildren<QLabel*>()) shownTexts << label->text();
    // Id 1 is the box's OK button.
    control<QPushButton>(*box, 1)->click();
  });
  click(window, MainId::About);
  EXPECT_EQ(shownTitle, "About Ostrin_CFG");
  EXPECT_TRUE(shownTexts.contains("Ostrin Configuration Tool  Version 1.1.17"));
  // OK ended the modal loop, so no modal widget remains.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace ostrin::ui
