// Telnet as the carrier of a serial line: line bytes, doubled 0xFF and commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/TelnetCodec.h"

namespace ostrin::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace telnet;

// Records the commands as text: "DO 44", "SB 44 101 0 0 225 0".
class CommandLog final : public CommandListener {
 public:
  // Any command byte other than Will, Wont or Do is logged as DONT.
  void Negotiation(std::uint8_t command, std::uint8_t option) override {
    const char* name = command == Will ? "WILL" : command == Wont ? "WONT" : command == Do ? "DO" : "DONT";
    log.push_back(std::string(name) + " " + std::to_string(option));
  }
  // Logs the subnegotiation body in decimal. The test expects it without the surrounding IAC SB
  // and IAC SE, and with a doubled 0xFF already made single, as in "SB 44 101 0 0 255".
  void Subnegotiation(const std::uint8_t* bytes, int n) override {
    std::string text = "SB";
    for (int i = 0; i < n; ++i) text += " " + std::to_string(bytes[i]);
    log.push_back(text);
  }
  std::vector<std::string> log;
};

// Holds the bytes received from the network, the line bytes expected out of them, and the commands
// logged, in order.
struct ReceiveCase {
  const char* name;
  Bytes received;
  Bytes line;
  std::vector<std::string> commands;
};

TEST(TelnetReceiver, SeparatesLineBytesFromCommands) {
  const ReceiveCase cases[] = {
      {"plain bytes", {0x10, 0x02, 0x41}, {0x10, 0x02, 0x41}, {}},
      {"a doubled 0xFF is one line byte", {0x01, Iac, Iac, 0x02}, {0x01, 0xFF, 0x02}, {}},
      {"negotiation between line bytes", {0x01, Iac, Do, 44, 0x02}, {0x01, 0x02}, {"DO 44"}},
      {"subnegotiation with a doubled 0xFF inside",
       {Iac, Sb, 44, 101, 0, 0, Iac, Iac, Iac, Se, 0x07},
       {0x07},
       {"SB 44 101 0 0 255"}},
      {"a one-byte command carries nothing", {0x05, Iac, 241, 0x06}, {0x05, 0x06}, {}},
  };
  for (const ReceiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole, and split after every byte: a command cut by the network joins up.
    for (const bool byteByByte : {false, true}) {
      Receiver receiver;
      CommandLog commands;
      Bytes line;
      // A step of the whole length feeds everything at once; a step of 1 splits after every byte.
      // A command cut between calls must still come out whole, so the receiver keeps state across
      // Take calls.
      const int step = byteByByte ? 1 : static_cast<int>(c.received.size());
      for (std::size_t at = 0; at < c.received.size(); at += static_cast<std::size_t>(step)) {
        // Sized to the whole input, since the line bytes Take returns never outnumber the bytes it
        // is given. Take returns how many it wrote.
        Bytes data(c.received.size());
        const int n = std::min(step, static_cast<int>(c.received.size() - at));
        const int count = receiver.Take(c.received.data() + at, n, data.data(), commands);
        line.insert(line.end(), data.begin(), data.begin() + count);
      }
      EXPECT_EQ(line, c.line);
      EXPECT_EQ(commands.log, c.commands);
    }
  }
}

TEST(TelnetEscape, DoublesEveryFF) {
  const Bytes line{0x10, 0xFF, 0x03, 0xFF, 0xFF};
  // Sized for the worst case, where every byte is 0xFF and is doubled. Here five bytes with three
  // 0xFF become eight, and resize trims the buffer to the count EscapeLineBytes returns.
  Bytes out(2 * line.size());
  out.resize(static_cast<std::size_t>(EscapeLineBytes(line.data(), static_cast<int>(line.size()), out.data())));
  EXPECT_EQ(out, (Bytes{0x10, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace ostrin::test
