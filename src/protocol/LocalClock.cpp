/*
 * Reads the system time and splits it into local calendar fields using the platform's reentrant
 * converter.
 */
#include "protocol/LocalClock.h"

#include <ctime>

namespace ostrin {

bool ToLocalTime(std::time_t t, std::tm& local) {
#ifdef _WIN32
  return ::localtime_s(&local, &t) == 0;
#else
  return ::localtime_r(&t, &local) != nullptr;
#endif
}

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // On failure every field keeps its default of -1.
  if (now == static_cast<std::time_t>(-1) || !ToLocalTime(now, local)) return {};
  // tm counts months from 0, so tm_mon 0 becomes month 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace ostrin
