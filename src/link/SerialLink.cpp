#include "link/SerialLink.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "link/NamedSerialPort.h"
#include "model/FrontEnd.h"

namespace ostrin {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
constexpr auto relaxed = std::memory_order_relaxed;

constexpr milliseconds TransactionPoll{15};
constexpr int TransactionPolls = 34;
constexpr int TransactionAttempts = 3;
constexpr milliseconds PumpStartPoll{25};
constexpr int PumpStartPolls = 100;
constexpr milliseconds ClosePause{10};
constexpr int ClosePolls = 11;

// Which frames a transaction takes as its reply.
struct ReplyFilter {
  const std::uint8_t* request;
  int length;
  ReplyMatcher answers;          // null: any frame
  DiscardedReplies* discarded;  // null: frames set aside go unreported

  // True when the frame is the reply; otherwise it is reported as set aside.
  bool Takes(const std::uint8_t* frame, int count) const {
    if (answers == nullptr || answers(request, length, frame, count)) return true;
    if (discarded != nullptr) discarded->Discarded(frame, count);
    return false;
  }
};

}  // namespace

SerialLink::SerialLink(SerialPort& port, LinkTicks ticks) : port_(port), ticker_(framer_, ticks) {}

SerialLink::~SerialLink() {
  ticker_.Stop();
  ClosePort();
  // A pump in its port-error message closes the port itself when it ends.
  WaitUntil([this] { return !pumpRunning_.load(); });
  if (pump_.joinable()) pump_.join();
}

LinkStatus SerialLink::Status() const {
  return LinkStatus{portOpen_.load(), pumpRunning_.load(), linkOpen_.load()};
}

void SerialLink::NotifyWaiters() {
  { const std::lock_guard<std::mutex> lock(waitMutex_); }
  waitCv_.notify_all();
}

void SerialLink::WakePump() {
  // The pump looks at the transmitter before every sleep: it need not wake itself.
  if (pumpId_.load() == std::this_thread::get_id()) return;
  port_.Wake();
}

// Waits until the given time for ready(), or sleeps until then with literal
// waits on. Returns ready() at the end.
template <typename Ready>
bool SerialLink::WaitUntilTime(Clock::time_point until, Ready ready) {
  if (literalWaits_.load(relaxed)) {
    std::this_thread::sleep_until(until);
    return ready();
  }
  std::unique_lock<std::mutex> lock(waitMutex_);
  return waitCv_.wait_until(lock, until, ready);
}

template <typename Ready>
bool SerialLink::WaitFor(milliseconds period, Ready ready) {
  return WaitUntilTime(Clock::now() + period, ready);
}

template <typename Ready>
void SerialLink::WaitUntil(Ready ready) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  waitCv_.wait(lock, ready);
}

void SerialLink::SetOpenError(std::string_view text) {
  const std::size_t n = std::min(text.size(), sizeof openError_ - 1);
  std::memcpy(openError_, text.data(), n);
  openError_[n] = '\0';
}

// Sleeps in the port until input, a wake-up or a port error. Returns false on
// a port error.
bool SerialLink::WaitForPumpWork() {
  sleeps_.fetch_add(1, relaxed);
  return port_.WaitForInputOrWake(-1) != PortWait::PortError;
}

// Ends the pump; after a port error also closes the port, in the same step as
// pumpRunning is cleared so that an open never sees a closed port with a pump.
void SerialLink::FinishPump(bool closePort) {
  if (closePort) {
    const std::lock_guard<std::mutex> lock(portMutex_);
    port_.Close();
    portOpen_ = false;
    pumpRunning_ = false;
  } else {
    pumpRunning_ = false;
  }
  NotifyWaiters();
}

void SerialLink::RunPump() {
  pumpId_ = std::this_thread::get_id();
  pumpRunning_ = true;
  NotifyWaiters();
  bool portError = false;
  bool hungUp = false;
  while (pumpRun_.load()) {
    passes_.fetch_add(1, relaxed);
    TakeMail();
    const int waiting = port_.BytesWaiting();
    if (waiting < 0 || (waiting == 0 && hungUp)) {
      portError = true;
      break;
    }
    if (waiting > 0) {
      std::uint8_t byte = 0;
      const int got = port_.ReadByte(byte);
      if (got < 0) {
        portError = true;
        break;
      }
      if (got == 1) {
        bytesRead_.fetch_add(1, relaxed);
        framer_.ReceiveByte(byte);
      }
      continue;
    }
    framer_.TransmitStep();
    if (framer_.TransmitStepDue()) continue;
    port_.Flush();
    if (busyPoll_.load(relaxed)) continue;
    hungUp = !WaitForPumpWork();
  }
  StopTakingMail();
  port_.Flush();
  if (portError) {
    pumpClosing_ = true;
    NotifyWaiters();
    NotePortError();
    CurrentFrontEnd().ShowMessage(PortErrorMessage, PortErrorCaption);
    pumpRun_ = false;
  }
  pumpId_ = std::thread::id{};
  FinishPump(portError);
}

