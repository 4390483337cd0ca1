// The serial link: one serial port, the port pump thread that moves bytes
// between it and the link's framer, the 10 ms tick of the framer's timers, and
// the blocking request/reply transaction on top. Each SerialLink is a whole
// link of its own; each tool session owns one, a test may build as many as
// it likes, each on a port it gives.
//
// The framer is changed by the pump thread alone while the pump runs: a
// requester's QueueFrame and ResetLinkState are carried to it through the
// link's mailbox (one request at a time; the requester waits until the pump
// has taken it, which is at the start of its next pass). While no pump runs,
// the requester applies them itself.
//
// The port is opened on demand (EnsurePortOpen before every controller
// operation) and closed by the idle close, by "Cancel  Comms", by Shutdown, by
// the destructor, or by the pump itself after a port error. The pump sleeps in
// its port (SerialPort::WaitForInputOrWake) until input or a wake-up (a queued
// frame, a pending link reply, a run-out acknowledgement countdown) instead of
// spinning; it still takes one received byte per pass and otherwise advances
// the transmitter by one step.
//
// The tick: with LinkTicks::Own (the tools) a thread of the link ticks the
// framer every 10 ms from construction to destruction, so the acknowledgement
// countdown runs whatever the requesting thread is doing. With
// LinkTicks::Manual (tests that count ticks) only TickLinkTimers ticks.
//
// Waits: the transaction's 15 ms polls, the 25 ms polls for the pump to start
// and the close's 10 ms polls end as soon as what they wait for has happened;
// their counts and so their time-outs are fixed. SetLiteralWaits(true) makes
// every one of them sleep its full period instead.
//
// Results follow the link's convention: EnsurePortOpen 0 = open, 1 = failure;
// RunTransaction 1 = reply, 0 = none. Nothing here allocates per byte or per
// frame; a pump thread is started per open.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "link/LinkFramer.h"
#include "link/LinkTicker.h"
#include "link/SerialPort.h"

namespace ostrin {

// The text and caption of the message the pump shows on a port error.
inline constexpr std::string_view PortErrorMessage = "Error Problem with serial port - Aborting";
inline constexpr std::string_view PortErrorCaption = "Ostrin_CFG";

inline constexpr int PortNameCapacity = 256;

// Whether a reply frame (count bytes) answers the request (length bytes). The
// link does not know the controller's messages; the protocol gives this.
using ReplyMatcher = bool (*)(const std::uint8_t* request, int length, const std::uint8_t* reply, int count);

// Told of a frame that came during a transaction and did not answer its request.
class DiscardedReplies {
 public:
  virtual void Discarded(const std::uint8_t* frame, int count) = 0;

 protected:
  DiscardedReplies() = default;
  ~DiscardedReplies() = default;
};

// A snapshot of the link's state.
struct LinkStatus {
  bool portOpen = false;     // the port handle is open
  bool pumpRunning = false;  // the pump's loop runs
  // Set when EnsurePortOpen has seen the pump running; cleared by CancelComms,
  // by the idle close, by Shutdown and by a failed wait for the pump. A port
  // error leaves it set: requests go unanswered until the idle close.
  bool linkOpen = false;
};

// Counters of the pump, for benchmarks and tests; they only grow.
struct PumpCounters {
  std::uint64_t passes = 0;        // loop passes
  std::uint64_t sleeps = 0;        // waits in the port entered
  std::uint64_t bytesRead = 0;     // bytes passed to ReceiveByte
  std::uint64_t bytesWritten = 0;  // bytes given to the port by the framer
};

class SerialLink {
 public:
  // The link drives the given port, which must outlive it and be closed.
  explicit SerialLink(SerialPort& port, LinkTicks ticks = LinkTicks::Own);
  // Stops the tick and the pump and closes the port.
  ~SerialLink();
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  // The link's framer, for its state and for tests that drive it.
  LinkFramer& Framer() { return framer_; }
  const LinkFramer& Framer() const { return framer_; }
  LinkStatus Status() const;

