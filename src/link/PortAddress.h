// What a port name stands for: a local device path, or a serial line reached
// over the network, named as URLs the way pyserial names them:
//   socket://HOST:PORT    raw TCP: the bytes of the serial line, nothing else
//   rfc2217://HOST:PORT   telnet with the COM port option (RFC 2217)
// HOST is a name, an IPv4 address or an IPv6 address in brackets
// ("socket://[::1]:2000"). Every other name is a device path.
#pragma once

#include <string>
#include <string_view>

namespace ostrin {

enum class PortKind { Device, Socket, Rfc2217 };

struct PortAddress {
  PortKind kind = PortKind::Device;
  std::string host;     // network kinds: without brackets
  std::string service;  // network kinds: the port number, as digits
};

// Reads a port name. Returns true with address filled in, or false with the
// reason in error when the name starts like a network URL but has no host, or
// no port number from 1 to 65535. A device path always reads.
bool ReadPortAddress(std::string_view name, PortAddress& address, std::string& error);

// Reads "HOST:PORT" or "[IPv6]:PORT" with a port number from 0 to 65535.
// False when a part is missing or the number is out of range.
bool ReadHostPort(std::string_view text, std::string& host, std::string& service);

// The kind of port a name stands for, from its prefix alone.
PortKind PortKindOf(std::string_view name);

}  // namespace ostrin
