// A citizen's words in a feedback bubble over the test town at 1280 x 720, as the game draws them: every
// complaint of the text files, wrapped, stands large in its bubble and inside it. The pictures are for
// people to look at (bubble-words-*.png).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "content/PictureStage.h"
#include "content/TownShot.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace engine;

// A line of words is at least this share of the bubble's height; the words take at most this share of its
// width and height.
constexpr float kLeastLineShare = 0.125f;
constexpr float kMostShare = 0.9f;

TEST(FeedbackBubblePicture, EveryComplaintStandsLargeInsideItsBubble) {
  std::unique_ptr<townshot::PictureStage> stage = townshot::PictureStage::Open(1280, 720);
  if (!stage) GTEST_SKIP() << "no offscreen device here";
  SceneObject& made = stage->Scene().Instantiate("FeedbackUI");
  auto* bubble = made.GetComponentInChildren<ScreenHandler_FeedbackUI>(true);
  ASSERT_NE(bubble, nullptr);
  // Over the second house of the town, facing the camera, which draws the floating panels' layer as the
  // city's does.
  stage->Town().camera->SetCullingMask(kAllLayers);
  bubble->ShowScreen();
  made.SetPosition({-3.2f, 3.4f, 1});
  made.SetRotation(stage->Town().camera->Object().Rotation());
  const auto* back = bubble->BubbleText->Find("Back")->GetComponent<Renderer>();
  ASSERT_NE(back, nullptr);

  int complaints = 0;
  for (const auto& [key, words] : stage->English()) {
    if (!key.starts_with("Feedback_")) continue;
    SCOPED_TRACE(words);
    ++complaints;
    bubble->SetText(words, false);
    if (key == "Feedback_NoFire_1_1" || key == "Feedback_NoSafety_3_1")
      stage->Take("bubble-words-" + key.substr(9) + ".png", 0.1f);
    // The words' picture at the bubble's size, beside the bubble's back under the same unscaled parent.
    const std::optional<Image> picture = TextMesh::RasterizeLines(bubble->TxtMesh->Text());
    ASSERT_TRUE(picture && !picture->Empty());
    const float line = bubble->TxtMesh->CharacterSize();
    const float high = line * static_cast<float>(picture->height) / TextMesh::kPixelHeight;
    const float wide = high * static_cast<float>(picture->width) / static_cast<float>(picture->height);
    const Bounds frame = back->LocalBounds();
    EXPECT_GE(line, kLeastLineShare * 2 * frame.extents.y) << "the words are too small to read";
    EXPECT_LE(wide, kMostShare * 2 * frame.extents.x) << "the words run out of the bubble";
    EXPECT_LE(high, kMostShare * 2 * frame.extents.y) << "the words run out of the bubble";
  }
  EXPECT_GT(complaints, 20);
}

}  // namespace
