/*
 * Runs the controller's maintenance exchanges (firmware version, restart, clock, default-all and
 * erase-all) on the session's serial link and writes each step to the front end's status log. The
 * version query goes through a LinkExchange transaction. Every other command goes through
 * SendMaintenanceCommand, which drops a leftover frame, queues the request and polls the link's
 * delivery slot until a frame with the expected reply code appears. Restart, Set Clock, DEFAULT
 * and ERASE refuse while a comms worker job runs; otherwise they open the port, log a prefix and
 * the request, send, end the line with OK or No Response and announce the outcome. DEFAULT and
 * ERASE send only after both of their confirmation boxes get OK.
 */
#include "protocol/Maintenance.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "link/SerialLink.h"
#include "model/FrontEnd.h"
#include "protocol/CommsWorker.h"
#include "protocol/LinkExchange.h"
#include "protocol/MessageDecoders.h"
#include "protocol/MessageText.h"
#include "protocol/Messages.h"
#include "protocol/Session.h"

namespace ostrin {
namespace {

// Reply buffer sizes passed as the capacity. SendMaintenanceCommand uses at most
// CommandReplyCapacity bytes whatever capacity it is given, since that is the size of its own
// buffer.
constexpr int VersionReplyCapacity = 32;
constexpr int ClockReplyCapacity = 32;
constexpr int CommandReplyCapacity = 1024;
// Together with ReplyPoll this bounds the reply wait: up to 500 one-millisecond polls, about half
// a second when no frame comes. A poll that finds a frame does not wait.
constexpr int ReplyPolls = 500;
constexpr std::chrono::milliseconds ReplyPoll{1};

constexpr std::string_view NoCaption = "";
// Closing words of a status line; both end in CR LF, so the next entry starts on a new line.
constexpr std::string_view Ok = " OK\r\n";
constexpr std::string_view NoResponse = " No Response\r\n";

struct Confirmation {
  std::string_view text;
  std::string_view caption;
};

// Shown in order before DefaultAll is sent. Cancel on the first box means the second is never
// shown and the port is not touched.
constexpr std::array<Confirmation, 2> defaultAllConfirmations{{
    {"RESET ALL Configuration Parameters to Defaults in the Ostrin.\nAre you Sure?", "DEFAULT All Parameters"},
    {"Press OK.\nThe 3 Yellow CTCSS LEDs will flash while the write is in progress.\n"
     "Wait for the three GREEN COS LEDS to start flashing.\n"
     "Once they have stopped flashing, reset the Ostrin.",
     "ERASE All Parameters"},
}};

constexpr std::array<Confirmation, 2> eraseAllConfirmations{{
    {"ERASE ALL NVM Spaces to 0xFF in the Ostrin.\nAre you Sure?", "ERASE All NVM"},
    {"Press OK.\nThe 3 Green COS LEDs and then the 3 Yellow CTCSS LEDs will turn on in sequence while the "
     "erase is in progress.\nWait for all 6 LEDs to go out.",
     "ERASE All NVM"},
}};

void appendStatus(std::string_view text) { CurrentFrontEnd().AppendStatus(text); }

// Logs a reply rendered by MessageText inside " Resp:[...]", on the same line as the request.
void appendReply(const std::uint8_t* reply, int count) { appendStatus(" Resp:[" + MessageText(reply, count) + "]"); }

std::string bracketed(const Message& message) { return "[" + MessageText(message.data(), message.length) + "]"; }

// The format receives the read triple followed by the expected triple. A format with only three
// conversions uses the first three and ignores the rest. Text longer than 127 characters is cut by
// snprintf.
std::string versionText(const char* format, int major, int minor, int patch) {
  char text[128];
  std::snprintf(text, sizeof text, format, major, minor, patch, ExpectedFirmwareMajor, ExpectedFirmwareMinor,
                ExpectedFirmwarePatch);
  return text;
}

// One poll of the reply wait: ends early when a frame arrives; the link's
// delivery slot is looked at again after it.
void awaitReplyPoll() { (void)CurrentSession().Link().AwaitReceivedFrame(ReplyPoll); }

// Each reply that comes is logged inside SendMaintenanceCommand, so this call only closes the line
// with OK or No Response.
bool sendAndLog(const Message& message, std::uint8_t expected, int capacity) {
  const bool answered = SendMaintenanceCommand(message.data(), message.length, expected, capacity);
  appendStatus(answered ? Ok : NoResponse);
  return answered;
}

// Tells the operator how a command without a closing message box ended.
bool announced(std::string_view operation, bool answered) {
  CurrentFrontEnd().AnnounceOutcome(std::string(operation) +
                                    (answered ? " complete" : " failed: no response from the Ostrin"));
  return answered;
}

// Restart, default-all and erase-all: one request with its text in the log
// line; its end announced under the operation's name.
bool runCommand(std::string_view operation, std::string_view prefix, const Message& message, CommandCode code) {
  (void)CurrentSession().Link().EnsurePortOpen();
  // The request is logged before it is sent, so the line reads: prefix, request, each reply, then
  // the outcome.
  appendStatus(std::string(prefix) + bracketed(message));
  return announced(operation, sendAndLog(message, ReplyCode(code), CommandReplyCapacity));
}

// Asks each box in order and stops at the first Cancel without showing the rest.
bool confirmed(const std::array<Confirmation, 2>& confirmations) {
  for (const Confirmation& box : confirmations) {
    if (!CurrentFrontEnd().AskOkCancel(box.text, box.caption)) return false;
  }
  return true;
}

}  // namespace

int QueryFirmwareVersion(int& major, int& minor, int& patch) {
  // The outputs are zeroed first, so every failure return leaves them at 0.0.0.
  major = minor = patch = 0;
  appendStatus("Version Query:");
  // Any nonzero result from EnsurePortOpen counts as a failure, and no request is sent.
  if (CurrentSession().Link().EnsurePortOpen() != 0) {
    // The system's reason on a line of its own, and the next entry on the next line.
    const std::string reason = CurrentSession().Link().LastOpenError();
    appendStatus(" COM Port Open  failed.\r\n" + (reason.empty() ? reason : reason + "\r\n"));
    return 0;
  }
  const Message request = QueryVersion();
  std::array<std::uint8_t, VersionReplyCapacity> reply{};
  int count = 0;
  LinkExchange exchange(CurrentSession().Link());
  // Transact reports 1 when a reply came and puts its byte count in count. Any other result is
  // treated as no answer.
  const int answered = exchange.Transact(request.data(), request.length, reply.data(), VersionReplyCapacity, count);
  if (answered != 1) {
    appendStatus(NoResponse);
    return 0;
  }
  appendReply(reply.data(), count);
  appendStatus(Ok);
  // Fields missing from a short reply decode as 0. For example, a 2-byte reply gives a major from
  // byte 1 and a minor and patch of 0.
  const FirmwareVersion version = DecodeVersionReply(reply.data(), count);
  major = version.major;
  minor = version.minor;
  patch = version.patch;
  return 1;
}

bool SendMaintenanceCommand(const std::uint8_t* payload, int length, std::uint8_t expected, int capacity) {
  std::array<std::uint8_t, CommandReplyCapacity> reply{};
  // For example, a capacity of 32 gives 32 bytes, and 4096 is cut to 1024.
  const int limit = capacity < CommandReplyCapacity ? capacity : CommandReplyCapacity;
  int count = 0;
  // A frame left over from an earlier exchange cannot answer this request.
  SerialLink& link = CurrentSession().Link();
  (void)link.TakeReceivedFrame(reply.data(), limit, count);
  (void)link.QueueFrame(payload, length);
  // The first wait happens before the loop. Each pass of the loop then counts as one poll, whether
  // or not a frame was taken.
  awaitReplyPoll();
  for (int poll = 0; poll < ReplyPolls; ++poll) {
    // When no frame has arrived yet, wait one more poll. When a frame has arrived, check it at
    // once without waiting.
    if (!link.TakeReceivedFrame(reply.data(), limit, count)) {
      awaitReplyPoll();
      continue;
    }
    appendReply(reply.data(), count);
    // The count check keeps an empty frame from being read. reply[0] is the code byte, for example
    // 104 for a restart (command 4).
    if (count >= 1 && reply[0] == expected) return true;
  }
  return false;
}

bool FirmwareGate(bool ignoreVersion) {
  // ignoreVersion skips the worker check as well as the query.
  if (ignoreVersion) return true;
  // Refuses without any message while a worker job runs; the caller sees only false.
  if (CurrentSession().Worker().JobRunning()) return false;
  int major = 0;
  int minor = 0;
  int patch = 0;
  if (QueryFirmwareVersion(major, minor, patch) != 1) {
    CurrentFrontEnd().ShowMessage("ERROR:\r\nCould not read Ostrin Firmware Version\r\nABORTING", NoCaption);
    return false;
  }
  // All three parts must match exactly. For example, 1.1.16 against the expected 1.1.17 fails.
  if (major == ExpectedFirmwareMajor && minor == ExpectedFirmwareMinor && patch == ExpectedFirmwarePatch) {
    return true;
  }
  CurrentFrontEnd().ShowMessage(
      versionText("ERROR:\r\nOstrin Firmware Version: %d.%d.%d\r\nDoes not match Expected: %d.%d.%d!\r\nABORTING",
                  major, minor, patch),
      NoCaption);
  return false;
}

bool GetVersionButton() {
  if (CurrentSession().Worker().JobRunning()) return false;
  int major = 0;
  int minor = 0;
  int patch = 0;
  const bool answered = QueryFirmwareVersion(major, minor, patch) == 1;
  // A message box appears for both outcomes; only the worker check returns without showing one.
  CurrentFrontEnd().ShowMessage(answered ? versionText("Ostrin Firmware Version: %d.%d.%d", major, minor, patch)
                                         : "FAILURE reading Ostrin Firmware Version",
                                NoCaption);
  return answered;
}

bool RestartButton() {
  if (CurrentSession().Worker().JobRunning()) return false;
  return runCommand("Restart Ostrin", "Reset FW:", RestartController(), CommandCode::RestartController);
}

bool SetClockButton() {
  if (CurrentSession().Worker().JobRunning()) return false;
  (void)CurrentSession().Link().EnsurePortOpen();
  appendStatus("Set Clock:");
  // The two results are kept apart, so the date is still sent after a failed time. Writing them as
  // one && expression would skip the date.
  const bool time = sendAndLog(SetTime(), ReplyCode(CommandCode::SetTime), ClockReplyCapacity);
  appendStatus("Set Date:");
  const bool date = sendAndLog(SetDate(), ReplyCode(CommandCode::SetDate), ClockReplyCapacity);
  // Reported complete only when both the time and the date were answered.
  return announced("Set Clock", time && date);
}

bool DefaultAllButton() {
  // The worker check comes first, so no confirmation box appears while a job runs.
  if (CurrentSession().Worker().JobRunning() || !confirmed(defaultAllConfirmations)) return false;
  return runCommand("Default All CFG", "Default All:", DefaultAll(), CommandCode::DefaultAll);
}

bool EraseAllButton() {
  if (CurrentSession().Worker().JobRunning() || !confirmed(eraseAllConfirmations)) return false;
  return runCommand("ERASE All NVM", "Erase All:", EraseAll(), CommandCode::EraseAll);
}

}  // namespace ostrin
