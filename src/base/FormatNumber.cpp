/*
 * Formats numbers by way of Decimal, a string of decimal digits with an exponent, so rounding and
 * scaling act on digits and not on binary fractions. FormatNumber settles NaN and the infinities,
 * then sends a letter with up to two digits to FormatStandard and anything else to FormatCustom.
 * Both convert the value, round it with KeepDigits and only then lay out the digits. The sign
 * stays apart in Decimal until the end, because rounding to zero removes it. Custom formats are
 * split into sections, and the chosen one is parsed into tokens that are replayed against the
 * digits.
 */
#include "base/FormatNumber.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace base::detail {

namespace {

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent, so `exponent` digits stand before the
// point. No leading or trailing zeros are kept; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 1234.5 is "12345" with exponent 4, 1200 is "12" with exponent 4, and 0.05 is "5" with exponent
  // -1.
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }

  // Restores the rule above after digits were set or cut. Each leading zero removed lowers the
  // exponent: "00120" with exponent 3 becomes "12" with exponent 1, still 1.2. Trailing zeros go
  // without touching the exponent. When nothing but zeros is left the sign is cleared too.
  void Normalise() {
    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
      digits.clear();
      exponent = 0;
      negative = false;
      return;
    }
    digits.erase(0, lead);
    exponent -= static_cast<int>(lead);
    digits.erase(digits.find_last_not_of('0') + 1);
  }

  // Keeps `count` leading digits, rounding half away from zero.
  void KeepDigits(int count) {
    // A negative count means the rounding place lies so far left that the value cannot reach half
    // of it: 0.004 at one decimal has count -1 and becomes zero. A count of 0 can still round up:
    // 0.07 at one decimal drops its 7 and becomes 0.1.
    if (count < 0) {
      *this = Decimal{};
      return;
    }
    if (static_cast<size_t>(count) >= digits.size()) return;
    const bool up = digits[static_cast<size_t>(count)] >= '5';
    digits.resize(static_cast<size_t>(count));
    if (up) {
      int i = count - 1;
      // Carries through nines. When they run out, a new leading 1 is added and the exponent grows:
      // 9.99 at two digits turns "99" into "100" with exponent 2, which is 10.
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
        digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++exponent;
      }
    }
    // The carry leaves zeros at the end, and a count of 0 may leave no digits, so the form must be
    // restored.
    Normalise();
  }

  // The exponent is the number of digits before the point, so 2.345 at two decimals keeps 1 + 2
  // digits and gives 2.35.
  void RoundToDecimals(int decimals) { KeepDigits(exponent + decimals); }

  // The digits before the point ("" for none) and after it (all that there are).
  std::string IntegerDigits() const {
    if (exponent <= 0) return {};
    std::string whole = digits.substr(0, std::min(digits.size(), static_cast<size_t>(exponent)));
    // Puts back the trailing zeros that Decimal does not store: "12" with exponent 4 gives "1200".
    whole.append(static_cast<size_t>(exponent) - whole.size(), '0');
    return whole;
  }
  std::string FractionDigits() const {
    if (exponent >= static_cast<int>(digits.size())) return {};
    if (exponent >= 0) return digits.substr(static_cast<size_t>(exponent));
    // A negative exponent counts the zeros right after the point: "5" with exponent -1 gives "05",
    // as in 0.05.
    return std::string(static_cast<size_t>(-exponent), '0') + digits;
  }
};

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
  Decimal decimal;
  decimal.negative = negative;
  decimal.digits = std::to_string(magnitude);
  decimal.exponent = static_cast<int>(decimal.digits.size());
  decimal.Normalise();
  return decimal;
}

Decimal FromInteger(std::int64_t value) {
  // Negating in unsigned arithmetic keeps the smallest 64-bit value correct, whose magnitude does
  // not fit in a signed one.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return FromUnsigned(magnitude, value < 0);
}

