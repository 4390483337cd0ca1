/*
 * Checks a simulated controller memory that turns one request message into one reply message,
 * compared as hex text. Requests come from builders such as ReadValue and WriteValue. Writes
 * change the ParameterStore reached through Store(), and DefaultAll and EraseAll replace that
 * store. A request outside the command set gets an empty reply. A controller built with a
 * ParameterStore brings that store back on DefaultAll.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/ControllerMemory.h"

namespace ostrin::sim {
namespace {

// Writes the first length bytes as two upper-case hex digits each, with a space between bytes and
// none before the first: bytes 0x66 0xFB give "66 FB", and a zero length gives an empty string.
std::string Hex(const Message& m) {
  std::string text;
  for (int i = 0; i < m.length; ++i) {
    // A space, two digits and the terminating zero fill the four chars.
    char pair[4];
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", m.bytes[static_cast<std::size_t>(i)]);
    text += pair;
  }
  return text;
}

class ControllerMemoryTest : public ::testing::Test {
 protected:
  std::string Answer(const Message& request) { return Hex(memory.Answer(request.data(), request.length)); }

  // The three numbers come back in the version reply, "65 01 02 03".
  ControllerMemory memory{{1, 2, 3}};
};

TEST_F(ControllerMemoryTest, AnswersWithTheReplyLayouts) {
  // Read back as "66 FB 03 45 23": 1019 is 0x03FB, sent low byte first, and only the low two bytes
  // 45 23 of 0x12345 appear.
  memory.Store().SetValue(1019, 0x12345);
  memory.Store().SetCodeText(180, "1234");
  AnalogAlarmRecord alarm{};
  alarm.meter = 1;
  alarm.macro = 4;
  memory.Store().SetAnalogAlarm(362, alarm);
  const struct {
    Message request;
    const char* reply;
  } cases[] = {
      {QueryVersion(), "65 01 02 03"},
      {ReadValue(1019), "66 FB 03 45 23"},
      {ReadGlobalLock(180), "79 B4 00 31 32 33 34 00"},
      {ReadAnalogAlarm(362), "75 02 02 00 00 00 05 00 6A 01"},
      {ReadMeter(353), "73 00 00 00 00 00 00 00 00 00 00 61 01"},
      {WriteMeter(353, {}), "74 61 01"},
      {WriteValue(5, 7), "67 05 00 07 00"},
      {RestartController(), "68"},
      {SetTime(), "69"},
      {SetDate(), "6B"},
      {DefaultAll(), "7F"},
      {EraseAll(), "80"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(c.request), c.reply) << Hex(c.request);
}

TEST_F(ControllerMemoryTest, WritesChangeTheMemory) {
  // The echo carries the number and the value low byte first: 35 is 0x23, giving 23 00.
  EXPECT_EQ(Answer(WriteValue(1019, 35)), "67 FB 03 23 00");
  EXPECT_EQ(memory.Store().GetValue(1019).current, 35);
  // The commit number is echoed as FF FF and counted by Commits.
  EXPECT_EQ(Answer(WriteValue(CommitNumber, 0)), "67 FF FF 00 00");
  EXPECT_EQ(memory.Commits(), 1);
  const std::int32_t cw[] = {1, 2, 3};
  // Only the reply code and the number are compared; 2056 is 0x0808.
  EXPECT_EQ(Answer(WritePortList(2056, cw)).substr(0, 8), "6E 08 08");
  EXPECT_EQ(memory.Store().GetPortLists(2056).cw[1].count, 3);

  Answer(EraseAll());
  EXPECT_EQ(memory.Store().GetValue(1019).current, 0);
  EXPECT_EQ(memory.Store().GetPortLists(2056).cw[1].count, 0);
}

TEST_F(ControllerMemoryTest, IgnoresRequestsOutsideTheCommandSet) {
  // Each request below either names a number its command does not accept or is altered after it is
  // built, and every one must draw an empty reply.
  Message wrongIndex = ReadUnlockCode(2057);
  wrongIndex.bytes[11] = 0;
  Message tooShort = ReadMeter(353);
  tooShort.length = 12;
  Message unknown = QueryVersion();
  unknown.bytes[0] = 6;
  const Message cases[] = {
      ReadValue(180), ReadValue(1049), ReadMacro(300), ReadPortList(1057), ReadMeter(361),
      WriteValue(4000, 1), wrongIndex, tooShort, unknown,
  };
  for (const Message& request : cases) EXPECT_EQ(Answer(request), "") << Hex(request);
}

// DefaultAll brings back the factory memory the controller was made with and
// EraseAll empties it; neither reaches the tool's store in the same process.
TEST_F(ControllerMemoryTest, DefaultAllRestoresItsOwnFactoryMemory) {
  ParameterStore factory;
  factory.SetValue(1019, 20);
  factory.SetCodeText(180, "99");
  ControllerMemory made({1, 1, 17}, factory);
  ResetStore();
  SetValue(1019, 77);
  factory.SetValue(1019, 21);  // the controller keeps its own copy

  // Replies are discarded; only the memory's state is checked.
  const auto answer = [&made](const Message& request) { made.Answer(request.data(), request.length); };

  EXPECT_EQ(made.Store().GetValue(1019).current, 20);
  answer(WriteValue(1019, 35));
  EXPECT_EQ(made.Store().GetValue(1019).current, 35);
  answer(DefaultAll());
  EXPECT_EQ(made.Store().GetValue(1019).current, 20);
  EXPECT_EQ(FieldText(made.Store().GetCodeText(180).current, 4), "99");
  answer(EraseAll());
  EXPECT_EQ(made.Store().GetValue(1019).current, 0);
  EXPECT_EQ(GetValue(1019).current, 77);
}

}  // namespace
}  // namespace ostrin::sim
