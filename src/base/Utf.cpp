/*
 * Converts between UTF-8, UTF-16 and code points, and counts, cuts and checks UTF-8 text.
 * Everything that reads UTF-8 steps through it with DecodeOne, so all of it agrees on where a
 * character ends and on how many replacements a damaged stretch yields. Everything that writes
 * UTF-8 goes through AppendUtf8, which puts U+FFFD in place of what cannot be encoded.
 */
#include "base/Utf.h"

#include <cstdint>

namespace base {

namespace {

struct Decoded {
  char32_t codePoint;
  size_t length;  // bytes consumed, at least one
};

// Reads one character at the start of a non-empty text. A malformed sequence gives U+FFFD and consumes
// its longest valid-looking prefix, at least one byte, so that the next character is not swallowed.
Decoded DecodeOne(std::string_view text) {
  // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as negative.
  const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  char32_t codePoint;
  char32_t lowest;
  // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 and above
  // would pass U+10FFFF; all of these fall to the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    lowest = 0x10000;
  } else {
    return {kReplacementCharacter, 1};
  }
  for (size_t i = 1; i < length; ++i) {
    // Consumes only the i bytes that fitted: E2 82 41 gives one U+FFFD for the first two bytes,
    // and 41 is then read as 'A'.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return {kReplacementCharacter, i};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF show themselves after the second byte.
    if (i == 1) {
      // The smallest allowed value, cut to the bits read so far. For three bytes it is 0x800 >> 6
      // = 0x20, so E0 80 (partial 0) is overlong. ED A0 gives 0x360, the start of the surrogates,
      // and F4 90 gives 0x110, just past U+10FFFF.
      const char32_t floor = lowest >> (6 * (length - 2));
      const char32_t partial = codePoint;
      if (partial < floor || (length == 3 && partial >= 0x360 && partial < 0x380) ||
          (length == 4 && partial >= 0x110)) {
        // Only the lead is consumed, so the bytes after it are judged on their own: E0 80 80 gives
        // three replacements.
        return {kReplacementCharacter, 1};
      }
    }
  }
  return {codePoint, length};
}

bool IsEncodable(char32_t codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // No text has more characters than bytes, so this reserve is enough.
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    out.push_back(decoded.codePoint);
    // The length is at least one, which is what makes this loop and its likes below end.
    text.remove_prefix(decoded.length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  // Replacing first keeps the branches below to values that fit in one to four bytes.
  if (!IsEncodable(codePoint)) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t codePoint : codePoints)
    AppendUtf8(out, codePoint);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    text.remove_prefix(decoded.length);
    if (decoded.codePoint < 0x10000) {
      out.push_back(static_cast<char16_t>(decoded.codePoint));
    } else {
      // U+1F600 leaves the offset 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
      // 0x200, give DE00.
      const char32_t offset = decoded.codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // The bounds test comes before text[i + 1] is read; a high surrogate at the very end counts as
    // alone.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate is not encodable and becomes U+FFFD
    }
  }
  return out;
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  while (!text.empty()) {
    text.remove_prefix(DecodeOne(text).length);
    ++count;
  }
  return count;
}

size_t Utf16Length(std::string_view text) {
  size_t count = 0;
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    text.remove_prefix(decoded.length);
    // Counts the units Utf8ToUtf16 would write, without building the string.
    count += decoded.codePoint >= 0x10000 ? 2 : 1;
  }
  return count;
}

// Walks from the start of the text, so the cost grows with start + count. The result is a view
// into the text; a start past the end gives an empty one.
std::string_view Utf8Substring(std::string_view text, size_t start, size_t count) {
  size_t offset = 0;
  for (size_t i = 0; i < start && offset < text.size(); ++i)
    offset += DecodeOne(text.substr(offset)).length;
  size_t end = offset;
  for (size_t i = 0; i < count && end < text.size(); ++i)
    end += DecodeOne(text.substr(end)).length;
  return text.substr(offset, end - offset);
}

std::string_view Utf8Prefix(std::string_view text, size_t maxCharacters) {
  return Utf8Substring(text, 0, maxCharacters);
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    // A U+FFFD really written in the text decodes to the same value as a malformed sequence, so
    // the bytes tell them apart.
    if (decoded.codePoint == kReplacementCharacter && text.substr(0, decoded.length) != "\xEF\xBF\xBD") {
      return false;
    }
    text.remove_prefix(decoded.length);
  }
  return true;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  // The result can outgrow this: one stray byte becomes the three bytes of U+FFFD.
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    AppendUtf8(out, decoded.codePoint);
    text.remove_prefix(decoded.length);
  }
  return out;
}

}  // namespace base
