// The list, counter and floating widgets over the test town at 1280 x 720: a grid of 200 treasures filling
// and scrolled, a gold counter on its way up, and a name that follows the tower as it moves. The pictures are
// for people to look at (widgets-*.png); each is checked where the widget should be.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/TownShot.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"
#include "platform/TestTown.h"
#include "ui/lists/ScrollviewContent.h"
#include "ui/widgets/Counters.h"
#include "ui/world/FloatUI.h"

namespace {

using namespace engine;

// The class names itself as the base's template argument, so RenderableData can refer to the
// concrete item type. Both fields start at 1, and a treasure whose count is never set would read
// "x1".
class Treasure : public RenderableData<Treasure> {
 public:
  int rarity = 1;
  int count = 1;
};
// The cell writes the item's count into its own label first and then passes the item on to the
// base class, so the base's update still runs for it.
class PictureTreasureCell : public ScrollviewContentItem<Treasure> {
 public:
  void UpdateItemUI(Treasure& item) override {
    // A cell with no object at that path skips the text. An object that is found must carry a
    // Label, because the component is used without a check.
    if (SceneObject* level = Object().Find("Slot/Level/Text"))
      level->GetComponent<Label>()->SetText("x" + std::to_string(item.count));
    ScrollviewContentItem<Treasure>::UpdateItemUI(item);
  }
};
class PictureTreasureGrid : public ScrollviewContent_Grid<Treasure> {};
TORV_COMPONENT(PictureTreasureCell);
TORV_COMPONENT(PictureTreasureGrid);

class WidgetsPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The atlas is cleared through a static call, so what an earlier test in the same process left
    // there is dropped before this town's widgets are made.
    UIAtlas::Clear();
    town.canvas->Object().Find("Lookout Picture")->SetActive(false);
    library.AddContentFolders(townshot::SourceDir() / "content");
    std::ifstream in(townshot::SourceDir() / "tests/content/WidgetsPicture.xml");
    std::stringstream text;
    // The layout is read from the source tree and registered as text under the name that
    // Instantiate asks for below, so it has to be added before that call.
    text << in.rdbuf();
    library.AddSource("WidgetsPicture", text.str(), "tests/content/WidgetsPicture.xml");
    town.scene.SetTemplates(&library);
    root = &library.Instantiate(town.scene, "WidgetsPicture", &town.canvas->Object());
  }
  void Frames(float seconds) {
    // Time is simulated in steps of a thirtieth of a second, so the result does not depend on the
    // machine's speed. A part of a step counts as a whole one: half a second takes about 15
    // frames.
    for (float t = 0; t < seconds; t += 1.0f / 30)
      town.scene.Frame(1.0f / 30);
  }
  Image Take(const std::string& name) { return townshot::Take("widgets-" + name + ".png"); }

  // Members are built in the order they are declared and destroyed in reverse, so the hidden
  // window is there before the town and outlives it. In the same way the store exists before the
  // services that take its address.
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  platform::Town town;
  TemplateLibrary library;
  SettingsStore store;
  ScopedServices services{{.settings = &store}};
  SceneObject* root = nullptr;
};

TEST_F(WidgetsPicture, AGridFillsAndScrollsACounterRunsUpAndANameFollowsTheTower) {
  auto* grid = root->GetComponentInChildren<PictureTreasureGrid>();
  auto* gold = root->Find("Gold")->GetComponent<CountDisplayer>();
  auto* name = root->Find("TowerName")->GetComponent<FloatUI>();
  gold->m_DisplayText = root->Find("Gold/Amount")->GetComponent<Label>();
  name->SetTarget(town.tower);
  name->SetTargetCam(town.camera);
  for (int i = 0; i < 200; ++i) {
    auto treasure = std::make_shared<Treasure>();
    treasure->count = i + 1;
    grid->AddItem(treasure);
  }
  Frames(0.1f);
  // The counter gets its new value only after a few frames have run, and the next half second must
  // leave it between 1000 and 4750.
  gold->OnValueChanged(4750, 0, 0);
  Frames(0.5f);
  Image filling = Take("filling");
  float shown = gold->CurrentCount();
  EXPECT_GT(shown, 1000) << "on its way up";
  EXPECT_LT(shown, 4750);
  EXPECT_LT(grid->AddedItems().size(), 200u) << "still filling";

  // Three more seconds have to be enough for both the grid and the counter to finish, since the
  // next checks expect exact end values.
  Frames(3);
  EXPECT_EQ(grid->AddedItems().size(), 200u);
  EXPECT_EQ(gold->m_DisplayText->Text(), "4750");
  auto* list = root->GetComponentInChildren<ScrollRect>();
  list->SetVerticalNormalizedPosition(0.5f);
  // The position is copied before the tower moves. Moving the tower by -4 along x must then take
  // the name more than 40 units left in its parent's space.
  engine::Vec3 before = name->Object().LocalPosition();
  town.tower->SetPosition(town.tower->Position() + Vec3{-4, 0, 0});
  Frames(0.2f);
  Image scrolled = Take("scrolled");
  EXPECT_LT(name->Object().LocalPosition().x, before.x - 40) << "the name went left with the tower";
  (void)filling;
  (void)scrolled;
}

}  // namespace
