/*
 * Helpers that read fixed-width text fields, which may lack a terminator, and the used part of a
 * port list in a PortListBlock.
 */
#include "model/ParameterRecords.h"

#include <algorithm>
#include <cstring>

namespace ostrin {

std::string FieldText(const char* field, int width) {
  const auto length = static_cast<std::size_t>(width);
  const void* nul = std::memchr(field, '\0', length);
  return std::string(field, nul ? static_cast<const char*>(nul) - field : length);
}

std::span<const std::int32_t> UsedPortListCodes(const PortListBlock& block, ParameterNumber number) {
  // p049..p054 give lists 0..5 (voice) and p055, p056 give 6 and 7 (cw), so 2055 reads cw[0]; a
  // count of 30 on a voice list is clamped to 22.
  const int list = number % 1000 - PortListOffsetFirst;
  const auto used = [](const auto& codes) {
    return std::span(codes.codes).first(static_cast<std::size_t>(std::clamp(codes.count, 0, static_cast<int>(codes.codes.size()))));
  };
  if (list < VoiceListsPerPort) return used(block.voice[static_cast<std::size_t>(list)]);
  return used(block.cw[static_cast<std::size_t>(list - VoiceListsPerPort)]);
}

}  // namespace ostrin
