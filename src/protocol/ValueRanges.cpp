#include "protocol/ValueRanges.h"

namespace ostrin {

std::string RangeText(const ValueRange& range) {
  return std::to_string(range.min) + ".." + std::to_string(range.max);
}

}  // namespace ostrin
