#include "protocol/LinkExchange.h"

#include <string>

#include "model/FrontEnd.h"
#include "protocol/MessageText.h"
#include "protocol/ReplyMatch.h"

namespace ostrin {

int LinkExchange::Transact(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity, int& count) {
  (void)link_.EnsurePortOpen();
  return link_.RunTransaction(request, length, reply, capacity, count, ReplyAnswers, this);
}

void LinkExchange::Discarded(const std::uint8_t* frame, int count) {
  CurrentFrontEnd().AppendStatus(" Resp:[" + MessageText(frame, count) + "]");
}

}  // namespace ostrin
