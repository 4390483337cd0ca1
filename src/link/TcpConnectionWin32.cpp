// TCP connections over Winsock: non-blocking sockets, select() while
// connecting, WSAPoll for the short waits, and for the pump's wait an event
// object that the socket's input and closing set (WSAEventSelect), waited on
// together with the port's wake.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <mutex>

#include "link/HostLookup.h"
#include "link/TcpConnection.h"
#include "platform/WindowsText.h"

namespace ostrin {
namespace {

using std::chrono::milliseconds;

// The same limits as on POSIX: give up after 1000 ms with no progress, checking every 10 ms.
constexpr int SendStallLimitMs = 1000;
constexpr int SendStallPollMs = 10;
constexpr std::uintptr_t NoSocket = ~std::uintptr_t{0};

// Winsock for the whole process, started once and never stopped (a process's
// end releases it).
bool winsockStarted() {
  // A function-local static runs WSAStartup once, thread-safely, on the first call; a failure is
  // remembered and never retried.
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// Clamped at 0 so that a passed deadline gives an immediate select or WSAPoll instead of a
// negative wait.
int millisecondsUntil(TcpConnection::Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - TcpConnection::Clock::now());
  return static_cast<int>(std::max<milliseconds::rep>(0, left.count()));
}

std::string secondsText(milliseconds span) { return std::to_string((span.count() + 999) / 1000) + " s"; }

// Starts a non-blocking connect and waits for it. 0 when connected, else the
// Winsock error.
int connectOne(SOCKET socket, const addrinfo& address, TcpConnection::Clock::time_point deadline) {
  if (::connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0) return 0;
  const int error = ::WSAGetLastError();
  // WSAEWOULDBLOCK means the non-blocking connect is under way; any other error ends this address.
  if (error != WSAEWOULDBLOCK) return error;
  fd_set writable;
  fd_set failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(socket, &writable);
  // Winsock reports a failed non-blocking connect in the except set rather than the write set, so
  // both sets are watched.
  FD_SET(socket, &failed);
  const int left = millisecondsUntil(deadline);
  // Example: 2500 ms left gives a timeval of 2 s and 500000 µs.
  timeval timeout{left / 1000, (left % 1000) * 1000};
  // Winsock ignores select's first argument, so 0 serves.
  const int ready = ::select(0, nullptr, &writable, &failed, &timeout);
  if (ready == 0) return WSAETIMEDOUT;
  if (ready < 0) return ::WSAGetLastError();
  int result = 0;
  int length = sizeof result;
  // Readiness only says that the attempt ended; SO_ERROR tells whether it succeeded (0) or why it
  // failed.
  if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&result), &length) != 0) {
    return ::WSAGetLastError();
  }
  return result;
}

std::string describeConnectFailure(const std::string& server, int error, milliseconds waited) {
  if (error == WSAECONNREFUSED) return "the connection to " + server + " was refused (is the server running on that port?)";
  if (error == WSAETIMEDOUT) return "no answer from " + server + " within " + secondsText(waited);
  if (error == WSAENETUNREACH || error == WSAEHOSTUNREACH) return server + " cannot be reached from here";
  return "cannot connect to " + server + ": " + WindowsErrorText(static_cast<unsigned long>(error));
}

// Waits up to timeoutMs for the socket to be ready for events (POLLRDNORM,
// POLLWRNORM). True when it is, or when it hung up or failed.
bool pollSocket(SOCKET socket, short events, int timeoutMs) {
  // WSAPoll also reports a hang-up or an error, so such a socket counts as ready.
  WSAPOLLFD watched{socket, events, 0};
  return ::WSAPoll(&watched, 1, timeoutMs) > 0;
}

}  // namespace

TcpConnection::~TcpConnection() { Close(); }

bool TcpConnection::IsOpen() const { return socket_.load() != NoSocket; }

