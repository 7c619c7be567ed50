/*
 * Checks how a stat row of the monster detail view formats its numbers, holds them back during an
 * upgrade and explains itself through a tip. The fixture wires a row, a tip and their labels by
 * hand in a bare scene, without templates. Rows and flying plus-values meet through the
 * MonsterDetailManager singleton: a row is registered there under its stat, a flag there makes it
 * hold new data, and an arriving plus-value releases that data. As the singleton outlives each
 * test, the fixture clears what it left there.
 */
#include "collection/ui/MonsterDetailAttributes.h"

#include <gtest/gtest.h>

#include <string>

#include "collection/model/MonsterDetailManager.h"
#include "engine/play/Player.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace {

using Type = UI_MONSTER_VALUE_TYPE;

class DetailAttributes : public ::testing::Test {
 protected:
  // The labels are assigned by hand because the components are added to plain objects, so a new
  // label that the row or tip uses has to be created here too.
  DetailAttributes() {
    engine::SceneObject& object = scene.Create("Row");
    row = &object.AddComponent<MonsterDetailAttrubuteSlot>();
    row->m_baseValueText = &scene.Create("Value", &object).AddComponent<engine::Label>();
    engine::SceneObject& tipObject = scene.Create("Tip");
    tip = &tipObject.AddComponent<MonsterDetailAttrTip>();
    tip->TextDes = &scene.Create("Text", &tipObject).AddComponent<engine::Label>();
    row->AttrTip = tip;
  }
  // The row dies with the scene, so its entry for the attack stat is replaced by an empty one.
  // Otherwise the manager would carry the entry and the raised flag into the next test.
  ~DetailAttributes() override {
    MonsterDetailManager::getInst()->InUpgradeSuccess = false;
    MonsterDetailManager::getInst()->AddSlot(Type::Monster_Stats_Attack, {});
  }
  std::string Shown() const { return row->m_baseValueText->Text(); }

  engine::Scene scene;
  engine::Player player{scene};
  engine::LogCapture log;
  MonsterDetailAttrubuteSlot* row = nullptr;
  MonsterDetailAttrTip* tip = nullptr;
};

TEST_F(DetailAttributes, ARowShowsTheBaseValueAndOnlyAWholeGainInGreen) {
  struct Case {
    float base, final;
    bool percent;
    const char* shown;
  };
  // The gain is final minus base and appears only from one whole point up. 150 - 120 gives +30,
  // 10.9 - 10 = 0.9 gives nothing, and a loss such as 120 - 150 gives nothing either.
  const Case cases[] = {
      {120, 150, false, "<color=#F0FFFF>120</color><color=#00FF00>  +30</color>"},
      {150, 150, false, "<color=#F0FFFF>150</color>"},
      {10, 10.9f, true, "<color=#F0FFFF>10%</color>"},
      {8, 14, true, "<color=#F0FFFF>8%</color><color=#00FF00>  +6%</color>"},
      {150, 120, false, "<color=#F0FFFF>150</color>"},
  };
  for (const Case& c : cases) {
    MonsterDetailAttrubuteData data(c.base, c.final, c.percent, Type::Monster_Stats_Attack);
    row->SetData(&data);
    EXPECT_EQ(Shown(), c.shown);
  }
  // Null data is logged and otherwise ignored, so the text of the last case is still there.
  row->SetData(nullptr);
  EXPECT_EQ(Shown(), cases[4].shown) << "no data keeps the display";
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, "MonsterDetailAttrubuteSlot SetData null data");
}

TEST_F(DetailAttributes, RowsHoldNewValuesWhileTheSuccessPanelPlaysUntilAPlusValueArrives) {
  MonsterDetailAttrubuteData before(100, 100, false, Type::Monster_Stats_Attack);
  row->SetData(&before);
  // Registering the row under its stat is what lets the plus-value below find it.
  MonsterDetailManager::getInst()->AddSlot(Type::Monster_Stats_Attack, row);
  MonsterDetailManager::getInst()->InUpgradeSuccess = true;
  MonsterDetailAttrubuteData first(110, 110, false, Type::Monster_Stats_Attack);
  MonsterDetailAttrubuteData last(120, 125, false, Type::Monster_Stats_Attack);
  // While the flag is up, neither call changes the text from 100. The second data replaces the
  // first, so only 120 with final 125 is left to show later.
  row->SetData(&first);
  row->SetData(&last);
  EXPECT_EQ(Shown(), "<color=#F0FFFF>100</color>");

  engine::SceneObject& fly = scene.Create("Plus");
  auto& plus = fly.AddComponent<MonsterAddValueSlot>();
  plus.m_AddValue = &scene.Create("Value", &fly).AddComponent<engine::Label>();
  // The fraction is cut off, not rounded: 20.7 reads "+ 20".
  plus.SetData(Type::Monster_Stats_Attack, 20.7f);
  // Three frames are enough for the plus-value to arrive, which lowers the flag and shows the held
  // data: 125 - 120 gives the +5.
  player.RunFrames(3);
  EXPECT_EQ(plus.m_AddValue->Text(), "+ 20");
  EXPECT_FALSE(MonsterDetailManager::getInst()->InUpgradeSuccess);
  EXPECT_EQ(Shown(), "<color=#F0FFFF>120</color><color=#00FF00>  +5</color>") << "the last held data";

  // A plus-value without a row of its stat stays where it is.
  engine::SceneObject& lone = scene.Create("Lone");
  // A position away from the origin, so that a move to a default place would be noticed.
  lone.SetPosition({5, 6, 0});
  auto& stray = lone.AddComponent<MonsterAddValueSlot>();
  stray.SetData(Type::Monster_Stats_Evasion, 3);
  player.RunFrames(3);
  EXPECT_FALSE(stray.slot);
  EXPECT_EQ(lone.Position(), (engine::Vec3{5, 6, 0}));
}

TEST_F(DetailAttributes, TheTipExplainsTheStatsThatHaveAnExplanation) {
  tip->TextDes->SetText("before");
  // Movement has no explanation: the tip still opens, but the text it had stays.
  tip->Show(static_cast<int>(Type::Monster_Stats_Movement), {1, 2, 0});
  EXPECT_EQ(tip->TextDes->Text(), "before");
  EXPECT_TRUE(tip->Object().ActiveSelf());
  tip->Show(static_cast<int>(Type::Monster_Stats_HitPoint), {1, 2, 0});
  EXPECT_NE(tip->TextDes->Text(), "before");

  row->valueType = Type::Monster_Stats_Speed;
  // The tip takes the row's height of 50, but its x comes out as 210 and not as the row's 1000.
  row->Object().SetPosition({1000, 50, 0});
  row->OnClickTip();
  EXPECT_EQ(tip->Object().Position(), (engine::Vec3{210, 50, 0}));
  tip->Hide();
  EXPECT_FALSE(tip->Object().ActiveSelf());
}

}  // namespace
