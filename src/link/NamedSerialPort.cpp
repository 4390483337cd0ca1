#include "link/NamedSerialPort.h"

#include "link/SerialPortFactory.h"

namespace ostrin {

NamedSerialPort::NamedSerialPort() : port_(std::make_unique<TermiosSerialPort>()) {}

NamedSerialPort::~NamedSerialPort() { port_->Close(); }

bool NamedSerialPort::Open(const char* name) {
  port_->Close();
  port_ = MakeSerialPort(name);
  return port_->Open(name);
}

void NamedSerialPort::Close() { port_->Close(); }
bool NamedSerialPort::IsOpen() const { return port_->IsOpen(); }
int NamedSerialPort::BytesWaiting() { return port_->BytesWaiting(); }
int NamedSerialPort::ReadByte(std::uint8_t& byte) { return port_->ReadByte(byte); }
void NamedSerialPort::Write(const std::uint8_t* bytes, int n) { port_->Write(bytes, n); }
void NamedSerialPort::Flush() { port_->Flush(); }
int NamedSerialPort::PollDescriptor() const { return port_->PollDescriptor(); }
std::string_view NamedSerialPort::LastOpenError() const { return port_->LastOpenError(); }
std::string_view NamedSerialPort::PortErrorReason() const { return port_->PortErrorReason(); }

}  // namespace ostrin
