/*
 * Turns arbitrary bytes into HTML text that is valid UTF-8. ASCII is escaped, or replaced by
 * U+FFFD for control characters other than tab. Well-formed UTF-8 sequences are copied unchanged.
 * Any other byte becomes a numeric character reference to the code point of the same value, the
 * way Latin-1 reads the byte.
 */
#include "report/HtmlText.h"

#include <cstdint>

namespace ostrin {
namespace {

// The length of the valid UTF-8 sequence that starts at text[at], or 0.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: 0x7F >> 3 = 0x0F, so a lead of 0xE2 contributes 2.
  std::uint32_t codePoint = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // Rejects overlong forms such as E0 80 80, which decodes to 0 (below 0x800). It also rejects
  // surrogates and anything above 0x10FFFF. C0 and C1 never pass the lead test.
  return codePoint < lowest || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

void appendEscaped(std::string& html, char c) {
  switch (c) {
    case '&': html += "&amp;"; break;
    case '<': html += "&lt;"; break;
    case '>': html += "&gt;"; break;
    case '"': html += "&quot;"; break;
    default: html += c;
  }
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string html;
  // Most text is plain ASCII, so the input size is a close lower bound for the output.
  html.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte < 0x80) {
      // Newline and carriage return are below 0x20 too, so they also become U+FFFD; DEL (0x7F)
      // passes through.
      if (byte < 0x20 && byte != '\t') {
        html += "&#xFFFD;";  // control characters have no place in a page
      } else {
        appendEscaped(html, text[at]);
      }
      ++at;
      continue;
    }
    const std::size_t length = utf8SequenceLength(text, at);
    if (length == 0) {
      // For example, a lone 0xE9 becomes "&#233;".
      html += "&#" + std::to_string(byte) + ";";  // the Latin-1 character of the byte
      ++at;
      continue;
    }
    html.append(text.substr(at, length));
    at += length;
  }
  return html;
}

}  // namespace ostrin
