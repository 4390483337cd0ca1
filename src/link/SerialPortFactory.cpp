#include "link/SerialPortFactory.h"

#include "link/PortAddress.h"
#include "link/Rfc2217SerialPort.h"
#include "link/SocketSerialPort.h"
#include "link/TermiosSerialPort.h"

namespace ostrin {

std::unique_ptr<SerialPort> MakeSerialPort(std::string_view name) {
  switch (PortKindOf(name)) {
    case PortKind::Socket:
      return std::make_unique<SocketSerialPort>();
    case PortKind::Rfc2217:
      return std::make_unique<Rfc2217SerialPort>();
    case PortKind::Device:
      break;
  }
  return std::make_unique<TermiosSerialPort>();
}

}  // namespace ostrin
