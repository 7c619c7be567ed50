/*
 * Scores how well a possible decision of a monster fits the battle, through a set of terms that
 * give a length from zero to one. CreateDecisionEntry turns a name into the matching kind and, for
 * two of them, reads a number off the end of the name. GetEntryLength runs the kind's
 * CalculateEntryLength and keeps the result for the current tick. The kinds read the two sides
 * from the decision context, and several also read the action's data from the attached decision,
 * so SetDecision has to come before the length is asked for. The two lerp helpers do most of the
 * scaling and clamping.
 */
#include "simulation/decision/SovoAIDecisionEntry.h"

#include <charconv>
#include <string_view>

#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoGatieIonWallUtility.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/core/SovoTime.h"
#include "simulation/decision/SovoAIDecision.h"
#include "simulation/decision/SovoAIDecisionContext.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoCell.h"

namespace AILib {

namespace {

// SovoFloat counts 4000 raw units to one, so the raw factors in the kinds below read as decimals:
// 1200 is 0.3, 1600 is 0.4, 2000 is 0.5, 2800 is 0.7 and 3600 is 0.9.
constexpr SovoFloat kOne = SovoFloat::FromRaw(4000);

// Reads the number that follows a prefix the caller has already matched. The name must be at least
// prefixLength long, because substr throws when it starts past the end.
template <typename T>
T ParseSuffix(const std::string& name, size_t prefixLength) {
  const std::string_view rest = std::string_view(name).substr(prefixLength);
  T value{};
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // The number has to fill the whole rest of the name: "ChanceOfOne50" gives 50, while
  // "ChanceOfOne50x", "ChanceOfOne" alone and a value too large for T all fail.
  if (error != std::errc() || end != rest.data() + rest.size() || rest.empty())
    SovoDebug::Fail("not a number in decision entry " + name);
  return value;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

// The type tag is checked before the static_cast, so a null brain or one of another type comes
// back as null and never as a wrongly typed pointer.
SovoAIBrain_ATB_Monster* AsMonster(SovoAIBrain* brain) {
  return brain && brain->AIType() == eSovoAIType::ATBMonster ? static_cast<SovoAIBrain_ATB_Monster*>(brain)
                                                             : nullptr;
}

}  // namespace

// Matches the fixed names exactly and the two numbered ones by prefix. Targets are stored
// unchecked here; a kind that can't work without one asserts it when its length is calculated.
std::unique_ptr<SovoAIDecisionEntry> CreateDecisionEntry(const std::string& name,
                                                         SovoAIDecisionContext& context, SovoAIBrain* target,
                                                         SovoAIBrain* sub1, SovoAIBrain* sub2) {
  SovoAIBrain* me = &context.MyBrain();
  if (name == "TargetLowHp")
    return std::make_unique<SovoAIDecisionEntry_LowHp_Target>(name, context, target, sub1, sub2, target);
  if (name == "MySelfLowHp")
    return std::make_unique<SovoAIDecisionEntry_LowHp_MySelf>(name, context, target, sub1, sub2, me);
  if (name == "TargetFocusFiredByEnemy")
    return std::make_unique<SovoAIDecisionEntry_FocusFire>(name, context, target, sub1, sub2);
  // The same class serves both focus fire names. Here the deciding monster takes the place of the
  // target, so the base's target pointer means the monster itself.
  if (name == "MyselfFocusFiredByEnemy")
    return std::make_unique<SovoAIDecisionEntry_FocusFire>(name, context, me, nullptr, nullptr);
  if (name == "Random")
    return std::make_unique<SovoAIDecisionEntry_Random>(name, context, target, sub1, sub2);
  if (name == "HighChanceToInterrupt")
    return std::make_unique<SovoAIDecisionEntry_HighChanceToInterrupt>(name, context, target, sub1, sub2);
  if (name == "CoverMoreTargets")
    return std::make_unique<SovoAIDecisionEntry_CoverMoreTargets>(name, context, target, sub1, sub2);
  if (name == "SmallDistance")
    return std::make_unique<SovoAIDecisionEntry_SmallDistance>(name, context, target, sub1, sub2);
  if (StartsWith(name, "ChanceOfOne")) {
    const int32_t chance = ParseSuffix<int32_t>(name, std::string_view("ChanceOfOne").size());
    return std::make_unique<SovoAIDecisionEntry_ChanceOfOne>(name, context, target, sub1, sub2, chance);
  }
  if (name == "EnoughActionPoint")
    return std::make_unique<SovoAIDecisionEntry_EnoughActionPoint>(name, context, target, sub1, sub2);
  if (StartsWith(name, "SetValue")) {
    // "SetValue0.5" gives a constant 0.5. A value outside zero to one can be created, but it trips
    // the range assertions in GetEntryLength.
    const float value = ParseSuffix<float>(name, std::string_view("SetValue").size());
    return std::make_unique<SovoAIDecisionEntry_SetValue>(name, context, target, sub1, sub2,
                                                          SovoFloat(value));
  }
  if (name == "NewBuff")
    return std::make_unique<SovoAIDecisionEntry_NewBuff>(name, context, target, sub1, sub2);
  if (name == "AnyDebuff")
    return std::make_unique<SovoAIDecisionEntry_AnyDebuff>(name, context, target, sub1, sub2);
  if (name == "BlockEnemyByIonWall")
    return std::make_unique<SovoAIDecisionEntry_BlockEnemyByIonWall>(name, context, target, sub1, sub2);
  // No return follows, so the function relies on Fail not coming back.
  SovoDebug::Fail("GenerateAIDecisionEntry Error: " + name);
}

// --- the base -------------------------------------------------------------------------------------------

SovoAIDecisionEntry::SovoAIDecisionEntry(std::string entryName, SovoAIDecisionContext& context,
                                         SovoAIBrain* target, SovoAIBrain* subTarget1,
                                         SovoAIBrain* subTarget2)
    : m_EntryName(std::move(entryName)),
      m_EntryLength(SovoFloat(-1.0f)),
      m_DicisionContext(context),
      m_TargetBrain(target),
      m_SubTargetBrain1(subTarget1),
      m_SubTargetBrain2(subTarget2) {}

SovoContext& SovoAIDecisionEntry::Context() const {
  return m_DicisionContext.Context();
}

// The tick starts at -1, which differs from a clock counting from zero, so the first request
// calculates.
bool SovoAIDecisionEntry::ShouldReCalculate() {
  return Context().SovoTimeInstance().TickCount() != m_Tick;
}

// The range assertions run only on a fresh value; a cached one has passed them already. The result
// belongs to the decision attached at the time of calculation: calling SetDecision later in the
// same tick does not refresh it.
SovoFloat SovoAIDecisionEntry::GetEntryLength() {
  if (ShouldReCalculate()) {
    m_EntryLength = CalculateEntryLength();
    m_Tick = Context().SovoTimeInstance().TickCount();
    SovoDebug::Assert(m_EntryLength <= kOne, "");
    SovoDebug::Assert(m_EntryLength >= SovoFloat::ZERO, "");
  }
  return m_EntryLength;
}

eATBActionType SovoAIDecisionEntry::ActionType() const {
  SovoDebug::Assert(m_Decision != nullptr, "decision entry asked without a decision");
  return m_Decision->ActionType();
}

const CATBActionParam& SovoAIDecisionEntry::ActionParam() const {
  SovoDebug::Assert(m_Decision != nullptr, "decision entry asked without a decision");
  return m_Decision->ActionParam();
}

// Maps posFor0 to zero and posFor1 to one and clamps outside them. The upper bound is tested
// first, so equal bounds give one at that point and the division never sees a zero width.
SovoFloat SovoAIDecisionEntry::LerpAscend(SovoFloat posFor0, SovoFloat posFor1, SovoFloat pos) {
  SovoDebug::Assert(posFor0 <= posFor1, "LerpAscend");
  if (pos >= posFor1) return kOne;
  if (pos <= posFor0) return SovoFloat::ZERO;
  return (pos - posFor0) / (posFor1 - posFor0);
}

// The mirror of LerpAscend, with the bound that gives one passed first. With bounds 300 and 1000,
// a position of 650 gives 350 / 700 = 0.5.
SovoFloat SovoAIDecisionEntry::LerpDecend(SovoFloat posFor1, SovoFloat posFor0, SovoFloat pos) {
  SovoDebug::Assert(posFor1 <= posFor0, "");
  if (pos <= posFor1) return kOne;
  if (pos >= posFor0) return SovoFloat::ZERO;
  return (posFor0 - pos) / (posFor0 - posFor1);
}

// The action type only decides whether the action is consulted at all; the range itself is read
// from the attached decision's parameters. A cast range of zero counts as not set and falls back
// to the brain's attack range.
SovoFloat SovoAIDecisionEntry::GetCastRange(const SovoAIBrain& brain, eATBActionType actionType) const {
  if (actionType != eATBActionType::None) {
    const SovoFloat castRange = ActionParam().m_ATBActionParam.m_BasicActionParam.m_CastRange;
    if (castRange != SovoFloat::ZERO) return castRange;
  }
  return brain.AttackRange();
}

// --- the kinds ------------------------------------------------------------------------------------------

SovoAIDecisionEntry_LowHp::SovoAIDecisionEntry_LowHp(std::string entryName, SovoAIDecisionContext& context,
                                                     SovoAIBrain* target, SovoAIBrain* subTarget1,
                                                     SovoAIBrain* subTarget2, SovoAIBrain* monsterToCheckHP)
    : SovoAIDecisionEntry(std::move(entryName), context, target, subTarget1, subTarget2),
      m_MonsterToCheckHP(monsterToCheckHP) {}

// Combines how hurt the monster is by its own measure (weight 0.3) with how it ranks between the
// lowest and highest HP on its side (weight 0.7). The weights add up to one, which keeps the
// result in range.
SovoFloat SovoAIDecisionEntry_LowHp::CalculateEntryLength() {
  SovoDebug::Assert(m_MonsterToCheckHP != nullptr, "low hp entry without a monster");
  const auto& list = m_DicisionContext.GetBrainList(m_MonsterToCheckHP->Defense());
  // Has to come before front() is read, which is undefined on an empty list.
  if (list.empty()) return kOne;
  SovoFloat highest = list.front()->HP();
  SovoFloat lowest = highest;
  for (const SovoAIBrain_ATB_Monster* member : list) {
    if (member->HP() > highest) highest = member->HP();
    if (member->HP() < lowest) lowest = member->HP();
  }
  const SovoFloat hp = m_MonsterToCheckHP->HP();
  const SovoFloat maxHp = m_MonsterToCheckHP->MaxHP();
  // With 650 of 1000 HP, a is (1000 - 650) / (1000 - 300) = 0.5. If the side ranges from 600 to
  // 800, b is 150 / 200 = 0.75, and the sum is 0.15 + 0.525 = 0.675.
  const SovoFloat a = LerpDecend(maxHp * SovoFloat::FromRaw(1200), maxHp, hp);
  // When the whole side has equal HP both bounds coincide and b is one, so even an unhurt monster
  // then scores 0.7.
  const SovoFloat b = LerpDecend(lowest, highest, hp);
  return a * SovoFloat::FromRaw(1200) + b * SovoFloat::FromRaw(2800);
}

// Gives the share of the side opposite the target that is aiming at it: 2 of 4 monsters give 0.5.
// An empty opposing side gives one, since LerpAscend then has equal bounds.
SovoFloat SovoAIDecisionEntry_FocusFire::CalculateEntryLength() {
  SovoDebug::Assert(m_TargetBrain != nullptr, "focus fire entry without a target");
  const auto& list = m_DicisionContext.GetBrainList(!m_TargetBrain->Defense());
  int32_t n = 0;
  for (const SovoAIBrain_ATB_Monster* member : list) {
    // A monster between targets still counts by the last one it had, so the score does not drop
    // just because no target is set at the moment.
    SovoAIBrain* aim = member->Target() ? member->Target() : member->LastTarget();
    if (aim == m_TargetBrain && AsMonster(aim)) ++n;
  }
  return LerpAscend(SovoFloat::ZERO, SovoWhole(static_cast<int32_t>(list.size())), SovoWhole(n));
}

SovoFloat SovoAIDecisionEntry_Random::CalculateEntryLength() {
  return Context().SovoAIRandomInstance().Float(SovoFloat::ZERO, kOne);
}

// A draw equal to the chance still counts as one. A chance of 100 therefore gives one every time,
// and a chance of 0 still does when the draw is 0.
SovoFloat SovoAIDecisionEntry_ChanceOfOne::CalculateEntryLength() {
  const int32_t r = Context().SovoAIRandomInstance().Int(0, 100);
  return m_Chance < r ? SovoFloat::ZERO : kOne;
}

SovoAIDecisionEntry_ChanceOfOne::SovoAIDecisionEntry_ChanceOfOne(std::string entryName,
                                                                 SovoAIDecisionContext& context,
                                                                 SovoAIBrain* target, SovoAIBrain* subTarget1,
                                                                 SovoAIBrain* subTarget2, int32_t chance)
    : SovoAIDecisionEntry(std::move(entryName), context, target, subTarget1, subTarget2), m_Chance(chance) {}

SovoAIDecisionEntry_SetValue::SovoAIDecisionEntry_SetValue(std::string entryName,
                                                           SovoAIDecisionContext& context,
                                                           SovoAIBrain* target, SovoAIBrain* subTarget1,
                                                           SovoAIBrain* subTarget2, SovoFloat setValue)
    : SovoAIDecisionEntry(std::move(entryName), context, target, subTarget1, subTarget2),
      m_SetValue(setValue) {}

// Gives one when the side can afford this action and the context's highest skill cost together, so
// that using the action does not eat up the points for that skill. With costs of 2 and 3, the side
// needs 5.
SovoFloat SovoAIDecisionEntry_EnoughActionPoint::CalculateEntryLength() {
  if (m_DicisionContext.AllyBrainList().empty()) return kOne;
  const int32_t amount =
      m_DicisionContext.MaxSkillPointCost() + ActionParam().m_ATBActionParam.m_BasicActionParam.m_ActionPoint;
  if (Context().SovoATBManagerInstance().CanUseActionPoint(SovoWhole(amount),
                                                           m_DicisionContext.MyBrain().Defense()))
    return kOne;
  // Too few points does not rule the action out: draws up to 49 still give one, higher ones zero.
  // The base's cache holds the outcome for the rest of the tick.
  return Context().SovoAIRandomInstance().Int(0, 100) > 49 ? SovoFloat::ZERO : kOne;
}

namespace {

// Scores n hits out of m candidates. Missing exactly one is fixed at 0.9, so 2 of 3 scores 0.9 and
// not 0.67. The n > 0 test keeps 0 of 1 at zero, and 0 of 0 gives one.
SovoFloat CoverLength(int32_t n, int32_t m) {
  if (n > 0 && m == n + 1) return SovoFloat::FromRaw(3600);
  return SovoAIDecisionEntry::LerpAscend(SovoFloat::ZERO, SovoWhole(m), SovoWhole(n));
}

}  // namespace

SovoFloat SovoAIDecisionEntry_CoverMoreTargets::CalculateEntryLength() {
  SovoAIDecision::MonsterList covered, searched;
  m_Decision->GetCoveredTarget(covered, searched);
  return CoverLength(static_cast<int32_t>(covered.size()), static_cast<int32_t>(searched.size()));
}

// Counts only covered monsters that don't carry the action's buff yet, but measures them against
// all searched ones. With 4 searched, 3 covered and 1 already buffed, the score is 2 / 4 = 0.5.
SovoFloat SovoAIDecisionEntry_NewBuff::CalculateEntryLength() {
  SovoAIDecision::MonsterList covered, searched;
  m_Decision->GetCoveredTarget(covered, searched);
  const ATBBasicActionParam& basic = ActionParam().m_ATBActionParam.m_BasicActionParam;
  int32_t n = 0;
  for (const SovoAIBrain_ATB_Monster* member : covered) {
    eSovoBuff id = basic.m_TargetBuff1.m_BuffId;
    // An action may buff its user with something other than what it gives its targets. The self
    // buff is used only for the deciding monster, and only when no target buff is set.
    if (id == eSovoBuff{} && member == &m_DicisionContext.MyBrain()) id = basic.m_SelfBuff1.m_BuffId;
    SovoDebug::Assert(id != eSovoBuff{}, "newBuff entry for action without buff");
    if (!SovoAIBuffUtility::GetSkillBuff(*member->BuffList(), id, 0)) ++n;
  }
  return CoverLength(n, static_cast<int32_t>(searched.size()));
}

// A missing target is accepted here and scores zero.
SovoFloat SovoAIDecisionEntry_AnyDebuff::CalculateEntryLength() {
  return m_TargetBrain && SovoAIBuffUtility::AnyEnemyBuff(*m_TargetBrain) ? SovoFloat(1.0f) : SovoFloat::ZERO;
}

// Gives one up to half of what the monster can reach in a move plus its cast range, then falls to
// zero at full reach. With a reach of 8, a grid distance of 6 gives (8 - 6) / (8 - 4) = 0.5.
SovoFloat SovoAIDecisionEntry_SmallDistance::CalculateEntryLength() {
  SovoDebug::Assert(m_TargetBrain != nullptr, "small distance entry without a target");
  const SovoAIBrain_ATB_Monster& me = m_DicisionContext.MyBrain();
  const SovoFloat castRange = GetCastRange(me, m_Decision->ActionType());
  const SovoFloat reach = me.MovementDurationMax() * me.MovementSpeed() + castRange;
  const SovoFloat distance = (me.BattleGridPosition() - m_TargetBrain->BattleGridPosition()).magnitude();
  return LerpDecend(reach * SovoFloat::FromRaw(2000), reach, distance);
}

// A yes or no test at 0.4 of the reach. It measures between Position() values, while the
// SmallDistance entry uses battle grid positions. The target must not be null, which
// CalculateEntryLength asserts first.
bool SovoAIDecisionEntry_HighChanceToInterrupt::SmallDistance() const {
  const SovoAIBrain_ATB_Monster& me = m_DicisionContext.MyBrain();
  const SovoFloat castRange = GetCastRange(me, eATBActionType::Interrupt);
  const SovoFloat distance = (me.Position() - m_TargetBrain->Position()).magnitude();
  return distance < (me.MovementDurationMax() * me.MovementSpeed() + castRange) * SovoFloat::FromRaw(1600);
}

// Time to climb from the prepare point to full readiness at the speed for this action. The cast is
// unchecked, so the brain must be an ATB monster.
SovoFloat SovoAIDecisionEntry_HighChanceToInterrupt::GetEstimatedPreparationTime(
    const SovoAIBrain& brain, const CATBActionParam& actionParam) {
  const SovoFloat s =
      static_cast<const SovoAIBrain_ATB_Monster&>(brain).ARG_Point_Speed_Prepare_Ready(actionParam);
  // Zero stands for "no estimate" when the speed is not positive. This avoids the division, and
  // the loop over the target's actions skips such results.
  if (s <= SovoFloat::ZERO) return SovoFloat::ZERO;
  return (SovoConstants::ACTION_READINESS_MAX_VALUE - SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE) /
         s;
}

// Gives one only if the target would be in the middle of preparing when this monster's interrupt
// is ready, and none of its actions with an estimate would be finished by then.
SovoFloat SovoAIDecisionEntry_HighChanceToInterrupt::CalculateEntryLength() {
  SovoDebug::Assert(m_TargetBrain != nullptr, "interrupt entry without a target");
  if (!SmallDistance()) return SovoFloat::ZERO;
  SovoAIBrain_ATB_Monster* target = AsMonster(m_TargetBrain);
  SovoDebug::Assert(target != nullptr, "");
  SovoAIBrain_ATB_Monster& me = m_DicisionContext.MyBrain();
  SovoAvailableActionData* interrupt = me.GetActionDataOfType(eATBActionType::Interrupt);
  SovoDebug::Assert(interrupt != nullptr, "interrupt entry for a monster without an interrupt");
  const SovoFloat t = GetEstimatedPreparationTime(me, *interrupt->ActionParam());
  const SovoFloat p = target->ActionReadinessPoint();
  const SovoFloat v = target->ARG_Point_Speed_Zero_Prepare();
  const SovoFloat prepare = SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE;
  // Zero if the target is already at or past the prepare point, or won't have passed it by the
  // time the interrupt is ready. Past this test t * v is positive, so v can be divided by below.
  if (p >= prepare || p + t * v <= prepare) return SovoFloat::ZERO;
  // The time the target will have spent preparing when the interrupt lands. With t = 4, 10 points
  // still to go and v = 5, it starts after 2 and z is 2; an action that prepares in 1.5 would be
  // out already and gives zero.
  const SovoFloat z = t - (prepare - p) / v;
  SovoDebug::Assert(z > SovoFloat::ZERO, "");
  SovoDebug::LogError("For " + std::to_string(me.BrainId()) +
                      "  targetTimeDuringPreparationWhenIInterrupt: " + z.ToString());
  const SovoAvailableActionList& actions = target->AvailableActionList();
  for (int32_t i = 0; i < actions.Count(); ++i) {
    const SovoFloat time = GetEstimatedPreparationTime(*target, *actions.Item(i).ActionParam());
    if (time > SovoFloat::ZERO && time < z) return SovoFloat::ZERO;
  }
  return kOne;
}

// Gives the share of allies the planned wall would cover. The wall is built at the decision's
// target spot, facing along the line from the monster to that spot.
SovoFloat SovoAIDecisionEntry_BlockEnemyByIonWall::CalculateEntryLength() {
  // This kind works only in an ion wall decision. The cast also yields null when no decision is
  // attached, so the assertion covers both cases.
  auto* ionWall = dynamic_cast<SovoAIDecision_IonWall*>(m_Decision);
  SovoDebug::Assert(ionWall != nullptr, "ion wall entry in a decision of another action");
  const SovoAIBrain_ATB_Monster& me = m_DicisionContext.MyBrain();
  const SovoVector2 spot = ionWall->GetTargetSpot();
  const SovoGatieIonWallUtility::WallPoints wall =
      SovoGatieIonWallUtility::GetWallPoints(ActionParam(), spot, spot - me.Position());
  const auto& allies = m_DicisionContext.AllyBrainList();
  int32_t n = 0;
  for (const SovoAIBrain_ATB_Monster* ally : allies)
    if (SovoGatieIonWallUtility::HitWall(ionWall->EnemyTargetSpot(), ally->Position(), wall.wallPoint1,
                                         wall.wallPoint2))
      ++n;
  // Both bounds and the position are shifted up by one, which leaves the ratio alone: 2 of 4
  // allies give (3 - 1) / (5 - 1) = 0.5. With no allies the bounds meet at one and the result is
  // one.
  return LerpAscend(kOne, SovoWhole(static_cast<int32_t>(allies.size()) + 1), SovoWhole(n + 1));
}

}  // namespace AILib
