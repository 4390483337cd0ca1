#include "sim/PtyLine.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace ostrin::sim {
namespace {

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool setLineSettings(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B57600);
  ::cfsetospeed(&settings, B57600);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS);
  settings.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

PtyLine::~PtyLine() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

bool PtyLine::Open(std::string& error) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return error = reason("posix_openpt"), false;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return error = reason("grantpt/unlockpt"), false;
  const char* name = ::ptsname(master_);
  if (!name) return error = reason("ptsname"), false;
  slavePath_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) return error = reason(name), false;
  if (!setLineSettings(slave_)) return error = reason("line settings"), false;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  return true;
}

void ServeLine(const PtyLine& line, SimController& controller, bool pace) {
  (void)ServeDescriptor(line.MasterDescriptor(), ServedKind::PseudoTerminal, controller, pace);
}

}  // namespace ostrin::sim