// The value at `significant` digits, or the shortest digits that read back as the same float or double
// when `significant` is 0.
Decimal FromReal(const FormatArg::Real& real, int significant) {
  Decimal decimal;
  // Negative zero compares equal to 0 as well, so it loses its sign here.
  if (real.value == 0) return decimal;
  std::string text;
  const double magnitude = std::fabs(real.value);
  if (significant > 0) {
    // One digit stands before the point, hence one less after it.
    text = fmt::format("{:.{}e}", magnitude, significant - 1);
  } else {
    // The shortest digits that read back as the same value, of the float or the double it came from.
    char buffer[64];
    // A precision of 7 marks a value that came from a float. Casting it back makes 0.1f yield
    // "1e-01" and not the long tail of digits it has as a double.
    const auto result =
        real.significantDigits == 7
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                            std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    text.assign(buffer, result.ptr);
  }
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.') decimal.digits.push_back(text[i]);
  }
  // The text counts its exponent from d.ddd, Decimal from 0.dddd, hence the 1: "1.2345e+03"
  // becomes "12345" with exponent 4.
  decimal.exponent = std::stoi(text.substr(e + 1)) + 1;
  decimal.negative = real.value < 0;
  decimal.Normalise();
  return decimal;
}

// Places commas by the number of digits still to the right, so "1234567" becomes "1,234,567".
// Expects digits only, without a sign.
std::string Group(std::string_view whole) {
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    out.push_back(whole[i]);
    const size_t right = whole.size() - 1 - i;
    if (right > 0 && right % 3 == 0) out.push_back(',');
  }
  return out;
}

// Fixed notation with exactly `decimals` digits after the point.
std::string Fixed(const Decimal& decimal, int decimals, bool grouped) {
  // Prints the magnitude only. Numbers below 1 have no integer digits and get a "0".
  std::string whole = decimal.IntegerDigits();
  if (whole.empty()) whole = "0";
  std::string out = grouped ? Group(whole) : whole;
  if (decimals > 0) {
    std::string fraction = decimal.FractionDigits();
    // Pads with zeros, but would also cut without rounding, so callers round to the same number of
    // decimals first.
    fraction.resize(static_cast<size_t>(decimals), '0');
    out += '.';
    out += fraction;
  }
  return out;
}

std::string Exponent(int exponent, int minDigits, bool plusSign, char letter) {
  std::string out(1, letter);
  if (exponent < 0) {
    out += '-';
  } else if (plusSign) {
    out += '+';
  }
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits)
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  return out + digits;
}

// d.ddd followed by the exponent, with `decimals` digits after the point (trailing zeros dropped when
// `trim`).
std::string Scientific(Decimal decimal, int decimals, bool trim, int expDigits, char letter) {
  // Rounding comes before the exponent is read because a carry can change it: 9.996 at two
  // decimals becomes 1.00E+001.
  decimal.KeepDigits(decimals + 1);
  const int exponent = decimal.IsZero() ? 0 : decimal.exponent - 1;
  std::string digits = decimal.digits.empty() ? "0" : decimal.digits;
  if (!trim) digits.resize(static_cast<size_t>(decimals) + 1, '0');
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + Exponent(exponent, expDigits, true, letter);
}

