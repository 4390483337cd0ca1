/*
 * Converts text between UTF-8 and UTF-16 and turns Windows error codes into readable text. Each
 * conversion calls the Windows converter twice: the first call, with no output buffer, returns the
 * length needed, and the second fills a string of exactly that length. WindowsErrorText has the
 * system allocate the message buffer, converts it to UTF-8 and frees the buffer.
 */
#include "platform/WindowsText.h"

#include <windows.h>

namespace ostrin {

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A failed measuring call returns 0, which yields an empty result.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string WindowsErrorText(unsigned long error) {
  wchar_t* words = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::string text = length > 0 ? Utf8FromWide(std::wstring_view(words, length)) : std::string();
  ::LocalFree(words);
  // Strips the trailing line end, full stop and spaces, so "Access is denied.\r\n" becomes "Access
  // is denied".
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' ')) {
    text.pop_back();
  }
  // When the system gave no text, error 5 would read "error 5".
  return text.empty() ? "error " + std::to_string(error) : text;
}

}  // namespace ostrin
