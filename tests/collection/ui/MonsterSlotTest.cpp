/*
 * Checks the monster tile and the tips panel that opens when it is held. A fill through SetData
 * binds the monster, an optional update callback and the enemy and edit flags; taps then run the
 * callbacks, while a long press opens the tips in place of a tap. Some tests drive the tile
 * through the player's pointer, others call OnPressDown and OnPressUp themselves and let time run
 * between the two. The panel is looked up in the menu registry and not held by the tile. The last
 * test covers a single row of the tips without any of this.
 */
#include "collection/ui/MonsterSlotBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "campaign/screens/PveListController.h"
#include "collection/ui/AttributeSlot.h"
#include "collection/ui/MonsterTipsUI.h"
#include "collection/ui/SlotFixture.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "ui/MenuManager.h"
#include "ui/widgets/Counters.h"

namespace {

using collectiontest::SlotFixture;
using engine::Vec2;

constexpr int kPuddlepup = 1;     // rarity 1
constexpr int kGaleheart = 2002;  // rarity 4
// Turns seconds into the frame counts that Hold takes: 12 frames are 12 / 30 = 0.4 s.
constexpr int kFramesPerSecond = 30;

class MonsterSlot : public SlotFixture {
 protected:
  // Null as long as the registry has no tips panel, so callers test the pointer first.
  MonsterTipsUI* Tips() { return Registry().FindMenu<MonsterTipsUI>(); }
  bool TipsShown() {
    MonsterTipsUI* tips = Tips();
    // Asks for the whole chain of parents, so a panel under an inactive parent counts as hidden.
    return tips && tips->Object().ActiveInHierarchy();
  }
  // Where a part of the tips panel is on the screen, in drawn pixels.
  static Vec2 OnScreen(engine::SceneObject& part) { return {part.Position().x, part.Position().y}; }
};

TEST_F(MonsterSlot, ATapReportsTheMonsterToEveryCallbackInOrder) {
  MonsterSlotBase& slot = Slot();
  std::vector<std::string> calls;
  auto monster = Monster(kPuddlepup);
  slot.SetData(monster, [&] { calls.push_back("update"); });
  ASSERT_EQ(calls, std::vector<std::string>{"update"}) << "the update callback runs once at the fill";
  // Compares pointers, not ids: the callback must receive the very object that the slot was filled
  // with.
  slot.AddClickFun(MonsterSlotBase::OnClickItemByMonsterInfo([&](const std::shared_ptr<MonsterInfo>& info) {
    calls.push_back(info == monster ? "info" : "other");
  }));
  slot.AddClickFun(MonsterSlotBase::OnClickItemHandler([&] { calls.push_back("handler"); }));
  slot.AddClickFun(MonsterSlotBase::OnClickItemBySlot(
      [&](MonsterSlotBase& by) { calls.push_back(&by == &slot ? "slot" : "other"); }));
  // Drops the "update" from the fill, so that only the tap's calls are compared.
  calls.clear();
  m_Player.Tap("MonsterSlot");
  // The order is that of the callback kinds, not of registration: the update callback was given
  // first, with the fill, yet it runs third.
  EXPECT_EQ(calls, (std::vector<std::string>{"info", "handler", "update", "slot"}));
  EXPECT_FALSE(TipsShown());

  // Filling again rebinds the button: one tap, one report.
  slot.SetData(monster);
  calls.clear();
  m_Player.Tap("MonsterSlot");
  // The fill without a callback removed the update call, while the three click functions outlived
  // it.
  EXPECT_EQ(calls, (std::vector<std::string>{"info", "handler", "slot"}));
}

TEST_F(MonsterSlot, HoldingHalfASecondShowsTheTipsInsteadOfATapAndLettingGoHidesThem) {
  MonsterSlotBase& slot = Slot();
  int taps = 0;
  slot.SetData(Monster(kGaleheart));
  slot.AddClickFun(MonsterSlotBase::OnClickItemHandler([&] { ++taps; }));

  // 0.4 s: too long for a tap, too short for the tips.
  m_Player.Hold("MonsterSlot", 12);
  EXPECT_FALSE(TipsShown());
  m_Player.LetGo();
  EXPECT_EQ(taps, 0);

  // The threshold in frames plus two to spare; a threshold of 0.5 s gives 0.5 * 30 + 2 = 17
  // frames.
  m_Player.Hold("MonsterSlot", MonsterSlotBase::kLongPressSeconds * kFramesPerSecond + 2);
  ASSERT_TRUE(TipsShown());
  EXPECT_TRUE(slot.InPress());
  // The pointer is still down, so this is time for the fade to reach full alpha.
  Run(0.6f);
  EXPECT_FLOAT_EQ(Tips()->m_CanvasGroup->Alpha(), 1) << "faded in while held";
  m_Player.LetGo();
  // Letting go hides the panel at once, with no frames run in between, and the release isn't
  // counted as a tap.
  EXPECT_FALSE(TipsShown());
  EXPECT_EQ(taps, 0);

  m_Player.Tap("MonsterSlot");
  EXPECT_EQ(taps, 1) << "the next tap counts again";
}

TEST_F(MonsterSlot, AnEmptySlotShowsNoTipsAndASlotWithoutLongPressNeverDoes) {
  MonsterSlotBase& empty = Slot({-200, 0});
  empty.SetData(nullptr);
  EXPECT_EQ(empty.m_Bg->GetSprite()->name, "Icon_bg_02");
  empty.Object().Name();
  // 20 frames are about 0.67 s. The press flag still reads true after the release, and this proves
  // that the panel stayed away for want of a monster and not because the hold was too short.
  m_Player.Hold("MonsterSlot", 20);
  m_Player.LetGo();
  EXPECT_FALSE(TipsShown());
  EXPECT_TRUE(empty.InPress()) << "the long press still fired";
}

// The tips stay on the screen wherever the slot is, above it when there is room and below it when not, with
// the arrow on the side that faces the slot.
TEST_F(MonsterSlot, TheTipsPlaceThemselvesAboveOrBelowTheSlotAndKeepInsideTheScreen) {
  struct Case {
    Vec2 at;
    bool below;
  };
  // Positions are relative to the canvas, with y growing upwards. The two slots at y 250 leave no
  // room above them, so their tips go below; the far left and right ones test the side edges.
  const Case cases[] = {
      {{0, -200}, false}, {{0, 250}, true}, {{420, 250}, true}, {{-420, -220}, false}, {{440, 0}, false}};
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot at " << c.at.x << ", " << c.at.y);
    MonsterSlotBase& slot = Slot(c.at);
    slot.SetData(Monster(kPuddlepup));
    Run(0.1f);
    // Called directly and not through the pointer, so the 0.6 s that follow must cover the long
    // press as well as the placing of the panel.
    slot.OnPressDown();
    Run(0.6f);
    MonsterTipsUI* tips = Tips();
    ASSERT_TRUE(tips && TipsShown());
    // The panel's left and right ends are marked by two objects of their own, and these are what
    // must stay within the screen.
    Vec2 left = OnScreen(*tips->m_Left), right = OnScreen(*tips->m_Right);
    Vec2 middle = OnScreen(*tips->m_Mask);
    float slotY = slot.Object().Position().y;
    EXPECT_GE(left.x, 0);
    EXPECT_LE(right.x, width);
    // A smaller y is lower on the screen, so this is true when the panel sits under the slot.
    EXPECT_EQ(middle.y < slotY, c.below);
    EXPECT_EQ(tips->m_ArrowTop->ActiveSelf(), c.below);
    EXPECT_EQ(tips->m_ArrowBottom->ActiveSelf(), !c.below);
    engine::SceneObject& arrow = c.below ? *tips->m_ArrowTop : *tips->m_ArrowBottom;
    // Near a side edge the panel shifts inwards, but the arrow has to stay over the slot's icon,
    // within half a pixel.
    EXPECT_NEAR(arrow.Position().x, slot.m_Icon->Object().Position().x, 0.5f)
        << "the arrow points at the slot";
    // The card itself, 232 units tall, is on the screen and clear of the slot's middle.
    EXPECT_LE(middle.y + 116, height);
    EXPECT_GE(middle.y - 116, 0);
    // Half the card's height plus 10 units of clearance: for a slot at y 400 the card's middle
    // must be above 526 or below 274.
    EXPECT_GT(std::abs(middle.y - slotY), 116 + 10);
    // The press ends before its slot is destroyed, and some frames run before the next case makes
    // a slot of its own.
    slot.OnPressUp();
    m_Scene.Destroy(slot.Object());
    Run(0.1f);
  }
}

