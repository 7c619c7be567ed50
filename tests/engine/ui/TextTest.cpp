/*
 * Follows text from markup to the quads that draw it: parsing into styled runs, layout within a
 * label's rectangle, editing through frames of simulated input, and the shadow and outline behind
 * the words. The services, the text rasterizer and the atlas are shared by the whole process, so a
 * test that replaces one of the first two puts the empty value back at its end. The two drawing
 * tests install a rasterizer of plain blocks and then clear the atlas, so that pictures made
 * earlier cannot be reused. Their expected numbers follow from the block sizes and not from a
 * font.
 */
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "CanvasFixture.h"
#include "engine/graphics/Texture.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIAtlas.h"

namespace engine {
namespace {

// Adds labels to the canvas of the base fixture, all with the same font size so that expected
// sizes can be written as plain numbers.
class TextTest : public CanvasFixture {
 protected:
  // The label's rectangle is centred on the canvas origin: a width of 200 spans -100 to 100. The
  // font size of 20 set here is the one the atlas lookups below must repeat to find the same
  // pictures.
  Label& MakeLabel(Vec2 size, std::string text) {
    SceneObject& object = m_Scene.Create("Label", &m_Canvas->Object());
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    auto& label = object.AddComponent<Label>();
    label.SetFontSize(20);
    label.SetText(std::move(text));
    return label;
  }
};

TEST(RichTextTest, TagsStyleRunsAndWhatIsNoTagStaysText) {
  const Color white = Color::White();
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Each case lists the runs expected at a base size of 20; bold and italic are false where left
  // out. A tag that is not understood stays in the text, while a known closing tag with nothing
  // open is dropped, as in the #12 case. Colour names match in either case, and the hex 80 is an
  // alpha of 128. The bytes FF and FE are not valid UTF-8, and each becomes the three-byte
  // replacement character.
  const Case cases[] = {
      {"plain", {{"plain", 20, white}}},
      {"a <b>bold</b> word", {{"a ", 20, white}, {"bold", 20, white, true}, {" word", 20, white}}},
      {"<i>lean", {{"lean", 20, white, false, true}}},  // left open: runs to the end
      {"<size=30>big</size>", {{"big", 30, white}}},
      {"<color=#FF0000>red</color>", {{"red", 20, Color(1, 0, 0, 1)}}},
      {"<color=\"#00FF0080\">half</color>", {{"half", 20, Color32{0, 255, 0, 128}.ToColor()}}},
      {"<color='blue'>x</color><color=RED>y", {{"x", 20, Color(0, 0, 1, 1)}, {"y", 20, Color(1, 0, 0, 1)}}},
      {"1 < 2 and <wave>hi</wave>", {{"1 < 2 and <wave>hi</wave>", 20, white}}},
      {"<color=#12>bad</color>",
       {{"<color=#12>bad", 20, white}}},  // unknown closing tag dropped with nothing open
      {"<size=-4>x", {{"<size=-4>x", 20, white}}},
      {"\xff\xfe ok", {{"\xEF\xBF\xBD\xEF\xBF\xBD ok", 20, white}}},
      {"<b", {{"<b", 20, white}}},
  };
  for (const Case& c : cases) {
    std::vector<TextRun> runs = ParseRichText(c.text, 20, white);
    // Ends the test on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].size, c.runs[i].size) << c.text;
      // Compared as 8-bit channels, so that small differences between floats do not count.
      EXPECT_EQ(Color32::From(runs[i].color), Color32::From(c.runs[i].color)) << c.text;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
      EXPECT_EQ(runs[i].italic, c.runs[i].italic) << c.text;
    }
  }
  EXPECT_EQ(ParseRichText("<b>x</b>", 20, white, false).front().text, "<b>x</b>")
      << "markup off shows it as typed";
}

TEST_F(TextTest, LongTextWrapsAtWordsAndAlignsInItsRectangle) {
  Label& label = MakeLabel({200, 200}, "The harbour master collects a fee from every ship that moors");
  label.SetAlignment(TextAnchor::eUpperLeft);
  std::vector<PlacedText> pieces = label.LayoutText();
  // front() on an empty list would be undefined, so the test stops here if nothing was laid out.
  ASSERT_FALSE(pieces.empty());
  float top = pieces.front().position.y;
  int lines = 1;
  for (const PlacedText& piece : pieces) {
    EXPECT_GE(piece.position.x, -100 - 0.01f);
    EXPECT_LE(piece.position.x + piece.width, 100 + 0.01f) << piece.run.text << " runs past the right edge";
    // y grows upwards, so a later line has a smaller y. A drop of more than one unit starts a new
    // line, which then becomes the height to compare with; the pieces of one line are counted
    // once.
    if (piece.position.y < top - 1) ++lines, top = piece.position.y;
  }
  EXPECT_GE(lines, 3);
  EXPECT_EQ(pieces.front().position.x, -100);

  // Without wrapping the sentence is a single line too long for 200 units, which leaves shrinking
  // as the way to fit it.
  label.SetWrap(false);
  label.SetShrinkToFit(true, 4);
  float scale = 0;
  pieces = label.LayoutText(&scale);
  EXPECT_LT(scale, 1);
  // The last piece ends the line, so its right edge is the right edge of the whole text.
  float right = pieces.back().position.x + pieces.back().width;
  EXPECT_LE(right, 100 + 0.01f) << "shrunk until the one line fits";
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksBetweenCharacters) {
  Label& label = MakeLabel({60, 200}, "Supercalifragilistic");
  std::vector<PlacedText> pieces = label.LayoutText();
  ASSERT_GT(pieces.size(), 1u);
  // Joining the pieces shows that a break neither loses, repeats nor adds a character, such as a
  // hyphen.
  std::string joined;
  for (const PlacedText& piece : pieces) {
    EXPECT_LE(piece.width, 60 + 0.01f);
    joined += piece.run.text;
  }
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, TypingPastingDeletingAndPasswordsInATextField) {
  // Hands out a text with a line break in it, which a field of one line has to drop.
  struct FakeClipboard : Clipboard {
    std::string Text() override { return "pasted\nline"; }
    void SetText(std::string_view) override {}
  } clipboard;
  ServiceSet services;
  // The services hold a pointer to a local object, so they are emptied at the end of the test,
  // before the clipboard goes out of scope.
  services.clipboard = &clipboard;
  Services::Install(services);

  SceneObject& field = Box("Name", {0, 0}, {300, 50});
  SceneObject& text = m_Scene.Create("Text", &field);
  text.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
  auto& label = text.AddComponent<Label>();
  auto& input = field.AddComponent<InputField>();
  input.SetTextLabel(&label);
  // The limit counts characters and not bytes: "Jö<bpastedli" is 12 characters in 13 bytes. With
  // four typed, only the first eight characters of the paste get in.
  input.SetCharacterLimit(12);
  std::vector<std::string> changes;
  input.OnValueChanged.Add(this, [&changes](const std::string& now) { changes.push_back(now); });

  Tap(OnScreen({0, 0}));
  ASSERT_TRUE(input.IsFocused());
  Frame({input::Text{"Jö"}});
  Frame({input::Text{"<b>"}});
  EXPECT_EQ(input.Text(), "Jö<b>");
  EXPECT_EQ(label.Text(), "Jö<b>|") << "shown as typed, with the caret";
  EXPECT_FALSE(label.RichText());
  Frame({input::KeyDown{Key::eBackspace}, input::KeyUp{Key::eBackspace}});
  // Control goes down ahead of V within the frame, so that V arrives as a paste.
  Frame({input::KeyDown{Key::eControl}, input::KeyDown{Key::eV}});
  Frame({input::KeyUp{Key::eV}, input::KeyUp{Key::eControl}});
  EXPECT_EQ(input.Text(), "Jö<bpastedli") << "a paste loses its line break and stops at the limit";
  // Home moves the caret in front of the J, which Delete then removes.
  Frame({input::KeyDown{Key::eHome}, input::KeyUp{Key::eHome}});
  Frame({input::KeyDown{Key::eDelete}, input::KeyUp{Key::eDelete}});
  EXPECT_EQ(input.Text(), "ö<bpastedli");
  // Two typed texts, the backspace, the paste and the delete make five; moving the caret reports
  // nothing.
  EXPECT_EQ(changes.size(), 5u);

  input.SetContentType(InputContent::ePassword);
  // One bullet for each of the 11 characters, so the two-byte ö gets a single one. The caret is
  // not part of this text.
  EXPECT_EQ(input.DisplayText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  std::string ended;
  input.OnEndEdit.Add(this, [&ended](const std::string& text) { ended = text; });
  // Return ends the edit and reports the real text, not the bullets.
  Frame({input::KeyDown{Key::eReturn}, input::KeyUp{Key::eReturn}});
  EXPECT_FALSE(input.IsFocused());
  EXPECT_EQ(ended, "ö<bpastedli");
  Services::Install({});
}

// Every run of text as a block of white, 10 pixels a character: enough to see where its quads go.
std::optional<Image> BlockText(std::string_view utf8, int pixelSize) {
  Image image;
  // The width follows the number of bytes alone, which for plain ASCII is the number of
  // characters: "Hi" is 20 wide at any pixel size.
  image.width = static_cast<int>(utf8.size()) * 10;
  image.height = pixelSize;
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  return image;
}

// The alpha of an atlas place's picture at (x, y) pixels from its top left.
int AlphaIn(const AtlasPlace& place, int x, int y) {
  const Image& page = place.page->Pixels();
  // uvRect holds fractions of the page, so multiplying by the page size gives back the pixel where
  // the picture starts. Rounding matters: a product a hair below a whole number would be cut to
  // the neighbouring pixel.
  int px = static_cast<int>(std::lround(place.uvRect.x * UIAtlas::kPageSize)) + x;
  int py = static_cast<int>(std::lround(place.uvRect.y * UIAtlas::kPageSize)) + y;
  // Rows are stored one after another with four bytes a pixel, alpha last. Nothing checks the
  // range, so x and y must stay within the picture.
  return page.rgba[(static_cast<size_t>(py) * page.width + px) * 4 + 3];
}

// Whether a quad draws an atlas place's picture.
bool Shows(const UIQuad& quad, const AtlasPlace& place) {
  // Takes the bounds over all four corners, so the answer does not depend on which corner comes
  // first or on whether the picture is flipped.
  glm::vec2 lo = quad.uv[0], hi = quad.uv[0];
  for (const glm::vec2& uv : quad.uv) {
    lo = glm::min(lo, uv);
    hi = glm::max(hi, uv);
  }
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
  return quad.texture == place.page && near(lo.x, place.uvRect.x) && near(lo.y, place.uvRect.y) &&
         near(hi.x, place.uvRect.x + place.uvRect.z) && near(hi.y, place.uvRect.y + place.uvRect.w);
}

TEST_F(TextTest, AShadowLiesUnderTheOutlinedWordsByItsOffset) {
  InstallTextRasterizer(&BlockText);
  UIAtlas::Clear();
  Label& label = MakeLabel({200, 40}, "Hi");
  label.SetRaycastTarget(false);
  std::vector<UIQuad> plain;
  // One quad without any effects: the position from which the shadow and the outline are measured
  // below.
  label.Populate(plain, 1);
  ASSERT_EQ(plain.size(), 1u);

  label.SetOutline(true, Color(0, 0, 0, 1), 2);
  label.SetShadow(true, Color(0, 0, 0.5f, 0.5f), {0, -3});
  std::vector<UIQuad> quads;
  label.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 3u) << "the shadow of the outlined word, the outline, the word: one quad each";
  std::optional<AtlasPlace> outline = UIAtlas::PlaceTextOutline("Hi", 20, 2, false);
  ASSERT_TRUE(outline);
  const float margin = static_cast<float>(outline->margin);
  // An outline of 2 gets a margin of 3, one pixel beyond its width.
  EXPECT_EQ(margin, 3);
  auto shift = [&](const UIQuad& quad) { return quad.corners[0] - plain[0].corners[0]; };
  // Quads come back to front. The shadow starts 3 to the left for the margin, and 3 + 3 = 6 lower
  // for the offset and the margin together.
  EXPECT_EQ(shift(quads[0]), (Vec2{-margin, -3 - margin})) << "the shadow, moved by the offset";
  EXPECT_EQ(quads[0].colors[0], Color(0, 0, 0.5f, 0.5f));
  EXPECT_EQ(shift(quads[1]), (Vec2{-margin, -margin})) << "the outline over the shadow";
  EXPECT_EQ(quads[1].colors[0], Color(0, 0, 0, 1));
  EXPECT_EQ(quads[1].corners[2] - quads[1].corners[0],
            (plain[0].corners[2] - plain[0].corners[0] + Vec2{2 * margin, 2 * margin}))
      << "the outline's picture reaches past the word on every side";
  EXPECT_EQ(shift(quads.back()), (Vec2{0, 0})) << "the word on top";

  // The shadow's picture is the outlined word, filled: bold and italic words still draw copy by copy.
  std::optional<AtlasPlace> filled = UIAtlas::PlaceTextOutline("Hi", 20, 2, true);
  ASSERT_TRUE(filled);
  EXPECT_TRUE(Shows(quads[0], *filled));
  EXPECT_TRUE(Shows(quads[1], *outline));
  label.SetText("<b>Hi</b>");
  quads.clear();
  label.Populate(quads, 1);
  // The shadow takes nine copies, eight around the word and the word itself; the outline takes
  // eight and the word one. That is 18, and bold doubles it to 36.
  EXPECT_EQ(quads.size(), 2u * (9 + 8 + 1)) << "every copy of a bold word is doubled";

  label.SetText("Hi");
  label.SetOutline(false);
  quads.clear();
  label.Populate(quads, 1);
  EXPECT_EQ(quads.size(), 2u) << "without an outline, the shadow is one copy";
  InstallTextRasterizer(nullptr);
}

// The outline's picture covers what eight copies on a circle of its width cover, corners as far out as
// sides, and nothing further; inside a wide letter only the copies reach, unless it is filled.
TEST_F(TextTest, TheOutlineIsARingOfItsWidthAndShrinksWithTheWords) {
  InstallTextRasterizer(&BlockText);
  UIAtlas::Clear();
  // Eight characters of 10 pixels make the 80, and the pixel size makes the 20. With a margin of 4
  // on every side the picture is 88 by 28.
  std::optional<AtlasPlace> ring = UIAtlas::PlaceTextOutline("Pyrewyrm", 20, 3, false);  // 80 x 20 of white
  ASSERT_TRUE(ring);
  const int m = ring->margin;
  ASSERT_EQ(m, 4);
  EXPECT_EQ(ring->width, 80 + 2 * m);
  EXPECT_EQ(ring->height, 20 + 2 * m);
  struct Case {
    int x, y;  // from the word's top left corner
    int least, most;
  };
  // The diagonal copies are moved by 3/√2, about 2.12 pixels on each axis. The pixel at (-2, -2)
  // lies within such a copy, while the one at (-3, -3) is touched by only 0.12 of a pixel each
  // way. The corners are therefore given ranges and not exact values.
  const Case cases[] = {
      {-1, 10, 255, 255},  // beside the word: covered
      {-3, 10, 255, 255},  // the outline's width out
      {-4, 10, 0, 0},      // past it
      {40, -3, 255, 255},  // above
      {40, -4, 0, 0},
      {-2, -2, 250, 255},  // the corner: the diagonal copy reaches as far out as the sides
      {-3, -3, 0, 10},     // 4.2 pixels out: barely
      {40, 10, 255, 255},  // within: the copies overlap the word
  };
  for (const Case& c : cases) {
    // Adding the margin turns a place relative to the word into one within the picture: -4 becomes
    // column 0, the outermost one.
    int alpha = AlphaIn(*ring, c.x + m, c.y + m);
    EXPECT_GE(alpha, c.least) << c.x << ", " << c.y;
    EXPECT_LE(alpha, c.most) << c.x << ", " << c.y;
  }

  // A word shrunk to fit keeps its outline in proportion: its picture is rasterised at the shrunk size.
  Label& squeezed = MakeLabel({40, 40}, "Pyrewyrm");  // 80 units of text in 40: half the size
  squeezed.SetRaycastTarget(false);
  squeezed.SetWrap(false);
  squeezed.SetShrinkToFit(true, 4);
  squeezed.SetOutline(true, Color(0, 0, 0, 1), 3);
  float scale = 0;
  squeezed.LayoutText(&scale);
  // Makes sure the label really shrank, as otherwise the checks below would compare two outlines
  // of full size.
  ASSERT_LT(scale, 0.9f);
  std::vector<UIQuad> quads;
  squeezed.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 2u);
  const UIQuad& word = quads.back();
  // At one pixel a unit the height of the word's quad is the pixel size it was rasterised at.
  // Asking the atlas for that size and for the scaled width must lead to the very place the label
  // drew from.
  int wordPixels = static_cast<int>(std::lround(word.corners[2].y - word.corners[0].y));
  std::optional<AtlasPlace> small = UIAtlas::PlaceTextOutline("Pyrewyrm", wordPixels, 3 * scale, false);
  ASSERT_TRUE(small);
  EXPECT_TRUE(Shows(quads[0], *small)) << "the outline drawn is the one of the shrunk width";
  EXPECT_LT(small->margin, m);
  InstallTextRasterizer(nullptr);
}

}  // namespace
}  // namespace engine
