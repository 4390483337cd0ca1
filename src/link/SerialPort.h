// The serial port under the link: the few operations the port pump needs.
// The device ports of each platform (TermiosSerialPort.h), the network ports
// (NetworkSerialPort.h) and the byte pipe of the tests (PipeSerialPort.h)
// implement it.
//
// A device port is opened exclusively and configured for the controller's line:
// 57600 baud, 8 data bits, no parity, 2 stop bits, raw, no flow control, DTR
// and RTS on. Every call is non-blocking except Write, which retries until all
// its bytes are out, and WaitForInputOrWake, which sleeps. Nothing here
// allocates.
//
// Threads: the port pump is the only user of an open port; Open and Close are
// called only while no pump runs on the port (the serial link sees to that).
// Wake alone may be called from any thread at any time, the port open or not.
#pragma once

#include <cstdint>
#include <string_view>

namespace ostrin {

// What ended a wait of the port pump.
enum class PortWait { Input, Woken, TimedOut, PortError };

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the device at path (a NUL-terminated device path) and applies the
  // line settings. Returns true on success. On failure the port stays closed
  // and LastOpenError() says why in words an operator can act on. Opening an
  // already open port closes it first.
  virtual bool Open(const char* path) = 0;
  // Closes the port; does nothing when it is closed.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The number of received bytes waiting to be read, or -1 when the port's
  // error-state query fails (a port error: the device went away, the far end
  // of a pseudo-terminal closed) or the port is closed.
  virtual int BytesWaiting() = 0;
  // Reads one byte: 1 when a byte was read into byte; 0 when none was there
  // (byte untouched); -1 on a port error, which includes a read of 0 bytes.
  virtual int ReadByte(std::uint8_t& byte) = 0;
  // Writes the n bytes, retrying until all are out. Write errors, a closed
  // port and a line that takes nothing for a second drop the rest silently.
  virtual void Write(const std::uint8_t* bytes, int n) = 0;
  // Sends what Write has held back. The port pump calls it before it sleeps,
  // so a port may gather the bytes of a frame (written one step at a time)
  // into one network packet. The termios port holds nothing back.
  virtual void Flush() {}
  // Sleeps until input is waiting, Wake() was called, or timeoutMs passed (-1:
  // no time-out). PortError: the port failed or its far end went away while
  // waiting (or the port is closed). Bytes that came before a failure may
  // still be waiting: BytesWaiting tells.
  virtual PortWait WaitForInputOrWake(int timeoutMs) = 0;
  // Ends a wait in progress on another thread, or makes the next wait return
  // Woken at once. Safe from any thread, allocation-free; several wakes before
  // a wait count as one.
  virtual void Wake() = 0;
  // Why the last Open failed; empty after a successful Open.
  virtual std::string_view LastOpenError() const = 0;
  // What the port knows of the cause of its last port error (a network
  // connection the far end closed), for the status log; empty when it knows
  // nothing more than that the port failed. Cleared by Open.
  virtual std::string_view PortErrorReason() const { return {}; }

 protected:
  SerialPort() = default;
};

}  // namespace ostrin
