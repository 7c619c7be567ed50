/*
 * Builds a text dump around one hit and hands it, with a file name, to the debug-file receiver of
 * the facade. StartPrint opens a buffer, the Print overloads append to it and set the name, and
 * EndPrint delivers and drops it, so the calls must come in that order. Without an open buffer,
 * printing does nothing. The buffer and the name are static, so the process has one dump at a
 * time, whatever the context.
 */
#include "simulation/battle/SovoDebugInfo.h"

#include <charconv>
#include <ctime>

#include "base/Enum.h"
#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/buff/SovoAIBuff.h"
#include "simulation/buff/SovoAIPassiveSkillBuffMonster.h"
#include "simulation/core/SovoContext.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace AILib {
namespace {

// The search resumes at the erased position, because the rest of the text has moved up to it. The
// part must not be empty: an empty one would be found at the same place for ever.
void EraseAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

template <typename E>
std::string Member(E value) {
  return base::EnumToString(value);
}

// "yyyyMMdd_HHmmss_" in local time.
std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // With a four-digit year this writes 16 characters and a terminator, well within the buffer.
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S_", &local);
  return text;
}

}  // namespace

// Starting again before EndPrint discards the text gathered so far.
void SovoDebugInfo::StartPrint(SovoContext&) {
  if (SovoAILibInterface::Instance().FileDebugInfoHandler()) m_SB.emplace();
}

// The caller has built its string before this check, so costly text is better guarded with
// Gathering().
void SovoDebugInfo::Print(const std::string& str) {
  if (!m_SB) return;
  *m_SB += str;
  *m_SB += '\n';
}

void SovoDebugInfo::EndPrint() {
  if (!m_SB) return;
  // The text is moved out and the buffer closed before the receiver runs, so a receiver that
  // starts a new dump does not mix with this one. If the receiver has been removed since
  // StartPrint, the text is dropped. The name is the last one set, even by an earlier dump.
  std::string text = std::move(*m_SB);
  m_SB.reset();
  if (const auto& receiver = SovoAILibInterface::Instance().FileDebugInfoHandler())
    receiver->CallDelegate(s_FileName, text);
}

// A plain flag, not a counter: one EndDebugPrint clears it however often it was set.
void SovoDebugInfo::StartDebugPrint() {
  SovoAIPassiveSkillBuff::s_DebugInfo = true;
}

void SovoDebugInfo::EndDebugPrint() {
  SovoAIPassiveSkillBuff::s_DebugInfo = false;
}

// The order matters: removing "ATB" can join a "Monster" that the second pass then removes.
// "ATBMonsterWolf" becomes "MonsterWolf", then "Wolf".
std::string SovoDebugInfo::TrimName(std::string name) {
  EraseAll(name, "ATB");
  EraseAll(name, "Monster");
  return name;
}

std::string SovoDebugInfo::Text(SovoFloat value) {
  char text[64];
  // to_chars writes the shortest text that reads back as the same float, independent of locale, so
  // raw 6000 gives "1.5". It adds no terminator, hence the end pointer.
  const auto end = std::to_chars(text, text + sizeof text, value.floatValue()).ptr;
  return std::string(text, end);
}

void SovoDebugInfo::Print(SovoContext& context, const SovoAIBrain_Ammo& ammoBrain) {
  if (!m_SB) return;
  StartDebugPrint();
  // Attackers are listed before defenders.
  for (const bool defense : {false, true}) {
    context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
        eSovoAIType::ATBMonster, defense, [&context](SovoAIBrain& brain) {
          PrintMonster(context, brain);
          return eBrainHandlerReturnValue::Continue;
        });
  }
  // The name joins stamp, tick count, attacker, action and target, leaving out what the hit lacks.
  // The stamp already ends in an underscore, so two stand before the tick count.
  std::string name = LocalStamp() + "_" + std::to_string(context.SovoTimeInstance().TickCount());
  if (const SovoAIBrain* attacker = ammoBrain.Attacker()) {
    name += "_" + TrimName(attacker->Name());
    if (const auto* atb = dynamic_cast<const SovoAIBrain_ATB*>(attacker)) {
      if (const auto action = atb->GetCurActionParam())
        name += "_" + action->m_ATBActionParam.m_BasicActionParam.m_ActionName;
    }
  }
  if (const SovoAIBrain* target = ammoBrain.Target()) name += "_" + TrimName(target->Name());
  s_FileName = std::move(name);
  EndDebugPrint();
}