TEST_F(MonsterSlot, TheTipsListTenStatsAndLockTheSecondSkillUntilTheFirstAwakening) {
  MonsterSlotBase& slot = Slot();
  // The awakening value 1 must give a locked second skill and 2 an open one. Both passes use one
  // slot, so the lock also has to go away again.
  for (int awaken : {1, 2}) {
    SCOPED_TRACE(awaken);
    auto monster = Monster(kGaleheart, 10, 2, awaken);
    slot.SetData(monster);
    slot.OnPressDown();
    Run(0.6f);
    MonsterTipsUI* tips = Tips();
    ASSERT_TRUE(tips);
    int rows = 0;
    // Inactive children are skipped, so rows that are kept but switched off don't disturb the
    // count.
    for (engine::SceneObject* row : tips->m_AttributeSlotGroup->Children())
      rows += row->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows, 10);
    // Critical damage is a percentage in the tables and on the card, shown as it stands.
    const std::vector<TipsAttributeData> data = MonsterTipsUI::GetData(*monster);
    // Index 3 is critical damage, so the order of GetData matters here. 150 stays 150 and isn't
    // turned into 1.5.
    EXPECT_EQ(data.at(3).m_BaseValue, 150.0f);
    EXPECT_EQ(data.at(3).m_FinalValue, monster->CritDmg());
    if (awaken == 1) {
      EXPECT_EQ(tips->m_SkillNameTwo->Text(), "");
    }
    EXPECT_EQ(tips->m_LockSkill->Object().ActiveSelf(), awaken == 1);
    slot.OnPressUp();
  }
}

