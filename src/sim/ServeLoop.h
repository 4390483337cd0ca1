// The simulated controller's byte loop: moves bytes between a descriptor (the
// master end of its pseudo-terminal, or a network client's connection) and the
// controller until a stop signal arrives or, for a connection, the client
// leaves.
#pragma once

#include <poll.h>
#include <time.h>

#include "sim/SimController.h"

namespace ostrin::sim {

// Blocks SIGINT, SIGTERM and SIGHUP outside the loop's waits and makes each of
// them a stop request. Call once, at the start of main, before any thread
// starts, so that every thread keeps them blocked and only a serving loop's
// wait takes them.
void InstallStopSignals();
bool StopRequested();
// poll() that a stop signal interrupts (-1 with EINTR). wait null: no time-out.
int PollUntilStopped(pollfd* fds, nfds_t count, const timespec* wait);

enum class ServedKind { PseudoTerminal, Connection };
enum class ServeEnd { Stopped, ClientLeft };

// Serves the descriptor until a stop signal (Stopped) or, for a Connection,
// until the client closes it or it fails (ClientLeft). With pace the bytes
// leave at the line rate of 57600 baud with 11 bits per byte; otherwise at
// once. While serving, a client waiting on refuseListener (when >= 0) is
// accepted and closed at once: one client at a time.
ServeEnd ServeDescriptor(int fd, ServedKind kind, SimController& controller, bool pace, int refuseListener = -1);

}  // namespace ostrin::sim
