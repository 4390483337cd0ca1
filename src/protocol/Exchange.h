// One request/reply exchange with the controller: the serial link's
// transaction in the tools (LinkExchange), a scripted or simulated controller
// in tests.
#pragma once

#include <cstdint>

namespace ostrin {

class Exchange {
 public:
  // Sends the request and waits for its reply. 1 with count = the reply bytes
  // copied into reply (at most capacity); 0 with count = 0 when no reply came.
  virtual int Transact(const std::uint8_t* request, int length, std::uint8_t* reply, int capacity,
                       int& count) = 0;

 protected:
  Exchange() = default;
  ~Exchange() = default;
};

}  // namespace ostrin
