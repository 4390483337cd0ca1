// ostrin-cfg: the desktop tool. Starts the GUI, names the settings store and
// runs the main window for the life of the program.
#include <QApplication>
#include <cstdio>

#include "ui/ApplicationIcon.h"
#include "protocol/Session.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/PortList.h"
#include "ui/StartupOptions.h"

namespace {

QStringList ArgumentList(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before the GUI starts: they need no display.
  if (const auto text = ostrin::ui::StartupText(ArgumentList(argc, argv))) {
    std::fputs(text->toLocal8Bit().constData(), stdout);
    return 0;
  }

  QApplication app(argc, argv);
  // After the application, so that the worker and the link stop before it ends.
  ostrin::Session session;
  const ostrin::CurrentSessionScope current(session);
  QApplication::setApplicationName(QStringLiteral("Ostrin_CFG"));
  QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QApplication::setApplicationVersion(QStringLiteral("1.1.17"));
  QApplication::setWindowIcon(ostrin::ui::ApplicationIcon());

  const ostrin::ui::StartupOptions options = ostrin::ui::ReadStartupOptions(QApplication::arguments());
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "ostrin-cfg: %s\nTry 'ostrin-cfg --help'.\n", qPrintable(options.error));
    return 2;
  }

  ostrin::ui::COstrin_CFGDlg window(ostrin::ui::SystemPorts, options.port);
  if (!options.dataFile.isEmpty()) {
    window.show();  // the questions of opening the file stand over the window
    window.OpenDataFileNamed(options.dataFile);
  }
  window.exec();
  return 0;
}
