#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

TORV_ENUM(TextAnchor, uint8_t, eUpperLeft, eUpperCenter, eUpperRight, eMiddleLeft, eMiddleCenter,
          eMiddleRight, eLowerLeft, eLowerCenter, eLowerRight);

// A run of text after markup: what it says and how it looks.
struct TextRun {
  std::string text;
  float size = 0;  // canvas units
  Color color;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// Reads the label markup: <b>, <i>, <size=N>, <color=...> with #RRGGBB, #RRGGBBAA or a colour name, quoted or
// not, and their closing tags. A tag left open runs to the end; anything that is not a known tag is text.
// Broken UTF-8 reads as replacement characters.
std::vector<TextRun> ParseRichText(std::string_view text, float size, Color color, bool richText = true);
// A colour by name ("red", "white", ...) or #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColorName(std::string_view text);

// One piece of text placed in a label's rectangle (own space, the piece's bottom left).
struct PlacedText {
  TextRun run;
  Vec2 position;
  float width = 0;
};

// Text on a canvas in the game's font: UTF-8, wrapped at word boundaries (or anywhere in a word too long for
// a line), aligned in its rectangle, optionally shrunk until it fits, with an outline. Its preferred size is
// what the text needs unwrapped (its height for the current width when wrapping).
class Label : public Graphic {
 public:
  void Describe(Fields& fields) override;

  const std::string& Text() const { return m_Text; }
  void SetText(std::string text);
  float FontSize() const { return m_FontSize; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor anchor);
  bool Wrap() const { return m_Wrap; }
  void SetWrap(bool wrap);
  bool ShrinkToFit() const { return m_ShrinkToFit; }
  void SetShrinkToFit(bool shrink, float minSize = 10);
  bool RichText() const { return m_RichText; }
  // Off for text that players wrote: it is shown as typed, markup and all.
  void SetRichText(bool rich);
  bool Outline() const { return m_Outline; }
  Color OutlineColor() const { return m_OutlineColor; }
  float OutlineWidth() const { return m_OutlineWidth; }
  void SetOutline(bool outline, Color color = Color(0.1f, 0.12f, 0.2f, 1), float width = 2);
  // A dark copy under the text (and its outline), `offset` units away: words that stand off what is behind.
  bool Shadow() const { return m_Shadow; }
  void SetShadow(bool shadow, Color color = Color(0.04f, 0.06f, 0.13f, 0.55f), Vec2 offset = {0, -2});
  Color ShadowColor() const { return m_ShadowColor; }
  Vec2 ShadowOffset() const { return m_ShadowOffset; }
  float LineSpacing() const { return m_LineSpacing; }
  void SetLineSpacing(float spacing);

  void Populate(std::vector<UIQuad>& out, float pixelsPerUnit) override;
  std::optional<Vec2> PreferredSize() const override;
  bool ColorsOwnQuads() const override { return true; }
  // The size the text needs when wrapped at a width.
  Vec2 PreferredSizeFor(float width) const;

  // The pieces as laid out in the current rectangle (sizes after shrinking), and the size actually used.
  std::vector<PlacedText> LayoutText(float* usedScale = nullptr) const;

 private:
  struct Lines;
  Lines Arrange(float width, float scale, bool wrap) const;
  // Its size changed: only a layout group it stands in reads that, so only then is the canvas laid out again
  // (a battle timer ticks every frame and moves nothing).
  void MarkSizeChanged() const;

  // What the last layout was made from, and what it gave: an unchanged label is not laid out every frame.
  struct LayoutKey {
    float x = 0, y = 0, width = 0, height = 0, pixelScale = 0;
    std::string text;
    Color32 color;
    float fontSize = 0, minFontSize = 0, lineSpacing = 0;
    TextAnchor alignment = TextAnchor::eUpperLeft;
    bool wrap = false, shrink = false, rich = false;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey KeyNow(float pixelScale) const;
  std::optional<LayoutKey> m_LaidOutFor;
  std::vector<PlacedText> m_LaidOut;
  float m_LaidOutScale = 1;  // what shrinking to fit left of the font size: the outline and shadow follow it

  std::string m_Text;
  float m_FontSize = 24;
  TextAnchor m_Alignment = TextAnchor::eMiddleCenter;
  bool m_Wrap = true;
  bool m_ShrinkToFit = false;
  float m_MinFontSize = 10;
  bool m_RichText = true;
  bool m_Outline = false;
  Color m_OutlineColor{0.1f, 0.12f, 0.2f, 1};
  float m_OutlineWidth = 2;
  bool m_Shadow = false;
  Color m_ShadowColor{0.04f, 0.06f, 0.13f, 0.55f};
  Vec2 m_ShadowOffset{0, -2};
  float m_LineSpacing = 1;
};

}  // namespace engine
