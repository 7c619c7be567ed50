// Buff icons and hints: the strip keeps one square icon a buff kind from its registration on and freezes
// when it lets its monster go; a hint starts lower the farther its monster stands, rises and goes after its
// time in battle time; a buff without a list row shows no hint and leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/screens/BuffSlot.h"
#include "battle/screens/BuffUIController.h"
#include "battle/screens/floating/BuffTopHint.h"
#include "collection/model/MonBuff.h"
#include "datatables/TableFilesFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"
#include "ui/GlissaTweens.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoBuff;
using ConfigLib::testing::Cells;

constexpr eSovoBuff kStun = eSovoBuff(10023);
// Has no row in the buff table on purpose, which the hint for an unlisted buff relies on.
constexpr eSovoBuff kBurn = eSovoBuff(10030);

using testsupport::SourceDir;

// Puts the real content folder behind the scene's templates, so icons, hints and slots are made
// from the actual layouts, while the buff tables are small ones written here.
class BuffIcons : public ::testing::Test, protected AgentScene {
 protected:
  BuffIcons() {
    m_Content.AddContentFolders(SourceDir() / "content");
    platform::InstallImageCodec();  // the icons are SVG
    m_Scene.SetTemplates(&m_Content);
    // Row 0 lets a bare buff be made; the stun has a name, the burn has no row.
    m_Files.Put("tBuffs", {Cells({{0, "0"}, {2, "tBuff_0"}}),
                           Cells({{0, "10023"}, {2, "tBuff_0"}, {5, "Buff_Stun_Name"}, {8, "buff_stun"}})});
    m_Files.Put("tBuff_0", {Cells({{0, "0"}})});
  }

  // A strip 40 units high on a canvas, as a panel carries it.
  BuffUIController& Strip() {
    engine::SceneObject& object = m_Scene.Create("Buffs");
    // The rectangle has to be there before the controller is added, because the controller looks
    // for it as it is added and logs an error if there is none.
    object.AddComponent<engine::RectTransform>().SetSizeDelta({0, 40});
    return object.AddComponent<BuffUIController>();
  }
  ATBMonsterInfo& Monster() { return m_Scene.Create("Monster").AddComponent<ATBMonsterInfo>(); }
  // Makes the buff from default parameters and then overwrites its kind and icon name. A kind
  // without a table row, such as the burn, can be made this way too.
  static MonBuff Buff(eSovoBuff id, const std::string& icon) {
    MonBuff buff{AILib::BuffParam{}};
    buff.Id = id;
    buff.m_ListData.m_ImageName = icon;
    return buff;
  }
  static float Width(const BuffUIController& strip) {
    return strip.Object().GetComponent<engine::RectTransform>()->Size().x;
  }

  engine::TemplateLibrary m_Content;
};

TEST_F(BuffIcons, OneSquareIconAKindFromTheRegistrationOn) {
  ATBMonsterInfo& monster = Monster();
  MonBuff before = Buff(kStun, "buff_stun");
  // Raised before any strip listens, to show that registering does not catch up on earlier buffs.
  monster.OnBuffAdded.Raise(monster, before);  // nobody follows the monster yet
  BuffUIController& strip = Strip();
  strip.RegisterMonsterInfo(monster);
  EXPECT_TRUE(strip.BuffIcons().empty()) << "buffs from before the registration stay unshown";
  EXPECT_FLOAT_EQ(Width(strip), 0);

  MonBuff stun = Buff(kStun, "buff_stun"), twin = Buff(kStun, "buff_stun"), burn = Buff(kBurn, "buff_burn");
  MonBuff plain = Buff(eSovoBuff(10037), "");  // a buff with no icon of its own
  // Four buffs give two icons: the twin shares the stun's, and the plain one has no picture to
  // show. At a strip height of 40 that makes a width of 2 times 40, or 80.
  for (MonBuff* buff : {&stun, &twin, &burn, &plain})
    monster.OnBuffAdded.Raise(monster, *buff);
  ASSERT_EQ(strip.BuffIcons().size(), 2u);
  EXPECT_FLOAT_EQ(Width(strip), 80) << "two icons as wide as the strip is high";
  engine::UIImage* stunIcon = strip.BuffIcons().at(kStun).Get();
  ASSERT_NE(stunIcon, nullptr);
  EXPECT_EQ(stunIcon->Object().Parent(), &strip.Object());
  ASSERT_TRUE(stunIcon->GetSprite());
  EXPECT_EQ(stunIcon->GetSprite()->name, "buff_stun");

  monster.OnBuffRemoved.Raise(monster, plain);  // no icon: only the width is worked out again
  EXPECT_EQ(strip.BuffIcons().size(), 2u);
  // A reference that turns false once the object is destroyed, unlike the plain pointer, which
  // must not be used after the removal.
  engine::Ref<engine::SceneObject> stunObject(&stunIcon->Object());
  // Icons are kept by kind and not counted, so removing the twin takes the icon although the first
  // stun was never removed. The frame after it lets the destruction take effect.
  monster.OnBuffRemoved.Raise(monster, twin);
  Frames(1);
  EXPECT_FALSE(stunObject) << "removing either buff of a kind takes its icon";
  EXPECT_EQ(strip.BuffIcons().size(), 1u);
  EXPECT_FLOAT_EQ(Width(strip), 40);

  strip.DeregisterMonsterInfo();
  // Both events would change a strip that still listened, one dropping the burn and the other
  // adding the stun.
  monster.OnBuffRemoved.Raise(monster, burn);
  monster.OnBuffAdded.Raise(monster, stun);
  EXPECT_EQ(strip.MonInfo(), nullptr);
  EXPECT_EQ(strip.BuffIcons().size(), 1u) << "a strip let go keeps what it showed";
  EXPECT_TRUE(strip.BuffIcons().contains(kBurn));
}

