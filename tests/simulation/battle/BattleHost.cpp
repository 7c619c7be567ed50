/*
 * Answers the simulation's questions from maps that a test fills before or during a battle. The
 * constructor sets the constants and stock scripts, then installs handlers that look in those maps
 * at call time, so entries added after construction are found as well. Level helpers store records
 * under a level id, which the load handler returns when that level is asked for. Attackers are
 * created straight in the running context and can be looked up there by side and kind.
 */
#include "simulation/battle/BattleHost.h"

#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/buff/SovoBuffEnums.h"

namespace AILib::testing {

namespace {

// Triggers and wall groups have no kind of their own: the host answers them by their AI type.
bool AnsweredByType(eSovoAIType type) {
  // The mask takes the ATB bits and removes those of monsters and MBs, so these two are still
  // looked up by kind id in params. WallGroup is tested on its own beside the mask.
  return type == eSovoAIType::WallGroup ||
         AITypeHasAny(type, AITypeBits(eSovoAIType::ATB) & ~AITypeBits(eSovoAIType::ATBMonster) &
                                ~AITypeBits(eSovoAIType::ATBMB));
}

}  // namespace

BattleHost::BattleHost() {
  // The eight factors start at a neutral 1.0 and two are raised or lowered afterwards. Moving this
  // loop below those lines would reset 1.3 and 0.7 to 1.0.
  for (SovoFloat* factor :
       {&constants.AFFINITY_ADV, &constants.AFFINITY_ADV_AURA, &constants.AFFINITY_DISADV,
        &constants.AFFINITY_DISADV_AURA, &constants.AFFINITY_SAME, &constants.AFFINITY_SAME_AURA,
        &constants.AFFINITY_NONE, &constants.AFFINITY_NONE_AURA})
    *factor = SovoFloat(1.0f);
  constants.AFFINITY_ADV = SovoFloat(1.3f);
  constants.AFFINITY_DISADV = SovoFloat(0.7f);
  constants.BLOCKED_DAMAGE_SCALE = SovoFloat(0.5f);
  constants.SPLASH_DAMAGE_SCALE = SovoFloat(0.5f);
  constants.SPLASH_DAMAGE_RANGE = SovoFloat(2.0f);
  constants.INTERRUPT_PAUSE = SovoFloat(0.5f);
  constants.INTERRUPT_THRESHOLD = SovoFloat(0.1f);
  constants.RANGER_DISTANCE_MIN = SovoFloat(0.5f);
  constants.RANGER_DISTANCE_MAX = SovoFloat(1.0f);
  constants.DAMAGE_RANDOM = SovoFloat(10.0f);
  constants.DASH_SPEED = SovoFloat(20.0f);
  constants.DEATH_SKILL_HP_SCALE = SovoFloat(1.0f);
  constants.TUTORIAL_ATBSPEED_SCALE = SovoFloat(1.0f);
  constants.BACKSTAB_DAMAGEBONUS = SovoFloat(1.2f);
  constants.PROGRESSION_OFFSET = 10;
  // MonsterKind refers to this script by name. A test that needs more hits can replace the entry,
  // for instance with MonsterScript(2, 3).
  scripts["Monster"] = MonsterScript(1, 1);
  scripts["Wall"] = "9;c:2:17,t:1:0,r:2:0,brain:2:10";
  // A strike unit's Init picks its brain; its strike counts two hits.
  scripts["Striker"] = "9;c:2:17,t:1:0,r:2:0,brain:2:9|||" +
                       StateScript(eSovoAIState::Attack, {eSovoCmd::UpdateAI, eSovoCmd::UpdateAI}, 0.1f);
  // A projectile's flights, its hit, its stay and its recall.
  scripts["Shot"] = StateScript(eSovoAIState::AmmoAction, {eSovoCmd::DoNothing, eSovoCmd::UpdateAI}, 0.1f);
  // These lines are appended with the ||| separator, so the assignment of the first state must
  // come before the loop.
  for (eSovoAIState state :
       {eSovoAIState::AmmoFlying, eSovoAIState::AmmoFlying_Combo2ndAttack, eSovoAIState::AmmoFlyingBackward,
        eSovoAIState::AmmoAction2, eSovoAIState::Standby})
    scripts["Shot"] += "|||" + StateScript(state, {eSovoCmd::DoNothing}, 0.1f);
  AddBuildingKind(kBuildingKind, 2, 2, 60.0f);
  // The shield a revived monster is given.
  buffs[eSovoBuff::BuffComboShield].m_BuffCategory = eSovoBuffCategory::ComboShield;
  buffs[eSovoBuff::BuffComboShield].m_DurationTurns = 1;
  params[kWallKind] = Unit(eSovoAIType::Wall, 4, 2, 80.0f, "Wall");
  params[kSoftWallKind] = Unit(eSovoAIType::Wall, 2, 2, 40.0f, "Wall");

  // The type is checked before the id, so a trigger gets its parameters even if its kind id is
  // missing from params or belongs to something else. An unknown kind gets a default InputParam.
  Facade().SetAILibBrainParamReadHandler([this](const SpawningInfo& info, const std::string&) {
    if (AnsweredByType(info.m_TypeAI)) return Unit(info.m_TypeAI);
    auto found = params.find(info.m_IdAI);
    return found == params.end() ? InputParam{} : found->second;
  });
  // Only the level id selects the answer; the game mode and the init input are ignored. An unknown
  // id gives an empty result.
  Facade().SetAILibLoadLevelHandler([this](eGameMode, const std::string& levelId, const BattleInitInput&) {
    auto found = levelData.find(levelId);
    return found == levelData.end() ? SovoLevelLoadResult{} : found->second;
  });
  // The asked id and level are written over the row, so one row serves all levels of a buff, and
  // an unknown buff still comes back with its id and level on default values.
  Facade().SetAILibBuffParamReadHandler([this](eSovoBuff id, int32_t level) {
    auto found = buffs.find(id);
    BuffInputParam buff = found == buffs.end() ? BuffInputParam{} : found->second;
    buff.m_BuffId = id;
    buff.m_Level = level;
    return buff;
  });
  // A missing row gives a default answer inside the optional, not an empty optional; the two are
  // different replies to the caller.
  Facade().SetAILibDecisionParamReadHandler(
      [this](eATBActionType type, eDecisionTarget target) -> std::optional<SovoDecisionParamAnswer> {
        auto found = decisions.find({type, target});
        if (found == decisions.end()) return SovoDecisionParamAnswer{};
        return found->second;
      });
  // The three arguments are ignored: whatever stars holds at the time of the call is the answer.
  Facade().SetConfigSovoConfigLibGetStarConfig([this](int32_t, int32_t, int32_t) { return stars; });
  Facade().SetConfigSovoConfigLibGetDropConfig([this](int32_t dropId) {
    auto found = drops.find(dropId);
    return found == drops.end() ? std::vector<DropProbabilityInfo>{} : found->second;
  });
  // The handler only notes the question. A test reads respawnQuestions and has to give the reply
  // itself.
  Facade().SetAILibAskRespawnHandler(
      std::make_shared<SovoAIAskRespawnHandler>([this](int32_t count, std::string firstLevel) {
        respawnQuestions.emplace_back(count, std::move(firstLevel));
      }));
}

BattleHost::~BattleHost() {
  // The buff handler's lambda points at this host, so it is taken off before the buffs map goes
  // away.
  Facade().SetAILibBuffParamReadHandler(nullptr);
}

// For state 9, one command numbered 17 and 0 seconds the line is "9;c:2:17,t:1:0.000000,r:2:0".
// Further steps append another ;c: group, and an empty list leaves the bare state number. The time
// is written with six decimals.
std::string BattleHost::StateScript(eSovoAIState state, const std::vector<eSovoCmd>& steps, float seconds) {
  std::string line = std::to_string(static_cast<int32_t>(state));
  for (eSovoCmd cmd : steps)
    line +=
        ";c:2:" + std::to_string(static_cast<int32_t>(cmd)) + ",t:1:" + std::to_string(seconds) + ",r:2:0";
  return line;
}

// Counts must not be negative, since the cast to size_t would turn them into a huge vector size.
// Zero is fine and leaves only the DoNothing step.
std::string BattleHost::MonsterScript(int32_t comboHits, int32_t skillHits) {
  // Every action state plays at least one step, so that it ends; one without a hit takes its effect when
  // its steps are over.
  std::vector<eSovoCmd> combo(static_cast<size_t>(comboHits), eSovoCmd::UpdateAI);
  std::vector<eSovoCmd> skill(static_cast<size_t>(skillHits), eSovoCmd::UpdateAI);
  // The idle step goes in front of the hits: comboHits 2 gives DoNothing, UpdateAI, UpdateAI.
  combo.insert(combo.begin(), eSovoCmd::DoNothing);
  skill.insert(skill.begin(), eSovoCmd::DoNothing);
  std::string script = "9;c:2:17,t:1:0,r:2:0,brain:2:8";
  // The four attacks of a combo share the same steps, so comboHits counts for each attack and not
  // for the whole chain.
  for (eSovoAIState state :
       {eSovoAIState::ATB_Ready_Interlude_Combo, eSovoAIState::ATB_Ready_Interlude_Combo_2ndAttack,
        eSovoAIState::ATB_Ready_Interlude_Combo_3rdAttack, eSovoAIState::ATB_Ready_Interlude_Combo_4thAttack})
    script += "|||" + StateScript(state, combo, 0.1f);
  for (eSovoAIState state : {eSovoAIState::ATB_Skill1, eSovoAIState::ATB_Skill2})
    script += "|||" + StateScript(state, skill, 0.2f);
  for (eSovoAIState state : {eSovoAIState::ATB_Being_Hit, eSovoAIState::ATB_Being_Tired_After_Movement,
                             eSovoAIState::Destroyed, eSovoAIState::ATB_Ready_Dash,
                             eSovoAIState::ATB_Prepare_To_Ready, eSovoAIState::ATB_Idle_Prepare_To_Ready})
    script += "|||" + StateScript(state, {eSovoCmd::DoNothing}, 0.2f);
  // A retreat is timed by its two hits.
  script += "|||" + StateScript(eSovoAIState::ATB_Retreat_After_Ready_Action,
                                {eSovoCmd::UpdateAI, eSovoCmd::UpdateAI}, 0.1f);
  return script;
}

std::shared_ptr<LEData_Monster> BattleHost::AddLevelMonster(const std::string& levelId, int32_t id,
                                                            int32_t kind, float cityX, float cityZ) {
  // The returned pointer is the record stored in the level, so a caller can still change fields
  // such as m_DropID, as long as it does so before the level is loaded.
  auto monster = AddRecord<LEData_Monster>(levelId, id);
  monster->m_MonsterId = kind;
  monster->m_PosX = cityX;
  monster->m_PosZ = cityZ;
  monster->m_DropID = -1;
  return monster;
}

std::shared_ptr<LEData_Wall> BattleHost::AddLevelWall(const std::string& levelId, int32_t id, int32_t kind,
                                                      float cityX, float cityZ) {
  auto wall = AddRecord<LEData_Wall>(levelId, id);
  // The kind must be a key of params, such as kWallKind, or the wall is answered with default
  // parameters.
  wall->bid = kind;
  wall->posX = cityX;
  wall->posZ = cityZ;
  wall->ori = 1;
  return wall;
}

std::shared_ptr<LEData_Building> BattleHost::AddLevelBuilding(const std::string& levelId, int32_t id,
                                                              float cityX, float cityZ) {
  auto building = AddRecord<LEData_Building>(levelId, id);
  // Buildings use the one kind that the constructor registers, so no kind is passed in.
  building->bid = kBuildingKind;
  building->posX = cityX;
  building->posZ = cityZ;
  building->ori = 1;
  building->data = "0";
  return building;
}

// Builds a value and registers nothing: a test stores it in params under the kind id it is going
// to spawn. Only the first action gets a weight here; the loot action keeps the default one.
InputParam BattleHost::MonsterKind(int32_t comboAction, float hp, float attack) const {
  InputParam monster = Unit(eSovoAIType::ATBMonster, 1, 1, hp, "Monster");
  monster.m_AttackDamage = SovoFloat(attack);
  monster.m_Agility = SovoFloat(10.0f);
  monster.m_CriticalDmg = SovoFloat(1.5f);
  monster.m_Affinity = eAffinity::Water;
  monster.m_AmmoType = eSovoAmmoType::Melee;
  monster.m_DamageElementType = eSovoDamageElementType::Physical;
  monster.SetAttackRange(SovoFloat(8.0f));
  monster.SetMovementSpeed(SovoFloat(8.0f));
  monster.m_ATB.m_ATBSpeed = SovoFloat(10.0f);
  monster.m_ATB.m_MovementDuration = SovoFloat(3.0f);
  monster.m_ActionId1 = comboAction;
  monster.m_ActionWeight1 = SovoFloat(1.0f);
  monster.m_ActionId2 = kLootAction;
  return monster;
}

SovoAIBrain_ATB_Monster& BattleHost::AddAttacker(int32_t kind, SovoVector2 battlePosition, bool aiDriven,
                                                 int32_t skillLevel, int32_t awakenLevel) {
  SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kind, 0.0f, 0.0f);
  // This is a battle position, unlike the city coordinates that the AddLevel helpers take.
  info.m_Position = battlePosition;
  info.m_Level = 1;
  info.m_RNum = 1;
  info.m_DropID = -1;
  // One level is used for both skills.
  info.m_SkillOneLvl = skillLevel;
  info.m_SkillTwoLvl = skillLevel;
  info.m_AwakenLevel = awakenLevel;
  // The reference cast throws std::bad_cast if the created brain is no battle monster.
  auto& monster = dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info));
  // The switch is addressed by brain id, which exists only once the unit has been created.
  if (aiDriven) Facade().SetAIDriven(Object(), monster.BrainId(), true);
  return monster;
}

// Looks at living monsters of one side only. If several share the kind, the first one visited is
// returned and the walk stops there; null means that none is alive.
SovoAIBrain_ATB_Monster* BattleHost::FindMonster(bool defense, int32_t kind) const {
  SovoAIBrain_ATB_Monster* found = nullptr;
  SovoContext::Convert(contextObject.get())
      .SovoAIDatabaseInstance()
      .IterateAliveBrain_AIType_Defense(eSovoAIType::ATBMonster, defense, [&](SovoAIBrain& brain) {
        if (brain.IdAI() != kind) return eBrainHandlerReturnValue::Continue;
        found = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain);
        return eBrainHandlerReturnValue::Break;
      });
  return found;
}

}  // namespace AILib::testing
