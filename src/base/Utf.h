#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Text is UTF-8 everywhere. A malformed sequence (a stray byte, an overlong form, a surrogate, a truncated
// tail) reads as one U+FFFD replacement character and never as bytes of its own.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of a text.
std::u32string DecodeUtf8(std::string_view text);
// Appends one code point; surrogates and values past U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

std::u16string Utf8ToUtf16(std::string_view text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Characters (code points), as limits and typing count them.
size_t Utf8Length(std::string_view text);
// UTF-16 units: a character past U+FFFF counts two, as the server counts a name's length.
size_t Utf16Length(std::string_view text);

// The first maxCharacters characters, never cutting one in half.
std::string_view Utf8Prefix(std::string_view text, size_t maxCharacters);
// Characters [start, start + count), clamped to the text.
std::string_view Utf8Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);

// Whether the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// The text with every malformed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

}  // namespace base