  // The port the next open uses: a device path on Linux ("/dev/ttyUSB0", a
  // pseudo-terminal of the simulated controller) or, on a port that takes
  // them, a network URL ("socket://site:4001"). An empty name makes
  // EnsurePortOpen fail. Returns false, and selects no port, when the name is
  // longer than PortNameCapacity - 1 characters. Takes effect at the next open.
  bool SetPortName(std::string_view name);
  std::string PortName() const;

  // 0 when the port is open and the pump runs, 1 on failure. With linkOpen set
  // it returns 0 at once and touches nothing. Otherwise it opens and
  // configures the port if no handle is open (on failure: 1 at once, pump not
  // started, LastOpenError says why), resets the link state, starts the pump
  // unless it runs, and waits for the pump: up to 100 polls of 25 ms, ending as
  // soon as the pump runs. Seen at poll 1..99: linkOpen set, 0. Otherwise
  // linkOpen cleared and 1 (the handle stays open; the next call only waits).
  int EnsurePortOpen();
  // Why the last EnsurePortOpen failed to open the port (for the status log or
  // the command line); empty after a successful open.
  std::string LastOpenError() const;
  // What the port knew of the cause of the last port error since the port was
  // opened (a network connection that was closed), or empty. The pump also
  // appends it to the status log before its port-error message.
  std::string LastPortError() const;

  // Stops the pump (wakes it, waits until it has stopped) and closes the handle.
  // linkOpen is not touched. When the pump is in its port-error message, the
  // call returns at once and the pump closes the handle when the message is
  // closed, so a front end that shows the message on the calling thread cannot
  // deadlock here.
  void ClosePort();
  // ClosePort, then clears linkOpen: the next EnsurePortOpen opens the port
  // again. What a front end does when it ends.
  void Shutdown();
  // "Cancel  Comms": closes the port, resets the link with IdleCountdown 0 and
  // clears linkOpen (with 10 ms pauses before and between the steps).
  void CancelComms();
  // The idle close: when IdleCountdown has reached 0 and linkOpen is set,
  // closes the port (after a 10 ms pause), clears linkOpen and returns true;
  // otherwise returns false and does nothing.
  bool CloseIfIdle();

  // One request and its reply frame, with up to three attempts. Resets the
  // link, queues the request and waits for its acknowledgement (34 polls of
  // 15 ms; a refusal starts the next attempt at once, a time-out resets the
  // link first), then for a reply frame (34 polls of 15 ms). Returns 1 with
  // count = the reply bytes copied (at most capacity), or 0 with count = 0
  // after three failed attempts.
  //
  // Without a matcher the first frame taken is the reply, even one left in the
  // delivery slot by an earlier exchange: the caller checks it. With a
  // matcher, a frame left in the slot before the request goes out is dropped,
  // and a frame that comes and does not answer the request (the late reply of
  // an earlier request) is given to discarded (when given) and the wait for
  // the right reply goes on within the same 34 polls; the reply returned
  // always answers.
  int RunTransaction(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity, int& count,
                     ReplyMatcher answers = nullptr, DiscardedReplies* discarded = nullptr);

  // The framer's operations for requesters (see LinkFramer). QueueFrame sleeps
  // the framer's PreSendDelay first, then hands the payload over.
  bool QueueFrame(const std::uint8_t* payload, int length);
  bool TakeReceivedFrame(std::uint8_t* buffer, int capacity, int& count);
  // Waits up to period for a frame in the delivery slot (the whole period with
  // literal waits on). Returns whether one is there.
  bool AwaitReceivedFrame(std::chrono::milliseconds period);
  void ResetLinkState();
  // One tick of the framer's timers (what the link's own tick does every 10 ms).
  void TickLinkTimers();

