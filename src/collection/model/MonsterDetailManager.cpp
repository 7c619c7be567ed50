/*
 * Supplies the monster detail screen with base stats, trainer slot states and the rules of the
 * passive skill. Base values are read from the tables, while the final values beside them are
 * those the MonsterInfo has already computed. A passive step is priced from the monster's current
 * passive level, compared with what the player holds, and takes effect only in
 * ResponsePassiveSkill, which raises the level on the shown monster and then refreshes whichever
 * of the two menus is open.
 */
#include "collection/model/MonsterDetailManager.h"

#include <stdexcept>

#include "base/Format.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailSkillUI.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/RequirementText.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/MonsterCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

using Type = UI_MONSTER_VALUE_TYPE;
constexpr int32_t kFirstEvolvedStar = 2;

}  // namespace

void MonsterDetailManager::AddSlot(UI_MONSTER_VALUE_TYPE valueType,
                                   engine::Ref<MonsterDetailAttrubuteSlot> slot) {
  m_ValueSlot.insert_or_assign(valueType, std::move(slot));
}

engine::Ref<MonsterDetailAttrubuteSlot> MonsterDetailManager::GetPosByType(
    UI_MONSTER_VALUE_TYPE valueType) const {
  auto found = m_ValueSlot.find(valueType);
  if (found == m_ValueSlot.end()) return {};
  return found->second;
}

bool MonsterDetailManager::CheckRuneResearchLabBuiled() const {
  return !BuildingHandlerManager::instance()
              .GetOneTypeOfBuildingList(eBuildingID::RuneResearchLab, true)
              .empty();
}

std::vector<MonsterDetailAttrubuteData> MonsterDetailManager::GetMonsterDetailAttrubuteDatas(
    const MonsterInfo& info) const {
  // Both numbers end up cut, not rounded, by the row's constructor: a final value of 1234.9 is
  // kept as 1234.
  auto row = [&](Type type, float finalValue) {
    return MonsterDetailAttrubuteData(static_cast<float>(GetBaseAttributeValue(info, type)), finalValue,
                                      monstervalue::IsPercent(type), type);
  };
  return {row(Type::Monster_Stats_HitPoint, info.Hp()),
          row(Type::Monster_Stats_Attack, info.Power()),
          row(Type::Monster_Stats_PhysicalDefence, info.PhyDef()),
          row(Type::Monster_Stats_Speed, info.ATBSpeed()),
          row(Type::Monster_Stats_Agility, info.Agility()),
          row(Type::Monster_Stats_Crital, info.CritRate()),
          row(Type::Monster_Stats_CritalDamage, info.CritDmg())};
}

int32_t MonsterDetailManager::GetBaseAttributeValue(const MonsterInfo& tarInfo,
                                                    UI_MONSTER_VALUE_TYPE valueType) const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::TableMonsterData& level = tables.GetMonsterData(tarInfo.Id, tarInfo.Level());
  // Below two stars no evolution row is looked up. Pointing at a default record lets the switch
  // add a bonus in each case without testing for null.
  ConfigLib::MonEvoData none;
  const ConfigLib::MonEvoData* evolution = &none;
  if (tarInfo.Stars() >= kFirstEvolvedStar) {
    evolution = tables.GetMonEvoData(tarInfo.Id, tarInfo.Stars());
    if (!evolution)
      throw std::out_of_range(
          base::Format("monster {0} has no evolution row for {1} stars", tarInfo.Id, tarInfo.Stars()));
  }
  // The fraction of the level value is dropped before the bonus is added, so 150.7 with a bonus of
  // 20 gives 170.
  auto whole = [](float value) { return static_cast<int32_t>(value); };
  switch (valueType) {
    case Type::Monster_Stats_HitPoint:
      return whole(level.m_MaxHP) + evolution->Hp;
    case Type::Monster_Stats_Attack:
      return whole(level.m_AttackDamage) + evolution->Attack;
    case Type::Monster_Stats_Crital:
      return whole(level.m_CriticalRate) + evolution->CriticalRate;
    case Type::Monster_Stats_CritalDamage:
      return whole(level.m_CriticalDamage) + evolution->CriticalDmg;
    case Type::Monster_Stats_PhysicalDefence:
      return whole(level.m_PhysicalDefense) + evolution->Def;
    case Type::Monster_Stats_Speed:
      return whole(level.m_ATBSpeed) + evolution->Speed;
    case Type::Monster_Stats_Agility:
      return whole(level.m_Agility) + evolution->Agility;
    // A stat without a case gives 0, but only after the row lookups above, which can still throw.
    default:
      return 0;
  }
}