// Keeps what the port knows of the error and tells the status log.
void SerialLink::NotePortError() {
  const std::string_view reason = port_.PortErrorReason();
  {
    const std::lock_guard<std::mutex> lock(errorMutex_);
    portError_.assign(reason);
  }
  if (!reason.empty()) CurrentFrontEnd().AppendStatus("\r\n" + std::string(reason) + "\r\n");
}

std::string SerialLink::LastPortError() const {
  const std::lock_guard<std::mutex> lock(errorMutex_);
  return portError_;
}

// Waits for the verdict on the frame just queued: SendAcknowledged,
// SendFailed, or SendPending after the last poll.
int SerialLink::AwaitAcknowledgement() {
  // Each poll waits first: with literal waits it sleeps its whole period even
  // when the acknowledgement is in already, as the transmitter's timing was made for.
  const auto verdict = [this] { return framer_.SendResult() != SendPending; };
  for (int poll = 0; poll < TransactionPolls; ++poll) {
    if (WaitFor(TransactionPoll, verdict)) break;
  }
  return framer_.SendResult();
}

bool SerialLink::AwaitReceivedFrame(milliseconds period) {
  return WaitFor(period, [this] { return framer_.DeliverySlotLength() != 0; });
}

bool SerialLink::SetPortName(std::string_view name) {
  const std::lock_guard<std::mutex> lock(nameMutex_);
  const bool fits = name.size() < sizeof portName_;
  const std::size_t n = fits ? name.size() : 0;
  std::memcpy(portName_, name.data(), n);
  portName_[n] = '\0';
  return fits;
}

std::string SerialLink::PortName() const {
  const std::lock_guard<std::mutex> lock(nameMutex_);
  return portName_;
}

// Opens the named port; false, with openError_ set, when it cannot.
bool SerialLink::OpenPortLocked() {
  char name[PortNameCapacity];
  {
    const std::lock_guard<std::mutex> nameLock(nameMutex_);
    std::memcpy(name, portName_, sizeof name);
  }
  if (name[0] == '\0') {
    SetOpenError("No serial port is selected.");
    return false;
  }
  if (!port_.Open(name)) {
    SetOpenError(port_.LastOpenError());
    return false;
  }
  SetOpenError("");
  {
    const std::lock_guard<std::mutex> lock(errorMutex_);
    portError_.clear();
  }
  portOpen_ = true;
  return true;
}

// With no handle open no pump runs (a pump that closed the port after an
// error cleared pumpRunning under the port lock), so the old thread has ended.
void SerialLink::StartPumpLocked() {
  if (pumpRunning_.load()) return;
  if (pump_.joinable()) pump_.join();
  pumpClosing_ = false;
  pumpRun_ = true;
  {
    const std::lock_guard<std::mutex> lock(mailMutex_);
    pumpTakesMail_ = true;
  }
  try {
    pump_ = std::thread([this] { RunPump(); });
  } catch (const std::system_error&) {
    pumpRun_ = false;
    const std::lock_guard<std::mutex> lock(mailMutex_);
    pumpTakesMail_ = false;
  }
}

bool SerialLink::Apply(const Mail& mail) {
  if (mail.kind == Mail::Kind::Queue) return framer_.QueueFrame(mail.payload, mail.length);
  framer_.ResetLinkState();
  return true;
}

bool SerialLink::Post(const Mail& mail) {
  const std::lock_guard<std::mutex> requester(requestMutex_);
  std::unique_lock<std::mutex> lock(mailMutex_);
  // No pump: this thread is the framer's only user. On the pump thread itself
  // (a front end called from it) the pump no longer takes mail either.
  if (!pumpTakesMail_) return Apply(mail);
  mail_ = &mail;
  mailAnswered_ = false;
  lock.unlock();
  WakePump();
  lock.lock();
  mailTaken_.wait(lock, [this] { return mailAnswered_; });
  return mailResult_;
}

// The requester goes on as soon as its request is applied, as it did when it
// changed the framer itself.
void SerialLink::TakeMail() {
  {
    const std::lock_guard<std::mutex> lock(mailMutex_);
    if (mail_ == nullptr) return;
    mailResult_ = Apply(*mail_);
    mail_ = nullptr;
    mailAnswered_ = true;
  }
  mailTaken_.notify_all();
}

void SerialLink::StopTakingMail() {
  TakeMail();
  const std::lock_guard<std::mutex> lock(mailMutex_);
  pumpTakesMail_ = false;
}

