#include "simulation/ammo/SovoAIBrain_Ammo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "simulation/ammo/SovoAIState_ATB_Action_AOE.h"
#include "simulation/ammo/SovoAIState_Ammo.h"
#include "simulation/ammo/SovoAITask_AmmoFlying.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoBuffEnums.h"

namespace AILib::testing {
namespace {

TEST(AmmoFlyingTest, PercentageOfAFlight) {
  struct Case {
    float total, start, now, expected;
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 5.0f, 0.0f},  // a negative time never flies
      {0.0f, 0.0f, 0.0f, 1.0f},   // no flight time: arrived
      {2.0f, 1.0f, 2.0f, 0.5f},  {2.0f, 1.0f, 9.0f, 1.0f}, {2.0f, 1.0f, 0.0f, -0.5f},  // no lower bound
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SovoAITask_AmmoFlying::GetForwardFlyingPercentage(SovoFloat(c.total), SovoFloat(c.start),
                                                                SovoFloat(c.now)),
              SovoFloat(c.expected))
        << c.total << " " << c.start << " " << c.now;
  }
}

TEST(AmmoBuffsTest, OverTimeBuffsStartAtTheFirstLingeringOne) {
  ATBBasicActionParam action;
  action.m_TargetBuff1.m_BuffId = eSovoBuff::BuffBurn;
  action.m_TargetBuff2.m_BuffId = eSovoBuff::BuffOverTime;
  action.m_TargetBuff3.m_BuffId = eSovoBuff::BuffStun;
  action.m_TargetBuff4.m_BuffId = eSovoBuff::BuffPoisonField;
  const auto buffs = SovoAIBrain_Ammo::GetOverTimeBuffFromBasicActionParam(action);
  EXPECT_EQ(buffs.b1.m_BuffId, eSovoBuff::BuffOverTime);
  EXPECT_EQ(buffs.b2.m_BuffId, eSovoBuff::BuffStun);
  EXPECT_EQ(buffs.b3.m_BuffId, eSovoBuff::BuffPoisonField);
  EXPECT_EQ(buffs.b4.m_BuffId, eSovoBuff::None);

  action.m_TargetBuff2.m_BuffId = eSovoBuff::BuffComboShield;  // not a lingering one
  EXPECT_EQ(SovoAIBrain_Ammo::GetOverTimeBuffFromBasicActionParam(action).b1.m_BuffId,
            eSovoBuff::BuffPoisonField);
}

// Two battle monsters facing each other on a loaded level.
class AmmoTest : public SimulationFixture {
 protected:
  static constexpr int32_t kMonster = kBattleMonster;

  AmmoTest() {
    LoadEmptyBattle();
    params[kMonster].m_AttackDamage = SovoFloat(10.0f);
    attacker = &PlaceMonster(false, 2.0f, 2.0f);
    target = &PlaceMonster(true, 6.0f, 2.0f);
  }

  std::shared_ptr<CAmmoParam> Shot(eSovoAmmoType type, float duration = 0.0f) {
    auto holder = std::make_shared<CAmmoParam>();
    AmmoParam& record = holder->m_AmmoParam;
    record.m_AmmoType = type;
    record.m_BaseDamageScale = SovoFloat(1.0f);
    record.m_DamageType = eSovoDamageType::Normal;
    record.m_DamageElementType = eSovoDamageElementType::True;
    record.m_Duration = SovoFloat(duration);
    record.m_Speed = SovoFloat(4.0f);
    record.m_AmmoSourcePos = attacker->Position();
    record.m_AmmoDir = SovoVector2(SovoFloat(1.0f), SovoFloat::ZERO);
    ATBActionParam action;
    action.m_BasicActionParam.m_ActionId = 1;
    action.m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
    action.m_BasicActionParam.m_ActionType = eATBActionType::Combo;
    action.m_BasicActionParam.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
    record.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
    return holder;
  }

  static eSovoAIState StateOf(const SovoAIBrain& brain) {
    const auto* state = dynamic_cast<const SovoAIState*>(brain.FSM().CurState());
    return state ? state->StateName() : eSovoAIState::None;
  }
  void Tick(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
      Facade().UpdateAI(Object());
  }

  SovoAIBrain_ATB_Monster* attacker = nullptr;
  SovoAIBrain_ATB_Monster* target = nullptr;
};

TEST_F(AmmoTest, NoneAndCountMakeNoProjectile) {
  EXPECT_EQ(SovoUtility::CreateAmmo(Shot(eSovoAmmoType::None), attacker, target), nullptr);
  EXPECT_EQ(SovoUtility::CreateAmmo(Shot(eSovoAmmoType::Count), attacker, target), nullptr);
  EXPECT_EQ(attacker->GetActionAmmoListCount(), 0);
}