// The slot holds its own pointer to the card, which stays set after the card has left the
// inventory, hence the second lookup by UId. TrainerCardAt clamps the index, so a bad one reads an
// edge slot. CAN_UNLOCK and LEVEL_NOT_ENOUGH are not returned here.
MonsterDetailManager::TRAINER_STATE MonsterDetailManager::CheckTrainerState(const MonsterInfo& mMonsterInfo,
                                                                            int32_t index) const {
  const std::shared_ptr<TrainerCard>& card = mMonsterInfo.TrainerCardAt(index);
  if (card && CardManager::Instance().GetTrainerCard(card->UId)) return TRAINER_STATE::HAVE_CARD;
  return TRAINER_STATE::EMPTY;
}

// Level 0 means the skill is still to be unlocked, so it reads UNLOCK; from level 1 to one below
// MaxPassiveSkill it reads CAN_UPGRADE.
MonsterDetailManager::DETAILUI_PASSIVESKILL_STATE MonsterDetailManager::CheckPassiveSKillState(
    const MonsterInfo& info) const {
  const int32_t level = info.Skill2Level();
  if (level < 0) return DETAILUI_PASSIVESKILL_STATE::NONE;
  if (level == 0) return DETAILUI_PASSIVESKILL_STATE::UNLOCK;
  if (level < MonsterInfo::MaxPassiveSkill) return DETAILUI_PASSIVESKILL_STATE::CAN_UPGRADE;
  return DETAILUI_PASSIVESKILL_STATE::MAX_LEVEL;
}

std::vector<TorvProtocol::GeneralCardData> MonsterDetailManager::GetPassiveSkillCost(
    const MonsterInfo& info) const {
  const ConfigLib::TableMonsterListData& row = info.Attributes().MonData();
  // The current level is the index of the next step's price: level 0 reads PassiveLv1Items and
  // level 2 reads PassiveLv3Items. MaxPassiveSkill must not exceed the number of columns listed
  // here.
  const std::string* columns[] = {&row.PassiveLv1Items, &row.PassiveLv2Items, &row.PassiveLv3Items,
                                  &row.PassiveLv4Items};
  const int32_t level = info.Skill2Level();
  // A level outside the range falls back to the first column, so a returned cost does not prove
  // that a step is left. CheckPassiveSKillState tells that.
  const std::string& text =
      level >= 0 && level < MonsterInfo::MaxPassiveSkill ? *columns[level] : row.PassiveLv1Items;
  std::vector<TorvProtocol::GeneralCardData> cost;
  for (const auto& [id, num] : RequirementText::ItemList(text))
    cost.push_back({id, num});
  return cost;
}

bool MonsterDetailManager::CheckPassiveSKillEnoughCost(const MonsterInfo* info) const {
  if (!info) return false;
  for (const TorvProtocol::GeneralCardData& entry : GetPassiveSkillCost(*info)) {
    // Faith is a currency and is counted by CurrencyManager; the other ids are looked up as
    // consumable cards. An empty cost list passes the check.
    const int32_t held = entry.Id == kFaithId ? CurrencyManager::Instance()->Faith()
                                              : CardManager::Instance().GetConsumableCardNum(entry.Id);
    if (held < entry.Num) return false;
  }
  return true;
}

bool MonsterDetailManager::PassiveStepOnItsWay() const {
  for (const std::shared_ptr<TorvRequest>& request : NetworkEngine::instance().TorvRequests()) {
    // The list can hold null entries and requests that are already answered; neither counts as
    // waiting.
    if (!request || request->IsDone) continue;
    if (request->CmdId == TorvProtocol::R_UnLockSkill::kCmdId ||
        request->CmdId == TorvProtocol::R_UpgradeSkill::kCmdId)
      return true;
  }
  return false;
}

void MonsterDetailManager::ResponsePassiveSkill(int32_t status) {
  constexpr int32_t kAccepted = 1;
  const bool raised = status == kAccepted && m_CurMonsterInfo;
  if (raised) {
    // The level has to rise before the popup and the effect below are called, since the effect is
    // given the new level: a step from 2 plays with 3.
    m_CurMonsterInfo->SetSkill2Level(m_CurMonsterInfo->Skill2Level() + 1);
    if (auto* popup = MenuManagerTorv::Instance()->FindMenu<MonsterDetailSkillDesUI>())
      popup->CheckPassiveBtn();
  }
  MsgBox::Instance().CloseWaitingHint();
  if (raised) {
    auto* detail = MenuManagerTorv::Instance()->FindMenu<MonsterDetailUI>();
    // The answer can arrive when the detail screen is closed or its slot is not set, in which case
    // the level still rises and only the effect is left out.
    if (detail && detail->m_MonsterDetailController && detail->m_MonsterDetailController->SlotPassiveSkill)
      detail->m_MonsterDetailController->SlotPassiveSkill->PlayUpgradeEffect(m_CurMonsterInfo->Skill2Level());
  }
}
