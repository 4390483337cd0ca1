// The exchange over a serial link: opens the port first (a port that cannot be
// opened shows as no reply), then runs the link's transaction with the
// protocol's reply matching. A frame that does not answer the request (the
// late reply of an earlier request, see ReplyAnswers) is logged as it comes,
// with its own " Resp:[...]", and the wait for the right reply goes on within
// the same window; a frame left over from an earlier exchange is dropped
// unseen.
#pragma once

#include "link/SerialLink.h"
#include "protocol/Exchange.h"

namespace ostrin {

class LinkExchange final : public Exchange, private DiscardedReplies {
 public:
  explicit LinkExchange(SerialLink& link) : link_(link) {}

  int Transact(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity, int& count) override;

 private:
  void Discarded(const std::uint8_t* frame, int count) override;

  SerialLink& link_;
};

}  // namespace ostrin
