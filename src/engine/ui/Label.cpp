/*
 * Turns a string with simple markup into coloured quads on a canvas. ParseRichText splits the text
 * into runs of one style, Arrange measures them and breaks them into lines, LayoutText picks the
 * scale and aligns the lines in the rectangle, and Populate appends shadow, outline and text from
 * the placed pieces. Populate keeps the last layout with the key it was made from, so a setting
 * that affects placement has to be part of KeyNow. Sizes and positions are canvas units with y
 * upwards; whole pixel sizes are used only to ask the atlas for text.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "base/Parse.h"
#include "base/Utf.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.25f;  // of the font size
// Populate lowers a picture by this share of its height so that its baseline lands on the piece's
// position: a picture 50 units high starts 11 units below it.
constexpr float kDescent = 0.22f;     // of a text picture's height, below the baseline
constexpr float kItalicShear = 0.2f;
constexpr float kHalfRootTwo = 0.70710678f;  // a diagonal step of length one
constexpr float kShrinkStep = 0.05f;
constexpr size_t kMaxTagLength = 40;

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};
constexpr NamedColor kColorNames[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},  {"red", 0xFF0000},   {"green", 0x008000},
    {"blue", 0x0000FF},   {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"grey", 0x808080},  {"gray", 0x808080},
    {"brown", 0xA52A2A},  {"lime", 0x00FF00},   {"navy", 0x000080},  {"teal", 0x008080},
    {"silver", 0xC0C0C0}, {"maroon", 0x800000}, {"olive", 0x808000}, {"aqua", 0x00FFFF},
};

// Strips one pair of matching quotes. The length check leaves a lone quote character alone, since
// it would count as both front and back. The result still points into the caller's characters.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One entry of ParseRichText's style stack. It holds the whole look, not only what a tag changed,
// so popping an entry brings back everything the text had before that tag.
struct Style {
  float size;
  Color color;
  bool bold;
  bool italic;
};

// One piece of a line: a word (or part of one), or the space after it.
struct Piece {
  TextRun run;
  float width = 0;
  bool space = false;
};

// Falls back to 1 without a canvas or with a scale factor that is not positive, because Measure
// divides by the result.
float PixelScaleOf(const Component& component) {
  Canvas* canvas = component.Object().GetComponentInParent<Canvas>();
  return canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
}

int PixelSize(float size, float scale) {
  return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// Measures at the rounded pixel size and converts back to canvas units. Bold adds the same 4% of
// the size by which Populate shifts its second copy, 1 unit at size 25, so the two factors have to
// change together.
float Measure(const TextRun& run, float scale) {
  float width = UIAtlas::MeasureText(run.text, PixelSize(run.size, scale)) / scale;
  if (run.bold) width += run.size * 0.04f;
  return width;
}

}  // namespace

std::optional<Color> ParseColorName(std::string_view text) {
  text = Unquote(text);
  if (!text.empty() && text.front() == '#') {
    std::string_view digits = text.substr(1);
    // The length check also keeps digits[i + 1] and the channel index in bounds. "#FF8000" gives
    // 255, 128 and 0 and leaves the fourth channel at its preset 255, opaque.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
      int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]}.ToColor();
  }
  for (const NamedColor& named : kColorNames) {
    if (named.name.size() != text.size()) continue;
    // Setting bit 0x20 turns a capital letter into a small one, so "Red" matches "red"; the names
    // in the table must stay in lower case for this. The lengths are equal by now, so std::equal
    // stays inside both strings.
    bool same = std::equal(text.begin(), text.end(), named.name.begin(),
                           [](char a, char b) { return (a | 0x20) == b; });
    if (same) return Color::Hex(named.rgb);
  }
  return std::nullopt;
}

// Makes one pass over the text: `pending` collects characters to show, and the top of the stack is
// the style they get. With richText off no tag is looked for, so the result is a single run, or
// none for empty text.
std::vector<TextRun> ParseRichText(std::string_view raw, float size, Color color, bool richText) {
  std::string text = base::SanitizeUtf8(raw);
  std::vector<TextRun> runs;
  std::vector<Style> stack{{size, color, false, false}};
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& style = stack.back();
    // Text joins the previous run when the look is the same, so a refused tag does not split it:
    // in "a<x>b" the "a" is stored at the bracket, then "<x>b" is appended to it. Colours are
    // compared as Color32, the precision the layout key uses too.
    if (!runs.empty() && runs.back().size == style.size && runs.back().bold == style.bold &&
        runs.back().italic == style.italic &&
        Color32::From(runs.back().color) == Color32::From(style.color)) {
      runs.back().text += pending;
    } else {
      runs.push_back({pending, style.size, style.color, style.bold, style.italic});
    }
    pending.clear();
  };
  // A tag changes the style; false leaves it to be shown as text.
  auto applyTag = [&](std::string_view tag) {
    bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    // "size=30" gives the name "size" and the value "30". Without "=" the search returns npos, the
    // whole tag becomes the name and the value stays empty.
    std::string_view name = tag.substr(0, tag.find('='));
    std::string_view value = name.size() < tag.size() ? tag.substr(name.size() + 1) : std::string_view{};
    if (name != "b" && name != "i" && name != "size" && name != "color") return false;
    if (closing) {
      if (!value.empty()) return false;
      // The bottom entry is the label's own style and is never popped, so flush can rely on
      // stack.back(). A stray closing tag is swallowed without effect.
      if (stack.size() > 1) stack.pop_back();
      return true;
    }
    Style next = stack.back();
    if (name == "b" || name == "i") {
      if (!value.empty()) return false;
      (name == "b" ? next.bold : next.italic) = true;
    } else if (name == "size") {
      std::optional<float> parsed = base::ParseNumber<float>(Unquote(value));
      // Testing !(x > 0) refuses NaN along with zero and negative sizes. The accepted number
      // replaces the size outright; it is not relative to the label's font size.
      if (!parsed || !(*parsed > 0) || *parsed > 1000) return false;
      next.size = *parsed;
    } else {
      std::optional<Color> parsed = ParseColorName(value);
      if (!parsed) return false;
      next.color = *parsed;
    }
    flush();
    stack.push_back(next);
    return true;
  };
  for (size_t i = 0; i < text.size();) {
    if (richText && text[i] == '<') {
      size_t end = text.find('>', i + 1);
      // A bracket counts as a tag only if its ">" follows after at most 40 characters; otherwise
      // "<" is added as text and reading goes on with the next character.
      if (end != std::string::npos && end - i - 1 <= kMaxTagLength) {
        std::string_view tag(text.data() + i + 1, end - i - 1);
        // The text so far must be stored before applyTag changes the top of the stack, or it would
        // take on the new tag's style.
        flush();
        if (applyTag(tag)) {
          i = end + 1;
          continue;
        }
      }
    }
    pending += text[i];
    ++i;
  }
  flush();
  return runs;
}

// What Arrange returns. `width` is that of the widest line and `height` the sum of all line
// heights, both at the scale Arrange was given.
struct Label::Lines {
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
  };
  std::vector<Line> lines;
  float width = 0;
  float height = 0;
};

void Label::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Add("m_Text", m_Text).Add("m_FontSize", m_FontSize).Add("m_Alignment", m_Alignment);
  fields.Add("m_Wrap", m_Wrap).Add("m_ShrinkToFit", m_ShrinkToFit).Add("m_MinFontSize", m_MinFontSize);
  fields.Add("m_RichText", m_RichText).Add("m_Outline", m_Outline).Add("m_OutlineColor", m_OutlineColor);
  fields.Add("m_OutlineWidth", m_OutlineWidth).Add("m_LineSpacing", m_LineSpacing);
  fields.Add("m_Shadow", m_Shadow).Add("m_ShadowColor", m_ShadowColor).Add("m_ShadowOffset", m_ShadowOffset);
}

// Only an enabled LayoutGroup on the direct parent counts. Setters for alignment, outline and
// shadow do not come here, because none of these changes the size that Arrange reports.
void Label::MarkSizeChanged() const {
  const SceneObject* parent = Object().Parent();
  const LayoutGroup* group = parent ? parent->GetComponent<LayoutGroup>() : nullptr;
  if (group && group->Enabled()) {
    MarkLayoutDirty();
  } else {
    Canvas::NoteChange();
  }
}

void Label::SetText(std::string text) {
  if (text == m_Text) return;
  m_Text = std::move(text);
  MarkSizeChanged();
  SetVerticesDirty();
}

void Label::SetFontSize(float size) {
  // Compares the clamped value, the one that would be stored, so asking for 0 on a label already
  // at 1 changes nothing.
  if (std::max(1.0f, size) == m_FontSize) return;
  m_FontSize = std::max(1.0f, size);
  MarkSizeChanged();
  SetVerticesDirty();
}

void Label::SetAlignment(TextAnchor anchor) {
  if (anchor == m_Alignment) return;
  m_Alignment = anchor;
  SetVerticesDirty();
}

void Label::SetWrap(bool wrap) {
  if (wrap == m_Wrap) return;
  m_Wrap = wrap;
  MarkSizeChanged();
  SetVerticesDirty();
}

void Label::SetShrinkToFit(bool shrink, float minSize) {
  if (shrink == m_ShrinkToFit && std::max(1.0f, minSize) == m_MinFontSize) return;
  m_ShrinkToFit = shrink;
  m_MinFontSize = std::max(1.0f, minSize);
  MarkSizeChanged();
  SetVerticesDirty();
}

void Label::SetRichText(bool rich) {
  if (rich == m_RichText) return;
  m_RichText = rich;
  MarkSizeChanged();
  SetVerticesDirty();
}

// Shadow and outline are not part of LayoutKey: Populate reads them on each call, so a change here
// needs new quads but no new line breaks.
void Label::SetShadow(bool shadow, Color color, Vec2 offset) {
  if (shadow == m_Shadow && color == m_ShadowColor && offset == m_ShadowOffset) return;
  m_Shadow = shadow;
  m_ShadowColor = color;
  m_ShadowOffset = offset;
  SetVerticesDirty();
}

void Label::SetOutline(bool outline, Color color, float width) {
  if (outline == m_Outline && color == m_OutlineColor && width == m_OutlineWidth) return;
  m_Outline = outline;
  m_OutlineColor = color;
  m_OutlineWidth = width;
  SetVerticesDirty();
}

void Label::SetLineSpacing(float spacing) {
  if (spacing == m_LineSpacing) return;
  m_LineSpacing = spacing;
  MarkSizeChanged();
  SetVerticesDirty();
}

// Builds the lines piece by piece; `width` matters only when `wrap` is set. The result starts with
// one line, so lines.back() is valid from the outset and an empty label still has a line's height.
// `scale` multiplies the size of every run, so text sized by a tag shrinks in proportion with the
// rest.
Label::Lines Label::Arrange(float width, float scale, bool wrap) const {
  float pixelScale = PixelScaleOf(*this);
  Lines result;
  result.lines.emplace_back();
  auto newLine = [&] { result.lines.emplace_back(); };
  auto add = [&](Piece piece) {
    Lines::Line* line = &result.lines.back();
    // Only a word can cause a break, and not on an empty line, so an oversized piece still gets
    // placed. At width 100, a word of 60, a space of 10 and a word of 50 make 120: the space is
    // removed, the first line ends at 60 and the second word starts the next.
    if (wrap && !piece.space && line->width + piece.width > width && !line->pieces.empty()) {
      while (!line->pieces.empty() && line->pieces.back().space) {  // no trailing space on a broken line
        line->width -= line->pieces.back().width;
        line->pieces.pop_back();
      }
      newLine();
      line = &result.lines.back();
    }
    // Spaces never break a line themselves, so one meets an empty later line only after a newline
    // in the text. When wrapping it is dropped there, while the very first line keeps its leading
    // spaces.
    if (piece.space && line->pieces.empty() && result.lines.size() > 1 && wrap) return;
    line->width += piece.width;
    line->height = std::max(line->height, piece.run.size * kLineHeight * m_LineSpacing);
    line->pieces.push_back(std::move(piece));
  };
  for (TextRun run : ParseRichText(m_Text, m_FontSize, GetColor(), m_RichText)) {
    run.size *= scale;
    std::u32string chars = base::DecodeUtf8(run.text);
    std::u32string word;
    auto flushWord = [&] {
      if (word.empty()) return;
      TextRun part = run;
      part.text = base::EncodeUtf8(word);
      float w = Measure(part, pixelScale);
      if (wrap && w > width) {
        // Too long for any line: break between characters, as many as fit each time.
        std::u32string rest = word;
        // The first chunk fills what is left of the current line and later ones start fresh lines.
        // With width 100, 70 already used and ten characters of 12 each, two go into the remaining
        // 30 and eight, 96 wide, onto the next line. `take` stops at 1 even if that character is
        // too wide, so the loop always advances.
        while (!rest.empty()) {
          size_t take = rest.size();
          float room = width - result.lines.back().width;
          if (room < width) room = result.lines.back().pieces.empty() ? width : room;
          while (take > 1) {
            TextRun probe = run;
            probe.text = base::EncodeUtf8(rest.substr(0, take));
            if (Measure(probe, pixelScale) <= room) break;
            --take;
          }
          TextRun chunk = run;
          chunk.text = base::EncodeUtf8(rest.substr(0, take));
          add({chunk, Measure(chunk, pixelScale), false});
          rest.erase(0, take);
          if (!rest.empty()) newLine();
        }
      } else {
        add({part, w, false});
      }
      word.clear();
    };
    for (char32_t c : chars) {
      if (c == U'\n') {
        flushWord();
        newLine();
        // Gives a blank line the height of the text around it: at size 40 and line spacing 1 that
        // is 50 units, whatever the label's own font size.
        result.lines.back().height = run.size * kLineHeight * m_LineSpacing;
      } else if (c == U' ' || c == U'\t') {
        flushWord();
        TextRun space = run;
        space.text = " ";
        add({space, Measure(space, pixelScale), true});
      } else {
        word += c;
      }
    }
    // A word also ends where its run ends, because a piece carries one style. Pieces on either
    // side of a tag are measured separately and may land on different lines.
    flushWord();
  }
  for (Lines::Line& line : result.lines) {
    // Lines that got neither a piece nor a newline's height, such as the one line of an empty
    // label, use the label's font size: 24 gives 30 units at scale and spacing 1.
    if (line.height == 0) line.height = m_FontSize * scale * kLineHeight * m_LineSpacing;
    result.width = std::max(result.width, line.width);
    result.height += line.height;
  }
  return result;
}

// Lays the text out at full size first and then, if shrinking is on, repeats Arrange at smaller
// scales, since line breaks change with the size. Spaces move the next piece along but are not
// returned.
std::vector<PlacedText> Label::LayoutText(float* usedScale) const {
  RectTransform::Rect rect = Rect().GetRect();
  float scale = 1;
  Lines lines = Arrange(rect.width, scale, m_Wrap);
  if (m_ShrinkToFit) {
    // Capped at 1 so that a minimum above the font size never enlarges the text. With font size 24
    // and minimum 10 the lowest scale is about 0.417; steps of 0.05 go down from 1, the last one
    // is cut to that value and the loop ends, fitting or not.
    float lowest = std::min(1.0f, m_MinFontSize / std::max(1.0f, m_FontSize));
    while (scale > lowest &&
           (lines.height > rect.height + 0.01f || (!m_Wrap && lines.width > rect.width + 0.01f))) {
      scale = std::max(lowest, scale - kShrinkStep);
      lines = Arrange(rect.width, scale, m_Wrap);
    }
  }
  if (usedScale) *usedScale = scale;
  // Relies on TextAnchor running left, centre, right within upper, middle, lower: eMiddleCenter is
  // 4, which gives column 1 and row 1.
  int column = static_cast<int>(m_Alignment) % 3;
  int row = static_cast<int>(m_Alignment) / 3;
  // `top` is the upper edge of the text block. For a rectangle from 0 to 100 and 60 units of text,
  // the middle row starts at 80 and ends at 20.
  float top = row == 0   ? rect.y + rect.height
              : row == 1 ? rect.y + (rect.height + lines.height) / 2
                         : rect.y + lines.height;
  std::vector<PlacedText> placed;
  for (const Lines::Line& line : lines.lines) {
    float x = column == 0   ? rect.x
              : column == 1 ? rect.x + (rect.width - line.width) / 2
                            : rect.x + rect.width - line.width;
    // Leaves 0.22 of the line height under the baseline, the same share as kDescent: a line of 30
    // units has its baseline 23.4 below its top.
    float baseline = top - line.height * 0.78f;
    for (const Piece& piece : line.pieces) {
      if (!piece.space) placed.push_back({piece.run, {x, baseline}, piece.width});
      x += piece.width;
    }
    top -= line.height;
  }
  return placed;
}

// Gathers what LayoutText's result depends on. The colour belongs here although it moves nothing,
// because the placed runs carry it.
Label::LayoutKey Label::KeyNow(float pixelScale) const {
  RectTransform::Rect rect = Rect().GetRect();
  return {rect.x,
          rect.y,
          rect.width,
          rect.height,
          pixelScale,
          m_Text,
          Color32::From(GetColor()),
          m_FontSize,
          m_MinFontSize,
          m_LineSpacing,
          m_Alignment,
          m_Wrap,
          m_ShrinkToFit,
          m_RichText};
}

void Label::Populate(std::vector<UIQuad>& out, float pixelsPerUnit) {
  float pixelScale = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  LayoutKey key = KeyNow(pixelScale);
  // An empty optional differs from every key, so the first call always lays out.
  if (m_LaidOutFor != key) {
    m_LaidOut = LayoutText(&m_LaidOutScale);
    m_LaidOutFor = std::move(key);
  }
  const std::vector<PlacedText>& pieces = m_LaidOut;
  // Each piece is looked up in the atlas once, however many copies an outline and a shadow draw of it.
  std::vector<std::optional<AtlasPlace>> places;
  places.reserve(pieces.size());
  for (const PlacedText& piece : pieces)
    places.push_back(UIAtlas::PlaceText(piece.run.text, PixelSize(piece.run.size, pixelScale)));
  auto emit = [&](const PlacedText& piece, Vec2 offset, Color color) {
    // Finds the index from the address, so `piece` must be an element of `pieces` itself; a copy
    // of one would give a meaningless index.
    const std::optional<AtlasPlace>& place = places[static_cast<size_t>(&piece - pieces.data())];
    if (!place) return;
    float width = place->width / pixelScale, height = place->height / pixelScale;
    Vec2 min{piece.position.x + offset.x, piece.position.y - height * kDescent + offset.y};
    AddRectQuad(out, min, min + Vec2{width, height}, place->uvRect, place->page, color);
    out.back().shear = piece.run.italic ? kItalicShear : 0;
    if (piece.run.bold) {  // the font is bold already: <b> thickens it by a second, shifted copy
      UIQuad copy = out.back();
      for (Vec2& corner : copy.corners)
        corner.x += piece.run.size * 0.04f;
      out.push_back(std::move(copy));
    }
  };
  // Eight copies on a circle of the outline's width, so that corners are as thick as sides; a word shrunk
  // to fit keeps an outline in proportion, not one that swallows its small letters. The copies are packed
  // as one picture of the outline (UIAtlas::PlaceTextOutline) and drawn as one quad: eight overlapping
  // copies of every word cost a software rasteriser a tenth of the town's frame. Bold and italic pieces,
  // whose copies are doubled or leaning, draw their copies one by one.
  const float w = m_OutlineWidth * m_LaidOutScale;
  const float d = w * kHalfRootTwo;
  const Vec2 ring[] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-d, -d}, {d, d}, {-d, d}, {d, -d}};
  const Vec2 shadowOffset = m_ShadowOffset * m_LaidOutScale;
  auto emitAround = [&](Vec2 from, Color tint, bool filled) {
    for (const PlacedText& piece : pieces) {
      Color color = tint;
      // Shadow and outline fade with their text: a run at alpha 0.5 turns a shadow of 0.55 into
      // 0.275.
      color.a *= piece.run.color.a;
      if (piece.run.bold || piece.run.italic) {
        for (Vec2 offset : ring)
          emit(piece, from + offset, color);
        if (filled) emit(piece, from, color);
        continue;
      }
      std::optional<AtlasPlace> place = UIAtlas::PlaceTextOutline(
          piece.run.text, PixelSize(piece.run.size, pixelScale), w * pixelScale, filled);
      if (!place) continue;
      float margin = place->margin / pixelScale;
      // The outline picture has a margin on every side, so kDescent applies to the height without
      // it. For a height of 40, a margin of 3 and a pixel scale of 1, the text is 34 high and the
      // quad starts 7.48 + 3 units below the baseline.
      float textHeight = place->height / pixelScale - 2 * margin;
      Vec2 min{piece.position.x + from.x - margin,
               piece.position.y - textHeight * kDescent + from.y - margin};
      AddRectQuad(out, min, min + Vec2{place->width / pixelScale, place->height / pixelScale}, place->uvRect,
                  place->page, color);
    }
  };
  if (m_Shadow) {  // under the outline: the outlined shape, moved
    if (m_Outline) {
      emitAround(shadowOffset, m_ShadowColor, true);
    } else {
      for (const PlacedText& piece : pieces) {
        Color color = m_ShadowColor;
        color.a *= piece.run.color.a;
        emit(piece, shadowOffset, color);
      }
    }
  }
  // Not filled, because the text drawn next covers the middle; the shadow above asks for a filled
  // shape as it has no text of its own.
  if (m_Outline) emitAround({}, m_OutlineColor, false);
  for (const PlacedText& piece : pieces)
    emit(piece, {}, piece.run.color);
}

// The width of 0 is ignored with wrapping off, and the scale of 1 reports the size before any
// shrinking.
std::optional<Vec2> Label::PreferredSize() const {
  Lines lines = Arrange(0, 1, false);
  return Vec2{lines.width, lines.height};
}

Vec2 Label::PreferredSizeFor(float width) const {
  Lines lines = Arrange(width, 1, m_Wrap);
  return {lines.width, lines.height};
}

TORV_ENGINE_COMPONENT(Label);

}  // namespace engine
