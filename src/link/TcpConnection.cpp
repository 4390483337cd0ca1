/*
 * Builds the host:service text for messages, bracketing any host that holds a colon.
 */
#include "link/TcpConnection.h"

namespace ostrin {

std::string ServerName(const std::string& host, const std::string& service) {
  if (host.find(':') != std::string::npos) return "[" + host + "]:" + service;
  return host + ":" + service;
}

}  // namespace ostrin
