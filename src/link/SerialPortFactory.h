// Makes the port a name stands for: socket://HOST:PORT a SocketSerialPort,
// rfc2217://HOST:PORT an Rfc2217SerialPort, any other name a TermiosSerialPort
// (a device path). The port comes closed; its Open takes the same name.
#pragma once

#include <memory>
#include <string_view>

#include "link/SerialPort.h"

namespace ostrin {

std::unique_ptr<SerialPort> MakeSerialPort(std::string_view name);

}  // namespace ostrin
