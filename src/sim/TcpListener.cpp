#include "sim/TcpListener.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link/PortAddress.h"
#include "sim/ServeLoop.h"

namespace ostrin::sim {
namespace {

// The port the socket is bound to, as digits; empty when it cannot be read.
std::string boundPort(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return "";
  char service[16] = {};
  if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, nullptr, 0, service, sizeof service,
                    NI_NUMERICSERV) != 0) {
    return "";
  }
  return service;
}

}  // namespace

TcpListener::~TcpListener() {
  if (fd_ >= 0) ::close(fd_);
}

bool TcpListener::Open(const std::string& hostPort, std::string& error) {
  std::string host;
  std::string service;
  if (!ReadHostPort(hostPort, host, service)) return error = "--listen wants HOST:PORT, not " + hostPort, false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // AI_NUMERICSERV takes the port only as digits, never as a service name.
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int looked = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (looked != 0) return error = "cannot listen on " + hostPort + ": " + ::gai_strerror(looked), false;
  int lastError = 0;
  // Tries each resolved address in turn and keeps the first that binds and listens.
  for (const addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    const int on = 1;
    if (fd >= 0) (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A backlog of 1, as clients are served one at a time.
    if (fd >= 0 && ::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1) == 0) {
      fd_ = fd;
      break;
    }
    // The failure of the last address tried is the one reported.
    lastError = errno;
    if (fd >= 0) ::close(fd);
  }
  ::freeaddrinfo(found);
  if (fd_ < 0) return error = "cannot listen on " + hostPort + ": " + std::strerror(lastError), false;
  const bool v6 = host.find(':') != std::string::npos;
  // The port is read back from the socket, so a requested port 0 shows the one the system chose.
  url_ = "socket://" + (v6 ? "[" + host + "]" : host) + ":" + boundPort(fd_);
  return true;
}

void ServeClients(const TcpListener& listener, SimController& controller, bool pace) {
  while (!StopRequested()) {
    pollfd waiting{listener.Descriptor(), POLLIN, 0};
    // A stop signal ends the wait with -1, and the loop condition then sees the request.
    if (PollUntilStopped(&waiting, 1, nullptr) <= 0) continue;
    const int client = ::accept4(listener.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // TCP_NODELAY sends each reply at once instead of holding small writes back.
    const int on = 1;
    (void)::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    (void)ServeDescriptor(client, ServedKind::Connection, controller, pace, listener.Descriptor());
    ::close(client);
  }
}

}  // namespace ostrin::sim