int SerialLink::EnsurePortOpen() {
  if (linkOpen_.load()) return 0;
  {
    const std::lock_guard<std::mutex> lock(portMutex_);
    if (!portOpen_.load()) {
      if (!OpenPortLocked()) return 1;
      ResetLinkState();
      StartPumpLocked();
    }
  }
  const auto running = [this] { return pumpRunning_.load(); };
  for (int poll = 1; poll <= PumpStartPolls; ++poll) {
    if (!WaitFor(PumpStartPoll, running)) continue;
    if (poll == PumpStartPolls) break;
    linkOpen_ = true;
    return 0;
  }
  linkOpen_ = false;
  return 1;
}

std::string SerialLink::LastOpenError() const {
  const std::lock_guard<std::mutex> lock(portMutex_);
  return openError_;
}

void SerialLink::ClosePort() {
  const std::lock_guard<std::mutex> lock(portMutex_);
  pumpRun_ = false;
  WakePump();
  if (literalWaits_.load(relaxed)) {
    std::this_thread::sleep_for(ClosePause);
    for (int poll = 0; poll < ClosePolls && pumpRunning_.load(); ++poll) std::this_thread::sleep_for(ClosePause);
  }
  // A pass of the pump is short once woken; only its port-error message can
  // hold it, and then it closes the port itself.
  WaitUntil([this] { return !pumpRunning_.load() || pumpClosing_.load(); });
  if (pumpRunning_.load()) return;
  if (pump_.joinable()) pump_.join();
  if (portOpen_.load()) {
    port_.Close();
    portOpen_ = false;
  }
}

void SerialLink::Shutdown() {
  ClosePort();
  linkOpen_ = false;
}

void SerialLink::WriteBytes(const std::uint8_t* bytes, int n) {
  framer_.SetIdleCountdown(IdleResetTicks);
  if (!port_.IsOpen() || n <= 0) return;
  port_.Write(bytes, n);
  bytesWritten_.fetch_add(static_cast<std::uint64_t>(n), relaxed);
}

void SerialLink::CancelComms() {
  std::this_thread::sleep_for(ClosePause);
  ClosePort();
  std::this_thread::sleep_for(ClosePause);
  ResetLinkState();
  framer_.SetIdleCountdown(0);
  std::this_thread::sleep_for(ClosePause);
  linkOpen_ = false;
}

bool SerialLink::CloseIfIdle() {
  if (framer_.IdleCountdown() != 0 || !linkOpen_.load()) return false;
  std::this_thread::sleep_for(ClosePause);
  ClosePort();
  linkOpen_ = false;
  return true;
}

// Waits up to 34 polls of 15 ms for a frame the filter takes. A frame it does
// not take is dropped and the wait goes on to the end of the same poll, so
// the window stays 34 polls however many frames are dropped.
int SerialLink::RunTransaction(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity,
                               int& count, ReplyMatcher answers, DiscardedReplies* discarded) {
  ResetLinkState();
  // A frame that came before the request went out cannot answer it; the reply
  // buffer serves as scratch.
  if (answers != nullptr) (void)framer_.TakeReceivedFrame(reply, capacity, count);
  const ReplyFilter filter{request, length, answers, discarded};
  const auto delivered = [this] { return framer_.DeliverySlotLength() != 0; };
  for (int attempt = 0; attempt < TransactionAttempts; ++attempt) {
    (void)QueueFrame(request, length);
    const int verdict = AwaitAcknowledgement();
    if (verdict == SendFailed) continue;
    if (verdict == SendPending) {
      ResetLinkState();
      continue;
    }
    const Clock::time_point start = Clock::now();
    for (int poll = 1; poll <= TransactionPolls; ++poll) {
      const Clock::time_point pollEnd = start + poll * TransactionPoll;
      while (WaitUntilTime(pollEnd, delivered)) {
        if (framer_.TakeReceivedFrame(reply, capacity, count) && filter.Takes(reply, count)) return 1;
      }
    }
  }
  count = 0;
  return 0;
}

bool SerialLink::QueueFrame(const std::uint8_t* payload, int length) {
  const int delay = framer_.PreSendDelay();
  if (delay > 0) std::this_thread::sleep_for(milliseconds(delay));
  return Post(Mail{Mail::Kind::Queue, payload, length});
}

bool SerialLink::TakeReceivedFrame(std::uint8_t* buffer, int capacity, int& count) {
  return framer_.TakeReceivedFrame(buffer, capacity, count);
}

void SerialLink::ResetLinkState() { (void)Post(Mail{Mail::Kind::Reset, nullptr, 0}); }

void SerialLink::TickLinkTimers() { framer_.TickLinkTimers(); }

void SerialLink::SetLiteralWaits(bool on) { literalWaits_ = on; }

bool SerialLink::LiteralWaits() const { return literalWaits_.load(); }

void SerialLink::SetPumpBusyPoll(bool on) {
  busyPoll_ = on;
  WakePump();
}

PumpCounters SerialLink::ReadPumpCounters() const {
  return PumpCounters{passes_.load(relaxed), sleeps_.load(relaxed), bytesRead_.load(relaxed),
                      bytesWritten_.load(relaxed)};
}

}  // namespace ostrin
