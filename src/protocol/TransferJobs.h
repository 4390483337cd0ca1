// The bulk transfers with the controller: read-all, write-all, write-changed
// and commit. Each runs on the calling thread over the given exchange (the
// comms worker's thread in the GUI, the command's own thread on the command
// line) and looks at the cancellation before every step.
//
// Each returns true when it completed: every step succeeded and no cancel
// came. A failed step cancels the token, which ends the walk. Progress,
// pending count, messages and the per-parameter log lines go to
// CurrentFrontEnd().
#pragma once

#include <span>

#include "model/ParameterStore.h"
#include "protocol/CancelToken.h"
#include "protocol/ConfigurationImage.h"
#include "protocol/Exchange.h"

namespace ostrin {

// The numbers read-all and write-all walk, and the order write-changed walks
// them in (skipping those that are not pending).
inline constexpr int TransferCount = 646;
std::span<const ParameterNumber, TransferCount> TransferOrder();
std::span<const ParameterNumber, TransferCount> WriteChangedOrder();

// The whole part of counter / total * 100; 0 when total is not positive.
int ProgressPercent(int counter, int total);

// Reads every parameter in the transfer order. Sets ControllerDataLoaded in
// every case. Completed: clears every change flag, shows pending count 0,
// enables the category buttons and shows the warning to save the data.
// Otherwise shows "Parameter Upload has failed"; the values read so far stay.
bool ReadAllJob(Exchange& exchange, CancelToken& cancel);
// Reads every parameter in the transfer order as ReadAllJob does (its log
// lines, its progress) into `image`, leaving the store and its flags alone.
// Otherwise shows "Compare with Ostrin has failed"; `image` holds what was read.
bool ReadImageJob(Exchange& exchange, CancelToken& cancel, ConfigurationImage& image);
// Writes every parameter in the transfer order; an empty port list is a failed
// step. Completed: clears every change flag and shows pending count 0.
// Otherwise shows "Parameter Download has failed" and every flag stays.
bool WriteAllJob(Exchange& exchange, CancelToken& cancel);
// Writes the pending parameters in the write-changed order. Completed: clears
// every change flag and shows pending count 0. Otherwise nothing is shown and
// every flag stays, those of the parameters already written included. Its end
// is announced (AnnounceOutcome), as is the completed end of WriteAllJob.
bool WriteChangedJob(Exchange& exchange, CancelToken& cancel);
// Sends the commit request (WriteValue 0xFFFF, value 0) and announces whether
// the controller acknowledged it; nothing else changes.
bool CommitJob(Exchange& exchange, CancelToken& cancel);

}  // namespace ostrin
