// Named sprites: SVG art that says its own scale and nine-slice border, looked up from templates, and drawn
// with borders in canvas units.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "CanvasFixture.h"
#include "engine/MemoryResources.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {
namespace {

// Stands in for the platform's decoder: every picture is as many pixels as its SVG's width and height say
// (16 by 16 without them).
std::optional<Image> FakeDecode(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  // Finds the attribute's first occurrence and skips its name plus the two characters =" to reach
  // the number. stoi stops at the first character that is no digit, so width="96" gives 96. In
  // kButton the svg tag comes before the rect, so the picture's own width is read and not the
  // rectangle's.
  auto number = [&](const char* attribute) {
    size_t at = text.find(attribute);
    return at == std::string::npos ? 16 : std::stoi(text.substr(at + std::strlen(attribute) + 2));
  };
  Image image;
  image.width = number("width");
  image.height = number("height");
  // A picture of no pixels counts as a failed decode, reported as nullopt before the buffer is
  // sized.
  if (image.Empty()) return std::nullopt;
  // Four bytes a pixel, all 255, make an opaque white picture. The cast comes first so that the
  // whole product is computed in size_t.
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  return image;
}

// Gives each test an empty folder on disk to fill with art, and a decoder that needs no platform.
class SpriteLibraryTest : public CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    // Only the third entry is filled; the first two stay null.
    InstallImageCodec({nullptr, nullptr, &FakeDecode});
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // within one process take turns, and TearDown removes the folder between them.
    m_Folder = std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_Folder / "ui");
  }
  void TearDown() override {
    std::filesystem::remove_all(m_Folder);
    CanvasFixture::TearDown();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // library looks at it. The parent folder must exist already, since ofstream creates none; SetUp
  // makes ui.
  void Write(const std::string& file, const std::string& text) { std::ofstream(m_Folder / file) << text; }

  std::filesystem::path m_Folder;
};

// 96 pixels over 48 units is 2 pixels a unit. The border's four numbers are left, bottom, right
// and top, in units: 16 8 16 12 becomes 32, 16, 32, 24 pixels.
constexpr const char* kButton =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64" viewBox="0 0 48 32" data-border="16 8 16 12">)"
    R"(<rect width="48" height="32"/></svg>)";

TEST_F(SpriteLibraryTest, AnSvgSaysItsScaleAndBorder) {
  std::shared_ptr<Sprite> sprite = SpriteLibrary::FromSvg("button", kButton);
  EXPECT_EQ(sprite->rect.z, 96);
  EXPECT_EQ(sprite->rect.w, 64);
  EXPECT_EQ(sprite->unitPixels, 2);
  EXPECT_EQ(sprite->border, (Vec4{32, 16, 32, 24})) << "the border is given in units and kept in pixels";

  std::shared_ptr<Sprite> plain = SpriteLibrary::FromSvg("plain", R"(<svg width="20" height="10"></svg>)");
  EXPECT_EQ(plain->unitPixels, 1) << "without a viewBox a pixel is a unit";
  EXPECT_EQ(plain->border, (Vec4{}));
  EXPECT_NO_THROW(SpriteLibrary::FromSvg("boxed", R"(<svg viewBox="0 0 30 20"></svg>)"))
      << "without a width and height it is drawn at its viewBox";

  // Each of these has one thing wrong: three border numbers, a negative one, another root tag, an
  // unclosed tag, sizes with a unit, too large a picture by width or by viewBox, and a number
  // beyond the range of a double. A side of 4096 is refused, while the 1024 of the backdrop below
  // is accepted.
  for (const char* bad : {R"(<svg width="20" height="10" data-border="1 2 3"></svg>)",
                          R"(<svg width="20" height="10" data-border="1 2 3 -4"></svg>)", R"(<png/>)", "<svg",
                          R"(<svg width="20cm" height="10cm"></svg>)",
                          R"(<svg width="4096" height="64"></svg>)", R"(<svg viewBox="0 0 64 9000"></svg>)",
                          R"(<svg width="20" height="10" data-border="1 1 1 1e999"></svg>)"}) {
    EXPECT_THROW(SpriteLibrary::FromSvg("bad", bad), std::invalid_argument) << bad;
  }
}

