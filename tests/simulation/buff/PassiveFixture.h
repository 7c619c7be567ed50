#pragma once

#include <memory>

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/BattleFixture.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoAIPassiveSkillBuff.h"

namespace AILib::testing {

// How a hit in progress has been filled in.
struct HitSetup {
  eDamageDirection direction = eDamageDirection::Face;
  eSovoDamageType damageType = eSovoDamageType::Normal;
  int32_t skillLevel = 0;
  int32_t attackIndex = 0;
};

// A battle whose monsters have 1000 HP, attack 100 and defences 50, for giving them passive skills and
// putting them in the middle of a hit. The host's buff table knows a stun and a blinding of 10 s.
class PassiveFixture : public BattleFixture {
 public:
  PassiveFixture() {
    InputParam& kind = params[kMonsterKind];
    kind.m_MaxHP = SovoFloat(1000.0f);
    kind.m_AttackDamage = SovoFloat(100.0f);
    kind.m_PhysicalDefense = SovoFloat(50.0f);
    kind.m_MagicalDefense = SovoFloat(50.0f);
    kind.m_Agility = SovoFloat(10.0f);
    Facade().SetAILibBuffParamReadHandler([](eSovoBuff id, int32_t level) {
      BuffInputParam input;
      input.m_BuffId = id;
      input.m_Level = level;
      input.m_DurationSecs = SovoFloat(10.0f);
      input.m_BuffCategory = id == eSovoBuff::BuffStun ? eSovoBuffCategory::Stunned : eSovoBuffCategory::None;
      input.m_BuffEffect =
          id == eSovoBuff::BuffBlindness ? eSovoBuffEffect::Blindness : eSovoBuffEffect::None;
      return input;
    });
    Start();
  }
  ~PassiveFixture() override {
    Facade().SetAILibBuffParamReadHandler(nullptr);
    SovoAIPassiveSkillBuff::s_DebugInfo = false;
  }

  SovoAIBrain_ATB_Monster& Monster(bool defense, float x = 0.0f, float z = 0.0f) {
    SovoAIBrain_ATB_Monster& monster = AddMonster(defense);
    monster.SetPosition(SovoVector2(SovoFloat(x), SovoFloat(z)));
    return monster;
  }
  // Moves a monster as the battle does, so that its task goes along.
  void Move(SovoAIBrain_ATB_Monster& monster, float x, float z) {
    SovoUtility::Teleport(Context(), &monster, SovoVector2(SovoFloat(x), SovoFloat(z)), {}, false);
  }
  // Gives the monster a passive skill the way its spawn does, and answers it as its kind.
  template <class Kind = SovoAIPassiveSkillBuff>
  Kind& Give(SovoAIBrain_ATB_Monster& monster, eSovoBuff id, float value, float p1 = 0.0f, float p2 = 0.0f,
             float p3 = 0.0f, float p4 = 0.0f) {
    std::shared_ptr<SovoAIPassiveSkillBuff> buff = SovoAIBuffUtility::GeneratePassiveSkillBuff(
        &monster, id, SovoFloat(value), SovoFloat(p1), SovoFloat(p2), SovoFloat(p3), SovoFloat(p4));
    EXPECT_NE(buff, nullptr);
    monster.PushBuff(buff);
    auto* kind = dynamic_cast<Kind*>(buff.get());
    EXPECT_NE(kind, nullptr);
    return *kind;
  }
  static void SetHpPercent(SovoAIBrain& brain, float percent) {
    brain.SetHP(brain.MaxHP() * SovoFloat(percent) / SovoFloat(100.0f));
  }

  // A hit in progress: the attacker is applying a projectile to the target, filled in as given.
  SovoAIBrain_Ammo& StartHit(SovoAIBrain_ATB_Monster& attacker, SovoAIBrain_ATB_Monster& target,
                             HitSetup setup = HitSetup()) {
    auto holder = std::make_shared<CAmmoParam>();
    AmmoParam& record = holder->m_AmmoParam;
    // A slow projectile: it stays in flight while the test looks at the hit.
    record.m_AmmoType = eSovoAmmoType::Projectile;
    record.m_Duration = SovoFloat(100.0f);
    record.m_Speed = SovoFloat(1.0f);
    record.m_BaseDamageScale = SovoFloat(1.0f);
    record.m_DamageElementType = eSovoDamageElementType::Physical;
    record.m_AmmoSourcePos = attacker.Position();
    record.m_AmmoDir = SovoVector2(SovoFloat(1.0f), SovoFloat::ZERO);
    record.m_DamageDirection = setup.direction;
    record.m_DamageType = setup.damageType;
    record.m_AttackIndex = setup.attackIndex;
    ATBActionParam action = Action(1, 0);
    action.m_ExtraSkillParam.m_Level = setup.skillLevel;
    record.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
    SovoAIBrain_Ammo* ammo = SovoUtility::CreateAmmo(holder, &attacker, &target);
    EXPECT_NE(ammo, nullptr);
    attacker.SetAmmoImApplying(ammo);
    target.SetAmmoApplyingToMe(ammo);
    return *ammo;
  }
  static void EndHit(SovoAIBrain_ATB_Monster& attacker, SovoAIBrain_ATB_Monster& target) {
    attacker.SetAmmoImApplying(nullptr);
    target.SetAmmoApplyingToMe(nullptr);
  }
  static float Value(SovoFloat value) { return value.floatValue(); }
};

// An attacker at the origin and a defender 2 cells east of it.
class PassiveDuel : public PassiveFixture {
 public:
  PassiveDuel() : attacker(&Monster(false)), defender(&Monster(true, 2.0f, 0.0f)) {}

  SovoAIBrain_ATB_Monster* attacker;
  SovoAIBrain_ATB_Monster* defender;
};

}  // namespace AILib::testing
