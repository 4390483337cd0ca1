/*
 * Converts between text typed by an operator and code lists for voice IDs, message words, CW
 * characters and DTMF digits, and back again. Text goes through CodesOfTokens, which walks the
 * tokens with ForEachToken and keeps each code that a per-kind finder accepts, up to a limit.
 * Lists go back through TextOfCodes, which appends the text of each usable code. The finders
 * search the tables linearly and the first match wins. CheckTypedCodes uses the same finders to
 * report unknown tokens and the token count without building a list.
 */
#include "speech/CodeText.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "speech/SpeechTables.h"

namespace ostrin {

namespace {

// Written for a code that has no text in its table; it gets a trailing space like any other word.
constexpr std::string_view UnknownCodeText = "??";

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Space, plus the ASCII controls from tab to carriage return: tab, newline, vertical tab, form
// feed and CR.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// How a token is compared with a table word: bytes as they are, or with the
// ASCII letters of both upper-cased.
enum class LetterCase { Significant, Ignored };

bool SameChar(char a, char b, LetterCase letterCase) {
  return letterCase == LetterCase::Significant ? a == b : AsciiUpper(a) == AsciiUpper(b);
}

// True when the token equals the word, or the word with its spaces written as
// underscores (the only way a token can name a word that contains a space).
bool TokenNamesWord(std::string_view token, std::string_view word, LetterCase letterCase) {
  // Because the lengths must match, an underscore stands for exactly one space: "THANK_YOU" and
  // "THANK YOU" are both 9 long and match position by position. A space in the token itself is
  // never accepted.
  if (token.size() != word.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const bool underscoreForSpace = word[i] == ' ' && token[i] == '_';
    if (!underscoreForSpace && !SameChar(token[i], word[i], letterCase)) return false;
  }
  return true;
}

// The word as a token: its spaces written as underscores.
void AppendWord(std::string& text, std::string_view word) {
  for (const char c : word) text += c == ' ' ? '_' : c;
  text += ' ';
}

// A negative count reads nothing and a count above Capacity reads Capacity codes, so a damaged
// count can never index past the array.
int UsableCount(const CodeList& list) { return std::clamp(list.count, 0, CodeList::Capacity); }

// Fills a list from the tokens: codeOf(token, code) sets the code of a token
// and says whether it is kept; tokens are read until limit codes are held
// (never more than the list's capacity).
template <typename CodeOf>
CodeList CodesOfTokens(std::string_view text, int limit, CodeOf&& codeOf) {
  CodeList list;
  // The count only grows for tokens that are kept, so dropped tokens do not use up the limit. With
  // limit 9, reading stops at the token that brings the count to 9, and the rest of the text is
  // never looked at.
  limit = std::min(limit, CodeList::Capacity);
  ForEachToken(text, [&](std::string_view token) {
    std::int32_t code = 0;
    // The index is the count before the increment, and the visitor stops as soon as the count
    // reaches the limit, which is at most Capacity; the write therefore stays inside codes.
    if (codeOf(token, code)) list.codes[static_cast<std::size_t>(list.count++)] = code;
    return list.count < limit;
  });
  return list;
}

template <typename AppendText>
std::string TextOfCodes(const CodeList& list, AppendText&& appendText) {
  std::string text;
  const int count = UsableCount(list);
  for (int i = 0; i < count; ++i) appendText(text, list.codes[static_cast<std::size_t>(i)]);
  return text;
}

bool FindVoiceWord(std::string_view token, std::int32_t& code) {
  // The code is the word's position in the table, so the table order fixes the voice codes. Letter
  // case must match exactly.
  for (std::size_t i = 0; i < VoiceWordTable.size(); ++i) {
    if (TokenNamesWord(token, VoiceWordTable[i], LetterCase::Significant)) {
      code = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}

bool FindMessageWord(std::string_view token, std::int32_t& code) {
  // For message words and CW characters the code comes from the table entry, not its position, and
  // ASCII letter case is ignored.
  for (const MessageWord& entry : MessageWordTable) {
    if (TokenNamesWord(token, entry.word, LetterCase::Ignored)) {
      code = entry.code;
      return true;
    }
  }
  return false;
}

bool FindCwCharacter(std::string_view token, std::int32_t& code) {
  for (const CwCharacter& character : CwCharacterTable) {
    if (TokenNamesWord(token, character.text, LetterCase::Ignored)) {
      code = character.code;
      return true;
    }
  }
  return false;
}

// The digit of a token's first character.
bool FindDtmfDigit(std::string_view token, std::int32_t& code) {
  // Only the first character counts, so "12" gives the code of '1' and "abc" that of 'A'. front()
  // is safe because ForEachToken never passes an empty token.
  const char first = AsciiUpper(token.front());
  for (std::size_t i = 0; i < DtmfDigitTable.size(); ++i) {
    if (DtmfDigitTable[i] == first) {
      code = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

std::int32_t LeadingDecimal(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsWhiteSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Accumulate the magnitude in 64 bits and stop growing it just past the
  // 32-bit range, so any number of digits is safe.
  constexpr std::int64_t Ceiling = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    // magnitude is at most the ceiling before it is multiplied by 10, so the product stays far
    // inside 64 bits.
    magnitude = std::min(magnitude * 10 + (text[pos] - '0'), Ceiling);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

CodeList VoiceTextToCodes(std::string_view text) { return CodesOfTokens(text, CodeList::Capacity, FindVoiceWord); }

std::string VoiceCodesToText(const CodeList& list) {
  return TextOfCodes(list, [](std::string& text, std::int32_t code) {
    // Only the low byte picks the word: code 261 (0x105) is written as the word of code 5.
    const auto low8Bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(code) & 0xFFu);
    AppendWord(text, VoiceWordText(low8Bits));
  });
}

CodeList MessageTextToCodes(std::string_view text) { return CodesOfTokens(text, MessageWordCapacity, FindMessageWord); }

std::string MessageCodesToText(const CodeList& list) {
  return TextOfCodes(list, [](std::string& text, std::int32_t code) {
    const std::string_view word = MessageWordText(code);
    // An empty text from the table marks a code without a word.
    AppendWord(text, word.empty() ? UnknownCodeText : word);
  });
}

CodeList CwTextToCodes(std::string_view text) {
  return CodesOfTokens(text, CwListCapacity, [](std::string_view token, std::int32_t& code) {
    // A token that is not a CW text still takes a place, as code 0, so the positions of the other
    // characters are kept and the token counts toward the 15.
    if (!FindCwCharacter(token, code)) code = 0;
    return true;
  });
}

std::string CwCodesToText(const CodeList& list) {
  return TextOfCodes(list, [](std::string& text, std::int32_t code) {
    const std::string_view character = CwCharacterText(code);
    AppendWord(text, character.empty() ? UnknownCodeText : character);
  });
}

CodeList DtmfTextToDigits(std::string_view text) { return CodesOfTokens(text, DtmfDigitCapacity, FindDtmfDigit); }

TypedCodeCheck CheckTypedCodes(std::string_view text, TypedCodeKind kind) {
  using Find = bool (*)(std::string_view, std::int32_t&);
  // Voice words is the default case, so only the other kinds replace the finder.
  Find find = FindVoiceWord;
  TypedCodeCheck check;
  switch (kind) {
    case TypedCodeKind::VoiceWords: check.capacity = VoiceListCapacity; break;
    case TypedCodeKind::MessageWords: find = FindMessageWord, check.capacity = MessageWordCapacity; break;
    case TypedCodeKind::CwText: find = FindCwCharacter, check.capacity = CwListCapacity; break;
    case TypedCodeKind::DtmfDigits:
      // The lambda captures nothing, so it converts to the plain function pointer. Requiring one
      // character makes "12" unknown instead of silently keeping only '1'.
      find = [](std::string_view token, std::int32_t& code) { return token.size() == 1 && FindDtmfDigit(token, code); };
      check.capacity = DtmfDigitCapacity;
      break;
  }
  // Unlike the conversions, this never stops early: every token is counted, so tokens greater than
  // capacity shows that a list would be cut.
  ForEachToken(text, [&](std::string_view token) {
    std::int32_t code = 0;
    if (!find(token, code)) check.unknown.emplace_back(token);
    ++check.tokens;
    return true;
  });
  return check;
}

std::string DtmfDigitsToText(const CodeList& list) {
  return TextOfCodes(list, [](std::string& text, std::int32_t code) {
    const char digit = DtmfDigitChar(code);
    // DtmfDigitChar returns '\0' for a code with no digit, and that code is left out completely,
    // trailing space included.
    if (digit == '\0') return;
    text += digit;
    text += ' ';
  });
}

std::string CodesToNumberText(const CodeList& list) {
  return TextOfCodes(list, [](std::string& text, std::int32_t code) {
    text += std::to_string(code);
    text += ' ';
  });
}

CodeList NumberTextToCodes(std::string_view text, CodeKind kind) {
  const bool voice = kind == CodeKind::VoiceId;
  return CodesOfTokens(text, voice ? VoiceListCapacity : CwListCapacity,
                       [voice](std::string_view token, std::int32_t& code) {
                         code = LeadingDecimal(token);
                         // Voice keeps any value below VoiceWordCount, so "300" is dropped and a
                         // negative value is kept. For CW every token is kept, and a token without
                         // a leading number is stored as 0.
                         return !voice || code < VoiceWordCount;
                       });
}

}  // namespace ostrin
