#include "model/ParameterRecords.h"

#include <cstring>

namespace ostrin {

std::string FieldText(const char* field, int width) {
  const auto length = static_cast<std::size_t>(width);
  const void* nul = std::memchr(field, '\0', length);
  return std::string(field, nul ? static_cast<const char*>(nul) - field : length);
}

}  // namespace ostrin
