/*
 * Decodes a received Telnet stream byte by byte with a five-state machine that is kept across
 * calls, so an IAC sequence split between two Take calls resumes where it stopped. It also escapes
 * outgoing line bytes by doubling 0xFF. Data bytes go to the caller's buffer, while option
 * commands and subnegotiations go to the listener.
 */
#include "link/TelnetCodec.h"

namespace ostrin::telnet {

void Receiver::Reset() {
  state_ = State::Data;
  subLength_ = 0;
}

int Receiver::Take(const std::uint8_t* received, int n, std::uint8_t* data, CommandListener& listener) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t byte = received[i];
    switch (state_) {
      case State::Data:
        if (byte == Iac) {
          state_ = State::Command;
        } else {
          data[count++] = byte;
        }
        break;
      case State::Command:
        state_ = State::Data;
        if (byte == Iac) {
          data[count++] = byte;
        } else if (byte >= Will) {
          command_ = byte;
          state_ = State::Option;
        } else if (byte == Sb) {
          subLength_ = 0;
          state_ = State::Sub;
        }  // other commands (NOP, GA, ...) carry nothing for the line
        break;
      case State::Option:
        listener.Negotiation(command_, byte);
        state_ = State::Data;
        break;
      case State::Sub:
        if (byte == Iac) {
          state_ = State::SubIac;
        } else if (subLength_ < SubnegotiationCapacity) {
          sub_[static_cast<std::size_t>(subLength_++)] = byte;
        }
        break;
      case State::SubIac:
        if (byte == Se) {
          listener.Subnegotiation(sub_.data(), subLength_);
          state_ = State::Data;
        } else {
          // IAC IAC inside a subnegotiation stores a single 0xFF. Any other byte after IAC is
          // dropped, and collection goes on.
          if (byte == Iac && subLength_ < SubnegotiationCapacity) sub_[static_cast<std::size_t>(subLength_++)] = byte;
          state_ = State::Sub;
        }
        break;
    }
  }
  return count;
}

int EscapeLineBytes(const std::uint8_t* bytes, int n, std::uint8_t* out) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    out[count++] = bytes[i];
    if (bytes[i] == Iac) out[count++] = Iac;
  }
  return count;
}

}  // namespace ostrin::telnet
