// The simulated controller served over raw TCP (--listen HOST:PORT), as a
// serial device server in raw mode would serve a real one: the tool reaches it
// as socket://HOST:PORT. One client at a time; a second is closed at once.
#pragma once

#include <string>

#include "sim/SimController.h"

namespace ostrin::sim {

class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Listens on hostPort ("127.0.0.1:4001", "[::1]:0"; port 0 takes a free
  // one). False with the reason in error when the address is malformed or
  // cannot be bound.
  bool Open(const std::string& hostPort, std::string& error);
  // The URL the tool opens: socket://HOST:PORT with the port actually bound.
  const std::string& Url() const { return url_; }
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  std::string url_;
};

// Serves one client after another until a stop signal arrives.
void ServeClients(const TcpListener& listener, SimController& controller, bool pace);

}  // namespace ostrin::sim
