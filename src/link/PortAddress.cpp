/*
 * Sorts a port name into a device path or a pyserial-style network URL, and for a network URL
 * splits the rest into host and port digits. ReadPortAddress picks the prefix with PortKindOf,
 * trims any path or options, then hands the remainder to ReadHostPort, which checks the digits
 * with validPortNumber.
 */
#include "link/PortAddress.h"

#include <charconv>

namespace ostrin {
namespace {

constexpr std::string_view SocketPrefix = "socket://";
constexpr std::string_view Rfc2217Prefix = "rfc2217://";

bool validPortNumber(std::string_view digits) {
  unsigned value = 0;
  const char* end = digits.data() + digits.size();
  // from_chars takes no sign or spaces, so "+80" fails; "80x" fails the end check and "70000" the
  // range check.
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  return error == std::errc{} && stop == end && !digits.empty() && value <= 65535;
}

}  // namespace

bool ReadHostPort(std::string_view rest, std::string& host, std::string& service) {
  std::size_t colon = 0;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') return false;
    host = rest.substr(1, close - 1);
    colon = close + 1;
  } else {
    // The split is at the last colon: "box:2000" gives host "box" and service "2000".
    colon = rest.rfind(':');
    if (colon == std::string_view::npos) return false;
    host = rest.substr(0, colon);
    if (host.find(':') != std::string::npos) return false;  // an IPv6 address needs its brackets
  }
  service = rest.substr(colon + 1);
  return !host.empty() && validPortNumber(service);
}

PortKind PortKindOf(std::string_view name) {
  if (name.substr(0, SocketPrefix.size()) == SocketPrefix) return PortKind::Socket;
  if (name.substr(0, Rfc2217Prefix.size()) == Rfc2217Prefix) return PortKind::Rfc2217;
  return PortKind::Device;
}

bool ReadPortAddress(std::string_view name, PortAddress& address, std::string& error) {
  address = PortAddress{};
  address.kind = PortKindOf(name);
  if (address.kind == PortKind::Device) return true;
  const std::string_view prefix = address.kind == PortKind::Socket ? SocketPrefix : Rfc2217Prefix;
  std::string_view rest = name.substr(prefix.size());
  // pyserial allows options after the address ("?logging=debug"); none is used here.
  rest = rest.substr(0, rest.find_first_of("/?"));
  // Only here is a leading '0' refused, so "0" and "080" fail; service is never empty once
  // ReadHostPort has passed.
  if (!ReadHostPort(rest, address.host, address.service) || address.service.front() == '0') {
    error = std::string(name) + " is not a network port: write " + std::string(prefix) +
            "HOST:PORT (an IPv6 address in brackets) with a port number from 1 to 65535";
    return false;
  }
  return true;
}

}  // namespace ostrin
