/*
 * Forwards every SerialPort call to the port made for the last name given to Open, starting from
 * the port made for an empty name. Only Open and Wake take the lock, so a Wake from another thread
 * never meets port_ halfway through the swap.
 */
#include "link/NamedSerialPort.h"

#include "link/SerialPortFactory.h"

namespace ostrin {

NamedSerialPort::NamedSerialPort() : port_(MakeSerialPort("")) {}

NamedSerialPort::~NamedSerialPort() { port_->Close(); }

bool NamedSerialPort::Open(const char* name) {
  port_->Close();
  std::unique_ptr<SerialPort> next = MakeSerialPort(name);
  {
    const std::lock_guard<std::mutex> lock(replacing_);
    // The old port, now held in next, is destroyed only when Open returns, after the new port has
    // been opened.
    port_.swap(next);
  }
  return port_->Open(name);
}

void NamedSerialPort::Close() { port_->Close(); }
bool NamedSerialPort::IsOpen() const { return port_->IsOpen(); }
int NamedSerialPort::BytesWaiting() { return port_->BytesWaiting(); }
int NamedSerialPort::ReadByte(std::uint8_t& byte) { return port_->ReadByte(byte); }
void NamedSerialPort::Write(const std::uint8_t* bytes, int n) { port_->Write(bytes, n); }
void NamedSerialPort::Flush() { port_->Flush(); }
PortWait NamedSerialPort::WaitForInputOrWake(int timeoutMs) { return port_->WaitForInputOrWake(timeoutMs); }
std::string_view NamedSerialPort::LastOpenError() const { return port_->LastOpenError(); }
std::string_view NamedSerialPort::PortErrorReason() const { return port_->PortErrorReason(); }

void NamedSerialPort::Wake() {
  const std::lock_guard<std::mutex> lock(replacing_);
  port_->Wake();
}

}  // namespace ostrin