  // When on, every wait sleeps its full period (the 15 ms, 25 ms and 10 ms
  // polls) instead of ending when its event arrives. Off at start.
  void SetLiteralWaits(bool on);
  bool LiteralWaits() const;
  // When on, the pump looks again without sleeping, as a pump that cannot wait
  // for input would.
  // Off at start. Takes effect at the pump's next pass.
  void SetPumpBusyPoll(bool on);
  PumpCounters ReadPumpCounters() const;

 private:
  class PumpSink final : public LinkSink {
   public:
    explicit PumpSink(SerialLink& link) : link_(link) {}
    void WriteBytes(const std::uint8_t* bytes, int n) override { link_.WriteBytes(bytes, n); }
    void WakeTransmitter() override { link_.WakePump(); }
    void LinkSettled() override { link_.NotifyWaiters(); }

   private:
    SerialLink& link_;
  };

  // A request for the transmitter, carried to the pump through the mailbox.
  struct Mail {
    enum class Kind { Reset, Queue } kind;
    const std::uint8_t* payload;  // Queue: the caller's bytes, valid until the mail is taken
    int length;
  };
  // Runs the request on the pump thread (or here, while no pump runs) and
  // returns its result: QueueFrame's, or true for a reset.
  bool Post(const Mail& mail);
  bool Apply(const Mail& mail);
  // The pump's side: applies the waiting mail, if any, and wakes its
  // requester; on leaving its loop, takes the last and stops taking mail.
  void TakeMail();
  void StopTakingMail();

  void WriteBytes(const std::uint8_t* bytes, int n);
  void WakePump();
  void NotifyWaiters();
  void SetOpenError(std::string_view text);
  bool OpenPortLocked();
  void StartPumpLocked();
  bool WaitForPumpWork();
  void FinishPump(bool closePort);
  void NotePortError();
  void RunPump();
  int AwaitAcknowledgement();
  template <typename Ready>
  bool WaitUntilTime(std::chrono::steady_clock::time_point until, Ready ready);
  template <typename Ready>
  bool WaitFor(std::chrono::milliseconds period, Ready ready);
  template <typename Ready>
  void WaitUntil(Ready ready);

  SerialPort& port_;
  PumpSink sink_{*this};
  LinkFramer framer_{sink_};

  // Serialises opening and closing: the port, portOpen_, the pump's thread
  // object and openError_. The pump takes it only to close the port after a
  // port error.
  mutable std::mutex portMutex_;
  std::thread pump_;
  std::atomic<std::thread::id> pumpId_{};
  char openError_[384] = {};
  std::atomic<bool> portOpen_{false};
  std::atomic<bool> pumpRun_{false};
  std::atomic<bool> pumpRunning_{false};
  std::atomic<bool> linkOpen_{false};
  // Set by the pump from a port error until it has closed the port.
  std::atomic<bool> pumpClosing_{false};

  mutable std::mutex errorMutex_;
  std::string portError_;

  mutable std::mutex nameMutex_;
  char portName_[PortNameCapacity] = {};

  // The mailbox. requestMutex_ lets one requester at a time post; mailMutex_
  // guards the rest.
  std::mutex requestMutex_;
  std::mutex mailMutex_;
  std::condition_variable mailTaken_;
  const Mail* mail_ = nullptr;
  bool mailAnswered_ = false;  // the requester may go on with mailResult_
  bool mailResult_ = false;
  bool pumpTakesMail_ = false;

  // The early-ending waits: every waited-for event notifies.
  std::mutex waitMutex_;
  std::condition_variable waitCv_;

  std::atomic<bool> literalWaits_{false};
  std::atomic<bool> busyPoll_{false};

  std::atomic<std::uint64_t> passes_{0};
  std::atomic<std::uint64_t> sleeps_{0};
  std::atomic<std::uint64_t> bytesRead_{0};
  std::atomic<std::uint64_t> bytesWritten_{0};

  // Last: started when everything it ticks exists, stopped first.
  LinkTicker ticker_;
};

}  // namespace ostrin
