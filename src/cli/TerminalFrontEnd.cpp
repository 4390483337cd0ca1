/*
 * Implements the terminal front end, where every public call takes one mutex so that status text,
 * messages, questions and the bar never interleave on stderr. Status text goes either to the log
 * file, which stops at the first failed write, or, when logOnStderr is set, into pendingLine_,
 * which is printed only up to its last line end. Every print to stderr goes through printOnStderr,
 * which clears the bar first and redraws it afterwards while a transfer is active, so the bar
 * stays alone on the last line. The constructor installs the object as the current front end and
 * the destructor uninstalls it before ending any open line.
 */
#include "cli/TerminalFrontEnd.h"

#include <cerrno>
#include <iostream>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ostrin::cli {
namespace {

// Number of cells in the bar: at 37 % drawBar fills 37 * 40 / 100 = 14 of them with '#'.
constexpr int BarWidth = 40;

// Checked once, at construction: a redirected stderr gets no bar at all.
bool stderrIsTerminal() {
#ifdef _WIN32
  return ::_isatty(::_fileno(stderr)) != 0;
#else
  return ::isatty(STDERR_FILENO) == 1;
#endif
}

// Turns each CR LF into a lone LF and leaves every other byte alone, so "a\r\nb\r" becomes
// "a\nb\r".
std::string withLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(std::FILE* log, bool logOnStderr, bool assumeYes)
    : log_(log), logOnStderr_(logOnStderr), assumeYes_(assumeYes), drawsBar_(stderrIsTerminal()) {
  // From here until the destructor, the model's front-end calls reach this object.
  InstallFrontEnd(this);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  // Uninstalled before the lock is taken; then any unfinished status line is ended and the bar
  // wiped, so stderr is left at the start of a line.
  InstallFrontEnd(nullptr);
  const std::lock_guard lock(mutex_);
  barActive_ = false;
  finishStatusLine();
  clearBar();
}

void TerminalFrontEnd::AppendStatus(std::string_view text) {
  const std::lock_guard lock(mutex_);
  if (log_ != nullptr) {
    if (logError_ != 0) return;  // the log is incomplete already: the session reports it
    if (std::fwrite(text.data(), 1, text.size(), log_) != text.size() || std::fflush(log_) != 0) {
      // Keeps the first failure's errno, or EIO when errno was left at 0, so LogError is nonzero;
      // all later status text is dropped.
      logError_ = errno != 0 ? errno : EIO;
    }
    // With a log file the status never reaches stderr as well, even when logOnStderr is set.
    return;
  }
  if (!logOnStderr_) return;
  pendingLine_ += text;
  // Only whole lines are printed: after "Reading" and then "... done\nNext", "Reading... done\n"
  // is printed and "Next" waits in pendingLine_.
  const std::size_t end = pendingLine_.rfind('\n');
  if (end == std::string::npos) return;
  printOnStderr(std::string_view(pendingLine_).substr(0, end + 1));
  pendingLine_.erase(0, end + 1);
}

void TerminalFrontEnd::SetTransferProgress(int percent) {
  const std::lock_guard lock(mutex_);
  // Redraws only when the percent moves or a print has cleared the bar, so repeated equal reports
  // write nothing.
  const bool changed = percent != percent_ || !barShown_;
  percent_ = percent;
  // barActive_ follows drawsBar_, so on a non-terminal printOnStderr never redraws.
  barActive_ = drawsBar_;
  if (barActive_ && changed) drawBar();
  if (percent < 100) return;
  // The transfer is done: the bar goes, so that whatever the command prints
  // next (its closing line, a reason, a note) starts a line of its own.
  barActive_ = false;
  clearBar();
}

// The caption is ignored: a message is printed as its text alone.
void TerminalFrontEnd::ShowMessage(std::string_view text, std::string_view) {
  const std::lock_guard lock(mutex_);
  // While holding, messages are stored in order and nothing is printed; EndHolding returns them.
  if (holding_) {
    held_.emplace_back(text);
    return;
  }
  // An open status line is ended first, so the message starts a line of its own.
  finishStatusLine();
  printOnStderr(std::string(text) + "\n");
}

void TerminalFrontEnd::HoldMessages() {
  const std::lock_guard lock(mutex_);
  holding_ = true;
}

std::vector<std::string> TerminalFrontEnd::EndHolding() {
  const std::lock_guard lock(mutex_);
  holding_ = false;
  // Hands back the kept messages and leaves held_ empty for the next hold.
  return std::exchange(held_, {});
}

void TerminalFrontEnd::ShowMessages(const std::vector<std::string>& messages) {
  // Each ShowMessage takes the lock itself, so output from other threads may fall between these
  // messages.
  for (const std::string& message : messages) ShowMessage(message, "");
}

// Unlike printOnStderr, this writes the line unconverted and never redraws the bar, because
// barActive_ is cleared first.
void TerminalFrontEnd::PrintLine(std::string_view line) {
  const std::lock_guard lock(mutex_);
  barActive_ = false;
  finishStatusLine();
  clearBar();
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

// The lock is held while stdin is read, so output from other threads waits until the question is
// answered.
bool TerminalFrontEnd::AskOkCancel(std::string_view text, std::string_view caption) {
  const std::lock_guard lock(mutex_);
  finishStatusLine();
  printOnStderr(std::string(caption) + ":\n" + std::string(text) + "\nOK? [y/N] ");
  if (assumeYes_) {
    // Echoes the implied answer, so a copy of stderr shows what was accepted.
    printOnStderr("y (--yes)\n");
    return true;
  }
  std::string answer;
  // At end of input the answer stays empty, which counts as Cancel, and a line end closes the
  // prompt's line.
  if (!std::getline(std::cin, answer)) printOnStderr("\n");
  // Only these four exact spellings are OK: "Yes" or " y" is Cancel.
  const bool ok = answer == "y" || answer == "Y" || answer == "yes" || answer == "YES";
  // cancelled_ is never reset, so a later OK leaves Cancelled true.
  if (!ok) cancelled_ = true;
  return ok;
}

void TerminalFrontEnd::FinishStatusLine() {
  const std::lock_guard lock(mutex_);
  barActive_ = false;
  finishStatusLine();
  clearBar();
}

// Runs with the lock already held by the public caller.
void TerminalFrontEnd::finishStatusLine() {
  if (pendingLine_.empty()) return;
  printOnStderr(pendingLine_ + "\n");
  pendingLine_.clear();
}

void TerminalFrontEnd::printOnStderr(std::string_view text) {
  clearBar();
  const std::string out = withLineFeeds(text);
  std::fwrite(out.data(), 1, out.size(), stderr);
  if (barActive_) drawBar();
  std::fflush(stderr);
}

void TerminalFrontEnd::clearBar() {
  if (!barShown_) return;
  // \r returns to the line's start and ESC [ K erases to its end.
  std::fputs("\r\033[K", stderr);
  barShown_ = false;
}

void TerminalFrontEnd::drawBar() {
  // Integer division rounds down: 99 % fills 39 cells, and only 100 % fills all 40.
  const int filled = percent_ * BarWidth / 100;
  std::string bar = "\r[";
  bar.append(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(BarWidth - filled), '.');
  bar += "] " + std::to_string(percent_) + "%";
  std::fputs(bar.c_str(), stderr);
  std::fflush(stderr);
  barShown_ = true;
}

}  // namespace ostrin::cli
