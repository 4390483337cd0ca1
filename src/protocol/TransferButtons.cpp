/*
 * Each button runs FirmwareGate first and stops if the gate refuses. Only then does it ask for
 * confirmation or check for work, and it posts at most one TransferJob to the current session's
 * worker. It returns whether a job was posted.
 */
#include "protocol/TransferButtons.h"

#include <string_view>

#include "model/FrontEnd.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/Maintenance.h"
#include "protocol/Session.h"

namespace ostrin {

bool UploadAllButton(bool ignoreVersion) {
  if (!FirmwareGate(ignoreVersion)) return false;
  if (!CurrentFrontEnd().AskOkCancel("Read All parameters from Ostrin.\nAre you Sure?", "Read All Parameters")) {
    return false;
  }
  CurrentSession().Worker().Post(TransferJob::ReadAll);
  return true;
}

bool DownloadButton(bool ignoreVersion, bool downloadAll) {
  if (!FirmwareGate(ignoreVersion)) return false;
  // The cancellation is cleared right after the gate and before the confirmation or the pending
  // check, so it is cleared even when nothing is posted afterwards.
  CurrentSession().Worker().Cancellation().Clear();
  FrontEnd& frontEnd = CurrentFrontEnd();
  if (downloadAll) {
    if (!frontEnd.AskOkCancel("Download All parameters to Ostrin.\nAre you Sure?", "Write All Parameters")) {
      return false;
    }
    CurrentSession().Worker().Post(TransferJob::WriteAll);
    return true;
  }
  // With no pending change nothing is posted, and the message points the operator to the
  // download-all box.
  if (CountPending() == 0) {
    frontEnd.ShowMessage(
        "No Parameters have been changed. No Download.\r\n"
        "Select [X]Yes in Download All Parameters to download all.",
        "");
    return false;
  }
  CurrentSession().Worker().Post(TransferJob::WriteChanged);
  return true;
}

bool CommitButton(bool ignoreVersion) {
  if (!FirmwareGate(ignoreVersion)) return false;
  CurrentSession().Worker().Post(TransferJob::Commit);
  return true;
}

bool CompareButton(bool ignoreVersion) {
  if (!FirmwareGate(ignoreVersion)) return false;
  CurrentSession().Worker().Post(TransferJob::ReadForComparison);
  return true;
}

}  // namespace ostrin
