#include "link/PipeSerialPort.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ostrin {

PipeSerialPort::PipeSerialPort() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  near_ = ends[0];
  far_ = ends[1];
  (void)::fcntl(near_, F_SETFL, ::fcntl(near_, F_GETFL) | O_NONBLOCK);
}

PipeSerialPort::~PipeSerialPort() {
  if (near_ >= 0) ::close(near_);
  CloseFarEnd();
}

void PipeSerialPort::CloseFarEnd() {
  if (far_ >= 0) ::close(far_);
  far_ = -1;
}

bool PipeSerialPort::Open(const char*) {
  open_ = near_ >= 0;
  return open_;
}

void PipeSerialPort::Close() { open_ = false; }

bool PipeSerialPort::IsOpen() const { return open_; }

// A hang-up of the far end shows as no byte waiting and a poll hang-up; the
// read of 0 bytes that follows is the port error.
int PipeSerialPort::BytesWaiting() {
  if (!open_) return -1;
  int waiting = 0;
  if (::ioctl(near_, FIONREAD, &waiting) != 0) return -1;
  if (waiting > 0) return waiting;
  pollfd hangUp{near_, POLLIN, 0};
  if (::poll(&hangUp, 1, 0) > 0 && (hangUp.revents & (POLLHUP | POLLIN)) != 0) return 1;
  return 0;
}

int PipeSerialPort::ReadByte(std::uint8_t& byte) {
  if (!open_) return -1;
  const ssize_t r = ::read(near_, &byte, 1);
  if (r == 1) return 1;
  if (r < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return -1;
}

// As a real line: a pipe that takes nothing for a second drops the rest.
void PipeSerialPort::Write(const std::uint8_t* bytes, int n) {
  constexpr int StallMs = 1000;
  int done = 0;
  while (open_ && done < n) {
    const ssize_t w = ::send(near_, bytes + done, static_cast<std::size_t>(n - done), MSG_NOSIGNAL);
    if (w > 0) {
      done += static_cast<int>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN) return;
    pollfd writable{near_, POLLOUT, 0};
    if (::poll(&writable, 1, StallMs) <= 0) return;
  }
}

PortWait PipeSerialPort::WaitForInputOrWake(int timeoutMs) {
  return wake_.WaitForInput(open_ ? near_ : -1, timeoutMs);
}

void PipeSerialPort::Wake() { wake_.Wake(); }

std::string_view PipeSerialPort::LastOpenError() const {
  return near_ >= 0 ? std::string_view{} : std::string_view{"The byte pipe could not be made."};
}

}  // namespace ostrin
