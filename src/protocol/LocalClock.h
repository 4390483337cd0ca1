// The computer's local date and time, as the clock-setting messages read it.
// A session uses the system clock; tests install a clock of their own.
#pragma once

#include <ctime>

namespace ostrin {

// Fills local with the computer's local time at t (localtime_r, or
// localtime_s on Windows). Returns false, local untouched or partly filled,
// when the system cannot convert t.
bool ToLocalTime(std::time_t t, std::tm& local);

// A field the clock cannot determine is -1.
struct LocalDateTime {
  int year = -1;
  int month = -1;  // 1..12
  int day = -1;    // 1..31
  int hour = -1;   // 0..23
  int minute = -1;
  int second = -1;
};

class LocalClock {
 public:
  virtual LocalDateTime Now() const = 0;

 protected:
  LocalClock() = default;
  ~LocalClock() = default;
};

// The computer's own clock: its local time zone.
class SystemClock final : public LocalClock {
 public:
  LocalDateTime Now() const override;
};

// The current session's clock (see protocol/Session.h); the system's local
// time until another is installed.
const LocalClock& CurrentClock();
void InstallClock(const LocalClock* clock);  // nullptr restores the system clock

}  // namespace ostrin