// "G": fixed unless the exponent is below -5 or reaches the precision.
std::string General(Decimal decimal, int precision, char letter) {
  decimal.KeepDigits(precision);
  if (decimal.IsZero()) return "0";
  const int exponent = decimal.exponent - 1;
  // The exponent is that of d.ddd after rounding. 0.0001 has -4 and stays fixed, while 0.00001 has
  // -5 and prints "1E-05". At precision 2, 1234 has exponent 3 and prints "1.2E+03".
  if (exponent >= precision || exponent < -4) {
    std::string out(1, decimal.digits[0]);
    if (decimal.digits.size() > 1) out += "." + decimal.digits.substr(1);
    return out + Exponent(exponent, 2, true, letter);
  }
  const std::string fraction = decimal.FractionDigits();
  std::string out = decimal.IntegerDigits();
  if (out.empty()) out = "0";
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

// Expects the rounded value, so that -0.001 with "F2" prints "0.00" without a minus.
std::string Signed(const Decimal& decimal, std::string text) {
  return decimal.negative && !decimal.IsZero() ? "-" + text : text;
}

struct Standard {
  char letter;
  int precision;  // -1 when not given
};

// Accepts one ASCII letter and at most two digits, so the precision runs from 0 to 99. Unknown
// letters pass too and are rejected by FormatStandard. Anything else, such as "0.00" or "D100",
// yields nothing and is read as a custom format.
std::optional<Standard> ParseStandard(std::string_view spec) {
  if (spec.empty() || spec.size() > 3) return std::nullopt;
  const char letter = spec[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
  int precision = -1;
  for (size_t i = 1; i < spec.size(); ++i) {
    if (spec[i] < '0' || spec[i] > '9') return std::nullopt;
    precision = (precision < 0 ? 0 : precision * 10) + (spec[i] - '0');
  }
  return Standard{letter, precision};
}

std::string Hex(std::uint64_t value, int precision, bool upper) {
  std::string digits = upper ? fmt::format("{:X}", value) : fmt::format("{:x}", value);
  if (static_cast<int>(digits.size()) < precision)
    digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
  return digits;
}

// The standard formats of a number. `integer` is set for whole-number types, which alone take "D" and "X".
std::string FormatStandard(const Standard& standard, const FormatArg::Value& value, std::string_view spec) {
  const bool integer = !std::holds_alternative<FormatArg::Real>(value);
  const FormatArg::Real* real = std::get_if<FormatArg::Real>(&value);
  // Reals are taken at 7 or 15 significant digits before any rounding. 1.005 is stored slightly
  // below that value, but its 15 digits read 1.005, so "F2" gives 1.01. The last return relies on
  // the value being a Real once the other kinds are ruled out.
  auto exact = [&]() -> Decimal {
    if (const auto* i = std::get_if<FormatArg::Integer>(&value)) return FromInteger(i->value);
    if (const auto* u = std::get_if<FormatArg::Unsigned>(&value)) return FromUnsigned(u->value, false);
    if (const auto* n = std::get_if<FormatArg::NamedValue>(&value)) return FromInteger(n->number);
    return FromReal(*real, real->significantDigits);
  };
  const char letter = standard.letter;
  const bool upper = letter >= 'A' && letter <= 'Z';
  const int precision = standard.precision;
  switch (upper ? letter : static_cast<char>(letter - 'a' + 'A')) {
    case 'D': {
      if (!integer) FailFormat("\"D\" needs a whole number", spec);
      Decimal decimal = exact();
      std::string digits = decimal.IsZero() ? "0" : decimal.IntegerDigits();
      // Zeros are added before the sign, which does not count towards the width: -42 with "D4" is
      // "-0042".
      if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return Signed(decimal, digits);
    }
    case 'X': {
      if (!integer) FailFormat("\"X\" needs a whole number", spec);
      std::uint64_t bits = 0;
      if (const auto* i = std::get_if<FormatArg::Integer>(&value)) {
        bits = static_cast<std::uint64_t>(i->value);
        // Cuts the sign extension back to the original width, so a 16-bit -1 prints "FFFF". Eight
        // bytes are left out because shifting a 64-bit value by 64 is undefined.
        if (i->bytes < 8) bits &= (std::uint64_t{1} << (8 * i->bytes)) - 1;
      } else if (const auto* u = std::get_if<FormatArg::Unsigned>(&value)) {
        bits = u->value;
      } else if (const auto* n = std::get_if<FormatArg::NamedValue>(&value)) {
        // No width is kept for enumeration members, so a negative one prints all 16 hex digits.
        bits = static_cast<std::uint64_t>(n->number);
      }
      return Hex(bits, precision, upper);
    }
    case 'F':
    case 'N': {
      Decimal decimal = exact();
      const int decimals = precision < 0 ? 2 : precision;
      decimal.RoundToDecimals(decimals);
      return Signed(decimal, Fixed(decimal, decimals, letter == 'N' || letter == 'n'));
    }
    case 'P': {
      Decimal decimal = exact();
      // Multiplies by 100 by moving the point: 0.125 becomes 12.5, and "P0" rounds it to "13 %".
      // Zero must keep exponent 0, or IntegerDigits would return "00".
      if (!decimal.IsZero()) decimal.exponent += 2;
      const int decimals = precision < 0 ? 2 : precision;
      decimal.RoundToDecimals(decimals);
      return Signed(decimal, Fixed(decimal, decimals, true) + " %");
    }
    case 'C': {
      Decimal decimal = exact();
      const int decimals = precision < 0 ? 2 : precision;
      decimal.RoundToDecimals(decimals);
      const std::string amount = "\xC2\xA4" + Fixed(decimal, decimals, true);
      // Negative amounts take brackets in place of a minus: -1.5 prints as "(¤1.50)".
      return decimal.negative && !decimal.IsZero() ? "(" + amount + ")" : amount;
    }
    case 'E': {
      Decimal decimal = exact();
      const std::string text =
          Scientific(decimal, precision < 0 ? 6 : precision, false, 3, upper ? 'E' : 'e');
      return Signed(decimal, text);
    }
    case 'G': {
      if (real == nullptr) {
        Decimal decimal = exact();
        // Without a precision, whole numbers print in full and never switch to an exponent. With
        // "G3", 12345 becomes "1.23E+04".
        if (precision <= 0) return Signed(decimal, decimal.IsZero() ? "0" : decimal.IntegerDigits());
        return Signed(decimal, General(decimal, precision, upper ? 'E' : 'e'));
      }
      const int digits = precision <= 0 ? real->significantDigits : precision;
      // Converts again from the binary value at the requested digits, so "G17" can show more than
      // the usual 15: 0.1 gives 0.10000000000000001.
      Decimal decimal = FromReal(*real, digits);
      return Signed(decimal, General(decimal, digits, upper ? 'E' : 'e'));
    }
    case 'R': {
      if (real == nullptr) return FormatStandard({'G', -1}, value, spec);
      Decimal decimal = FromReal(*real, 0);
      const int digits = static_cast<int>(std::max<size_t>(decimal.digits.size(), 1));
      // The threshold is at least the type's own precision, so the double 100000, with a single
      // stored digit, prints in full and not as "1E+05".
      const int threshold = std::max(digits, real->significantDigits);
      return Signed(decimal, General(decimal, threshold, 'E'));
    }
    default:
      FailFormat("unknown number format", spec);
  }
}

// --- custom formats: "0", "#", ".", ",", "%", quoted text and sections ----------------------------------

struct CustomToken {
  enum Kind { Digit, Point, Literal } kind;
  bool zero = false;      // '0' rather than '#'
  // For a digit, tells whether it draws on the fraction or the whole part.
  bool fraction = false;  // after the point
  std::string text;       // of a literal
};

struct CustomSection {
  std::vector<CustomToken> tokens;
  // Counts '0' and '#' alike before the point.
  int integerPlaces = 0;
  // Counts placeholders from the first '0' to the point: 1 for "#,##0", but 3 for "0##", where the
  // later '#' also force a digit.
  int minInteger = 0;
  int maxFraction = 0;
  // The position of the last '0' after the point: "0.0#" has a minimum of 1 and a maximum of 2.
  int minFraction = 0;
  bool grouped = false;
  // Each one divides the value by 1000.
  int scaleBy1000 = 0;
  // Each one multiplies the value by 100.
  int percent = 0;
};

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view spec) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < spec.size(); ++i) {
    const char c = spec[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      // Steps over the escaped character, so "\;" does not split.
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(spec.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last piece is added even when empty, so there is at least one section and index 0 is
  // valid.
  sections.push_back(spec.substr(start));
  return sections;
}

// Reads one section into tokens and counts the placeholders that rounding and padding need. The
// whole spec is passed for error messages only.
CustomSection ParseSection(std::string_view section, std::string_view spec) {
  CustomSection parsed;
  bool afterPoint = false;
  // Commas seen since the last integer digit placeholder: they group when a digit follows, and scale
  // by 1000 each when the point or the end of the digits follows.
  int pendingCommas = 0;
  bool firstZeroSeen = false;
  auto literal = [&](std::string text) {
    if (!parsed.tokens.empty() && parsed.tokens.back().kind == CustomToken::Literal) {
      parsed.tokens.back().text += text;
    } else {
      parsed.tokens.push_back({CustomToken::Literal, false, afterPoint, std::move(text)});
    }
  };
  // In "#,##0" a digit follows the comma, so the number is grouped. In "0,," the digits end, so
  // 1234567 is scaled by two thousands and prints "1". Commas ahead of the first placeholder have
  // no effect.
  auto settleCommas = [&](bool digitFollows) {
    if (pendingCommas == 0) return;
    if (digitFollows && parsed.integerPlaces > 0) {
      parsed.grouped = true;
    } else if (!digitFollows && parsed.integerPlaces > 0) {
      parsed.scaleBy1000 += pendingCommas;
    }
    pendingCommas = 0;
  };
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '0':
      case '#':
        if (!afterPoint) {
          settleCommas(true);
          if (c == '0') firstZeroSeen = true;
          if (firstZeroSeen) ++parsed.minInteger;
          ++parsed.integerPlaces;
        } else {
          ++parsed.maxFraction;
          if (c == '0') parsed.minFraction = parsed.maxFraction;
        }
        parsed.tokens.push_back({CustomToken::Digit, c == '0', afterPoint, {}});
        break;
      case '.':
        if (!afterPoint) {
          // Must run before the point is recorded, since commas directly in front of it scale the
          // value. Later points are dropped.
          settleCommas(false);
          afterPoint = true;
          parsed.tokens.push_back({CustomToken::Point, false, false, {}});
        }
        break;
      case ',':
        if (!afterPoint) ++pendingCommas;
        break;
      case '%':
        ++parsed.percent;
        // The sign both scales the value and prints where it stands.
        literal("%");
        break;
      case '\\':
        if (i + 1 < section.size()) literal(std::string(1, section[++i]));
        break;
      case '\'':
      case '"': {
        const size_t end = section.find(c, i + 1);
        if (end == std::string_view::npos) FailFormat("unterminated quote", spec);
        literal(std::string(section.substr(i + 1, end - i - 1)));
        i = end;
        break;
      }
      case 'E':
      case 'e':
        // Fails only where a zero, or a plus or minus and a zero, follows. Elsewhere the letter is
        // plain text, as in "0 EUR".
        if (i + 1 < section.size() &&
            (section[i + 1] == '0' || ((section[i + 1] == '+' || section[i + 1] == '-') &&
                                       i + 2 < section.size() && section[i + 2] == '0'))) {
          FailFormat("exponents are not supported in custom number formats", spec);
        }
        literal(std::string(1, c));
        break;
      default:
        literal(std::string(1, c));
        break;
    }
  }
  if (!afterPoint) settleCommas(false);
  return parsed;
}

