/*
 * Drives a COM port with overlapped I/O. Open configures the line and reads its settings back.
 * Incoming bytes land in a 256-byte receive buffer, filled either by one read of everything the
 * driver holds or by a one-byte read left pending to watch a quiet line. Outgoing bytes collect in
 * a 4096-byte hold that Flush sends. ReadByte, BytesWaiting and WaitForInputOrWake all share the
 * buffer, readPending_ and read_.
 */
#include "link/Win32SerialPort.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/WindowsText.h"

namespace ostrin {
namespace {

constexpr DWORD LineSpeed = 57600;
constexpr DWORD DriverQueueBytes = 4096;
// A write the line does not take for this long is given up: with flow control
// off a real line always drains, so only a far end that stopped reading stalls.
constexpr DWORD WriteStallLimitMs = 1000;

// "\\.\COMn" for "COMn" (any case); other names as they are.
std::string deviceName(const char* name) {
  // Example: "com12" becomes "\\.\com12", while "COM" alone (too short) and "COM1a" (a non-digit
  // after the prefix) are passed as given.
  const std::string_view given(name);
  const bool comName = given.size() > 3 && _strnicmp(name, "COM", 3) == 0 &&
                       given.find_first_not_of("0123456789", 3) == std::string_view::npos;
  return comName ? "\\\\.\\" + std::string(given) : std::string(given);
}

void applyLineSettings(DCB& dcb) {
  dcb.BaudRate = LineSpeed;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fAbortOnError = FALSE;
}

// Compares the settings the line relies on; drivers may report others as they like.
bool lineSettingsHold(const DCB& got) {
  return got.BaudRate == LineSpeed && got.ByteSize == 8 && got.Parity == NOPARITY && got.StopBits == TWOSTOPBITS &&
         !got.fOutxCtsFlow && !got.fOutxDsrFlow && !got.fOutX && !got.fInX &&
         got.fRtsControl != RTS_CONTROL_HANDSHAKE && got.fDtrControl != DTR_CONTROL_HANDSHAKE;
}

}  // namespace

// Manual-reset events, unsignalled at first; a null handle makes every Open fail at its first
// check.
Win32SerialPort::Win32SerialPort()
    : readDone_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      writeDone_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Win32SerialPort::~Win32SerialPort() {
  Close();
  for (HANDLE event : {readDone_, writeDone_}) {
    if (event != nullptr) ::CloseHandle(event);
  }
}

bool Win32SerialPort::Fail(const char* name, const char* what, DWORD error) {
  Close();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    std::snprintf(openError_, sizeof openError_,
                  "Cannot open %s: there is no such port. Check the port's name in Device Manager "
                  "(Ports (COM & LPT)) and that the adapter is plugged in.",
                  name);
  } else if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) {
    std::snprintf(openError_, sizeof openError_, "Cannot open %s: the port is in use by another program.", name);
  } else if (error == 0) {
    std::snprintf(openError_, sizeof openError_, "Cannot open %s: %s.", name, what);
  } else {
    std::snprintf(openError_, sizeof openError_, "Cannot open %s: %s: %s.", name, what,
                  WindowsErrorText(error).c_str());
  }
  return false;
}

bool Win32SerialPort::Open(const char* name) {
  Close();
  openError_[0] = '\0';
  if (readDone_ == nullptr || writeDone_ == nullptr) {
    return Fail(name, "cannot make the port's events", ::GetLastError());
  }
  // Share mode 0 opens the port exclusively, so a port held by another program fails with access
  // denied or a sharing violation, which Fail reports as in use.
  port_ = ::CreateFileW(WideFromUtf8(deviceName(name)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (port_ == INVALID_HANDLE_VALUE) return Fail(name, "open", ::GetLastError());
  if (::GetFileType(port_) != FILE_TYPE_CHAR) return Fail(name, "it is not a serial port", 0);
  if (!::SetupComm(port_, DriverQueueBytes, DriverQueueBytes)) return Fail(name, "queue sizes", ::GetLastError());
  if (!ApplyLineSettings()) return Fail(name, "the device does not take 57600 baud, 8 data bits, 2 stop bits", 0);
  COMMTIMEOUTS none{};
  if (!::SetCommTimeouts(port_, &none)) return Fail(name, "time-outs", ::GetLastError());
  ::PurgeComm(port_, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
  heldLength_ = 0;
  return true;
}

bool Win32SerialPort::ApplyLineSettings() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!::GetCommState(port_, &dcb)) return false;
  applyLineSettings(dcb);
  if (!::SetCommState(port_, &dcb)) return false;
  DCB readBack{};
  readBack.DCBlength = sizeof readBack;
  return ::GetCommState(port_, &readBack) && lineSettingsHold(readBack);
}

void Win32SerialPort::Close() {
  if (port_ == INVALID_HANDLE_VALUE) return;
  // Held bytes are sent before the handle goes. A pending read is then cancelled and waited for,
  // so the driver is done with read_ and received_ before they are reused.
  Flush();
  if (readPending_) {
    ::CancelIoEx(port_, &read_);
    DWORD ignored = 0;
    ::GetOverlappedResult(port_, &read_, &ignored, TRUE);
  }
  ::CloseHandle(port_);
  port_ = INVALID_HANDLE_VALUE;
  readPending_ = false;
  head_ = tail_ = 0;
}

bool Win32SerialPort::IsOpen() const { return port_ != INVALID_HANDLE_VALUE; }

// Fill restarts the buffer only once it is empty, so resetting head_ and tail_ here loses no byte.
bool Win32SerialPort::StartRead(DWORD n) {
  head_ = tail_ = 0;
  read_ = OVERLAPPED{};
  read_.hEvent = readDone_;
  if (!::ReadFile(port_, received_.data(), n, nullptr, &read_) && ::GetLastError() != ERROR_IO_PENDING) return false;
  readPending_ = true;
  return true;
}

// An unfinished read returns true with the buffer still empty. A read that ended with no byte
// returns false, as a port error.
bool Win32SerialPort::CollectRead(bool wait) {
  if (!readPending_) return true;
  DWORD got = 0;
  if (!::GetOverlappedResult(port_, &read_, &got, wait ? TRUE : FALSE)) {
    if (::GetLastError() == ERROR_IO_INCOMPLETE) return true;
    readPending_ = false;
    return false;
  }
  readPending_ = false;
  tail_ = static_cast<int>(got);
  return got > 0;
}

bool Win32SerialPort::Fill() {
  // Example: with 3 of 10 bytes still unread, no read starts. With none held and 40 in the
  // driver's queue, a 40-byte read is started and waited for. With 300 queued, 256 are read now
  // and the rest on a later call.
  if (head_ < tail_ || readPending_) return CollectRead(false);
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(port_, &errors, &status)) return false;
  if (status.cbInQue == 0) return StartRead(1) && CollectRead(false);
  // The bytes are in the driver's queue: the read ends at once.
  return StartRead(std::min<DWORD>(status.cbInQue, static_cast<DWORD>(received_.size()))) && CollectRead(true);
}

