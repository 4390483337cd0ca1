// ostrin-screenshots: opens a data file in the main window as an operator
// does (Open DATA File, with the file dialog answered by this program), then
// saves a picture of the main window, of each category dialog filled from the
// file, of the About box and of "Compare with Ostrin" after a few edits. Runs on any Qt platform; on a virtual X display
// (Xvfb) the pictures are what the tool looks like on a real desktop.
//
// Usage: ostrin-screenshots [--only NAME]... [--suffix TEXT] DATA-FILE OUT-DIR
// Prints the path of each picture it writes. Exit codes: 0 success, 1 a
// picture could not be written or the file did not open, 2 a usage error.
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "datafile/DataFileName.h"
#include "editors/SpecialCodesDialog.h"
#include "editors/AnalogDialog.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/LogicAlarmsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/PortSwitchesDialog.h"
#include "editors/SchedClockDialog.h"
#include "editors/TimersDialog.h"
#include "model/ParameterStore.h"
#include "protocol/ConfigurationImage.h"
#include "protocol/Session.h"
#include "ui/CAboutDlg.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/CompareWindow.h"
#include "ui/ControlIds.h"
#include "ui/PortList.h"
#include "ui/Prompts.h"

namespace {

using namespace ostrin::ui;

// The port shown in the main window's COM port box, as a USB adapter lists
// itself; nothing opens it.
const PortDescription shownPort{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                                QStringLiteral("FTDI"), QStringLiteral("A50285BI"),
                                {QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")}};

// The file dialog of Open DATA File picks the given file; every message box
// is printed instead of shown, and every question is answered Cancel.
class FilePrompts final : public Prompts {
 public:
  explicit FilePrompts(QString path) : path_(std::move(path)) { InstallPrompts(this); }
  ~FilePrompts() { InstallPrompts(nullptr); }
  FilePrompts(const FilePrompts&) = delete;
  FilePrompts& operator=(const FilePrompts&) = delete;

  void Message(QWidget*, const QString& text, const QString&) override { report(text); }
  bool OkCancel(QWidget*, const QString& text, const QString&) override {
    report(text);
    return false;
  }
  std::optional<QString> OpenDataFileName(QWidget*) override { return path_; }
  std::optional<QString> SaveDataFileName(QWidget*) override { return std::nullopt; }

 private:
  static void report(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

  QString path_;
};

template <typename Dialog>
QDialog* make(QWidget* parent) {
  return new Dialog(parent);
}

struct Shot {
  const char* file;  // the picture's name, without ".png"
  QDialog* (*make)(QWidget* parent);
};

// The category dialogs in the order of the main window's buttons, then the About box.
constexpr std::array<Shot, 12> dialogShots{{
    {"timers", make<Timers_Dialog>},
    {"courtesy-tones", make<Courtesy_Tones>},
    {"macros", make<Macros_Dialog>},
    {"scheduler-clock", make<Sched_Clock_Dialog>},
    {"analog", make<Analog>},
    {"ids", make<IDs>},
    {"message-macros", make<Message_Macros>},
    {"dtmf-memories", make<DTMF_Memory>},
    {"logic-alarms", make<Logic_Alarms_Dialog>},
    {"access-codes", make<Special_Codes_Dialog>},  // the Special Codes dialog
    {"port-switches", make<Port_Switches>},
    {"about", make<CAboutDlg>},
}};

// Shows the window and lets the platform map, lay out and paint it. A real
// display exposes a window a little later than show() returns; the wait is
// bounded so that a display without exposure events still gets its picture.
void showSettled(QWidget* widget) {
  widget->show();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QWindow* window = widget->windowHandle();
    if (window && window->isExposed()) break;
  }
  for (int round = 0; round < 5; ++round) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// "Compare with Ostrin" as after a read of a controller that differs from the
// data file in a few keys: the controller's configuration is the file's, and
// the store is then changed where a site's operator might have edited it.
std::unique_ptr<CompareWindow> comparisonWithEdits(QWidget* mainWindow) {
  ostrin::ConfigurationImage controller = ostrin::ConfigurationImage::OfStore();
  constexpr std::array<std::pair<ostrin::ParameterNumber, std::int32_t>, 4> edits{{
      {1019, 35},   // [Port 1] Hang_Timer1
      {2023, 240},  // [Port 2] Timeout_Timer
      {6, 12},      // [General] General_Timer1_Macro_To_Use
      {1039, 0},    // [Port 1] Tail_Message_Macro_To_Use_Msg1
  }};
  for (const auto& [number, value] : edits) ostrin::SetValue(number, value);
  return std::make_unique<CompareWindow>(mainWindow, std::move(controller), true);
}

bool savePicture(QWidget* widget, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  if (!widget->grab().save(path, "PNG")) {
    std::fprintf(stderr, "ostrin-screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The main window remembers its port in the user's settings: this run keeps
  // a settings folder of its own and leaves the user's alone.
  QTemporaryDir settingsFolder;
  if (settingsFolder.isValid()) ::setenv("XDG_CONFIG_HOME", qPrintable(settingsFolder.path()), 1);

  QApplication app(argc, argv);
  ostrin::Session session;
  const ostrin::CurrentSessionScope current(session);
  QApplication::setApplicationName(QStringLiteral("Ostrin_CFG"));
  QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QApplication::setApplicationVersion(QStringLiteral("1.1.17"));

  QCommandLineParser options;
  options.setApplicationDescription(
      QStringLiteral("Saves pictures of the main window and of each category dialog filled from a data file."));
  options.addHelpOption();
  const QCommandLineOption only(QStringLiteral("only"),
                                QStringLiteral("Save only this picture (main-window, port-switches, ...); "
                                               "may be given again."),
                                QStringLiteral("NAME"));
  const QCommandLineOption suffix(QStringLiteral("suffix"),
                                  QStringLiteral("Add this to each picture's name (for a second screen size)."),
                                  QStringLiteral("TEXT"));
  options.addOptions({only, suffix});
  options.addPositionalArgument(QStringLiteral("data-file"), QStringLiteral("The data file to open."));
  options.addPositionalArgument(QStringLiteral("out-dir"), QStringLiteral("The folder for the PNG files."));
  options.process(app);
  const QStringList arguments = options.positionalArguments();
  if (arguments.size() != 2) {
    std::fprintf(stderr, "Usage: ostrin-screenshots DATA-FILE OUT-DIR\n");
    return 2;
  }
  const QFileInfo dataFile(arguments.at(0));
  if (!dataFile.isFile()) {
    std::fprintf(stderr, "ostrin-screenshots: no data file %s\n", qPrintable(arguments.at(0)));
    return 2;
  }
  QDir folder(arguments.at(1));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "ostrin-screenshots: cannot make the folder %s\n", qPrintable(arguments.at(1)));
    return 2;
  }

  FilePrompts prompts(dataFile.absoluteFilePath());
  COstrin_CFGDlg window([] { return QList<PortDescription>{shownPort}; }, shownPort.location);
  showSettled(&window);
  FindControlAs<QPushButton>(&window, MainId::OpenDataFile)->click();
  if (QString::fromStdString(ostrin::CurrentDataFileName()) != dataFile.absoluteFilePath() ||
      !FindControl(&window, CategoryButtons().front().id)->isEnabled()) {
    std::fprintf(stderr, "ostrin-screenshots: the main window did not open %s\n", qPrintable(arguments.at(0)));
    return 1;
  }
  showSettled(&window);

  const QStringList wanted = options.values(only);
  const auto take = [&](QWidget* widget, const QString& name) {
    if (!wanted.isEmpty() && !wanted.contains(name)) return true;
    return savePicture(widget, folder, name + options.value(suffix));
  };
  bool ok = take(&window, QStringLiteral("main-window"));
  for (const Shot& shot : dialogShots) {
    if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(shot.file))) continue;
    // Shown beside the main window, never run modally: the picture is taken
    // while the dialog is open, and it closes without a save or a cancel.
    std::unique_ptr<QDialog> dialog(shot.make(&window));
    dialog->setModal(false);
    showSettled(dialog.get());
    ok = take(dialog.get(), QString::fromLatin1(shot.file)) && ok;
    dialog->hide();
  }
  if (wanted.isEmpty() || wanted.contains(QStringLiteral("compare-with-ostrin"))) {
    // Last: it changes the store.
    const std::unique_ptr<CompareWindow> comparison = comparisonWithEdits(&window);
    comparison->setModal(false);
    showSettled(comparison.get());
    ok = take(comparison.get(), QStringLiteral("compare-with-ostrin")) && ok;
  }
  return ok ? 0 : 1;
}