TEST_F(AmmoTest, MeleeActsAtOnceWithoutFlyingAndOnlyOnce) {
  SovoAIBrain_Ammo* blow = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::Melee), attacker, target);
  ASSERT_NE(blow, nullptr);
  EXPECT_EQ(blow->AIType(), eSovoAIType::Ammo);
  EXPECT_EQ(attacker->GetActionAmmoListCount(), 1);
  EXPECT_EQ(StateOf(*blow), eSovoAIState::AmmoAction);
  EXPECT_TRUE(blow->ActionApplied());
  const SovoFloat afterHit = target->HP();
  EXPECT_LT(afterHit, target->MaxHP());
  Tick(5);
  EXPECT_EQ(target->HP(), afterHit);
  EXPECT_TRUE(blow->Destroyed());
}

TEST_F(AmmoTest, ProjectileFliesItsTimeAlongItsLineThenHits) {
  SovoAIBrain_Ammo* shot = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::Projectile, 0.5f), attacker, target);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(StateOf(*shot), eSovoAIState::Init);
  Tick(1);
  EXPECT_EQ(StateOf(*shot), eSovoAIState::AmmoFlying);
  Tick(10);
  EXPECT_FALSE(shot->ActionApplied());
  EXPECT_EQ(target->HP(), target->MaxHP());
  EXPECT_GT(shot->Position().x, attacker->Position().x);
  Tick(30);
  EXPECT_TRUE(shot->ActionApplied());
  EXPECT_LT(target->HP(), target->MaxHP());
  // 0.5 s at 4.0 units a second from (2, 2) toward +x.
  EXPECT_EQ(shot->Position(), SovoVector2(SovoFloat(4.0f), SovoFloat(2.0f)));
}

TEST_F(AmmoTest, TheHostReadsAProjectilesRecordByItsId) {
  SovoAIBrain_Ammo* shot = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::Projectile, 0.5f), attacker, target);
  ASSERT_NE(shot, nullptr);
  AmmoParam read;
  ASSERT_TRUE(Facade().GetAmmoParam(Object(), shot->BrainId(), read));
  EXPECT_EQ(read.m_AmmoType, eSovoAmmoType::Projectile);
  EXPECT_EQ(read.m_Duration, SovoFloat(0.5f));
  EXPECT_EQ(read.m_AmmoSourcePos, attacker->Position());
  EXPECT_EQ(read.m_ActionParamObj, shot->AmmoParam()->m_AmmoParam.m_ActionParamObj);
  // A copy: the host's changes stay its own.
  read.m_Duration = SovoFloat(9.0f);
  EXPECT_EQ(shot->AmmoParam()->m_AmmoParam.m_Duration, SovoFloat(0.5f));
  // Anything but a projectile, or no unit at all, answers an empty record.
  for (int32_t id : {attacker->BrainId(), 4242}) {
    AmmoParam none;
    none.m_Duration = SovoFloat(1.0f);
    EXPECT_FALSE(Facade().GetAmmoParam(Object(), id, none));
    EXPECT_EQ(none.m_Duration, SovoFloat::ZERO);
    EXPECT_EQ(none.m_ActionParamObj, nullptr);
  }
}

// What the host is told of a new projectile: its own unit, on the attacker's side, at the attacker's target
// spot, at the level of the skill that fired it (at least 1).
TEST_F(AmmoTest, AProjectilesSpawningRecordIsTheLibrarysOwn) {
  for (const int32_t skillLevel : {0, 3}) {
    auto holder = Shot(eSovoAmmoType::Projectile, 0.5f);
    holder->m_AmmoParam.m_ActionParamObj->m_ATBActionParam.m_ExtraSkillParam.m_Level = skillLevel;
    SovoAIBrain_Ammo* shot = SovoUtility::CreateAmmo(holder, attacker, target);
    ASSERT_NE(shot, nullptr);
    const SpawningInfo& spawn = shot->SpawningInfo()->m_SpawningInfo;
    EXPECT_EQ(spawn.m_TypeAI, eSovoAIType::Ammo);
    EXPECT_EQ(spawn.m_IdAI, 1);
    EXPECT_EQ(spawn.m_Level, std::max(skillLevel, 1));
    EXPECT_TRUE(spawn.m_IsMine);
    EXPECT_EQ(spawn.m_IsDefense, attacker->Defense());
    EXPECT_EQ(spawn.m_Position, attacker->TargetSpot());
    EXPECT_EQ(spawn.m_Stars, 1);
    EXPECT_EQ(spawn.m_SkillOneLvl, 1);
    EXPECT_EQ(spawn.m_SkillTwoLvl, 1);
    EXPECT_EQ(spawn.m_PassiveSkillLvl, 1);
    EXPECT_EQ(spawn.m_DropID, -1);
    EXPECT_EQ(spawn.m_BrainId, shot->BrainId());
  }
}

