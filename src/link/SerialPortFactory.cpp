/*
 * Chooses the port class from the name's kind: socket and RFC 2217 names get network ports, and
 * every other name gets the platform's device port.
 */
#include "link/SerialPortFactory.h"

#include "link/PortAddress.h"
#include "link/Rfc2217SerialPort.h"
#include "link/SocketSerialPort.h"
#ifdef _WIN32
#include "link/Win32SerialPort.h"
#else
#include "link/TermiosSerialPort.h"
#endif

namespace ostrin {

std::unique_ptr<SerialPort> MakeSerialPort(std::string_view name) {
  switch (PortKindOf(name)) {
    case PortKind::Socket:
      return std::make_unique<SocketSerialPort>();
    case PortKind::Rfc2217:
      return std::make_unique<Rfc2217SerialPort>();
    // Device names leave the switch so that the platform choice below applies.
    case PortKind::Device:
      break;
  }
#ifdef _WIN32
  return std::make_unique<Win32SerialPort>();
#else
  return std::make_unique<TermiosSerialPort>();
#endif
}

}  // namespace ostrin