TEST_F(MonsterSlot, FillsShowRarityFramesMarksAndTheMoreHiddenView) {
  MonsterSlotBase& slot = Slot();
  slot.SetData(Monster(kGaleheart));
  // Rarity 4 takes background 4 but border 3, so the two suffixes don't run in step.
  EXPECT_EQ(slot.m_Bg->GetSprite()->name, "Button_Moster_4");
  EXPECT_EQ(slot.m_DefaultBorder->GetSprite()->name, "Button_Moster_3");
  // Rarities outside 1 to 4 are pulled to the nearest end: 0 takes frame 1 and 7 takes frame 4,
  // while 2 keeps its own.
  for (auto [rarity, frame] :
       {std::pair{0, "Button_Moster_1"}, {7, "Button_Moster_4"}, {2, "Button_Moster_2"}}) {
    slot.SetRarity(rarity);
    EXPECT_EQ(slot.m_Bg->GetSprite()->name, frame) << rarity;
  }
  // The third argument is the enemy flag. An empty enemy slot has its own background and a red
  // border.
  slot.SetData(nullptr, {}, true);
  EXPECT_EQ(slot.m_Bg->GetSprite()->name, "Icon_bg_02_1");
  EXPECT_EQ(slot.m_DefaultBorder->GetSprite()->name, "Button_Moster_red-1");

  // The dark cover appears when the id, 7, is in the list, and an empty list takes it off again.
  slot.CheckUsed(7, {3, 7});
  EXPECT_TRUE(slot.m_BlackBg->Object().ActiveSelf());
  slot.CheckUsed(7, {});
  EXPECT_FALSE(slot.m_BlackBg->Object().ActiveSelf());

  int moreHidden = 0;
  slot.AddClickMoreHiddenFun([&] { ++moreHidden; });
  slot.SetMoreHiddenVisible(true);
  // The info part gives way to the "more hidden" button, which has its own click function.
  EXPECT_FALSE(slot.m_InfoRoot->ActiveSelf());
  m_Player.Tap("MoreHidden");
  EXPECT_EQ(moreHidden, 1);

  // Lent monsters are marked only where the owner asks for it.
  slot.m_LentImg->Object().SetActive(true);
  slot.SetMoreHiddenVisible(false);
  slot.SetData(Monster(kPuddlepup));
  // The mark was lit by hand above, and the fill must leave it as it was.
  EXPECT_TRUE(slot.m_LentImg->Object().ActiveSelf());
}

