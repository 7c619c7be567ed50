/*
 * Builds actions and skills from their table rows, either as fresh objects tied to a monster or as
 * ownerless ones shared through a lookup map. The owner is a plain pointer that is stored but not
 * managed here.
 */
#include "collection/model/MonActions.h"

#include "base/OrderedMap.h"
#include "datatables/ConfigLibInterface.h"

MonAction::MonAction(int32_t actionID, ATBMonsterInfo* owner)
    : m_Data(ConfigLib::ConfigLibInterface::Instance().GetATBActionsListData(actionID)), m_Owner(owner) {}

std::shared_ptr<MonAction> MonAction::Lookup(int32_t actionID) {
  // The map holds a share of each action, so the same object is handed to every caller asking for
  // that id.
  static base::OrderedMap<int32_t, std::shared_ptr<MonAction>> lookupActions;
  auto held = lookupActions.find(actionID);
  if (held != lookupActions.end()) return held->second;
  auto action = std::make_shared<MonAction>(actionID, nullptr);
  lookupActions.insert_or_assign(actionID, action);
  return action;
}

std::vector<std::shared_ptr<MonAction>> MonAction::CreateActionsForMonsterInfo(
    const std::vector<int32_t>& actionIds, ATBMonsterInfo* owner) {
  std::vector<std::shared_ptr<MonAction>> actions;
  // Skipping zeros closes the gaps: ids 11, 0, 12 give two actions, so positions in the result
  // need not match the id list.
  for (int32_t id : actionIds)
    if (id != 0) actions.push_back(std::make_shared<MonAction>(id, owner));
  return actions;
}

MonSkill::MonSkill(int32_t skillId, int32_t level, ATBMonsterInfo* owner) : m_Owner(owner) {
  if (skillId < 1) return;  // an empty row: no action, level 0
  m_Data = ConfigLib::ConfigLibInterface::Instance().GetATBSkillLevelData(skillId, level);
  SkillLevel = level;
}

std::shared_ptr<MonSkill> MonSkill::Lookup(int32_t skillID, int32_t level) {
  static base::OrderedMap<int32_t, std::shared_ptr<MonSkill>> lookupActions;
  auto held = lookupActions.find(skillID);
  if (held != lookupActions.end()) return held->second;
  auto skill = std::make_shared<MonSkill>(skillID, level, nullptr);
  lookupActions.insert_or_assign(skillID, skill);
  return skill;
}

std::vector<std::shared_ptr<MonSkill>> MonSkill::CreateSkillsForMonsterInfo(
    const std::vector<int32_t>& skillIds, ATBMonsterInfo* owner) {
  std::vector<std::shared_ptr<MonSkill>> skills;
  // Zeros are kept here: ids 7, 0, 9 give three skills with an invalid one in the middle, so an
  // index into the ids also fits the result.
  for (int32_t id : skillIds)
    skills.push_back(std::make_shared<MonSkill>(id, 1, owner));
  return skills;
}
