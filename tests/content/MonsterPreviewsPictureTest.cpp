// The team editor over the test town: the player's monsters in a grid, a chosen cell pulsing, and the team as
// three live models drawn by their own cameras, then a monster dragged out of the grid over the team. Taken
// at 1280 x 720, 960 x 720 (4:3) and 2560 x 1080 (21:9) for people to look at (previews-*.png); each
// picture is checked for a model where every preview shows one.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterGridPreviewController.h"
#include "collection/preview/MonsterGridUI.h"
#include "collection/preview/MonsterPreviewSelector.h"
#include "collection/preview/PreviewFixture.h"
#include "content/PreviewTownPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/play/Player.h"
#include "engine/scene/Layers.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"
#include "platform/TestTown.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

float Distance(Color32 a, Color32 b) {
  const float dr = static_cast<float>(a.r) - b.r, dg = static_cast<float>(a.g) - b.g,
              db = static_cast<float>(a.b) - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

class MonsterPreviewsPicture : public previewtest::PreviewTownPicture {
 protected:
  void SetUp() override {
    PreviewTownPicture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SceneObject& editor = Show("MonsterTeamEditor");
    grid = editor.GetComponent<MonsterGridUI>();
    selector = editor.GetComponentInChildren<MonsterPreviewSelector>();
    selector->SetMonsterGridUI(*grid);
    for (int32_t id : kOwned)
      grid->m_MonsterGrid->AddItem(MonsterInfoLibrary::instance().GetMyMonsterInfoById(id));
    const int32_t team[] = {1, 4, 6};
    for (int i = 0; i < 3; ++i)
      selector->LoadMonsterIdIntoPreviewIdx(team[i], i);
  }
  // The shot's pixel at a point of an object's rect (0..1 across it).
  Color32 PixelOf(const Image& shot, SceneObject& object, Vec2 at) {
    auto corners = object.GetComponent<RectTransform>()->WorldCorners();
    Vec2 min = town->canvas->WorldToScreen(corners[0]), max = town->canvas->WorldToScreen(corners[2]);
    return shot.Pixel(static_cast<int>(min.x + (max.x - min.x) * at.x),
                      static_cast<int>(min.y + (max.y - min.y) * at.y));
  }
  // A preview shows its model: a good part of its picture stands out from the picture's empty corner.
  void ExpectModels(const Image& shot) {
    constexpr int kSamples = 12;
    for (int i = 0; i < 3; ++i) {
      MonsterGridPreviewController& preview = *selector->m_Previews.at(static_cast<size_t>(i));
      ASSERT_TRUE(preview.PreviewObj()) << i;
      SceneObject& picture = preview.m_RawImage->Object();
      const Color32 empty = PixelOf(shot, picture, {0.03f, 0.97f});
      int model = 0;
      for (int x = 0; x < kSamples; ++x)
        for (int y = 0; y < kSamples; ++y)
          model +=
              Distance(PixelOf(shot, picture, {(x + 0.5f) / kSamples, (y + 0.5f) / kSamples}), empty) > 40;
      EXPECT_GT(model, kSamples * kSamples / 12) << "preview " << i << " shows no model";
    }
  }
  MonsterGridUI* grid = nullptr;
  MonsterPreviewSelector* selector = nullptr;
};

TEST_P(MonsterPreviewsPicture, TheTeamAsLiveModelsBesideTheGridAndAMonsterDraggedOverIt) {
  Player player{town->scene};
  player.RunFrames(45);  // the panels open and the three models load a quarter second apart
  auto cells = grid->m_MonsterGrid->Cells();
  ASSERT_EQ(cells.size(), 7u);
  for (const auto& cell : cells)
    cell->Object().SetName("Cell" + std::to_string(cell->ContentItem()->Id));
  player.Tap("Cell3/Btn");
  player.RunFrames(4);
  const Image rest = townshot::Take("previews-" + Size() + ".png");
  ExpectModels(rest);

  // A monster on its way from the grid to the middle position.
  auto& dragged = *town->scene.Find("Cell2")->GetComponent<ScrollviewContentItem_Monster>();
  PointerEventData data;
  data.position = player.Reachable("Cell2/Btn").point.value();
  data.delta = {14, 2};
  dragged.OnBeginDrag(data);
  data.position = player.Reachable("Preview1/Plate").point.value() + Vec2{0, 60};
  dragged.OnDrag(data);
  selector->OnMonsterHoveredOverPreview(*selector->m_Previews.at(1));
  player.RunFrames(6);
  const Image dragging = townshot::Take("previews-drag-" + Size() + ".png");
  ExpectModels(dragging);
  dragged.OnEndDrag(data);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterPreviewsPicture, ::testing::ValuesIn(townshot::kScreenSizes),
                         townshot::ScreenSizeName);

}  // namespace
