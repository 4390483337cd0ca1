// The main window's buttons that start a bulk transfer on the comms worker:
// each runs the firmware gate and its confirmation on the calling thread and
// then posts the job to the tools' comms worker (which clears its cancellation). Each returns
// true when it raised a request; false when the gate refused, the operator
// cancelled or there was nothing to do (each of which it has told the
// operator about), and when the gate would have to query the controller while
// a job runs (then nothing is sent or shown).
#pragma once

namespace ostrin {

// "Upload ALL From Ostrin": gate, confirmation, the read-all job.
bool UploadAllButton(bool ignoreVersion);
// "Download To Ostrin": gate, then the worker's cancellation is cleared; with
// downloadAll (the "Yes" box) a confirmation and the write-all job; otherwise
// the write-changed job, or the no-change message when nothing is pending.
bool DownloadButton(bool ignoreVersion, bool downloadAll);
// "Commit Ostrin Changes": gate, the commit job.
bool CommitButton(bool ignoreVersion);
// "Compare with Ostrin": gate, the job that reads the controller's
// configuration for a comparison (no confirmation: the store stays as it is).
bool CompareButton(bool ignoreVersion);

}  // namespace ostrin
