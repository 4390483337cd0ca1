// The values each field of a parameter can carry to the controller and back.
//
// A value is representable when the message that writes it, read back by the
// decoder of the matching read reply, gives the same value: the width and
// sign of the field in its message decide. A value outside its range would be
// cut or wrapped on the wire without a word, so the tool refuses to store or
// send it instead.
#pragma once

#include <cstdint>
#include <string>

namespace ostrin {

struct ValueRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
  constexpr bool Holds(std::int64_t value) const { return value >= min && value <= max; }
};

// "min..max", as messages show a range.
std::string RangeText(const ValueRange& range);

inline constexpr ValueRange WordRange{0, 65535};  // an unsigned 16-bit field
inline constexpr ValueRange ByteRange{0, 255};    // an unsigned 8-bit field

}  // namespace ostrin
