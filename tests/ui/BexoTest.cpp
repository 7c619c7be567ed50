/*
 * Tries the Bexo widgets one at a time in a small scene: a table that stacks rows, an adjuster
 * tied to the screen's shape, a fading panel, spawn pools with their manager, and a button that
 * tints images. Each test builds objects through the fixture's m_Scene, calls the widget or runs
 * frames, then reads back positions, colours, activity or logged errors. Adjusters and pools have
 * their fields filled while their object is switched off. The pool manager is shared by the whole
 * process, so the pool tests also see to what stays registered in it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "ui/UiFixture.h"
#include "ui/widgets/Bexo.h"

namespace uitest {
namespace {

class BexoComponentsTest : public UiFixture {};

TEST_F(BexoComponentsTest, ATableStacksRowsByTheirImagesAndFitsThem) {
  engine::SceneObject& tableObject = m_Scene.Create("Table");
  tableObject.AddComponent<engine::RectTransform>().SetSizeDelta({300, 10});
  auto& table = tableObject.AddComponent<BexoUITable>();
  table.SpaceSize = {0, 10};
  table.fScrollRectOffset = 20;
  EXPECT_NO_THROW(table.ReSetPosition());
  EXPECT_FLOAT_EQ(tableObject.GetComponent<engine::RectTransform>()->SizeDelta().y, 10) << "no rows: kept";
  // Each row lies below the one before it by that row's image height plus SpaceSize.y: the second
  // at -(100 + 10) = -110, the third at -110 - (50 + 10) = -170. The rows' own RectTransforms get
  // no size here, so the heights come from the images.
  for (float height : {100.0f, 50.0f, 80.0f}) {
    engine::SceneObject& row = m_Scene.Create("Row", &tableObject);
    row.AddComponent<engine::RectTransform>();
    row.AddComponent<BexoUITableItem>();
    engine::SceneObject& image = m_Scene.Create("Image", &row);
    image.AddComponent<engine::RectTransform>().SetSizeDelta({200, height});
    image.AddComponent<engine::UIImage>();
  }
  table.ReSetPosition();
  EXPECT_FLOAT_EQ(tableObject.Child(0).LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(tableObject.Child(1).LocalPosition().y, -110);
  EXPECT_FLOAT_EQ(tableObject.Child(2).LocalPosition().y, -170);
  // fScrollRectOffset, half the first image, half the last one and the 170 between the first and
  // last row: 280 in all.
  EXPECT_FLOAT_EQ(tableObject.GetComponent<engine::RectTransform>()->SizeDelta().y, 20 + 50 + 40 + 170);
}

TEST_F(BexoComponentsTest, AdjustersApplyOnlyOnTheShapeTheyWereMadeFor) {
  struct Case {
    int width, height;
    BexoAdjustBase::SCENE_RATIO ratio;
  };
  // The shapes are 1.33, 1.78 and 1.56 wide to high; the last matches neither ratio exactly and
  // counts as 16:9.
  for (Case c : {Case{2048, 1536, BexoAdjustBase::SCENE_RATIO::RATIO_4_3},
                 Case{1920, 1080, BexoAdjustBase::SCENE_RATIO::RATIO_16_9},
                 Case{1400, 900, BexoAdjustBase::SCENE_RATIO::RATIO_16_9}}) {
    engine::Screen::SetWindowPixels(c.width, c.height);
    engine::Screen::SetResolution(c.width, c.height, false);
    engine::SceneObject& object = m_Scene.Create("Badge");
    object.SetActive(false);
    auto& move = object.AddComponent<BexoAdjustPosition>();
    move.m_offsetPos = {5, 0, 0};
    // The offset is meant for 4:3 alone, so only the first case may move its object.
    move.m_SceneRtaio = BexoAdjustBase::SCENE_RATIO::RATIO_4_3;
    object.SetActive(true);
    m_Player.RunFrames(1);
    EXPECT_EQ(move.GetScreenRatio(), c.ratio) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(object.LocalPosition().x, c.ratio == BexoAdjustBase::SCENE_RATIO::RATIO_4_3 ? 5 : 0);
    // A second frame must not add the offset again, which would put x at 10.
    m_Player.RunFrames(1);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, c.ratio == BexoAdjustBase::SCENE_RATIO::RATIO_4_3 ? 5 : 0)
        << "once";
  }
}

TEST_F(BexoComponentsTest, APanelFadesOutThenSwitchesOffUnlessShownAgain) {
  engine::SceneObject& panel = m_Scene.Create("Stars");
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& visible = panel.AddComponent<BexoTweenVisible>();
  visible.SetVisible(true, true);
  // The fade needs the object to stay active while it runs: after 0.1 s the alpha has dropped but
  // the panel is still on, and by 0.3 s it is off.
  visible.SetVisible(false, false);
  Run(0.1f);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_LT(group.Alpha(), 1);
  Run(0.2f);
  EXPECT_FALSE(panel.ActiveSelf());

  visible.SetVisible(true, true);
  visible.SetVisible(false, false);
  Run(0.1f);
  visible.SetVisible(true, false);
  // This ends 0.5 s after the hiding began, past the 0.3 s by which the first fade had switched
  // the panel off, so a switch-off still pending would show here.
  Run(0.4f);
  EXPECT_TRUE(panel.ActiveSelf()) << "shown again before the fade ended";
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST_F(BexoComponentsTest, APoolHandsOutCopiesAndMakesMoreWhenEmpty) {
  engine::LogCapture log;
  engine::SceneObject& coin = m_Scene.Create("Coin");
  engine::SceneObject& holder = m_Scene.Create("Pools");
  // Off until PoolName, InitCount and m_Template are set, because the pool registers and fills
  // itself from them once it is active.
  holder.SetActive(false);
  auto& pool = holder.AddComponent<BexoSpawnPool>();
  pool.PoolName = "Coins";
  pool.InitCount = 2;
  pool.m_Template = &coin;
  holder.SetActive(true);
  m_Player.RunFrames(1);
  EXPECT_EQ(BexoPoolManager::getInst()->GetPool("Coins"), &pool);
  EXPECT_EQ(pool.FreeCount(), 2u);
  int given = 0;
  engine::SceneObject* first = pool.GetObj([&](engine::SceneObject&) { ++given; });
  engine::SceneObject* second = pool.GetObj();
  // InitCount was 2, so both prepared copies are out by now and this call has to make a new one.
  engine::SceneObject* third = pool.GetObj();
  EXPECT_EQ(given, 1);
  EXPECT_NE(first, second);
  EXPECT_NE(third, nullptr);
  EXPECT_NE(third, first);
  pool.Recyle(first);
  EXPECT_EQ(pool.FreeCount(), 0u) << "nothing comes back";

  // A second pool of the same name leaves the first registered.
  engine::SceneObject& other = m_Scene.Create("More");
  other.SetActive(false);
  auto& again = other.AddComponent<BexoSpawnPool>();
  again.PoolName = "Coins";
  again.m_Template = &coin;
  other.SetActive(true);
  m_Player.RunFrames(1);
  EXPECT_EQ(BexoPoolManager::getInst()->GetPool("Coins"), &pool);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "A pool is already registered as Coins"), 1);
  // This pool never got the name, so its end must not remove the entry that belongs to the first.
  engine::DestroyImmediate(other);
  EXPECT_EQ(BexoPoolManager::getInst()->GetPool("Coins"), &pool) << "only the registered pool unregisters";
  engine::DestroyImmediate(holder);
  EXPECT_EQ(BexoPoolManager::getInst()->GetPool("Coins"), nullptr);
}

// Clearing the manager forgets every name; the pools keep their objects and go on handing them out, and one
// destroyed afterwards leaves without an error.
TEST_F(BexoComponentsTest, AClearedPoolManagerFindsNoPoolWhileThePoolsKeepWorking) {
  BexoPoolManager& manager = *BexoPoolManager::getInst();
  BexoPoolManager before = manager;  // put back at the end: the manager lives for the whole program
  engine::LogCapture log;
  engine::SceneObject& coin = m_Scene.Create("Coin");
  std::vector<BexoSpawnPool*> pools;
  for (const char* name : {"Coins", "Gems"}) {
    engine::SceneObject& holder = m_Scene.Create(name);
    holder.SetActive(false);
    auto& pool = holder.AddComponent<BexoSpawnPool>();
    pool.PoolName = name;
    pool.m_Template = &coin;
    holder.SetActive(true);
    pools.push_back(&pool);
  }
  m_Player.RunFrames(1);
  ASSERT_EQ(manager.GetPool("Gems"), pools[1]);
  // A Ref turns false once its object is destroyed, which a plain pointer would not show; this is
  // how the test sees that Clear leaves handed-out objects alone.
  const engine::Ref<engine::SceneObject> handedOut(pools[0]->GetObj());
  const size_t free = pools[1]->FreeCount();
  ASSERT_TRUE(handedOut);

  manager.Clear();
  EXPECT_EQ(manager.GetPool("Coins"), nullptr);
  EXPECT_EQ(manager.GetPool("Gems"), nullptr);
  m_Player.RunFrames(1);
  EXPECT_TRUE(handedOut) << "a handed-out object stays";
  EXPECT_EQ(pools[1]->FreeCount(), free);
  EXPECT_NE(pools[0]->GetObj(), nullptr);
  engine::DestroyImmediate(pools[1]->Object());
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 0);

  // As a new manager: the name can be taken again.
  manager.AddPool("Coins", pools[0]);
  EXPECT_EQ(manager.GetPool("Coins"), pools[0]);
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 0);
  manager = std::move(before);
}

TEST_F(BexoComponentsTest, APressedButtonTintsAllItsImagesButTheFilteredOnes) {
  engine::SceneObject& canvas = m_Scene.Create("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& buttonObject = m_Scene.Create("Buy", &canvas);
  buttonObject.AddComponent<engine::RectTransform>().SetSizeDelta({200, 80});
  auto& face = buttonObject.AddComponent<engine::UIImage>();
  auto& button = buttonObject.AddComponent<BexoButton>();
  // The third colour is the pressed one; the others are white, so a press alone changes what the
  // images show.
  button.SetStateColors(engine::Color::White(), engine::Color::White(), engine::Color(0.5f, 0.5f, 0.5f, 1),
                        engine::Color::White());
  engine::SceneObject& gem = m_Scene.Create("Gem", &buttonObject);
  gem.AddComponent<engine::RectTransform>().SetSizeDelta({20, 20});
  auto& gemImage = gem.AddComponent<engine::UIImage>();
  engine::SceneObject& glow = m_Scene.Create("Glow_BexoDB", &buttonObject);
  glow.AddComponent<engine::RectTransform>().SetSizeDelta({20, 20});
  auto& glowImage = glow.AddComponent<engine::UIImage>();
  m_Player.RunFrames(1);
  // Of the three images, the button's own face and the gem are taken up; the glow is left out.
  EXPECT_EQ(button.m_FilterImages.size(), 2u);
  engine::PointerEventData press;
  button.OnPointerDown(press);
  Run(0.2f);
  EXPECT_FLOAT_EQ(face.GetColor().r, 0.5f);
  EXPECT_FLOAT_EQ(gemImage.GetColor().r, 0.5f);
  EXPECT_FLOAT_EQ(glowImage.GetColor().r, 1) << "its name carries the filter";
  button.OnPointerUp(press);
  Run(0.2f);
  EXPECT_FLOAT_EQ(gemImage.GetColor().r, 1);
}

}  // namespace
}  // namespace uitest
