// The simulated controller's parameter memory and its answers to requests.
//
// The memory is a parameter store of its own, so a simulated controller can
// run in the same process as the tool's store. Every request of the command
// set is answered with its reply code and layout; a request that is not of
// the command set, has the wrong length, names a number its message does not
// serve or (for the unlock code) a port index that does not match its number
// gets no reply at all, as a controller that ignores it would.
#pragma once

#include <cstdint>

#include "model/ParameterStore.h"
#include "protocol/MessageDecoders.h"
#include "protocol/Messages.h"

namespace ostrin::sim {

// Fills into with the memory as the factory leaves it: every data-file key at
// its default. The data file's loaders work on the current session's store, so
// that store is reset and left holding the defaults, and its data file becomes
// the one not yet defined: for a process with no tool of its own, or a test
// before its tool side starts.
void LoadFactoryDefaults(ParameterStore& into);

class ControllerMemory {
 public:
  // The memory starts as a copy of factory, and DefaultAll restores that copy.
  ControllerMemory(FirmwareVersion firmware, const ParameterStore& factory);
  // The memory starts empty, and DefaultAll empties it as EraseAll does.
  explicit ControllerMemory(FirmwareVersion firmware);
  ControllerMemory(const ControllerMemory&) = delete;
  ControllerMemory& operator=(const ControllerMemory&) = delete;

  // The controller's parameters, to set up or inspect between requests.
  ParameterStore& Store() { return memory_; }

  // The reply payload; length 0 when the request gets no reply.
  Message Answer(const std::uint8_t* request, int length);

  // How often the commit request (WriteValue 0xFFFF) was received.
  int Commits() const { return commits_; }

 private:
  Message Respond(CommandCode code, ParameterNumber n, const std::uint8_t* request, int length);

  FirmwareVersion firmware_;
  ParameterStore memory_;
  ParameterStore factory_;
  int commits_ = 0;
};

}  // namespace ostrin::sim
