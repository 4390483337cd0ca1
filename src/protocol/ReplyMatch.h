// Which reply answers which request. The controller answers a request with
// code C by a reply with code C + 100; a request that carries a
// ParameterNumber is answered by a reply that carries the same number in the
// place its own code gives it (NumberOffset). A reply that comes after its
// request was given up (a late reply) answers no later request of another
// kind or number, so a transaction sets it aside and waits on.
#pragma once

#include <cstdint>

#include "model/ParameterStore.h"

namespace ostrin {

// True for the codes of the parameter messages, whose requests and replies
// carry a ParameterNumber; false for the maintenance requests and codes the
// system does not use.
bool CarriesParameterNumber(std::uint8_t code);

// True when the reply's byte 0 is replyCode and both bytes of the number that
// code carries are present and equal n.
bool ReplyCarriesNumber(std::uint8_t replyCode, ParameterNumber n, const std::uint8_t* reply, int count);

// True when the reply (count bytes) answers the request (length bytes): its
// code is the request's code plus 100 and, when the request carries a
// ParameterNumber, it carries the same one. An empty request or reply answers
// nothing. Whether the reply is long enough for its values is the reader's
// check (ReadReplyAccepted), not this one.
bool ReplyAnswers(const std::uint8_t* request, int length, const std::uint8_t* reply, int count);

}  // namespace ostrin