TEST_F(SpriteLibraryTest, TemplatesNameSpritesFromTheContentFolder) {
  std::filesystem::path content = m_Folder;
  std::filesystem::create_directories(content / "sprites" / "ui");
  // The art lies a folder deeper than sprites, yet templates name it by the bare file name,
  // without folder or extension.
  std::ofstream(content / "sprites" / "ui" / "ui_button.svg") << kButton;
  TemplateLibrary library;
  library.AddContentFolders(content);
  m_Scene.SetTemplates(&library);
  library.AddSource("Ok", R"(<UIImage with="RectTransform" m_Sprite="ui_button" m_Type="eSliced"/>)");
  SceneObject& ok = library.Instantiate(m_Scene, "Ok", &m_Canvas->Object());
  const std::shared_ptr<Sprite>& sprite = ok.GetComponent<UIImage>()->GetSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "ui_button");
  EXPECT_EQ(sprite, library.Sprites().Get("ui_button")) << "decoded once and shared";
  // 96 by 64 pixels at 2 pixels a unit.
  EXPECT_EQ(ok.GetComponent<UIImage>()->PreferredSize(), (Vec2{48, 32})) << "its natural size is in units";

  library.AddSource("Missing", R"(<UIImage with="RectTransform" m_Sprite="ui_nothing"/>)", "Missing.xml");
  // Caught by hand and not with EXPECT_THROW because the message matters: it must carry the source
  // name given to AddSource, the line, the attribute and the sprite's name.
  try {
    library.Instantiate(m_Scene, "Missing", &m_Canvas->Object());
    ADD_FAILURE() << "a missing sprite is an error";
  } catch (const TemplateError& error) {
    EXPECT_NE(
        std::string(error.what()).find("Missing.xml:1: m_Sprite: there is no sprite called 'ui_nothing'"),
        std::string::npos)
        << error.what();
  }
}

TEST_F(SpriteLibraryTest, ThePackagedClientFindsTemplatesAndTheirSprites) {
  MemoryResources resources;
  // The template is instantiated as "Ok": the folder and the extension are no part of its name.
  resources.files["theme/Ok.xml"] =
      R"(<UIImage with="RectTransform" m_Sprite="ui_button" m_Type="eSliced"/>)";
  resources.files["sprites/ui_button.svg"] = kButton;
  resources.files["sprites/readme.txt"] = "not a picture";
  TemplateLibrary library;
  library.AddResources(resources);
  m_Scene.SetTemplates(&library);
  // The text file beside the art is passed over.
  EXPECT_EQ(library.Sprites().Names(), std::vector<std::string>{"ui_button"});
  SceneObject& ok = library.Instantiate(m_Scene, "Ok", &m_Canvas->Object());
  ASSERT_TRUE(ok.GetComponent<UIImage>()->GetSprite());
  EXPECT_EQ(ok.GetComponent<UIImage>()->GetSprite()->border, (Vec4{32, 16, 32, 24}));
}

// A large picture is decoded again once nothing shows it; a small one stays decoded for the run.
TEST_F(SpriteLibraryTest, LargePicturesAreKeptOnlyWhileShown) {
  Write("ui/backdrop.svg", R"(<svg width="1024" height="512"></svg>)");
  Write("ui/icon.svg", R"(<svg width="64" height="64"></svg>)");
  SpriteLibrary library;
  library.AddFolder(m_Folder);

  std::shared_ptr<Sprite> backdrop = library.Get("backdrop");
  EXPECT_EQ(library.Get("backdrop"), backdrop) << "shared while it is shown";
  // A weak pointer watches without owning. After the reset the test holds no strong reference, so
  // expired() tells whether the library does.
  std::weak_ptr<Sprite> gone = backdrop;
  backdrop.reset();
  EXPECT_TRUE(gone.expired()) << "the library does not keep it";
  std::shared_ptr<Sprite> again = library.Get("backdrop");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->rect.z, 1024);

  // The shared pointer returned by Get dies at the end of this line, so only a reference held
  // elsewhere can keep the icon alive for the next check.
  std::weak_ptr<Sprite> icon = library.Get("icon");
  EXPECT_FALSE(icon.expired()) << "a small picture stays decoded";
  EXPECT_EQ(library.Get("icon"), icon.lock());
}

