/*
 * Moves raw line bytes unchanged: received bytes are copied straight into data, and sends go whole
 * to SendAll.
 */
#include "link/SocketSerialPort.h"

#include <algorithm>

namespace ostrin {

int SocketSerialPort::TakeReceived(TcpConnection&, const std::uint8_t* received, int n, std::uint8_t* data) {
  std::copy_n(received, n, data);
  return n;
}

bool SocketSerialPort::SendLineBytes(TcpConnection& connection, const std::uint8_t* bytes, int n) {
  return connection.SendAll(bytes, n);
}

}  // namespace ostrin
