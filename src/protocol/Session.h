// The session: everything one run of a tool works with, owned by the
// program's main and handed to nothing else by ownership. A session holds
//   - the parameter store (the configuration the dialogs edit and the
//     transfers read and write);
//   - the serial link on its port (pump, mailbox and 10 ms tick), the trace
//     tap between them, and the comms worker on that link (its job queue and
//     cancellation);
//   - the current data file: its name, ControllerDataLoaded and
//     UnsavedStoreData;
//   - what the category dialogs remember between openings (the subset each
//     list dialog showed last, the IDs dialog's first-change notes);
//   - the front end the core reports to, the prompts of the GUI and the clock
//     the clock-setting message reads.
//
// The core reaches the session that main made current through
// CurrentSession(); the free operations of the store (SetValue, ...), the
// front end (CurrentFrontEnd), the data file (CurrentDataFileName) and the
// clock (CurrentClock) are the current session's. Two sessions in one process
// share nothing; a test makes its own current for its life with
// CurrentSessionScope.
#pragma once

#include <array>
#include <atomic>

#include "datafile/DataFileName.h"
#include "link/SerialLink.h"
#include "link/NamedSerialPort.h"
#include "link/TracingSerialPort.h"
#include "model/FrontEnd.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/LocalClock.h"

namespace ostrin {

namespace ui {
class Prompts;
}

// What the category dialogs remember from one opening to the next.
struct DialogMemory {
  // The DTMF Memories dialog's group shown (0..3, memories 10 x group + 1 ..).
  int dtmfMemorySubset = 0;
  // The Macros dialog's subset of ten macros shown (0..8 for 1-10 .. 81-90).
  int macroSubset = 0;
  // The Message Macros dialog's group shown (0..6, macros 10 x group + 1 ..).
  int messageMacroSubset = 0;
  // One flag per IDs dialog box (1148, 1149, 1150, 1151, 1152, 1168, 1153,
  // 1154), all set at the start: the first change of each box's text does not
  // reach the counter.
  std::array<bool, 8> skipFirstChange{true, true, true, true, true, true, true, true};
};

class Session {
 public:
  // An empty store, no data file, a link on a closed port, untraced, with its
  // worker not started, the silent front end, no prompts, the system clock.
  Session();
  // Stops the worker, then shuts the link down and closes its port.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ParameterStore& Store() { return store_; }
  SerialLink& Link() { return link_; }
  // The tap between the link and its port: off until a trace is started (the
  // command line's --trace).
  TracingSerialPort& PortTrace() { return portTrace_; }
  CommsWorker& Worker() { return worker_; }
  DataFileState& DataFile() { return dataFile_; }
  DialogMemory& Dialogs() { return dialogs_; }

  // The front end the core reports to; the silent one until another is set.
  FrontEnd& Front() const { return *frontEnd_.load(); }
  void SetFrontEnd(FrontEnd* frontEnd);  // nullptr restores the silent one

  // The GUI's prompts; null until the GUI or a test sets them.
  ui::Prompts* InstalledPrompts() const { return prompts_.load(); }
  void SetPrompts(ui::Prompts* prompts) { prompts_ = prompts; }

  // The local date and time; the system clock until another is set.
  const LocalClock& Clock() const { return *clock_.load(); }
  void SetClock(const LocalClock* clock);  // nullptr restores the system clock

  // An output file of the run (a status log, a trace) could not be written
  // completely; the program reports it in its exit status.
  void NoteOutputIncomplete() { outputIncomplete_ = true; }
  bool OutputIncomplete() const { return outputIncomplete_.load(); }

 private:
  ParameterStore store_;
  // The port before the link that drives it, and the link before its worker,
  // so that each is destroyed after what uses it.
  NamedSerialPort port_;  // a device path or a network URL, see SerialPortFactory.h
  TracingSerialPort portTrace_{port_};
  SerialLink link_{portTrace_};
  CommsWorker worker_{link_};
  DataFileState dataFile_;
  DialogMemory dialogs_;
  SilentFrontEnd silentFrontEnd_;
  std::atomic<FrontEnd*> frontEnd_{&silentFrontEnd_};
  std::atomic<ui::Prompts*> prompts_{nullptr};
  SystemClock systemClock_;
  std::atomic<const LocalClock*> clock_{&systemClock_};
  std::atomic<bool> outputIncomplete_{false};
};

// The session main made current. Calling it while none is current is a
// programming error: the program stops with a message.
Session& CurrentSession();

// Makes a session the current one for the life of the object, then restores
// the one that was current before. Made by main before anything runs on the
// session's threads, and by tests around what they run.
class CurrentSessionScope {
 public:
  explicit CurrentSessionScope(Session& session);
  ~CurrentSessionScope();
  CurrentSessionScope(const CurrentSessionScope&) = delete;
  CurrentSessionScope& operator=(const CurrentSessionScope&) = delete;

 private:
  Session* previous_;
};

}  // namespace ostrin