bool TcpConnection::Connect(const std::string& host, const std::string& service, Clock::time_point deadline,
                            std::string& error) {
  Close();
  // Without Winsock no socket call can work, so the attempt ends before the host lookup.
  if (!winsockStarted()) {
    error = "cannot connect to " + ServerName(host, service) + ": Windows sockets could not be started";
    return false;
  }
  const Clock::time_point start = Clock::now();
  const auto timeLeft = std::chrono::duration_cast<milliseconds>(deadline - start);
  const AddressList addresses = LookUpHost(host, service, timeLeft, error);
  if (!addresses) return false;
  int lastError = WSAETIMEDOUT;
  for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
    // WSA_FLAG_NO_HANDLE_INHERIT keeps child processes from inheriting the socket.
    const SOCKET made = ::WSASocketW(address->ai_family, address->ai_socktype, address->ai_protocol, nullptr, 0,
                                     WSA_FLAG_NO_HANDLE_INHERIT);
    if (made == INVALID_SOCKET) {
      lastError = ::WSAGetLastError();
      continue;
    }
    u_long nonBlocking = 1;
    ::ioctlsocket(made, FIONBIO, &nonBlocking);
    lastError = connectOne(made, *address, deadline);
    // The event object is made only after a successful connect; WSAEventSelect ties input and the
    // far end's close to it for the pump's wait.
    const WSAEVENT input = lastError == 0 ? ::WSACreateEvent() : WSA_INVALID_EVENT;
    if (input != WSA_INVALID_EVENT && ::WSAEventSelect(made, input, FD_READ | FD_CLOSE) == 0) {
      const BOOL on = TRUE;
      (void)::setsockopt(made, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
      // Storing socket_ last publishes input_ with it: a thread that loads the open socket also
      // sees its event.
      input_ = input;
      socket_ = static_cast<std::uintptr_t>(made);
      return true;
    }
    // When the connect succeeded but the event could not be made or selected, that step's Winsock
    // error is reported instead of 0.
    if (lastError == 0) lastError = ::WSAGetLastError();
    if (input != WSA_INVALID_EVENT) ::WSACloseEvent(input);
    ::closesocket(made);
    // All addresses share one deadline; once it has passed, the remaining addresses are not tried.
    if (Clock::now() >= deadline) break;
  }
  // The time named in a time-out message is the whole span allowed (deadline - start), not the
  // time spent on the last address.
  error = describeConnectFailure(ServerName(host, service), lastError,
                                 std::chrono::duration_cast<milliseconds>(deadline - start));
  return false;
}

void TcpConnection::Close() {
  // Only one caller gets the socket from the exchange, so the socket and its event are released
  // once even when Close runs twice.
  const std::uintptr_t socket = socket_.exchange(NoSocket);
  if (socket == NoSocket) return;
  ::closesocket(static_cast<SOCKET>(socket));
  ::WSACloseEvent(input_);
  input_ = nullptr;
}

int TcpConnection::Receive(std::uint8_t* buffer, int capacity) {
  const std::uintptr_t socket = socket_.load();
  if (socket == NoSocket) return -1;
  // The socket is non-blocking, so recv returns at once; 0 means the far end closed, which is
  // reported as -1 like a failure.
  const int n = ::recv(static_cast<SOCKET>(socket), reinterpret_cast<char*>(buffer), capacity, 0);
  if (n > 0) return n;
  // WSAEWOULDBLOCK means nothing has arrived yet.
  if (n < 0 && ::WSAGetLastError() == WSAEWOULDBLOCK) return 0;
  return -1;
}

bool TcpConnection::AwaitInput(Clock::time_point deadline) const {
  const std::uintptr_t socket = socket_.load();
  // A closed connection is never ready; a hang-up counts as ready, and the following Receive
  // returns -1.
  return socket != NoSocket && pollSocket(static_cast<SOCKET>(socket), POLLRDNORM, millisecondsUntil(deadline));
}

// The event stays set until the network events are taken here; receiving
// re-arms it while bytes are left, so no input is missed.
PortWait TcpConnection::AwaitInputOrWake(PortWake& wake, int timeoutMs) const {
  const std::uintptr_t socket = socket_.load();
  // A closed connection returns PortError without waiting on its event.
  if (socket == NoSocket) return PortWait::PortError;
  const PortWait wait = wake.WaitForInput(input_, timeoutMs);
  if (wait == PortWait::Input) {
    WSANETWORKEVENTS events;
    ::WSAEnumNetworkEvents(static_cast<SOCKET>(socket), input_, &events);
  }
  return wait;
}

bool TcpConnection::SendAll(const std::uint8_t* bytes, int n) {
  const std::uintptr_t socket = socket_.load();
  if (socket == NoSocket) return false;
  int stalledMs = 0;
  while (n > 0) {
    const int done = ::send(static_cast<SOCKET>(socket), reinterpret_cast<const char*>(bytes), n, 0);
    if (done > 0) {
      bytes += done;
      n -= done;
      stalledMs = 0;
      continue;
    }
    // Only a full send buffer waits; any other error ends the send and drops the rest.
    if (done < 0 && ::WSAGetLastError() != WSAEWOULDBLOCK) return false;
    // Example: with the buffer full throughout, this runs 100 waits of 10 ms, and at 1000 ms
    // stalled the send gives up.
    if (stalledMs >= SendStallLimitMs) return false;
    (void)pollSocket(static_cast<SOCKET>(socket), POLLWRNORM, SendStallPollMs);
    stalledMs += SendStallPollMs;
  }
  return true;
}

}  // namespace ostrin
