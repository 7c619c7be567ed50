#include <string>

#include "CanvasFixture.h"
#include "engine/graphics/Texture.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

class TextTest : public CanvasFixture {
 protected:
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
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].size, c.runs[i].size) << c.text;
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
  ASSERT_FALSE(pieces.empty());
  float top = pieces.front().position.y;
  int lines = 1;
  for (const PlacedText& piece : pieces) {
    EXPECT_GE(piece.position.x, -100 - 0.01f);
    EXPECT_LE(piece.position.x + piece.width, 100 + 0.01f) << piece.run.text << " runs past the right edge";
    if (piece.position.y < top - 1) ++lines, top = piece.position.y;
  }
  EXPECT_GE(lines, 3);
  EXPECT_EQ(pieces.front().position.x, -100);

  label.SetWrap(false);
  label.SetShrinkToFit(true, 4);
  float scale = 0;
  pieces = label.LayoutText(&scale);
  EXPECT_LT(scale, 1);
  float right = pieces.back().position.x + pieces.back().width;
  EXPECT_LE(right, 100 + 0.01f) << "shrunk until the one line fits";
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksBetweenCharacters) {
  Label& label = MakeLabel({60, 200}, "Supercalifragilistic");
  std::vector<PlacedText> pieces = label.LayoutText();
  ASSERT_GT(pieces.size(), 1u);
  std::string joined;
  for (const PlacedText& piece : pieces) {
    EXPECT_LE(piece.width, 60 + 0.01f);
    joined += piece.run.text;
  }
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, TypingPastingDeletingAndPasswordsInATextField) {
  struct FakeClipboard : Clipboard {
    std::string Text() override { return "pasted\nline"; }
    void SetText(std::string_view) override {}
  } clipboard;
  ServiceSet services;
  services.clipboard = &clipboard;
  Services::Install(services);

  SceneObject& field = Box("Name", {0, 0}, {300, 50});
  SceneObject& text = m_Scene.Create("Text", &field);
  text.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
  auto& label = text.AddComponent<Label>();
  auto& input = field.AddComponent<InputField>();
  input.SetTextLabel(&label);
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
  Frame({input::KeyDown{Key::eControl}, input::KeyDown{Key::eV}});
  Frame({input::KeyUp{Key::eV}, input::KeyUp{Key::eControl}});
  EXPECT_EQ(input.Text(), "Jö<bpastedli") << "a paste loses its line break and stops at the limit";
  Frame({input::KeyDown{Key::eHome}, input::KeyUp{Key::eHome}});
  Frame({input::KeyDown{Key::eDelete}, input::KeyUp{Key::eDelete}});
  EXPECT_EQ(input.Text(), "ö<bpastedli");
  EXPECT_EQ(changes.size(), 5u);

  input.SetContentType(InputContent::ePassword);
  EXPECT_EQ(input.DisplayText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  std::string ended;
  input.OnEndEdit.Add(this, [&ended](const std::string& text) { ended = text; });
  Frame({input::KeyDown{Key::eReturn}, input::KeyUp{Key::eReturn}});
  EXPECT_FALSE(input.IsFocused());
  EXPECT_EQ(ended, "ö<bpastedli");
  Services::Install({});
}

// Every run of text as a block of white, 10 pixels a character: enough to see where its quads go.
std::optional<Image> BlockText(std::string_view utf8, int pixelSize) {
  Image image;
  image.width = static_cast<int>(utf8.size()) * 10;
  image.height = pixelSize;
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  return image;
}

TEST_F(TextTest, AShadowLiesUnderTheOutlinedWordsByItsOffset) {
  InstallTextRasterizer(&BlockText);
  UIAtlas::Clear();
  Label& label = MakeLabel({200, 40}, "Hi");
  label.SetRaycastTarget(false);
  std::vector<UIQuad> plain;
  label.Populate(plain, 1);
  ASSERT_EQ(plain.size(), 1u);

  label.SetOutline(true, Color(0, 0, 0, 1), 2);
  label.SetShadow(true, Color(0, 0, 0.5f, 0.5f), {0, -3});
  std::vector<UIQuad> quads;
  label.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 18u) << "shadow of the outlined word (8 + 1), the outline (8), the word";
  auto shift = [&](const UIQuad& quad) { return quad.corners[0] - plain[0].corners[0]; };
  EXPECT_EQ(shift(quads[8]), (Vec2{0, -3})) << "the shadow of the word itself";
  EXPECT_EQ(shift(quads[0]), (Vec2{-2, -3})) << "and of its outline, moved by the offset";
  EXPECT_EQ(quads[8].colors[0], Color(0, 0, 0.5f, 0.5f));
  EXPECT_EQ(shift(quads[9]), (Vec2{-2, 0})) << "the outline over the shadow";
  EXPECT_EQ(shift(quads.back()), (Vec2{0, 0})) << "the word on top";

  label.SetOutline(false);
  quads.clear();
  label.Populate(quads, 1);
  EXPECT_EQ(quads.size(), 2u) << "without an outline, the shadow is one copy";
  InstallTextRasterizer(nullptr);
}

TEST_F(TextTest, TheOutlineIsARingOfItsWidthAndShrinksWithTheWords) {
  InstallTextRasterizer(&BlockText);
  UIAtlas::Clear();
  Label& label = MakeLabel({400, 40}, "Pyrewyrm");
  label.SetRaycastTarget(false);
  label.SetWrap(false);
  label.SetShrinkToFit(true, 4);
  label.SetOutline(true, Color(0, 0, 0, 1), 3);
  auto ringRadii = [&] {
    std::vector<UIQuad> quads;
    label.Populate(quads, 1);
    EXPECT_EQ(quads.size(), 9u) << "eight outline copies and the word";
    std::vector<float> radii;
    for (size_t i = 0; i + 1 < quads.size(); ++i)
      radii.push_back((quads[i].corners[0] - quads.back().corners[0]).Magnitude());
    return radii;
  };
  for (float radius : ringRadii())
    EXPECT_NEAR(radius, 3, 1e-4f) << "corners as far out as the sides, not 3 times the root of two";

  Label& squeezed = MakeLabel({40, 40}, "Pyrewyrm");  // 80 units of text in 40: half the size
  squeezed.SetRaycastTarget(false);
  squeezed.SetWrap(false);
  squeezed.SetShrinkToFit(true, 4);
  squeezed.SetOutline(true, Color(0, 0, 0, 1), 3);
  float scale = 0;
  squeezed.LayoutText(&scale);
  ASSERT_LT(scale, 0.9f);
  std::vector<UIQuad> quads;
  squeezed.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 9u);
  for (size_t i = 0; i + 1 < quads.size(); ++i)
    EXPECT_NEAR((quads[i].corners[0] - quads.back().corners[0]).Magnitude(), 3 * scale, 1e-3f)
        << "a word shrunk to fit keeps its outline in proportion";
  InstallTextRasterizer(nullptr);
}

}  // namespace
}  // namespace engine