TEST_F(AmmoTest, AProjectileOfADestroyedAttackerDiesWithoutHitting) {
  SovoAIBrain_Ammo* shot = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::Projectile, 1.0f), attacker, target);
  Tick(2);
  attacker->SetHP(SovoFloat::ZERO);  // destroyed, as far as its projectiles are concerned
  Tick(60);
  EXPECT_TRUE(shot->Destroyed());
  EXPECT_FALSE(shot->ActionApplied());
  EXPECT_EQ(target->HP(), target->MaxHP());
}

TEST_F(AmmoTest, SubProjectileJoinsItsParentAfterItsFirstUpdateAndActsWithIt) {
  SovoAIBrain_Ammo* main = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::Projectile, 0.2f), attacker, nullptr);
  SovoAIBrain_Ammo* sub = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::SubAmmo), attacker, target, main);
  ASSERT_EQ(main->GetSubAmmoListCount(), 1);
  EXPECT_EQ(main->GetSubAmmo(0), sub);
  EXPECT_EQ(sub->Parent(), main);
  EXPECT_EQ(sub->AmmoParam()->m_AmmoParam.m_ParentBrainId, main->BrainId());
  Tick(3);
  EXPECT_FALSE(sub->ActionApplied());
  Tick(30);
  EXPECT_TRUE(main->ActionApplied());
  EXPECT_TRUE(sub->ActionApplied());
  EXPECT_LT(target->HP(), target->MaxHP());
  Tick(3);
  EXPECT_TRUE(sub->Destroyed());
}

// An inheriting shot stays after its hit until the action's last hit calls it back; that hit travels as a
// plain shot. Called back, the stayer flies back and dies, also when it has no steps for its recall. Called
// back before it arrived, it never hits, and the sub-projectile that would have hit with it dies with it.
TEST_F(AmmoTest, AnInheritingShotFliesBackWhenTheLastHitCallsItBack) {
  const auto hit = [&](int32_t count, float duration) {
    auto holder = Shot(eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward, duration);
    holder->m_AmmoParam.m_HitCount = count;
    holder->m_AmmoParam.m_ActionParamObj->m_UpdateAICountToReach = 2;
    return holder;
  };
  const auto tickUntilGone = [&](SovoAIBrain_Ammo& shot) {
    std::set<eSovoAIState> states;
    for (int32_t i = 0; i < 200 && !shot.Destroyed(); ++i) {
      Tick(1);
      states.insert(StateOf(shot));
    }
    return states;
  };

  SovoAIBrain_Ammo* first = SovoUtility::CreateAmmo(hit(1, 0.2f), attacker, target);
  Tick(30);
  EXPECT_TRUE(first->ActionApplied());
  EXPECT_EQ(StateOf(*first), eSovoAIState::Idle);
  const SovoFloat afterFirst = target->HP();
  SovoAIBrain_Ammo* last = SovoUtility::CreateAmmo(hit(2, 0.2f), attacker, target);
  EXPECT_EQ(last->AmmoType(), eSovoAmmoType::Projectile);
  const std::set<eSovoAIState> states = tickUntilGone(*first);
  EXPECT_TRUE(first->Destroyed());
  EXPECT_TRUE(states.contains(eSovoAIState::AmmoFlyingBackward));
  Tick(5);
  EXPECT_TRUE(last->ActionApplied());
  EXPECT_LT(target->HP(), afterFirst);

  SovoAIBrain_Ammo* early = SovoUtility::CreateAmmo(hit(1, 1.0f), attacker, nullptr);
  ASSERT_EQ(early->AmmoType(), eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward);
  SovoAIBrain_Ammo* sub = SovoUtility::CreateAmmo(Shot(eSovoAmmoType::SubAmmo), attacker, target, early);
  Tick(2);
  SovoUtility::CreateAmmo(hit(2, 0.2f), attacker, target);  // while the first is still on its way
  tickUntilGone(*early);
  EXPECT_TRUE(early->Destroyed());
  EXPECT_FALSE(early->ActionApplied());
  Tick(2);
  EXPECT_TRUE(sub->Destroyed());
  EXPECT_FALSE(sub->ActionApplied());
}

