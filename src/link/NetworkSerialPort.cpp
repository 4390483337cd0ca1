/*
 * Carries a serial line's bytes over a TCP connection, leaving the negotiation and the encoding of
 * line bytes to the subclass's Negotiate, TakeReceived and SendLineBytes. Received bytes are
 * decoded into lineBytes_ and read from head_ to tail_; the buffer is refilled only once it is
 * drained. Written bytes wait in held_ until Flush, or until adding more would overflow it.
 */
#include "link/NetworkSerialPort.h"

#include <algorithm>

namespace ostrin {

NetworkSerialPort::~NetworkSerialPort() { connection_.Close(); }

bool NetworkSerialPort::Open(const char* name) {
  Close();
  openError_.clear();
  portError_.clear();
  PortAddress address;
  std::string reason;
  if (!ReadPortAddress(name, address, reason) || address.kind != kind_) {
    openError_ = "Cannot open " + std::string(name) + ": " + (reason.empty() ? "not a port of this kind" : reason) + ".";
    return false;
  }
  server_ = ServerName(address.host, address.service);
  // One deadline serves both the connect and the negotiation, so the whole Open ends within
  // OpenTimeout.
  const auto deadline = TcpConnection::Clock::now() + OpenTimeout;
  if (!connection_.Connect(address.host, address.service, deadline, reason) ||
      !Negotiate(connection_, deadline, reason)) {
    connection_.Close();
    openError_ = "Cannot open " + std::string(name) + ": " + reason + ".";
    return false;
  }
  return true;
}

void NetworkSerialPort::Close() {
  // Held bytes are sent before the connection closes.
  Flush();
  connection_.Close();
  head_ = tail_ = 0;
}

bool NetworkSerialPort::IsOpen() const { return connection_.IsOpen(); }

void NetworkSerialPort::NoteFailure(const std::string& what) {
  // Only the first failure is kept, as the reason PortErrorReason gives.
  if (portError_.empty()) portError_ = what;
}

bool NetworkSerialPort::Fill() {
  if (head_ < tail_) return true;
  head_ = tail_ = 0;
  // Telnet commands may fill a whole read without a line byte: read on.
  for (;;) {
    const int n = connection_.Receive(received_.data(), static_cast<int>(received_.size()));
    if (n < 0) {
      NoteFailure("the connection to " + server_ + " was closed");
      return false;
    }
    // Nothing has arrived yet: the buffer stays empty and the port counts as good.
    if (n == 0) return true;
    tail_ = TakeReceived(connection_, received_.data(), n, lineBytes_.data());
    if (tail_ > 0) return true;
  }
}

int NetworkSerialPort::BytesWaiting() {
  if (!connection_.IsOpen() || !Fill()) return -1;
  return tail_ - head_;
}

int NetworkSerialPort::ReadByte(std::uint8_t& byte) {
  if (!connection_.IsOpen() || !Fill()) return -1;
  if (head_ == tail_) return 0;
  byte = lineBytes_[static_cast<std::size_t>(head_++)];
  return 1;
}

void NetworkSerialPort::Write(const std::uint8_t* bytes, int n) {
  if (n <= 0 || !connection_.IsOpen()) return;
  // With 500 bytes held and 20 more written, the 500 are sent first and the 20 start a new hold. A
  // write over 512 bytes is sent directly after the flush.
  if (heldLength_ + n > static_cast<int>(held_.size())) Flush();
  if (n > static_cast<int>(held_.size())) {
    if (!SendLineBytes(connection_, bytes, n)) NoteFailure("the connection to " + server_ + " takes no more bytes");
    return;
  }
  std::copy_n(bytes, n, held_.begin() + heldLength_);
  heldLength_ += n;
}

void NetworkSerialPort::Flush() {
  const int n = heldLength_;
  heldLength_ = 0;
  if (n == 0 || !connection_.IsOpen()) return;
  if (!SendLineBytes(connection_, held_.data(), n)) NoteFailure("the connection to " + server_ + " takes no more bytes");
}

// The far end's close shows as input: receiving tells it from bytes.
PortWait NetworkSerialPort::WaitForInputOrWake(int timeoutMs) {
  if (head_ < tail_) return PortWait::Input;
  const PortWait wait = connection_.AwaitInputOrWake(wake_, timeoutMs);
  // A closed connection that woke the wait as input becomes PortError here, through Fill.
  if (wait == PortWait::Input && !Fill()) return PortWait::PortError;
  return wait;
}

void NetworkSerialPort::Wake() { wake_.Wake(); }

std::string_view NetworkSerialPort::LastOpenError() const { return openError_; }

std::string_view NetworkSerialPort::PortErrorReason() const { return portError_; }

}  // namespace ostrin