int Win32SerialPort::BytesWaiting() {
  if (port_ == INVALID_HANDLE_VALUE || !CollectRead(false)) return -1;
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(port_, &errors, &status)) return -1;
  // Counts the bytes left in the buffer plus what the driver still queues; the byte of a pending
  // one-byte read counts only once collected.
  return tail_ - head_ + static_cast<int>(status.cbInQue);
}

int Win32SerialPort::ReadByte(std::uint8_t& byte) {
  if (port_ == INVALID_HANDLE_VALUE || !Fill()) return -1;
  if (head_ == tail_) return 0;
  byte = received_[static_cast<std::size_t>(head_++)];
  return 1;
}

PortWait Win32SerialPort::WaitForInputOrWake(int timeoutMs) {
  if (port_ == INVALID_HANDLE_VALUE || !Fill()) return PortWait::PortError;
  if (head_ < tail_) return PortWait::Input;
  // When no byte is buffered here, Fill has left a one-byte read pending. readDone_ is signalled
  // when that read ends, so arriving input ends this wait.
  const PortWait wait = wake_.WaitForInput(readDone_, timeoutMs);
  if (wait == PortWait::Input && !CollectRead(false)) return PortWait::PortError;
  return wait;
}

void Win32SerialPort::Wake() { wake_.Wake(); }

void Win32SerialPort::Write(const std::uint8_t* bytes, int n) {
  if (port_ == INVALID_HANDLE_VALUE || n <= 0) return;
  // Example: with 4000 held, writing 200 flushes the 4000 first and then holds the 200. Writing
  // 5000 flushes what is held and sends the 5000 directly.
  if (heldLength_ + n > static_cast<int>(held_.size())) Flush();
  if (n > static_cast<int>(held_.size())) {
    SendAll(bytes, n);
    return;
  }
  std::memcpy(held_.data() + heldLength_, bytes, static_cast<std::size_t>(n));
  heldLength_ += n;
}

void Win32SerialPort::Flush() {
  const int n = heldLength_;
  heldLength_ = 0;
  if (n > 0) SendAll(held_.data(), n);
}

void Win32SerialPort::SendAll(const std::uint8_t* bytes, int n) {
  while (port_ != INVALID_HANDLE_VALUE && n > 0) {
    OVERLAPPED write{};
    write.hEvent = writeDone_;
    DWORD done = 0;
    // A WriteFile that completes at once skips the wait. Either way GetOverlappedResult gives the
    // count, and a write that took nothing ends the loop.
    if (!::WriteFile(port_, bytes, static_cast<DWORD>(n), nullptr, &write)) {
      if (::GetLastError() != ERROR_IO_PENDING) return;
      // On time-out the write is cancelled and waited for, since write lives on this stack frame
      // and the driver must be done with it before returning.
      if (::WaitForSingleObject(writeDone_, WriteStallLimitMs) != WAIT_OBJECT_0) {
        ::CancelIoEx(port_, &write);
        ::GetOverlappedResult(port_, &write, &done, TRUE);
        return;
      }
    }
    if (!::GetOverlappedResult(port_, &write, &done, TRUE) || done == 0) return;
    bytes += done;
    n -= static_cast<int>(done);
  }
}

std::string_view Win32SerialPort::LastOpenError() const { return openError_; }

}  // namespace ostrin
