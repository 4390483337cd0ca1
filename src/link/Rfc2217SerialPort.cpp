/*
 * Carries a serial line over telnet for the network port base. Negotiate sends the opening, then
 * feeds replies through the telnet receiver until the server has answered all five line settings
 * or refused the COM port option. The receiver calls back Negotiation and Subnegotiation, which
 * queue refusals and record applied settings; SendAnswers sends the queue after each received
 * block. After that, TakeReceived strips commands from incoming bytes and SendLineBytes escapes
 * outgoing ones.
 */
#include "link/Rfc2217SerialPort.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace ostrin {
namespace {

using namespace telnet;

// The COM port option's commands (client to server) and the server's answers (+100).
constexpr std::uint8_t SetBaudRate = 1;
constexpr std::uint8_t SetDataSize = 2;
constexpr std::uint8_t SetParity = 3;
constexpr std::uint8_t SetStopSize = 4;
constexpr std::uint8_t SetControl = 5;
constexpr std::uint8_t ServerAnswer = 100;

constexpr std::uint32_t BaudRate = 57600;
constexpr std::uint8_t DataBits = 8;
constexpr std::uint8_t ParityNone = 1;
constexpr std::uint8_t StopBitsTwo = 2;
constexpr std::uint8_t NoFlowControl = 1;

struct LineSetting {
  std::uint8_t command;
  std::uint32_t value;
  const char* what;  // for the message when the server applies another value
};
// Kept in command order 1 to 5, so entry i is answered by server code 101 + i.
constexpr std::array<LineSetting, 5> LineSettings{{
    {SetBaudRate, BaudRate, "baud rate"},
    {SetDataSize, DataBits, "data bits"},
    {SetParity, ParityNone, "parity (1 = none)"},
    {SetStopSize, StopBitsTwo, "stop bits"},
    {SetControl, NoFlowControl, "flow control (1 = none)"},
}};

// Options this side agrees to; a DO or WILL for any other is refused.
bool uses(std::uint8_t option) {
  return option == OptionBinary || option == OptionSuppressGoAhead || option == OptionComPort;
}

// The opening: this side sends and receives binary without go-aheads and
// offers the COM port option, then sets the line.
int buildOpening(std::array<std::uint8_t, 96>& out) {
  // Fifteen option bytes, seven per one-byte setting and at most fourteen for the baud rate make
  // 57, within the 96 given.
  int n = 0;
  const auto put = [&](std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) out[static_cast<std::size_t>(n++)] = b;
  };
  put({Iac, Will, OptionBinary, Iac, Do, OptionBinary, Iac, Will, OptionSuppressGoAhead, Iac, Do,
       OptionSuppressGoAhead, Iac, Will, OptionComPort});
  for (const LineSetting& setting : LineSettings) {
    put({Iac, Sb, OptionComPort, setting.command});
    if (setting.command == SetBaudRate) {
      // Most significant byte first; escaped has room for all four bytes doubled.
      std::array<std::uint8_t, 4> value{static_cast<std::uint8_t>(BaudRate >> 24), static_cast<std::uint8_t>(BaudRate >> 16),
                                        static_cast<std::uint8_t>(BaudRate >> 8), static_cast<std::uint8_t>(BaudRate)};
      std::array<std::uint8_t, 8> escaped{};
      const int count = EscapeLineBytes(value.data(), 4, escaped.data());
      for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(n++)] = escaped[static_cast<std::size_t>(i)];
    } else {
      put({static_cast<std::uint8_t>(setting.value)});
    }
    put({Iac, Se});
  }
  return n;
}

}  // namespace

void Rfc2217SerialPort::Negotiation(std::uint8_t command, std::uint8_t option) {
  if (command == Dont && option == OptionComPort) comPortRefused_ = true;
  // Each refusal goes once per option per connection; a DO or WILL for an option in uses() gets no
  // reply, as the opening offered it already.
  const bool refuseDo = command == Do && !uses(option) && !refusedDo_[option];
  const bool refuseWill = command == Will && !uses(option) && !refusedWill_[option];
  // With no room for three more bytes the refusal is dropped without marking the option, so a
  // repeated request can still be refused.
  if (!(refuseDo || refuseWill) || answerLength_ + 3 > static_cast<int>(answers_.size())) return;
  (refuseDo ? refusedDo_ : refusedWill_).set(option);
  answers_[static_cast<std::size_t>(answerLength_++)] = Iac;
  answers_[static_cast<std::size_t>(answerLength_++)] = refuseDo ? Wont : Dont;
  answers_[static_cast<std::size_t>(answerLength_++)] = option;
}

