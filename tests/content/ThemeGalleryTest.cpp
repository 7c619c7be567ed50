// The theme's pieces, drawn together over the test town at 1680 x 720 (21:9, the widest screen): the picture
// is written for people to look at, and its colours are checked where each piece should show its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/TownShot.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Screen.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIImage.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"

namespace {

using namespace engine;

using testsupport::SourceDir;

using testsupport::ReadFile;

// One picture of theme pieces from a template of this folder, over the test town.
struct Gallery {
  // Members are built in this order and destroyed in reverse, so the window is open before the
  // town and the library exist and closes after they are gone. Keep it first.
  std::unique_ptr<platform::Window> window;
  platform::Town town;
  TemplateLibrary library;
  // Points at the object that Instantiate made under the town's canvas; Gallery does not delete
  // it.
  SceneObject* root = nullptr;
  // Stays empty when the capture gives nothing. At() reads it unchecked, so each test asserts it
  // first.
  std::optional<Image> picture;

  // Everything is drawn once, here. A piece changed after construction would move in Piece() and
  // Inside() but not in the picture that At() reads.
  Gallery(const std::string& name, int width, int height) : window(platform::OpenHidden(width, height)) {
    // The atlas is static and outlives a Gallery, so it is emptied before this one's pieces are
    // read.
    UIAtlas::Clear();
    // Switched off before the first frame, so it is not in the picture.
    town.canvas->Object().Find("Lookout Picture")->SetActive(false);
    library.AddContentFolders(SourceDir() / "content");
    std::string file = "tests/content/" + name + ".xml";
    // The template lies beside the tests and not under content/, so it is added by hand under its
    // own name. This has to come before Instantiate looks the name up.
    library.AddSource(name, ReadFile(SourceDir() / file), file);
    town.scene.SetTemplates(&library);
    root = &library.Instantiate(town.scene, name, &town.canvas->Object());
    // The frame comes before the render and the render before the capture, since the capture holds
    // what was last drawn.
    town.scene.Frame(1.0f / 30);
    RenderPipeline::Render();
    picture = RenderPipeline::CaptureScreen();
  }

