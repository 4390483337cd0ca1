// Finding a network host's addresses within a time-out. The resolver of the C
// library may wait far longer for a name server that does not answer; a
// lookup still running at the time-out is left to finish on its own thread
// and its result is dropped. Numeric addresses need no lookup.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#endif

namespace ostrin {

struct AddressListDeleter {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// The TCP addresses of host:service, or null with the reason in error ("the
// host X is not known", "no answer about the host X within N s").
AddressList LookUpHost(const std::string& host, const std::string& service, std::chrono::milliseconds timeout,
                       std::string& error);

}  // namespace ostrin