TEST_F(MonsterSlot, OnTheCampaignMapEnemyAndTeamSlotsTellNoLevelOrStars) {
  // Stars hidden (-1) leave no star lit; a told one lights its three.
  auto starsShown = [](MonsterSlotBase& slot) {
    int lit = 0;
    for (engine::SceneObject* star : slot.m_StarQualityController->Object().Children())
      lit += star->ActiveSelf() ? 1 : 0;
    return lit > 0;
  };
  PveUI* map = Registry().CreateMenu<PveUI>(true);
  ASSERT_TRUE(map && map->m_PvePanel);
  // The cases below need the map to be showing, so its panel is switched on explicitly.
  map->m_PvePanel->Object().SetActive(true);
  struct Case {
    bool isEnemy, isEdit;
    bool told;
  };
  // Either flag alone is enough to hide the level and stars on the map; a slot with neither shows
  // them.
  for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    MonsterSlotBase& slot = Slot();
    slot.SetData(
        Monster(kPuddlepup), [&slot] { slot.UpdateUI(); }, c.isEnemy, c.isEdit);
    EXPECT_EQ(starsShown(slot), c.told) << "enemy " << c.isEnemy << ", edit " << c.isEdit;
    EXPECT_EQ(slot.m_Awake->Object().ActiveSelf(), c.told) << "a level not told takes its pill along";
  }
  // With the map closed, the same enemy flag no longer hides anything: it takes both the map and
  // the flag.
  Registry().CloseMenu<PveUI>(0);
  m_Player.RunFrames(2);
  MonsterSlotBase& away = Slot();
  away.SetData(Monster(kPuddlepup), {}, true, false);
  EXPECT_TRUE(starsShown(away)) << "away from the map an enemy's stars show";
  EXPECT_TRUE(away.m_Awake->Object().ActiveSelf());
}

TEST_F(MonsterSlot, UpdateHidesTheBadgesOfAnEmptySlotAndShowsThemForAMonster) {
  MonsterSlotBase& slot = Slot();
  slot.SetData(nullptr, [&slot] { slot.UpdateUI(); });
  EXPECT_FALSE(slot.m_HideList.at(0)->ActiveSelf());
  // The arguments after the id are level 12 and 4 stars, and the four are counted below.
  auto monster = Monster(kPuddlepup, 12, 4);
  slot.SetData(monster, [&slot] { slot.UpdateUI(); });
  EXPECT_TRUE(slot.m_HideList.at(0)->ActiveSelf());
  int stars = 0;
  for (auto& star : slot.m_StarQualityController->m_StarImages)
    stars += star->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(stars, 4);
  // -1 hides the stars altogether. The call after it must light exactly two, neither none nor the
  // four from before.
  slot.SetStar(-1);
  slot.SetStar(2);
  stars = 0;
  for (auto& star : slot.m_StarQualityController->m_StarImages)
    stars += star->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(stars, 2) << "stars come back after being hidden";
}

// A tips row shows the final value as a whole number and colours it green only for a whole point gained.
TEST(TipsRows, TheValueIsWholeAndGreenOnlyWhenItGainedAWholePoint) {
  struct Case {
    float base, final;
    bool percent;
    const char* shown;
    bool green;
  };
  // The shown value is cut, not rounded: 5.9 reads 5%. Green depends on the gain before cutting:
  // 5.9 - 3.2 = 2.7 counts, while 10.9 - 10 = 0.9 and 10.5 - 10 = 0.5 don't.
  const Case cases[] = {{120, 150, false, "150", true},
                        {150, 150, false, "150", false},
                        {10, 10.9f, true, "10%", false},
                        {10, 10.5f, false, "10", false},
                        {3.2f, 5.9f, true, "5%", true}};
  // The row's two labels are made by hand in a plain scene, so no templates or tables are needed.
  engine::Scene scene;
  engine::SceneObject& row = scene.Create("Row");
  auto& slot = row.AddComponent<AttributeSlot>();
  slot.m_AttributeName = &scene.Create("Name", &row).AddComponent<engine::Label>();
  slot.m_AttributeValue = &scene.Create("Value", &row).AddComponent<engine::Label>();
  for (const Case& c : cases) {
    slot.SetData(TipsAttributeData(UI_MONSTER_VALUE_TYPE::Monster_Stats_Attack, c.base, c.final, c.percent));
    EXPECT_EQ(slot.m_AttributeValue->Text(), c.shown);
    // Anything but white passes as green.
    EXPECT_EQ(slot.m_AttributeValue->GetColor() != engine::Color::White(), c.green) << c.shown;
  }
}

}  // namespace
