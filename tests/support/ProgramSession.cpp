// Every test program works in a session of its own, as each tool's main does:
// made current before the first test, ended after the last. A test that must
// start from a fresh session makes one (OwnSession).
#include <gtest/gtest.h>

#include <memory>

#include "protocol/Session.h"

namespace {

class ProgramSession final : public ::testing::Environment {
 public:
  void SetUp() override {
    session_ = std::make_unique<ostrin::Session>();
    current_ = std::make_unique<ostrin::CurrentSessionScope>(*session_);
  }
  void TearDown() override {
    current_.reset();
    session_.reset();
  }

 private:
  std::unique_ptr<ostrin::Session> session_;
  std::unique_ptr<ostrin::CurrentSessionScope> current_;
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ProgramSession);

}  // namespace
