/*
 * Checks how the command line is read at start-up and what opening a named data file does in the
 * main window. ReadStartupOptions is tested on argument lists alone, and StartupText on the help
 * and version answers. The built program is also run as a child process with no display. The
 * OpenAtStart fixture clears the remembered port settings and resets the data file name before
 * each test, so every window starts with no file open.
 */
#include "ui/StartupOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>

#include "datafile/DataFileName.h"
#include "model/ParameterStore.h"
#include "support/TempFolder.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

TEST(StartupOptionsTest, ReadsTheDataFileAndThePort) {
  struct Case {
    QStringList arguments;
    QString dataFile;
    QString port;
    bool error;
  };
  // One positional argument is the data file. --port takes its path either as the next argument or
  // after '=', and it may come before the file. Two files or an unknown option set the error text,
  // and the fields then read empty.
  const Case cases[] = {
      {{"ostrin-cfg"}, "", "", false},
      {{"ostrin-cfg", "site.ini"}, "site.ini", "", false},
      {{"ostrin-cfg", "--port", "/dev/ttyUSB1", "/srv/hill.ini"}, "/srv/hill.ini", "/dev/ttyUSB1", false},
      {{"ostrin-cfg", "--port=socket://127.0.0.1:4000"}, "", "socket://127.0.0.1:4000", false},
      {{"ostrin-cfg", "a.ini", "b.ini"}, "", "", true},
      {{"ostrin-cfg", "--colour"}, "", "", true},
  };
  for (const Case& c : cases) {
    const StartupOptions read = ReadStartupOptions(c.arguments);
    // The joined arguments name the failing case in every message.
    const std::string name = c.arguments.join(' ').toStdString();
    EXPECT_EQ(read.dataFile, c.dataFile) << name;
    EXPECT_EQ(read.port, c.port) << name;
    EXPECT_EQ(!read.error.isEmpty(), c.error) << name << ": " << read.error.toStdString();
  }
}

TEST(StartupOptionsTest, HelpAndVersionAreAnsweredAndEverythingElseStartsTheTool) {
  EXPECT_EQ(StartupText({"ostrin-cfg", "--version"}), "ostrin-cfg 1.1.17\n");
  // Qt's own -platform option and its value pass through: they neither block --help nor count as
  // the file.
  const auto help = StartupText({"ostrin-cfg", "-platform", "xcb", "--help"});
  ASSERT_TRUE(help.has_value());
  EXPECT_TRUE(help->startsWith("Usage: ostrin-cfg [options] [FILE]\n")) << help->toStdString();
  EXPECT_TRUE(help->contains("--port <PATH>")) << help->toStdString();
  // No help or version text for a plain file name, which means the tool goes on to start.
  EXPECT_FALSE(StartupText({"ostrin-cfg", "-platform", "offscreen", "site.ini"}).has_value());
}

// The real program, with no display to start a GUI on.
TEST(StartupOptionsTest, HelpAndVersionNeedNoDisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With every display variable removed, the child has no display to connect to. A zero exit code
  // therefore shows that help and version are answered without one.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  for (const char* option : {"--help", "--version"}) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(OSTRIN_BIN_DIR "/ostrin-cfg"), {option});
    // Waits up to sixty seconds; if the child has not finished by then, the assertion fails.
    ASSERT_TRUE(tool.waitForFinished(60000)) << option;
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << option;
    EXPECT_EQ(tool.exitCode(), 0) << option << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(tool.readAllStandardOutput().startsWith(option == std::string("--help") ? "Usage: ostrin-cfg"
                                                                                       : "ostrin-cfg 1.1.17"))
        << option;
  }
}

class OpenAtStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the stored port settings under that organisation with an empty application name, so a
    // port remembered by an earlier run cannot leak in.
    QSettings(QString::fromLatin1(PortSettingsOrganisation), QString()).clear();
    SetCurrentDataFileName(std::string(NotYetDefined));
  }
  ScriptedPrompts prompts;
  TempFolder folder;
};

TEST_F(OpenAtStartTest, AFileGivenOnTheCommandLineOpensAsOpenDataFileDoes) {
  folder.Write("site.ini", "[Port 1]\r\nHang_Timer1=42\r\n");
  COstrin_CFGDlg window(PortLister{}, QString());
  const QString previous = QDir::currentPath();
  // The relative name resolves against the working directory, so the test moves into the folder
  // and then back.
  QDir::setCurrent(QString::fromStdString(folder.Path("")));
  const bool opened = window.OpenDataFileNamed(QStringLiteral("site.ini"));
  QDir::setCurrent(previous);

  ASSERT_TRUE(opened);
  EXPECT_TRUE(prompts.questions.isEmpty());
  // The current name becomes the absolute, cleaned path, while the box shows the name as it was
  // given.
  EXPECT_EQ(CurrentDataFileName(), QDir::cleanPath(QString::fromStdString(folder.Path("site.ini"))).toStdString());
  EXPECT_EQ(FindControlAs<QLineEdit>(&window, MainId::DataFileName)->text(), "site.ini");
  // Record 1019 takes the file's Port 1 Hang_Timer1=42. Every category button is enabled once a
  // file is open.
  EXPECT_EQ(GetValue(1019).current, 42);
  for (const CategoryButton& category : CategoryButtons()) {
    EXPECT_TRUE(FindControl(&window, category.id)->isEnabled()) << category.caption;
  }
}

TEST_F(OpenAtStartTest, ANewNameIsTakenOnlyWhenTheOperatorAgrees) {
  COstrin_CFGDlg window(PortLister{}, QString());
  const QString path = QString::fromStdString(folder.Path("new-site.ini"));
  // The scripted refusal declines to create the file: the name stays NotYetDefined and button 1009
  // stays disabled. The later true accepts it.
  prompts.answers = {false};
  EXPECT_FALSE(window.OpenDataFileNamed(path));
  EXPECT_EQ(prompts.questions.value(0), path + "\nThis file does not exist.\nDo you want to create it?");
  EXPECT_EQ(CurrentDataFileName(), NotYetDefined);
  EXPECT_FALSE(FindControl(&window, 1009)->isEnabled());

  prompts.answers = {true};
  EXPECT_TRUE(window.OpenDataFileNamed(path));
  EXPECT_EQ(CurrentDataFileName(), path.toStdString());
  EXPECT_TRUE(FindControl(&window, 1009)->isEnabled());
}

}  // namespace
}  // namespace ostrin::ui
