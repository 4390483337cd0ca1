// A controller behind a plain exchange, for the jobs' own logic: it answers
// every read with the value the store holds and every write with its
// acknowledgement, records the numbers asked for, and can fail one number or
// cancel the job's token after answering one, or run a step of the test's own
// after answering one.
#pragma once

#include <cstring>
#include <functional>
#include <vector>

#include "protocol/CancelToken.h"
#include "protocol/Exchange.h"
#include "protocol/Messages.h"
#include "protocol/ParameterIo.h"

namespace ostrin::test {

struct FakeController final : Exchange {
  explicit FakeController(CancelToken& jobToken) : cancel(jobToken) {}

  CancelToken& cancel;  // the token of the job it serves
  std::vector<ParameterNumber> asked;
  std::vector<std::vector<std::uint8_t>> requests;
  ParameterNumber failAt = -1;
  ParameterNumber cancelAfter = -1;
  ParameterNumber stepAfter = -1;
  std::function<void()> step;

  void Reset() {
    asked.clear();
    requests.clear();
    failAt = -1;
    cancelAfter = -1;
    stepAfter = -1;
    step = nullptr;
  }

  // The read reply that carries the store's current value of n.
  static Message ReadReplyFor(ParameterNumber n) {
    Message m;
    if (!BuildWriteMessage(n, m)) {  // an empty port list: count 0
      m = WritePortList(n, {});
    }
    m.bytes[0] = ReplyCode(ReadCommandOf(KindOfNumber(n)));
    return m;
  }

  int Transact(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity, int& count) override {
    const ParameterNumber n = MessageWordAt(request, length, NumberOffset(request[0]));
    asked.push_back(n);
    requests.emplace_back(request, request + length);
    count = 0;
    if (n == failAt) return 0;
    Message answer;
    if (request[0] == CodeByte(ReadCommandOf(KindOfNumber(n)))) {
      answer = ReadReplyFor(n);
    } else {
      answer.bytes = {static_cast<std::uint8_t>(request[0] + ReplyOffset), static_cast<std::uint8_t>(n & 0xFF),
                      static_cast<std::uint8_t>(n >> 8)};
      answer.length = 3;
    }
    count = answer.length < capacity ? answer.length : capacity;
    std::memcpy(reply, answer.data(), static_cast<std::size_t>(count));
    if (n == cancelAfter) cancel.Cancel();
    if (n == stepAfter && step) step();
    return 1;
  }
};

}  // namespace ostrin::test
