/*
 * Expands a pattern into text in one pass from left to right. FormatArgs asks a PatternReader for
 * the next piece: doubled braces and plain text are copied out, while an item is parsed, matched
 * to its argument, converted by FormatValue and padded by Align. The reader's cursor is the only
 * parsing state, and each successful Take moves it on. Numbers continue to detail::FormatNumber,
 * and both sides report errors through FailFormat.
 */
#include "base/Format.h"

#include <algorithm>
#include <cstdlib>

#include "base/FormatNumber.h"
#include "base/Utf.h"

namespace base {

void detail::FailFormat(std::string_view what, std::string_view pattern) {
  throw FormatError(std::string(what) + " in \"" + std::string(pattern) + "\"");
}

namespace {

// Booleans, texts and characters ignore the format, so "{0:N2}" prints a text unchanged.
std::string FormatValue(const FormatArg::Value& value, std::string_view spec) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
  if (const auto* owned = std::get_if<std::string>(&value)) return *owned;
  if (const auto* character = std::get_if<FormatArg::Character>(&value)) {
    std::string out;
    AppendUtf8(out, character->value);
    return out;
  }
  if (const auto* named = std::get_if<FormatArg::NamedValue>(&value)) {
    // "F" without digits means the name, but "F2" goes on to the number: a member numbered 3
    // prints "3.00".
    if (spec.empty() || spec == "G" || spec == "g" || spec == "F" || spec == "f")
      return std::string(named->name);
  }
  return detail::FormatNumber(value, spec);
}

// A positive alignment pads on the left, a negative one on the right, and longer text is never
// cut: "42" at 5 gets three leading spaces.
void Align(std::string& out, const std::string& text, int alignment) {
  const size_t width = static_cast<size_t>(std::abs(alignment));
  const size_t length = Utf8Length(text);
  const size_t padding = length < width ? width - length : 0;
  if (alignment > 0) out.append(padding, ' ');
  out += text;
  if (alignment < 0) out.append(padding, ' ');
}

// "{index[,alignment][:format]}", read after its opening brace.
struct FormatItem {
  size_t index = 0;
  int alignment = 0;
  std::string spec;
};

// Reads a pattern from left to right; every error names the whole pattern.
class PatternReader {
 public:
  explicit PatternReader(std::string_view pattern) : m_Pattern(pattern) {}

  bool AtEnd() const { return m_At >= m_Pattern.size(); }

  bool Take(char c) {
    if (AtEnd() || m_Pattern[m_At] != c) return false;
    ++m_At;
    return true;
  }
  // "{{" and "}}" stand for one brace.
  bool TakeDoubled(char c) {
    // Has to be tried before Take with the same brace, or "{{" would open an item.
    if (m_At + 1 >= m_Pattern.size() || m_Pattern[m_At] != c || m_Pattern[m_At + 1] != c) return false;
    m_At += 2;
    return true;
  }

  // Text up to the next brace.
  std::string_view TakeText() {
    const size_t end = std::min(m_Pattern.find_first_of("{}", m_At), m_Pattern.size());
    const std::string_view text = m_Pattern.substr(m_At, end - m_At);
    m_At = end;
    return text;
  }

  // Expects the opening brace to be consumed already. "{1,-6:N2}" gives index 1, alignment -6 and
  // spec "N2"; spaces may surround the alignment but not precede the index.
  FormatItem ReadItem() {
    FormatItem item;
    item.index = static_cast<size_t>(ReadNumber());
    SkipSpaces();
    if (Take(',')) {
      SkipSpaces();
      const bool left = Take('-');
      item.alignment = left ? -ReadNumber() : ReadNumber();
      SkipSpaces();
    }
    if (Take(':')) item.spec = ReadSpec();
    if (!Take('}')) Fail("unterminated format item");
    return item;
  }

  [[noreturn]] void Fail(std::string_view what) const { detail::FailFormat(what, m_Pattern); }

 private:
  static constexpr int kMaxNumber = 1'000'000;

  void SkipSpaces() {
    while (Take(' ')) {
    }
  }

  int ReadNumber() {
    if (AtEnd() || m_Pattern[m_At] < '0' || m_Pattern[m_At] > '9') Fail("expected a number");
    int number = 0;
    while (!AtEnd() && m_Pattern[m_At] >= '0' && m_Pattern[m_At] <= '9') {
      number = number * 10 + (m_Pattern[m_At++] - '0');
      // Checked after each digit, so the product above stays near ten million at most and cannot
      // overflow an int.
      if (number > kMaxNumber) Fail("number too large");
    }
    return number;
  }

  // Up to the closing brace, which stays; braces inside are doubled.
  std::string ReadSpec() {
    std::string spec;
    for (;;) {
      if (AtEnd()) Fail("unterminated format item");
      // Pairs are matched first, so in "{0:0}}}" the first two braces belong to the spec and the
      // third closes the item.
      if (TakeDoubled('}')) {
        spec += '}';
      } else if (TakeDoubled('{')) {
        spec += '{';
      } else if (m_Pattern[m_At] == '}') {
        return spec;
      } else if (m_Pattern[m_At] == '{') {
        Fail("unexpected '{' in a format");
      } else {
        spec += m_Pattern[m_At++];
      }
    }
  }

  std::string_view m_Pattern;
  size_t m_At = 0;
};

}  // namespace

// The spec is used as it is, with no brace doubling.
std::string ToString(const FormatArg& value, std::string_view spec) {
  return FormatValue(value.Get(), spec);
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  PatternReader reader(pattern);
  while (!reader.AtEnd()) {
    if (reader.TakeDoubled('{')) {
      out += '{';
    } else if (reader.TakeDoubled('}')) {
      out += '}';
    } else if (reader.Take('}')) {
      reader.Fail("unmatched '}'");
    } else if (reader.Take('{')) {
      const FormatItem item = reader.ReadItem();
      // Surplus arguments are ignored; only an index past the end fails.
      if (item.index >= args.size()) {
        reader.Fail("argument {" + std::to_string(item.index) + "} is missing (" +
                    std::to_string(args.size()) + " given)");
      }
      Align(out, FormatValue(args[item.index].Get(), item.spec), item.alignment);
    } else {
      out += reader.TakeText();
    }
  }
  return out;
}

}  // namespace base
