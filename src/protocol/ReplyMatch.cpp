/*
 * Decides whether a reply answers a request. ReplyAnswers derives the reply code from the
 * request's code; for parameter codes it also reads the request's number and hands both to
 * ReplyCarriesNumber.
 */
#include "protocol/ReplyMatch.h"

#include "protocol/Messages.h"

namespace ostrin {

bool CarriesParameterNumber(std::uint8_t code) {
  using C = CommandCode;
  const auto within = [code](C first, C last) { return code >= CodeByte(first) && code <= CodeByte(last); };
  return within(C::ReadValue, C::WriteValue) || within(C::ReadPortList, C::WritePadTestCode) ||
         within(C::ReadPreAccessCode, C::WriteDtmfMemory);
}

bool ReplyCarriesNumber(std::uint8_t replyCode, ParameterNumber n, const std::uint8_t* reply, int count) {
  const int offset = NumberOffset(replyCode);
  // count is checked before reply[0] is read, and both bytes of the number must lie within count.
  if (count < 1 || reply[0] != replyCode || count < offset + 2) return false;
  return MessageWordAt(reply, count, offset) == n;
}

bool ReplyAnswers(const std::uint8_t* request, int length, const std::uint8_t* reply, int count) {
  if (length < 1 || count < 1) return false;
  const std::uint8_t code = request[0];
  const auto replyCode = static_cast<std::uint8_t>(code + ReplyOffset);
  if (!CarriesParameterNumber(code)) return reply[0] == replyCode;
  // The request's number is read at the offset of its own code, and the reply's at the offset of
  // the reply code, so the two places may differ.
  const ParameterNumber n = MessageWordAt(request, length, NumberOffset(code));
  return ReplyCarriesNumber(replyCode, n, reply, count);
}

}  // namespace ostrin
