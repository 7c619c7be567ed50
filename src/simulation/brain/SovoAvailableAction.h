#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/math/SovoFloat.h"

namespace AILib {

struct CATBActionParam;

// One action a battle monster can perform: its parameters from the host's action table, the weight the AI
// gives it, and the turn in which it was last chosen (for the cooldown of skills).
class SovoAvailableActionData {
 public:
  // Reads action id at skill level from the host's action callback.
  SovoAvailableActionData(int32_t id, int32_t level, SovoFloat weight);

  const std::shared_ptr<CATBActionParam>& ActionParam() const { return m_ActionParam; }
  SovoFloat Weight() const { return m_Weight; }
  int32_t TurnsCount() const { return m_TurnsCount; }
  void SetTurnsCount(int32_t turns) { m_TurnsCount = turns; }

  bool IsCoolDownReady(int32_t monsterTurnsCount) const;
  // Also gives the turns still to wait (0 or below when ready, whatever the switches say).
  bool IsCoolDownReady(int32_t monsterTurnsCount, int32_t& leftCoolDown) const;

 private:
  std::shared_ptr<CATBActionParam> m_ActionParam;
  SovoFloat m_Weight;
  int32_t m_TurnsCount = 0;
};

// A monster's actions in the order they were added, with each action id at most once: the plain actions,
// the two skills, then every follow-up they chain to.
class SovoAvailableActionList {
 public:
  // More entries than this while adding follow-ups fails "recursive".
  static constexpr int32_t kMaxEntries = 100;

  SovoAvailableActionData& Item(int32_t index) { return m_List.at(static_cast<size_t>(index)); }
  const SovoAvailableActionData& Item(int32_t index) const { return m_List.at(static_cast<size_t>(index)); }
  int32_t Count() const { return static_cast<int32_t>(m_List.size()); }
  void Add(SovoAvailableActionData data) { m_List.push_back(std::move(data)); }
  bool Contains(int32_t actionId) const { return GetData(actionId) != nullptr; }
  SovoAvailableActionData* GetData(int32_t actionId);
  const SovoAvailableActionData* GetData(int32_t actionId) const;

  // The follow-ups of every entry, depth first, at level 0 with weight 0.
  void AddNext();
  void AddNext(int32_t index);

 private:
  std::vector<SovoAvailableActionData> m_List;
};

}  // namespace AILib