void SovoDebugInfo::PrintMonster(SovoContext&, SovoAIBrain& brain) {
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain);
  if (!monster) return;
  Print("=============================================== " + monster->Name());
  Print("Level:" + Text(monster->Level()));
  Print("PassiveLevel:" + Text(monster->PassiveLevel()));
  Print("HP:" + Text(monster->HP()));
  Print("MaxHP:" + Text(monster->MaxHP()));
  // Defense() is the side, True for a defender; the protective stats are the physical and magical
  // values below.
  Print("Defense:" + Text(monster->Defense()));
  Print("Power:" + Text(monster->AttackDamage()));
  Print("MovementSpeed:" + Text(monster->MovementSpeed()));
  Print("ATBSpeed:" + Text(monster->ActionReadinessPoint_Speed()));
  Print("CriticalRate:" + Text(monster->CriticalRate()));
  Print("CriticalDmg:" + Text(monster->CriticalDmg()));
  Print("PhysicalDefense:" + Text(monster->PhysicalDefense()));
  Print("MagicalDefense:" + Text(monster->MagicalDefense()));
  Print("PhysicalDamageTakenScale:" + Text(monster->DamageTakenScale(eSovoDamageElementType::Physical)));
  Print("Agility:" + Text(monster->Agility()));
  Print("==== Buffs:");
  for (const std::shared_ptr<SovoAIBuff>& buff : *monster->BuffList()) {
    if (!buff) continue;
    const bool enabled = buff->Enabled();
    Print("----- Id:" + Member(buff->BuffId()));
    Print("Enabled:" + Text(enabled));
    // The caster is named only when it exists and is not the carrier itself.
    if (buff->Caster() != buff->Carrier() && buff->Caster())
      Print("Caster:" + Text(buff->Caster()->BrainId()));
    Print("BuffType:" + Member(buff->BuffType()));
    // A disabled buff shows just its heading lines, without values or nearby lists.
    if (!enabled) continue;
    const auto* passive = dynamic_cast<const SovoAIPassiveSkillBuff*>(buff.get());
    const auto mask = static_cast<int64_t>(buff->BuffCategory());
    // The category is a bit mask, and doubling visits one bit at a time: a mask of 5 prints the
    // entries for 1 and 4. _Smallest must not be zero, or the loop would never advance.
    for (auto c = static_cast<int64_t>(eSovoBuffCategory::_Smallest);
         c <= static_cast<int64_t>(eSovoBuffCategory::_Biggest); c *= 2) {
      if ((mask & c) == 0) continue;
      const auto category = static_cast<eSovoBuffCategory>(c);
      Print(Member(category) + ":" + Text(buff->GetValue(category)));
      // The stored values belong to the buff, not to the category, so a passive buff with two
      // categories prints them twice.
      if (!passive) continue;
      Print("PassiveBuffValue:" + Text(passive->OriginalBuffValue()));
      Print("PassiveBuffParam1:" + Text(passive->BuffParam1()));
      Print("PassiveBuffParam2:" + Text(passive->BuffParam2()));
      Print("PassiveBuffParam3:" + Text(passive->BuffParam3()));
      Print("PassiveBuffParam4:" + Text(passive->BuffParam4()));
    }
    const auto* nearby = dynamic_cast<const SovoAIPassiveSkillBuff_Nearby*>(buff.get());
    if (!nearby) continue;
    Print("PassiveBuffNearbyRange:" + Text(nearby->NearbyRange()));
    // The list is chosen by side: the monster's own side gives allies, the opposite side below
    // gives enemies.
    for (const SovoAIBrain_ATB_Monster* ally : nearby->GetNearbyList(monster->Defense()))
      Print("PassiveBuffNearbyAlly:" + Text(ally->BrainId()));
    for (const SovoAIBrain_ATB_Monster* enemy : nearby->GetNearbyList(!monster->Defense()))
      Print("PassiveBuffNearbyEnemy:" + Text(enemy->BrainId()));
  }
}

}  // namespace AILib
