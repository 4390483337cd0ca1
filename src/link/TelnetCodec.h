// Telnet (RFC 854) as a serial line's carrier: the line's bytes with every
// 0xFF doubled, and commands between them that start with IAC (0xFF). The
// receiver takes the stream byte by byte, returns the line's bytes and hands
// the commands to its listener; it does no I/O.
#pragma once

#include <array>
#include <cstdint>

namespace ostrin::telnet {

inline constexpr std::uint8_t Iac = 255;
inline constexpr std::uint8_t Dont = 254;
inline constexpr std::uint8_t Do = 253;
inline constexpr std::uint8_t Wont = 252;
inline constexpr std::uint8_t Will = 251;
inline constexpr std::uint8_t Sb = 250;
inline constexpr std::uint8_t Se = 240;

inline constexpr std::uint8_t OptionBinary = 0;
inline constexpr std::uint8_t OptionSuppressGoAhead = 3;
inline constexpr std::uint8_t OptionComPort = 44;

// Told of the commands in the received stream.
class CommandListener {
 public:
  // WILL, WONT, DO or DONT for the option.
  virtual void Negotiation(std::uint8_t command, std::uint8_t option) = 0;
  // The bytes between IAC SB and IAC SE, doubled IACs undone; the first is the option.
  virtual void Subnegotiation(const std::uint8_t* bytes, int n) = 0;

 protected:
  CommandListener() = default;
  ~CommandListener() = default;
};

class Receiver {
 public:
  // Takes n received bytes; writes the line's bytes among them to data (room
  // for n) and returns their count. A command split over two calls is joined.
  // A subnegotiation longer than SubnegotiationCapacity is cut to it.
  int Take(const std::uint8_t* received, int n, std::uint8_t* data, CommandListener& listener);
  // Forgets a command begun: a new connection starts afresh.
  void Reset();

  static constexpr int SubnegotiationCapacity = 64;

 private:
  enum class State { Data, Command, Option, Sub, SubIac };
  State state_ = State::Data;
  std::uint8_t command_ = 0;
  std::array<std::uint8_t, SubnegotiationCapacity> sub_{};
  int subLength_ = 0;
};

// Writes the n line bytes to out with every 0xFF doubled; out has room for
// 2 * n. Returns the count written.
int EscapeLineBytes(const std::uint8_t* bytes, int n, std::uint8_t* out);

}  // namespace ostrin::telnet
