// TCP connections over POSIX sockets, poll() for every wait.
#include "link/TcpConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link/HostLookup.h"

namespace ostrin {
namespace {

using std::chrono::milliseconds;

// A send gives up after 1000 ms with no progress and checks writability every 10 ms; the count
// starts again whenever a byte goes out.
constexpr int SendStallLimitMs = 1000;
constexpr int SendStallPollMs = 10;

// Clamped at 0 so that a passed deadline makes poll return at once; a negative timeout would make
// poll wait forever.
int millisecondsUntil(TcpConnection::Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - TcpConnection::Clock::now());
  return static_cast<int>(std::max<milliseconds::rep>(0, left.count()));
}

// Rounds up to whole seconds: 1500 ms gives "2 s", 1 ms gives "1 s" and 0 ms gives "0 s".
std::string secondsText(milliseconds span) {
  return std::to_string((span.count() + 999) / 1000) + " s";
}

// Starts a non-blocking connect and waits for it. 0 when connected, else the errno.
int connectOne(int fd, const addrinfo& address, TcpConnection::Clock::time_point deadline) {
  // A non-blocking connect either completes here or reports EINPROGRESS, and writability then
  // marks the end of the handshake.
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return 0;
  if (errno != EINPROGRESS) return errno;
  pollfd writable{fd, POLLOUT, 0};
  const int ready = ::poll(&writable, 1, millisecondsUntil(deadline));
  // Writability only says that the attempt ended; SO_ERROR below tells whether it succeeded (0) or
  // why it failed.
  if (ready == 0) return ETIMEDOUT;
  if (ready < 0) return errno;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

std::string describeConnectFailure(const std::string& server, int error, milliseconds waited) {
  if (error == ECONNREFUSED) return "the connection to " + server + " was refused (is the server running on that port?)";
  if (error == ETIMEDOUT) return "no answer from " + server + " within " + secondsText(waited);
  if (error == ENETUNREACH || error == EHOSTUNREACH) return server + " cannot be reached from here";
  return "cannot connect to " + server + ": " + std::strerror(error);
}

}  // namespace

TcpConnection::~TcpConnection() { Close(); }

bool TcpConnection::IsOpen() const { return fd_.load() >= 0; }

bool TcpConnection::Connect(const std::string& host, const std::string& service, Clock::time_point deadline,
                            std::string& error) {
  // Drops any earlier connection first, so the object never holds two descriptors; the lookup gets
  // the time left before the deadline.
  Close();
  const Clock::time_point start = Clock::now();
  const auto timeLeft = std::chrono::duration_cast<milliseconds>(deadline - start);
  const AddressList addresses = LookUpHost(host, service, timeLeft, error);
  if (!addresses) return false;
  int lastError = ETIMEDOUT;
  for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
    // Non-blocking so that the deadline can bound the connect, and close-on-exec so that child
    // processes do not inherit the socket.
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address->ai_protocol);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    // Each attempt overwrites lastError, so the failure message describes the last address tried.
    lastError = connectOne(fd, *address, deadline);
    if (lastError == 0) {
      const int on = 1;
      (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      fd_ = fd;
      return true;
    }
    ::close(fd);
    // All addresses share one deadline; once it has passed, the remaining addresses are not tried.
    if (Clock::now() >= deadline) break;
  }
  // The time named in a time-out message is the whole span that was allowed (deadline - start),
  // not the time spent on the last address.
  error = describeConnectFailure(ServerName(host, service), lastError,
                                 std::chrono::duration_cast<milliseconds>(deadline - start));
  return false;
}

void TcpConnection::Close() {
  // Only one caller gets the descriptor from the exchange, so the descriptor is closed once even
  // when Close runs twice.
  const int fd = fd_.exchange(-1);
  if (fd >= 0) ::close(fd);
}

int TcpConnection::Receive(std::uint8_t* buffer, int capacity) {
  const int fd = fd_.load();
  if (fd < 0) return -1;
  // MSG_DONTWAIT keeps the read from blocking; recv returning 0 means the far end closed, which is
  // reported as -1 like a failure.
  const ssize_t n = ::recv(fd, buffer, static_cast<std::size_t>(capacity), MSG_DONTWAIT);
  if (n > 0) return static_cast<int>(n);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return -1;
}

bool TcpConnection::AwaitInput(Clock::time_point deadline) const {
  const int fd = fd_.load();
  if (fd < 0) return false;
  pollfd readable{fd, POLLIN, 0};
  // poll also reports POLLHUP and POLLERR, so a closed or failed connection counts as ready, and
  // the following Receive returns -1.
  return ::poll(&readable, 1, millisecondsUntil(deadline)) > 0;
}

PortWait TcpConnection::AwaitInputOrWake(PortWake& wake, int timeoutMs) const {
  return wake.WaitForInput(fd_.load(), timeoutMs);
}

bool TcpConnection::SendAll(const std::uint8_t* bytes, int n) {
  const int fd = fd_.load();
  if (fd < 0) return false;
  int stalledMs = 0;
  while (n > 0) {
    // MSG_NOSIGNAL makes a send on a connection the far end closed fail with an error instead of
    // raising SIGPIPE.
    const ssize_t done = ::send(fd, bytes, static_cast<std::size_t>(n), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (done > 0) {
      bytes += done;
      n -= static_cast<int>(done);
      stalledMs = 0;
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    // A full send buffer (EAGAIN, or 0 bytes taken) waits; any other error ends the send and drops
    // the rest.
    if (done < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    // Example: with the buffer full throughout, this runs 100 polls of 10 ms, and at 1000 ms
    // stalled the send gives up.
    if (stalledMs >= SendStallLimitMs) return false;
    pollfd writable{fd, POLLOUT, 0};
    (void)::poll(&writable, 1, SendStallPollMs);
    stalledMs += SendStallPollMs;
  }
  return true;
}

}  // namespace ostrin
