/*
 * Answers the upgrade screen's questions about a target level: the level is bounded first, then
 * priced in items and faith by summing single steps, or in diamonds by the monster's own cost
 * lookup, and the price is compared with the player's currencies. Nothing is spent or levelled
 * here.
 */
#include "collection/model/MonsterUpgradeManager.h"

#include "city/buildings/BuildingHandlerManager.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "datatables/ConfigLibInterface.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

int32_t MonsterUpgradeManager::GetPreviewLevel(const MonsterInfo& monInfo, int32_t nextLevel) const {
  const int32_t lowest = monInfo.Attributes().Level() + 1;
  const int32_t highest = monInfo.Attributes().MaxLevel();
  // The lower bound wins: a monster at its maximum level previews one above it.
  if (nextLevel < lowest) return lowest;
  if (nextLevel > highest) return highest;
  return nextLevel;
}

MonsterUpgradeManager::Requirements MonsterUpgradeManager::GetTotalRequirements(
    const MonsterInfo& m_RegisteredMonInfo, int32_t m_PreviewLevel) {
  Requirements total;
  // A level's row holds the cost of leaving it, so going from 3 to 6 sums levels 3, 4 and 5. A
  // preview at or below the present level gives an empty result.
  for (int32_t level = m_RegisteredMonInfo.Level(); level < m_PreviewLevel; ++level) {
    MonAttributes step(m_RegisteredMonInfo.Id, level, m_RegisteredMonInfo.Stars(),
                       m_RegisteredMonInfo.AwakenLevel());
    for (const auto& [id, count] : step.UpgradeRequirements()) {
      // A new id starts at 0 and keeps its place; a known id only grows.
      total.try_emplace(id, 0).first->second += count;
      if (id == kFaithId) NeedFaithLast = count;
    }
  }
  return total;
}

bool MonsterUpgradeManager::CheckEnoughFaith(const Requirements& reqs) const {
  auto faith = reqs.find(kFaithId);
  // Requirements without faith pass whatever the player holds.
  return faith == reqs.end() || faith->second <= CurrencyManager::Instance()->Faith();
}

bool MonsterUpgradeManager::CheckMaxLevel(int32_t PreviewLevel, const MonsterInfo& monInfo) const {
  return PreviewLevel >= monInfo.Attributes().MaxLevel();
}

bool MonsterUpgradeManager::CheckDormLevel(int32_t m_PreviewLevel) const {
  return m_PreviewLevel > BuildingHandlerManager::instance().GetMonsterDormLevelCap();
}

int32_t MonsterUpgradeManager::GetDaimondUpgradeCost(const MonsterInfo& monInfo, int32_t appointLevel) const {
  return monInfo.GetCostByLevel(monInfo.Level(), appointLevel);
}

bool MonsterUpgradeManager::CheckEnoughDaimondUpgrade(const MonsterInfo& monInfo,
                                                      int32_t appointLevel) const {
  return CurrencyManager::Instance()->Diamonds() >= GetDaimondUpgradeCost(monInfo, appointLevel);
}

void MonsterUpgradeManager::UpgradeAck() {
  // The answer may arrive after the screen has closed, and then there is nothing to update.
  MonsterUpgradeUI* screen = MenuManagerTorv::Instance()->FindMenu<MonsterUpgradeUI>();
  if (screen && screen->m_UpgradeController) screen->m_UpgradeController->OnDiamondUpgradeMonster();
}
