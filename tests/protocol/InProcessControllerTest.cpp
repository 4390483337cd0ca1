// The tool and a simulated controller in one process: the tool's store, its
// serial link and its parameter reads and writes on one side of a
// pseudo-terminal, the simulator's framing and its own memory on the other.
#include <gtest/gtest.h>

#include <cstring>

#include "link/SerialLink.h"
#include "link/SerialPort.h"
#include "link/TermiosSerialPort.h"
#include "protocol/LinkExchange.h"
#include "protocol/InProcessController.h"
#include "protocol/ParameterIo.h"
#include "support/StatusRecorder.h"

namespace ostrin {
namespace {

class InProcessControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStore();
    ASSERT_FALSE(controller.Port().empty()) << controller.Error();
    ASSERT_TRUE(link.SetPortName(controller.Port()));
    ASSERT_EQ(link.EnsurePortOpen(), 0) << link.LastOpenError();
  }
  void TearDown() override { link.Shutdown(); }

  StatusRecorder log;
  test::InProcessController controller;
  TermiosSerialPort port;
  SerialLink link{port};
  LinkExchange exchange{link};
};

TEST_F(InProcessControllerTest, TheToolReadsWhatTheControllerHolds) {
  MacroRecord macro;
  macro.steps[0] = 37;
  macro.steps[14] = 187;
  std::memcpy(macro.dtmf, "123#", 4);
  controller.Memory().SetValue(1019, 35);
  controller.Memory().SetMacro(229, macro);
  EXPECT_EQ(GetValue(1019).current, 0) << "the tool's store is its own";

  ASSERT_EQ(ReadParameter(1019, exchange), 1) << log.Text();
  ASSERT_EQ(ReadParameter(229, exchange), 1) << log.Text();
  EXPECT_EQ(GetValue(1019).current, 35);
  EXPECT_EQ(GetMacro(229).steps, macro.steps);
  EXPECT_EQ(FieldText(GetMacro(229).dtmf, MacroCodeLength), "123#");
}

TEST_F(InProcessControllerTest, TheToolsWriteReachesOnlyTheControllersMemory) {
  SetValue(2, 15);
  ASSERT_EQ(WriteParameter(2, exchange), 1) << log.Text();
  EXPECT_EQ(controller.Memory().GetValue(2).current, 15);
  ResetStore();
  EXPECT_EQ(controller.Memory().GetValue(2).current, 15);
  ASSERT_EQ(ReadParameter(2, exchange), 1) << log.Text();
  EXPECT_EQ(GetValue(2).current, 15);
}

}  // namespace
}  // namespace ostrin
