// Makes the port a name stands for: socket://HOST:PORT a SocketSerialPort,
// rfc2217://HOST:PORT an Rfc2217SerialPort, any other name a device's port: a
// TermiosSerialPort (a device path), on Windows a Win32SerialPort (COMn). The
// port comes closed; its Open takes the same name.
#pragma once

#include <memory>
#include <string_view>

#include "link/SerialPort.h"

namespace ostrin {

std::unique_ptr<SerialPort> MakeSerialPort(std::string_view name);

}  // namespace ostrin