  SceneObject& Piece(std::string_view path) {
    SceneObject* found = root->Find(path);
    // The exception names the path, and gtest reports it as a failure of the test, where a null
    // pointer would only crash.
    if (!found) throw std::runtime_error("no piece " + std::string(path));
    return *found;
  }
  // The drawn pixel at a share of a piece's rectangle (0..1 from its bottom left).
  Color32 At(std::string_view path, Vec2 share = {0.5f, 0.5f}) {
    // Corner 0 is the bottom left and corner 2 the top right. For a piece drawn from (100, 50) to
    // (300, 90), the share {0.1, 0.3} gives the pixel (120, 62). Shares are not clamped, so one
    // below 0 or above 1 reads beside the piece.
    auto corners = Piece(path).GetComponent<RectTransform>()->WorldCorners();
    Vec2 min = town.canvas->WorldToScreen(corners[0]), max = town.canvas->WorldToScreen(corners[2]);
    Vec2 at{min.x + (max.x - min.x) * share.x, min.y + (max.y - min.y) * share.y};
    return picture->Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Whether a piece lies wholly inside another, in drawn pixels.
  bool Inside(std::string_view inner, std::string_view outer) {
    auto a = Piece(inner).GetComponent<RectTransform>()->WorldCorners();
    auto b = Piece(outer).GetComponent<RectTransform>()->WorldCorners();
    // The slack of 0.01 lets a piece that shares an edge with the outer one pass in spite of float
    // rounding.
    return a[0].x >= b[0].x - 0.01f && a[0].y >= b[0].y - 0.01f && a[2].x <= b[2].x + 0.01f &&
           a[2].y <= b[2].y + 0.01f;
  }
};

using townshot::Save;

// Near a colour, each channel within `slack`.
::testing::AssertionResult Near(Color32 got, uint32_t rgb, int slack = 40) {
  // Splits 0xRRGGBB into its channels: 0xF5A623 becomes 245, 166, 35.
  int want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
  int have[3] = {got.r, got.g, got.b};
  for (int i = 0; i < 3; ++i) {
    // A channel that is off by exactly `slack` still passes. The first one beyond it ends the
    // check, and the message gives all three drawn channels.
    if (std::abs(want[i] - have[i]) > slack)
      return ::testing::AssertionFailure()
             << "drawn " << have[0] << "," << have[1] << "," << have[2] << " for #" << std::hex << rgb;
  }
  return ::testing::AssertionSuccess();
}

TEST(ThemeGallery, EveryPieceShowsItsColours) {
  Gallery gallery("ThemeGallery", 1680, 720);
  ASSERT_TRUE(gallery.picture);
  Save(*gallery.picture, "theme-gallery.png");

  EXPECT_TRUE(Near(gallery.At("Window/Frame", {0.5f, 0.06f}), 0xFFF6E3, 16)) << "cream window";
  EXPECT_TRUE(Near(gallery.At("Window/TitleBar", {0.08f, 0.4f}), 0x27365B, 24)) << "navy title bar";
  struct Style {
    const char* path;
    uint32_t face;
  };
  for (Style style : {Style{"Buttons/Confirm", 0x4CB944}, Style{"Buttons/Spend", 0xF5A623},
                      Style{"Buttons/Warn", 0xE5533D}, Style{"Buttons/Secondary", 0x3F8FE0}}) {
    // One share serves all four buttons, so they need the same build. With a slack of 48 the green
    // of Confirm, 185, may be drawn from 137 to 233, which leaves room for shading.
    EXPECT_TRUE(Near(gallery.At(style.path, {0.1f, 0.3f}), style.face, 48)) << style.path;
  }
  // The bar is filled to its share with its ends kept round: full colour at the left, the dark back past it.
  EXPECT_TRUE(Near(gallery.At("Window/Body/Column/Timer/Bar", {0.12f, 0.65f}), 0xF5A623, 60));
  EXPECT_TRUE(Near(gallery.At("Window/Body/Column/Timer/Bar", {0.8f, 0.35f}), 0x1B2642, 40));
  // 3 % in from the left edge, so the sample falls on the slot's frame and not on what it holds.
  EXPECT_TRUE(Near(gallery.At("Right/Slots/Rarity4", {0.03f, 0.5f}), 0xE59A1C, 70)) << "gold frame";
  EXPECT_TRUE(Near(gallery.At("Right/Slots/Rarity2", {0.03f, 0.5f}), 0x2E7FD6, 70)) << "blue frame";
  EXPECT_LE(gallery.town.canvas->LastDrawCount(), 12) << "the theme's art shares the atlas";
}

TEST(ThemeGallery, AQuestionBoxFitsItsWordsAndAnswersAtEverySize) {
  // 16:9, 4:3 and about 21:9. Each round builds a new Gallery, so nothing of the last size is
  // carried over.
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Gallery gallery("ThemeDialog", width, height);
    ASSERT_TRUE(gallery.picture);
    // Saved before the checks, so the picture is there to look at when one of them fails.
    Save(*gallery.picture,
         width == 1280 ? "theme-dialog.png" : "theme-dialog-" + std::to_string(width) + ".png");
    for (const char* part : {"Box/Window/Body/Column/Message", "Box/Window/Body/Column/Row/No",
                             "Box/Window/Body/Column/Row/Yes"}) {
      EXPECT_TRUE(gallery.Inside(part, "Box/Window/Body")) << part << " stays inside the window's body";
    }
    EXPECT_TRUE(Near(gallery.At("Box/Window/Body/Column/Row/Yes", {0.08f, 0.5f}), 0xE5533D, 48))
        << "red leaves";
    EXPECT_TRUE(Near(gallery.At("Box/Window/Frame", {0.5f, 0.06f}), 0xFFF6E3, 16)) << "cream window";
    // A share of -0.3 lies left of the box by 30 % of its width, where the town shows through. The
    // limit of 330 for the sum means a mean channel below 110.
    Color32 dimmed = gallery.At("Box", {-0.3f, 0.5f});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 110) << "the town behind is dimmed";
  }
}

TEST(ThemeGallery, AFullScreenListKeepsItsCardsInsideItsPage) {
  Gallery gallery("ThemePage", 1280, 720);
  ASSERT_TRUE(gallery.picture);
  Save(*gallery.picture, "theme-page.png");
  EXPECT_TRUE(gallery.Inside("Body/Column/List", "Body")) << "the list fits under the header";
  // The card's button is tested against the list and the list against the body, so a card wider
  // than the list fails here even when the list itself fits.
  EXPECT_TRUE(gallery.Inside("Body/Column/List/Content/Battle/Claim", "Body/Column/List"));
  EXPECT_TRUE(Near(gallery.At("Header", {0.3f, 0.4f}), 0x27365B, 24)) << "navy header";
  EXPECT_TRUE(Near(gallery.At("Body/Column/List/Content/Battle", {0.5f, 0.1f}), 0xFFFFFF, 16))
      << "white card";
  EXPECT_LE(gallery.town.canvas->LastDrawCount(), 6) << "a masked list adds a draw or two";
}

}  // namespace