// Inside a combo chain the stayer stays: the last hit of an action that another follows travels as a plain
// shot and calls nothing back. A stayer is looked for among the attacker's projectiles of its action alone.
TEST_F(AmmoTest, AnInheritingShotStaysThroughTheChainAndIsFoundAmongTheActionsProjectiles) {
  const auto hit = [&](int32_t count, int32_t nextActionId) {
    auto holder = Shot(eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward, 0.2f);
    holder->m_AmmoParam.m_HitCount = count;
    holder->m_AmmoParam.m_ActionParamObj->m_UpdateAICountToReach = 1;
    holder->m_AmmoParam.m_ActionParamObj->m_ATBActionParam.m_BasicActionParam.m_NextActionId = nextActionId;
    return holder;
  };
  SovoAIBrain_Ammo* stayer = SovoUtility::CreateAmmo(hit(1, 0), attacker, target);
  Tick(30);
  ASSERT_EQ(StateOf(*stayer), eSovoAIState::Idle);
  SovoAIBrain_Ammo* chained = SovoUtility::CreateAmmo(hit(1, 2), attacker, target);
  EXPECT_EQ(chained->AmmoType(), eSovoAmmoType::Projectile);
  Tick(30);
  EXPECT_EQ(StateOf(*stayer), eSovoAIState::Idle);
  EXPECT_FALSE(stayer->Destroyed());

  // A new action starts with an empty list: its shot stays in its turn, whatever stays from before.
  attacker->ClearActionAmmoList();
  SovoAIBrain_Ammo* fresh = SovoUtility::CreateAmmo(hit(1, 0), attacker, target);
  EXPECT_EQ(fresh->AmmoType(), eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward);
  Tick(30);
  EXPECT_EQ(StateOf(*fresh), eSovoAIState::Idle);
  EXPECT_EQ(StateOf(*stayer), eSovoAIState::Idle);
}

// An area action whose shape would never fire at its target.
class NeverFiringArea : public SovoAIState_ATB_Action_AOE_Ranged {
 public:
  using SovoAIState_ATB_Action_AOE_Ranged::SovoAIState_ATB_Action_AOE_Ranged;
  bool ShouldGenerateAmmo(SovoAIBrain*) override {
    ++asked;
    return false;
  }
  int32_t asked = 0;
};

// A wall as target is shot at whatever the shape's odds, but takes no part in the interlude; a battle unit
// as target is shot at only when the shape says so, and does.
TEST_F(AmmoTest, AnAreaActionShootsAWallWithoutAskingAndLeavesItOutOfTheInterlude) {
  constexpr int32_t kWall = 3;
  scripts["Wall"] = "9;c:2:17,t:1:0,r:2:0,brain:2:10";
  params[kWall] = Unit(eSovoAIType::Wall, 2, 2, 80.0f, "Wall");
  SovoAIBrain& wall = Create(Spawn(eSovoAIType::Wall, kWall, 10.0f, 2.0f));
  params[kMonster].m_AmmoType = eSovoAmmoType::Melee;
  params[kMonster].m_DamageElementType = eSovoDamageElementType::True;
  struct Case {
    SovoAIBrain* target;
    int32_t shots, asked;
    bool supported;
  };
  for (const Case& c : {Case{&wall, 1, 0, false}, Case{target, 0, 1, true}}) {
    SovoAIBrain_ATB_Monster& unit = PlaceMonster(false, 2.0f, 2.0f);
    unit.SetTarget(c.target);
    NeverFiringArea area(unit, unit.FSM(), eSovoAIState::Attack, true, eATBInterludeType::AOESkill);
    area.DoCinematicsWhenEnterState();
    SovoAICinematicsManager& interludes = Context().SovoATBManagerInstance().CinematicsManager();
    ASSERT_NE(interludes.CurCinematics(), nullptr);
    EXPECT_TRUE(interludes.IsMainActor(unit));
    EXPECT_EQ(interludes.IsASupportingActor(*c.target), c.supported);
    area.TakeEffect();
    EXPECT_EQ(unit.GetActionAmmoListCount(), c.shots);
    if (c.shots > 0 && unit.GetActionAmmoListCount() > 0) {
      EXPECT_EQ(unit.GetActionAmmo(0)->Target(), c.target);
    }
    EXPECT_EQ(area.asked, c.asked);
    Context().SovoATBManagerInstance().Unpause();
  }
}

}  // namespace
}  // namespace AILib::testing