TEST_F(BuffIcons, AMissingSpriteKeepsTheTemplatesPicture) {
  ATBMonsterInfo& monster = Monster();
  BuffUIController& strip = Strip();
  strip.RegisterMonsterInfo(monster);
  // The name matches no sprite, so the icon is still made but keeps the picture its template came
  // with.
  MonBuff odd = Buff(kBurn, "no_such_sprite");
  monster.OnBuffAdded.Raise(monster, odd);
  ASSERT_EQ(strip.BuffIcons().size(), 1u);
  ASSERT_TRUE(strip.BuffIcons().at(kBurn)->GetSprite());
  EXPECT_EQ(strip.BuffIcons().at(kBurn)->GetSprite()->name, "buff_shield");
}

TEST_F(BuffIcons, AStripWithoutItsTemplateOrRectangleSaysSoOnceAndShowsNothing) {
  engine::TemplateLibrary empty;
  m_Scene.SetTemplates(&empty);
  auto& strip = m_Scene.Create("Buffs").AddComponent<BuffUIController>();
  // Both messages are counted right after the component is added, before any monster or buff is
  // involved.
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "Unabled to load Prefabs/BuffIcon"), 1);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "Missing RectTransform. Please fix in editor."), 1);
  ATBMonsterInfo& monster = Monster();
  strip.RegisterMonsterInfo(monster);
  MonBuff stun = Buff(kStun, "buff_stun");
  monster.OnBuffAdded.Raise(monster, stun);
  EXPECT_TRUE(strip.BuffIcons().empty());
  // The empty library is local to this test and the scene outlives it, so the scene must be
  // pointed back at the fixture's library before it goes.
  m_Scene.SetTemplates(&m_Content);
}

TEST_F(BuffIcons, AHintStartsLowerTheFartherItsMonsterStandsRisesAndGoesAfterItsTime) {
  engine::SceneObject& eye = m_Scene.Create("Eye");
  // The hint measures how far its monster stands from the main camera; this one stays at the
  // origin, 100 units from the target.
  eye.AddComponent<engine::Camera>().SetMain(true);
  engine::SceneObject& layer = m_Scene.Create("Numbers");
  layer.AddComponent<engine::RectTransform>();
  engine::SceneObject& target = m_Scene.Create("Target");
  target.SetPosition({0, 0, 100});

  engine::SceneObject& object = m_Scene.Instantiate("BuffTopHint");
  auto& hint = *object.GetComponent<BuffTopHint>();
  ASSERT_TRUE(hint.TweenPos && hint.TweenAlpha && hint.TextBuffHint);
  engine::Ref<engine::SceneObject> alive(&object);
  m_Scene.GetTime().SetTimeScale(2);        // double battle speed: the hint's 1.7 s take 0.85 s
  const float start = hint.TweenPosFrom.y;  // as the layout sets it; 100 units away lowers it by 10
  hint.Show(kStun, target, layer);
  EXPECT_EQ(object.Parent(), &layer);
  EXPECT_EQ(hint.Target(), &target);
  EXPECT_FLOAT_EQ(object.LocalScale().x, hint.m_MinScale);
  EXPECT_EQ(hint.TweenPos->From, (engine::Vec3{0, start - 10, 0}));
  // Only the starting point is lowered by the distance. The end stays at 20 above the layout's
  // start, so this hint travels 30 units, not 20.
  EXPECT_EQ(hint.TweenPos->To, (engine::Vec3{0, start + 20, 0}));
  EXPECT_FLOAT_EQ(hint.TweenPos->m_time, hint.TweenDur);

  // 0.8 s of frames at double speed is 1.6 s of battle time, just short of the hint's 1.7 s. The
  // 0.1 s further down brings it to 1.8 s, past the end.
  Frames(int(0.8f / kFrame));
  EXPECT_TRUE(alive);
  auto* rise = hint.TweenPos->Object().GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rise->AnchoredPosition().y, start + 20, 0.5f) << "the rise is over after 1.6 s of battle time";
  Frames(int(0.1f / kFrame));
  EXPECT_FALSE(alive);
  m_Scene.GetTime().SetTimeScale(1);
}

TEST_F(BuffIcons, AHintForABuffWithoutAListRowSaysWhichAndGoes) {
  engine::SceneObject& layer = m_Scene.Create("Numbers");
  engine::SceneObject& target = m_Scene.Create("Target");
  engine::SceneObject& object = m_Scene.Instantiate("BuffTopHint");
  engine::Ref<engine::SceneObject> alive(&object);
  // The message names the buff, not its number 10030, and the hint is gone a frame later without
  // waiting out its usual time.
  object.GetComponent<BuffTopHint>()->Show(kBurn, target, layer);
  Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "buffdata null : BuffBurn"), 1)
      << "the buff goes by its name when it has one";
}

TEST_F(BuffIcons, ABuffSlotShowsTheIconAndTheLevel) {
  engine::SceneObject& object = m_Scene.Instantiate("ItemSlot");
  auto& slot = object.AddComponent<BuffSlot>();
  // The new slot has no widgets of its own, so it borrows the icon and count label of the
  // template's slot. SetBuff then writes the level where an item would show its count.
  slot.m_Icon = object.GetComponent<ItemSlotBase>()->m_Icon;
  slot.m_Count = object.GetComponent<ItemSlotBase>()->m_Count;
  MonBuff buff = Buff(kStun, "buff_stun");
  buff.Level = 3;
  slot.SetBuff(buff);
  ASSERT_TRUE(slot.m_Icon && slot.m_Count);
  EXPECT_EQ(slot.m_Icon->GetSprite()->name, "buff_stun");
  EXPECT_EQ(slot.m_Count->Text(), "3");
}

}  // namespace
