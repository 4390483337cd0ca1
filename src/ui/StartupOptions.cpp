/*
 * Reads the command line twice, with option sets made identical by Describe. StartupText only
 * looks for --help and --version and ignores parse errors. ReadStartupOptions takes the port and
 * at most one data file, and turns any parse error into an error text. Each call builds its own
 * Options and parser, so the two share no state.
 */
#include "ui/StartupOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace ostrin::ui {
namespace {

const QString ProgramName = QStringLiteral("ostrin-cfg");
const QString Version = QStringLiteral("1.1.17");

struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Show the version and exit.")};
  QCommandLineOption port{QStringLiteral("port"),
                          QStringLiteral("Select this serial port (a device path, a pty or a URL) instead of "
                                         "the one chosen last."),
                          QStringLiteral("PATH")};
};

void Describe(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription(
      QStringLiteral("The desktop tool that configures the Ostrin repeater controller over a serial line."));
  parser.addOptions({options.help, options.version, options.port});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A data file to open, as Open DATA File does."),
                               QStringLiteral("[FILE]"));
}

// The help text names the program itself: without an application object
// the parser does not know its name.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  const qsizetype usage = text.indexOf(QStringLiteral(" [options]"));
  // For example, "Usage: NAME [options] [FILE]" becomes "Usage: ostrin-cfg [options] [FILE]": the
  // span from index 7 up to " [options]" is replaced, even when it is empty. When " [options]" is
  // absent, indexOf gives -1 and the text is left as it is.
  if (text.startsWith(QStringLiteral("Usage: ")) && usage > 0) text.replace(7, usage - 7, ProgramName);
  return text;
}

}  // namespace

std::optional<QString> StartupText(const QStringList& arguments) {
  const Options options;
  QCommandLineParser parser;
  Describe(parser, options);
  (void)parser.parse(arguments);  // the platform's options are unknown here: they are the GUI's
  // --help is checked first, so with both options given only the help is printed.
  if (parser.isSet(options.help)) return HelpText(parser);
  if (parser.isSet(options.version)) return QStringLiteral("%1 %2\n").arg(ProgramName, Version);
  return std::nullopt;
}

StartupOptions ReadStartupOptions(const QStringList& arguments) {
  const Options options;
  QCommandLineParser parser;
  Describe(parser, options);
  StartupOptions read;
  // Here, unlike in StartupText, an unknown option is an error, which is why the platform's
  // options must already be removed.
  if (!parser.parse(arguments)) {
    read.error = parser.errorText();
    return read;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    // For example, two files give "One data file at most, not 2.", and neither file is kept.
    read.error = QStringLiteral("One data file at most, not %1.").arg(files.size());
    return read;
  }
  if (!files.isEmpty()) read.dataFile = files.constFirst();
  // When --port is absent this is empty, which means the remembered port is kept.
  read.port = parser.value(options.port);
  return read;
}

}  // namespace ostrin::ui