TEST_F(SpriteLibraryTest, TwoPicturesOfOneNameAreRefused) {
  // The two files differ in folder and extension, but both would be called ui_a. The clash is
  // raised while the folder is added, before anything is asked for by name.
  Write("ui/ui_a.svg", kButton);
  Write("ui_a.png", "");
  SpriteLibrary sprites;
  EXPECT_THROW(sprites.AddFolder(m_Folder), std::invalid_argument);
}

TEST_F(SpriteLibraryTest, CanvasArtKeepsItsBorderInUnitsAtEveryScale) {
  // The box is centred on the origin, so its edges lie at -150, 150, -50 and 50.
  SceneObject& panel = Box("Panel", {0, 0}, {300, 100});
  auto& image = *panel.GetComponent<UIImage>();
  image.SetSprite(SpriteLibrary::FromSvg("button", kButton));
  image.SetType(ImageType::eSliced);
  for (float pixelsPerUnit : {1.0f, 1.6875f, 3.0f}) {
    std::vector<UIQuad> quads;
    image.Populate(quads, pixelsPerUnit);
    ASSERT_EQ(quads.size(), 9u);
    // The first quad is the bottom left piece and the last the top right one; corner 0 is a quad's
    // bottom left and corner 2 its top right. These two corners are therefore the inner ends of
    // the border: -150 + 16 = -134 across and -50 + 8 = -42 up, whatever the pixels per unit.
    EXPECT_EQ(quads[0].corners[2], (Vec2{-150 + 16, -50 + 8})) << "left 16 and bottom 8 units";
    EXPECT_EQ(quads[8].corners[0], (Vec2{150 - 16, 50 - 12})) << "right 16 and top 12 units";
  }
}

TEST_F(SpriteLibraryTest, ASlicedFillKeepsTheBarsEnds) {
  SceneObject& bar = Box("Bar", {0, 0}, {200, 32});
  auto& image = *bar.GetComponent<UIImage>();
  image.SetSprite(SpriteLibrary::FromSvg("button", kButton));
  image.SetType(ImageType::eFilled);
  image.SetSlicedFill(true);
  // Half of 200 units from the left edge at -100 ends at 0. The right border keeps its 16 units,
  // so the last piece starts at -16.
  image.SetFillAmount(0.5f);
  std::vector<UIQuad> quads;
  image.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].corners[0], (Vec2{-100, -16}));
  EXPECT_EQ(quads[8].corners[2], (Vec2{0, 16})) << "the filled half ends at the middle";
  EXPECT_EQ(quads[8].corners[0].x, -16) << "with its right end whole";

  image.SetFillAmount(0.1f);  // 20 units: narrower than both ends, which shrink together
  // Emptied first, so that no quad of the half fill can enter the maximum below, which must come
  // to -100 + 20 = -80.
  quads.clear();
  image.Populate(quads, 1);
  float right = -1000;
  for (const UIQuad& quad : quads)
    right = std::max(right, quad.corners[2].x);
  EXPECT_FLOAT_EQ(right, -80);

  image.SetFillOrigin(true);
  // A quarter of 200 is 50 units, now measured from the right edge at 100, so the fill starts at
  // 50.
  image.SetFillAmount(0.25f);
  quads.clear();
  image.Populate(quads, 1);
  EXPECT_EQ(quads.front().corners[0], (Vec2{50, -16})) << "reversed, it fills from the right";
}

}  // namespace
}  // namespace engine
