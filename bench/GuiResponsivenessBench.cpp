// Upload ALL through the main window against `ostrin-cli upload`, side by side
// in one run against one simulated controller sending at the line rate
// (ostrin-sim --pace): rounds of the command line's upload, then the window's,
// each round on a new window (the window keeps its port open). Prints each
// round, the medians and their ratio (window / command line), and for the
// window the gaps between the runs of a 10 ms timer on the GUI thread and how
// often the progress bar and the status log repainted.
//
// Usage: GuiResponsivenessBench [ROUNDS]   (3 by default)
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset). With an
// AT-SPI bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on xcb the accessibility
// bridge is on: bench/gui-vs-cli.sh runs it both ways.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FixedPrompts.h"
#include "protocol/CommsWorker.h"
#include "protocol/Session.h"
#include "support/SimulatedController.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {
namespace {

class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// `ostrin-cli upload` as its own process, its output dropped; the wall time in
// seconds, or a negative value when it failed.
double cliUpload(const std::string& port, const QString& out) {
  const std::string program = std::string(OSTRIN_BIN_DIR) + "/ostrin-cli";
  const std::string file = out.toStdString();
  std::fflush(stdout);  // the child would write what is still buffered again
  QElapsedTimer clock;
  clock.start();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(program.c_str(), program.c_str(), "upload", "--port", port.c_str(), "--out", file.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

struct WindowRound {
  double seconds = 0;
  int messages = 0;
  std::vector<double> gaps;
  int barPaints = 0;
  int logPaints = 0;
};

// Upload ALL through a new main window, from the click to the job's end.
WindowRound windowUpload(const std::string& port) {
  WindowRound round;
  FixedPrompts prompts(QString(), true);
  COstrin_CFGDlg window(PortLister{}, QString::fromStdString(port));
  window.show();
  QApplication::processEvents();
  PaintCounter bar(FindControl(&window, MainId::ProgressBar));
  // The log is a scroll area: its text is painted by its viewport.
  PaintCounter log(FindControlAs<QAbstractScrollArea>(&window, MainId::StatusLog)->viewport());

  QElapsedTimer sinceTick;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    round.gaps.push_back(static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    sinceTick.restart();
  });
  QElapsedTimer total;
  total.start();
  sinceTick.start();
  timer.start(10);
  // Waits in the event loop, as the tool does: spinning here would take a
  // core from the worker and the port pump.
  QEventLoop waiting;
  QTimer jobEnd;
  QObject::connect(&jobEnd, &QTimer::timeout, [&waiting] {
    if (!CurrentSession().Worker().JobRunning()) waiting.quit();
  });
  jobEnd.start(5);
  FindControlAs<QPushButton>(&window, MainId::UploadAll)->click();
  waiting.exec();
  timer.stop();
  round.seconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
  round.messages = prompts.messages;
  round.barPaints = bar.paints;
  round.logPaints = log.paints;
  return round;
}

int run(int rounds) {
  SimulatedController sim("--pace");
  if (sim.Port().empty()) {
    std::fprintf(stderr, "the simulated controller did not start\n");
    return 1;
  }
  const QTemporaryDir scratch;
  std::printf("platform %s, %d round(s)\n", qPrintable(QApplication::platformName()), rounds);
  std::vector<double> cli;
  std::vector<double> gui;
  for (int i = 0; i < rounds; ++i) {
    const double cliSeconds = cliUpload(sim.Port(), scratch.filePath(QStringLiteral("upload.ini")));
    if (cliSeconds < 0) {
      std::fprintf(stderr, "ostrin-cli upload failed\n");
      return 1;
    }
    const WindowRound window = windowUpload(sim.Port());
    cli.push_back(cliSeconds);
    gui.push_back(window.seconds);
    std::printf("round %d: ostrin-cli upload %.2f s, Upload ALL %.2f s (%d message(s)); 10 ms timer: %zu runs, "
                "gap median %.1f ms, p99 %.1f ms, max %.1f ms; repaints: progress bar %d, status log %d\n",
                i + 1, cliSeconds, window.seconds, window.messages, window.gaps.size(), percentile(window.gaps, 0.5),
                percentile(window.gaps, 0.99), percentile(window.gaps, 1.0), window.barPaints, window.logPaints);
  }
  const double cliMedian = percentile(cli, 0.5);
  const double guiMedian = percentile(gui, 0.5);
  // The bridge comes up once the window has reached the accessibility bus.
  std::printf("median: ostrin-cli upload %.2f s, Upload ALL %.2f s, ratio %.3f (accessibility bridge %s)\n",
              cliMedian, guiMedian, guiMedian / cliMedian, QAccessible::isActive() ? "on" : "off");
  return 0;
}

}  // namespace
}  // namespace ostrin::ui

int main(int argc, char** argv) {
  const QTemporaryDir settings;
  if (settings.isValid()) qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ostrin::Session session;
  const ostrin::CurrentSessionScope current(session);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  return ostrin::ui::run(rounds);
}