void Rfc2217SerialPort::Subnegotiation(const std::uint8_t* bytes, int n) {
  if (n < 3 || bytes[0] != OptionComPort) return;
  // Answer codes 101 to 105 map to indexes 0 to 4, so 101 is the baud rate; other codes fall
  // outside and are ignored.
  const int index = bytes[1] - ServerAnswer - SetBaudRate;
  if (index < 0 || index >= static_cast<int>(LineSettings.size())) return;  // notifications, flow suspend
  std::uint32_t value = 0;
  // The bytes after the code form one big-endian number, whatever their count.
  for (int i = 2; i < n; ++i) value = (value << 8) | bytes[i];
  settingAnswered_.set(static_cast<std::size_t>(index));
  settingValue_[static_cast<std::size_t>(index)] = value;
}

void Rfc2217SerialPort::SendAnswers(TcpConnection& connection) {
  if (answerLength_ == 0) return;
  (void)connection.SendAll(answers_.data(), answerLength_);
  answerLength_ = 0;
}

bool Rfc2217SerialPort::Negotiate(TcpConnection& connection, TcpConnection::Clock::time_point deadline,
                                  std::string& error) {
  // Per-connection state is cleared so a reopen starts fresh; settingValue_ is not, as it is read
  // only after all five answers on this connection have rewritten it.
  receiver_.Reset();
  answerLength_ = 0;
  refusedDo_.reset();
  refusedWill_.reset();
  comPortRefused_ = false;
  settingAnswered_.reset();
  std::array<std::uint8_t, 96> opening{};
  if (!connection.SendAll(opening.data(), buildOpening(opening))) {
    error = "the server closed the connection";
    return false;
  }
  // Line bytes before the line is set are not the controller's answers: dropped.
  std::array<std::uint8_t, 512> received{};
  std::array<std::uint8_t, 512> dropped{};
  while (!comPortRefused_ && !settingAnswered_.all()) {
    if (!connection.AwaitInput(deadline)) {
      error = "the server did not set the line (no RFC 2217 answer to the line settings)";
      return false;
    }
    const int n = connection.Receive(received.data(), static_cast<int>(received.size()));
    if (n < 0) {
      error = "the server closed the connection while the line was being set";
      return false;
    }
    (void)receiver_.Take(received.data(), n, dropped.data(), *this);
    SendAnswers(connection);
  }
  if (comPortRefused_) {
    error = "the server refuses the COM port option (RFC 2217): is its accepter telnet(rfc2217)?";
    return false;
  }
  for (std::size_t i = 0; i < LineSettings.size(); ++i) {
    // A server that applies 9600 baud fails here with "it applies 9600 as baud rate instead of
    // 57600".
    if (settingValue_[i] == LineSettings[i].value) continue;
    error = "the server refuses the line settings: it applies " + std::to_string(settingValue_[i]) + " as " +
            LineSettings[i].what + " instead of " + std::to_string(LineSettings[i].value);
    return false;
  }
  return true;
}

int Rfc2217SerialPort::TakeReceived(TcpConnection& connection, const std::uint8_t* received, int n,
                                    std::uint8_t* data) {
  // Line bytes go to data and their count is returned; commands among them call back into this
  // port, and the refusals they cause are sent at once.
  const int count = receiver_.Take(received, n, data, *this);
  SendAnswers(connection);
  return count;
}

bool Rfc2217SerialPort::SendLineBytes(TcpConnection& connection, const std::uint8_t* bytes, int n) {
  std::array<std::uint8_t, 512> escaped{};
  while (n > 0) {
    // Chunks of 256 leave room for every byte doubled: 600 bytes go as 256, 256 and 88, and a
    // failed send stops with the rest unsent.
    const int chunk = std::min(n, static_cast<int>(escaped.size() / 2));
    if (!connection.SendAll(escaped.data(), EscapeLineBytes(bytes, chunk, escaped.data()))) return false;
    bytes += chunk;
    n -= chunk;
  }
  return true;
}

}  // namespace ostrin
