// A TCP connection to a serial device server (ser2net, a terminal server):
// connecting bounded by a deadline, non-blocking reads, and writes that give
// up when the connection takes nothing for a second. No delay is added to
// small writes (TCP_NODELAY): the link's frames are short and wait for an
// answer. The connection is closed on exec. On Windows the same over Winsock
// (started once, on the first Connect).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "link/PortWake.h"

namespace ostrin {

class TcpConnection {
 public:
  using Clock = std::chrono::steady_clock;

  TcpConnection() = default;
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Connects to host:service (a port number), trying each address of the host
  // in turn, until the deadline. True when connected; otherwise false, closed,
  // with the reason in error ("the connection to X:P was refused", "no answer
  // from X:P within N s", "the host X is not known").
  bool Connect(const std::string& host, const std::string& service, Clock::time_point deadline,
               std::string& error);
  // Closes the connection; does nothing when it is closed.
  void Close();
  bool IsOpen() const;

  // Reads what has arrived, up to capacity bytes: the count, 0 when nothing
  // is there; -1 when the far end closed the connection or it failed.
  int Receive(std::uint8_t* buffer, int capacity);
  // Waits until the deadline for bytes to read or the far end to close.
  // True when Receive would return at once.
  bool AwaitInput(Clock::time_point deadline) const;
  // The port pump's wait on the connection (see SerialPort::WaitForInputOrWake):
  // Input when bytes or the far end's close are there to receive, PortError
  // when the connection failed or is closed.
  PortWait AwaitInputOrWake(PortWake& wake, int timeoutMs) const;
  // Sends all n bytes. False, with the rest dropped, when the connection
  // failed, is closed, or took nothing for a second.
  bool SendAll(const std::uint8_t* bytes, int n);

 private:
#ifdef _WIN32
  // The socket (a SOCKET; INVALID_SOCKET, all bits set, while closed) and the
  // event object its input and its closing set (WSAEventSelect).
  std::atomic<std::uintptr_t> socket_{~std::uintptr_t{0}};
  void* input_ = nullptr;
#else
  std::atomic<int> fd_{-1};
#endif
};

// "host:service", with an IPv6 address in brackets: how messages name a server.
std::string ServerName(const std::string& host, const std::string& service);

}  // namespace ostrin
