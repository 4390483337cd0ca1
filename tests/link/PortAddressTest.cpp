// Port names: network URLs and device paths.
#include <gtest/gtest.h>

#include <string>

#include "link/PortAddress.h"

namespace ostrin::test {
namespace {

// One row of the table: a port name, whether ReadPortAddress accepts it, the kind PortKindOf gives
// it, and the host and service expected once it is read.
struct AddressCase {
  const char* name;
  bool reads;
  PortKind kind;
  const char* host;
  const char* service;
};

TEST(PortAddress, ReadsUrlsAndDevicePaths) {
  const AddressCase cases[] = {
      {"/dev/ttyUSB0", true, PortKind::Device, "", ""},
      {"COM3", true, PortKind::Device, "", ""},
      {"socket://127.0.0.1:4001", true, PortKind::Socket, "127.0.0.1", "4001"},
      {"socket://site.example:65535", true, PortKind::Socket, "site.example", "65535"},
      {"rfc2217://[::1]:2217", true, PortKind::Rfc2217, "::1", "2217"},
      {"rfc2217://hilltop:7000?logging=debug", true, PortKind::Rfc2217, "hilltop", "7000"},
      {"socket://hilltop", false, PortKind::Socket, "", ""},
      {"socket://:4001", false, PortKind::Socket, "", ""},
      {"socket://hilltop:0", false, PortKind::Socket, "", ""},
      {"socket://hilltop:65536", false, PortKind::Socket, "", ""},
      {"socket://hilltop:40x1", false, PortKind::Socket, "", ""},
      {"rfc2217://::1:2217", false, PortKind::Rfc2217, "", ""},
      {"rfc2217://[::1:2217", false, PortKind::Rfc2217, "", ""},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.name);
    PortAddress address;
    std::string error;
    EXPECT_EQ(ReadPortAddress(c.name, address, error), c.reads);
    EXPECT_EQ(PortKindOf(c.name), c.kind);
    // A rejected name must leave an error that names the HOST:PORT form. The address fields are
    // not looked at for such rows.
    if (!c.reads) {
      EXPECT_NE(error.find("HOST:PORT"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(address.kind, c.kind);
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.service, c.service);
  }
}

}  // namespace
}  // namespace ostrin::test
