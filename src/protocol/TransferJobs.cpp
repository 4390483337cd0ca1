#include "protocol/TransferJobs.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "datafile/DataFileName.h"
#include "model/FrontEnd.h"
#include "protocol/ParameterIo.h"

namespace ostrin {
namespace {

constexpr std::string_view UploadWarning =
    "WARNING:\r\nYou have just read in all the Ostrin Parameters.\r\n"
    "They will need to be saved to a data file.\r\n"
    "These parameters will be lost if not saved to a data file!";
constexpr std::string_view UploadFailed = "Parameter Upload has failed";
constexpr std::string_view DownloadFailed = "Parameter Download has failed";
constexpr std::string_view CompareFailed = "Compare with Ostrin has failed";
// The ends that have no message box of their own.
constexpr std::string_view DownloadComplete = "Download To Ostrin complete";
constexpr std::string_view DownloadIncomplete = "Download To Ostrin did not complete";
constexpr std::string_view CommitComplete = "Commit Ostrin Changes complete";
constexpr std::string_view CommitFailed = "Commit Ostrin Changes failed: no response from the Ostrin";
// The message boxes of the jobs carry the application's own caption.
constexpr std::string_view NoCaption = "";

using Order = std::array<ParameterNumber, TransferCount>;

// Appends first..last to the order at position.
constexpr void appendRange(Order& order, int& position, ParameterNumber first, ParameterNumber last) {
  for (ParameterNumber n = first; n <= last; ++n) order[static_cast<std::size_t>(position++)] = n;
}

constexpr void appendPorts(Order& order, int& position) {
  for (int k = 0; k < 64; ++k) {
    for (const ParameterNumber port : {1000, 2000, 3000}) order[static_cast<std::size_t>(position++)] = port + k;
  }
}

// 193..473 without the numbers that hold no record (374..393).
constexpr void appendRecords(Order& order, int& position) {
  appendRange(order, position, FirstMacro, FirstLogicAlarm + 4);
  appendRange(order, position, FirstSetpoint, FirstDtmfMemory + 39);
}

constexpr Order transferOrder = [] {
  Order order{};
  int position = 0;
  appendRange(order, position, 0, 192);
  appendRecords(order, position);
  appendPorts(order, position);
  return order;
}();

constexpr Order writeChangedOrder = [] {
  Order order{};
  int position = 0;
  appendRange(order, position, 0, 192);
  appendPorts(order, position);
  appendRecords(order, position);
  return order;
}();

// The progress bar and percentage box of one transfer, reset on construction.
class ProgressDisplay {
 public:
  explicit ProgressDisplay(int total) : total_(total) { CurrentFrontEnd().SetTransferProgress(0); }

  void Count(bool refresh) {
    ++counter_;
    if (refresh) CurrentFrontEnd().SetTransferProgress(ProgressPercent(counter_, total_));
  }

 private:
  int total_;
  int counter_ = 0;
};

// The port numbers of one k count one by one but show only after port 3's.
bool refreshesAfter(ParameterNumber n) { return n < 1000 || n >= 3000; }

// Runs step over every number of the transfer order until one fails or a
// cancel comes; true when the walk reached its end.
template <typename Step>
bool walkTransferOrder(CancelToken& cancel, Step step) {
  ProgressDisplay progress(TransferCount);
  for (const ParameterNumber n : transferOrder) {
    if (cancel.Cancelled()) return false;
    if (step(n) != 1) {
      cancel.Cancel();
      return false;
    }
    progress.Count(refreshesAfter(n));
  }
  return !cancel.Cancelled();
}

// The end of a complete transfer. An edit saved while it ran stays pending
// (and counted): it has not reached the controller in its last form.
void clearPending() {
  ClearPendingAfterTransfer();
  CurrentFrontEnd().SetPendingCount(CountPending());
}

}  // namespace

std::span<const ParameterNumber, TransferCount> TransferOrder() { return transferOrder; }

std::span<const ParameterNumber, TransferCount> WriteChangedOrder() { return writeChangedOrder; }

// Records saved while a write of the changes runs are written too, so the
// counter can pass the total counted at the start: the bar stops at 100.
int ProgressPercent(int counter, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(static_cast<long long>(std::min(counter, total)) * 100 / total);
}

bool ReadAllJob(Exchange& exchange, CancelToken& cancel) {
  const TransferScope transfer;
  const bool complete =
      walkTransferOrder(cancel, [&exchange](ParameterNumber n) { return ReadParameter(n, exchange); });
  CurrentDataFile().controllerDataLoaded = true;
  CurrentDataFile().unsavedStoreData = true;
  FrontEnd& frontEnd = CurrentFrontEnd();
  if (!complete) {
    frontEnd.ShowMessage(UploadFailed, NoCaption);
    return false;
  }
  clearPending();
  frontEnd.EnableCategoryButtons();
  frontEnd.ShowMessage(UploadWarning, NoCaption);
  return true;
}

bool ReadImageJob(Exchange& exchange, CancelToken& cancel, ConfigurationImage& image) {
  const bool complete = walkTransferOrder(cancel, [&exchange, &image](ParameterNumber n) {
    Message reply;
    if (ReadParameterReply(n, exchange, reply) != 1) return 0;
    image.Keep(n, reply);
    return 1;
  });
  if (!complete) CurrentFrontEnd().ShowMessage(CompareFailed, NoCaption);
  return complete;
}

bool WriteAllJob(Exchange& exchange, CancelToken& cancel) {
  const TransferScope transfer;
  const bool complete =
      walkTransferOrder(cancel, [&exchange](ParameterNumber n) { return WriteParameter(n, exchange); });
  if (!complete) {
    CurrentFrontEnd().ShowMessage(DownloadFailed, NoCaption);
    return false;
  }
  clearPending();
  CurrentFrontEnd().AnnounceOutcome(DownloadComplete);
  return true;
}

bool WriteChangedJob(Exchange& exchange, CancelToken& cancel) {
  const TransferScope transfer;
  ProgressDisplay progress(CountPending());
  for (const ParameterNumber n : writeChangedOrder) {
    if (cancel.Cancelled()) break;
    if (!IsPending(n)) continue;
    if (WriteParameter(n, exchange) != 1) {
      cancel.Cancel();
      break;
    }
    progress.Count(true);
  }
  if (cancel.Cancelled()) {
    CurrentFrontEnd().AnnounceOutcome(DownloadIncomplete);
    return false;
  }
  clearPending();
  CurrentFrontEnd().AnnounceOutcome(DownloadComplete);
  return true;
}

bool CommitJob(Exchange& exchange, CancelToken&) {
  const bool committed = WriteParameter(CommitNumber, exchange) == 1;
  CurrentFrontEnd().AnnounceOutcome(committed ? CommitComplete : CommitFailed);
  return committed;
}

}  // namespace ostrin
