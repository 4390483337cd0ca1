// The command line of ostrin-cfg: ostrin-cfg [--port PATH] [FILE].
// --help and --version are answered before the GUI starts, so that they work
// without a display (for scripts, packagers and help2man).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ostrin::ui {

// The text --help or --version asks for, to print on stdout and end with
// exit code 0; nothing when neither is given. Needs no application object;
// the platform's own options (-platform, -style ...) are left alone.
std::optional<QString> StartupText(const QStringList& arguments);

// What the tool is to start with.
struct StartupOptions {
  QString dataFile;  // a data file to open as Open DATA File does; empty for none
  QString port;      // a port to select instead of the remembered one; empty for none
  QString error;     // why the arguments cannot be used; empty when they can
};

// Reads the arguments left once the platform has taken its own (the program
// name first). An unknown option or a second file sets error.
StartupOptions ReadStartupOptions(const QStringList& arguments);

}  // namespace ostrin::ui
