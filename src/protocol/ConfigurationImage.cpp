#include "protocol/ConfigurationImage.h"

#include "protocol/TransferJobs.h"
#include "protocol/ParameterIo.h"

namespace ostrin {
namespace {

// The read reply of n: its write message (whose layout the read reply shares)
// under the read reply's code; an empty port list travels with count 0.
Message readReplyOf(ParameterNumber n) {
  Message message;
  if (!BuildWriteMessage(n, message)) message = WritePortList(n, {});
  message.bytes[0] = ReplyCode(ReadCommandOf(KindOfNumber(n)));
  return message;
}

}  // namespace

ConfigurationImage ConfigurationImage::OfStore() {
  ConfigurationImage image;
  for (const ParameterNumber n : TransferOrder()) image.replies_.emplace(n, readReplyOf(n));
  return image;
}

void ConfigurationImage::StoreAsChanges() const {
  for (const ParameterNumber n : TransferOrder()) {
    const auto found = replies_.find(n);
    if (found != replies_.end()) StoreReadReply(n, found->second);
  }
}

}  // namespace ostrin
