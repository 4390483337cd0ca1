// The serial port on Windows: a COM port through the Windows serial API.
//
// "COM5" and "\\.\COM5" both open \\.\COM5 (the long form works for every
// number, the short one only up to COM9); any other name is opened as given.
// The port is opened exclusively (no sharing) for overlapped I/O, its driver
// queues get 4096 bytes each way, its line settings are applied with
// SetCommState and read back, and both its queues are purged. Time-outs are
// all zero (none), whatever a program before left, so a read waits for its
// byte.
//
// While the line is quiet, input is watched by one pending overlapped
// one-byte read; the pump's wait waits on that read and on the port's wake
// event together (WaitCommEvent would be the usual way, but fails under Wine
// on a pseudo-terminal). Bytes that ClearCommError counts in the driver's
// queue are read in one call and handed out one at a time. A read that ends
// in an error, or with no byte, is a port error (the device went away, the
// far end of the line closed). Writes are held until Flush, which the pump
// calls before it sleeps, so a frame's steps leave in one call (each call
// costs far more than a byte's time under Wine). Built on Windows only.
// Threads as for every SerialPort; Wake may come from any thread.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "link/PortWake.h"
#include "link/SerialPort.h"

namespace ostrin {

class Win32SerialPort final : public SerialPort {
 public:
  // Makes the port's events; when that fails every Open fails.
  Win32SerialPort();
  ~Win32SerialPort() override;

  bool Open(const char* name) override;
  void Close() override;
  bool IsOpen() const override;
  int BytesWaiting() override;
  int ReadByte(std::uint8_t& byte) override;
  // Holds the bytes until Flush (or until the hold is full).
  void Write(const std::uint8_t* bytes, int n) override;
  // Writes what is held with overlapped WriteFile and waits for it; a write
  // that the line does not take within a second is cancelled and the rest
  // dropped.
  void Flush() override;
  PortWait WaitForInputOrWake(int timeoutMs) override;
  void Wake() override;
  std::string_view LastOpenError() const override;

 private:
  bool Fail(const char* name, const char* what, DWORD error);
  bool ApplyLineSettings();
  // Starts a read of n bytes into the empty receive buffer. False on a port error.
  bool StartRead(DWORD n);
  // Takes the pending read's result if it has ended (waiting for it with
  // wait). False on a port error.
  bool CollectRead(bool wait);
  // Fills the empty receive buffer with what the driver holds, or starts the
  // one-byte read that watches the line. False on a port error.
  bool Fill();
  void SendAll(const std::uint8_t* bytes, int n);

  HANDLE port_ = INVALID_HANDLE_VALUE;
  PortWake wake_;
  HANDLE readDone_ = nullptr;   // the pending read's event
  HANDLE writeDone_ = nullptr;  // the write's event
  OVERLAPPED read_{};
  bool readPending_ = false;  // a read into received_ is under way
  std::array<std::uint8_t, 256> received_{};
  int head_ = 0;  // received_[head_, tail_) are read and not handed out yet
  int tail_ = 0;
  std::array<std::uint8_t, 4096> held_{};
  int heldLength_ = 0;
  char openError_[384] = {};
};

}  // namespace ostrin