std::string FormatCustom(Decimal decimal, std::string_view spec) {
  const std::vector<std::string_view> sections = SplitSections(spec);
  if (sections.size() > 3) FailFormat("more than three sections", spec);
  const bool negative = decimal.negative && !decimal.IsZero();
  // An empty section does not count: a negative number with "0;;" falls back to the first one and
  // shows its minus.
  size_t chosen = negative && sections.size() >= 2 && !sections[1].empty() ? 1 : 0;
  if (decimal.IsZero() && sections.size() >= 3 && !sections[2].empty()) chosen = 2;

  // Sections are parsed only when chosen, so an error in the negative section appears only once a
  // negative value arrives. Scaling comes before rounding because the decimals apply to the
  // printed number: 0.125 with "0.0%" is first 12.5.
  auto prepare = [&](size_t index) {
    CustomSection section = ParseSection(sections[index], spec);
    Decimal scaled = decimal;
    if (!scaled.IsZero()) scaled.exponent += 2 * section.percent - 3 * section.scaleBy1000;
    scaled.RoundToDecimals(section.maxFraction);
    return std::pair{section, scaled};
  };
  auto [section, scaled] = prepare(chosen);
  // A value that rounds to zero takes the zero section, and loses its sign.
  if (scaled.IsZero() && chosen != 2 && sections.size() >= 3 && !sections[2].empty()) {
    // The zero section has its own scale and decimals, so the original value is prepared afresh.
    // With "0.0;(0.0);none", -0.01 starts in the second section, rounds to zero and prints "none".
    std::tie(section, scaled) = prepare(2);
    chosen = 2;
  }

  // Stays empty below 1, so 0.5 with "#.0" prints ".5"; only '0' placeholders force digits.
  std::string whole = scaled.IntegerDigits();
  if (static_cast<int>(whole.size()) < section.minInteger) {
    whole.insert(0, static_cast<size_t>(section.minInteger) - whole.size(), '0');
  }
  std::string fraction = scaled.FractionDigits();
  if (static_cast<int>(fraction.size()) < section.minFraction) {
    fraction.resize(static_cast<size_t>(section.minFraction), '0');
  }

  std::string out;
  // A single section shows the sign itself; a negative section says how the sign looks.
  if (chosen == 0 && negative && !scaled.IsZero()) out += '-';
  const size_t places = static_cast<size_t>(section.integerPlaces);
  size_t placeIndex = 0;
  size_t fractionIndex = 0;
  // Commas depend on the position within the whole number, so grouping stays right although the
  // digits come out in several calls.
  auto emitWhole = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      out += whole[i];
      const size_t right = whole.size() - 1 - i;
      if (section.grouped && right > 0 && right % 3 == 0) out += ',';
    }
  };
  for (const CustomToken& token : section.tokens) {
    switch (token.kind) {
      case CustomToken::Digit:
        if (!token.fraction) {
          // The first placeholder also takes every digit the format has no room for.
          const size_t fromRight = places - 1 - placeIndex;
          if (placeIndex == 0 && whole.size() > places) emitWhole(0, whole.size() - places);
          if (fromRight < whole.size()) {
            const size_t at = whole.size() - 1 - fromRight;
            emitWhole(at, at + 1);
          }
          ++placeIndex;
        } else {
          if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
          ++fractionIndex;
        }
        break;
      case CustomToken::Point:
        // The point disappears with an empty fraction, so 3 with "0.##" prints "3".
        if (!fraction.empty()) out += '.';
        break;
      case CustomToken::Literal:
        out += token.text;
        break;
    }
  }
  return out;
}

}  // namespace

std::string FormatNumber(const FormatArg::Value& value, std::string_view spec) {
  if (const auto* real = std::get_if<FormatArg::Real>(&value)) {
    // These have no digits for Decimal to hold, so they return before any format is looked at,
    // even an invalid one.
    if (std::isnan(real->value)) return "NaN";
    if (std::isinf(real->value)) return real->value < 0 ? "-Infinity" : "Infinity";
  }
  if (spec.empty()) spec = "G";
  // Standard formats are tried first, so a single letter is never taken as custom literal text.
  if (std::optional<Standard> standard = ParseStandard(spec)) return FormatStandard(*standard, value, spec);

  Decimal decimal;
  if (const auto* i = std::get_if<FormatArg::Integer>(&value)) {
    decimal = FromInteger(i->value);
  } else if (const auto* u = std::get_if<FormatArg::Unsigned>(&value)) {
    decimal = FromUnsigned(u->value, false);
  } else if (const auto* n = std::get_if<FormatArg::NamedValue>(&value)) {
    decimal = FromInteger(n->number);
  } else {
    const auto& real = std::get<FormatArg::Real>(value);
    decimal = FromReal(real, real.significantDigits);
  }
  return FormatCustom(decimal, spec);
}

}  // namespace base::detail
