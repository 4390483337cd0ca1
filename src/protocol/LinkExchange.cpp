#include "protocol/LinkExchange.h"

#include <string>

#include "model/FrontEnd.h"
#include "protocol/MessageText.h"
#include "protocol/ReplyMatch.h"

namespace ostrin {

int LinkExchange::Transact(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity, int& count) {
  // A port that does not open says why on a line of its own; the
  // transaction then fails as with no answer.
  if (link_.EnsurePortOpen() != 0) {
    const std::string reason = link_.LastOpenError();
    if (!reason.empty()) CurrentFrontEnd().AppendStatus("\r\n" + reason + "\r\n");
  }
  return link_.RunTransaction(request, length, reply, capacity, count, ReplyAnswers, this);
}

void LinkExchange::Discarded(const std::uint8_t* frame, int count) {
  CurrentFrontEnd().AppendStatus(" Resp:[" + MessageText(frame, count) + "]");
}

}  // namespace ostrin
