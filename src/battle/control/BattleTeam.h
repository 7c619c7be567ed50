#pragma once

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Ref.h"

class ATBMonsterInfo;

// One side of the battle as the client sees it: its monster mirrors in the order the battle manager filed
// them, and the side's pool of action points, read from the simulation once a frame.
class BattleTeam {
 public:
  explicit BattleTeam(bool isAlly) : m_IsAlly(isAlly) {}

  std::vector<engine::Ref<ATBMonsterInfo>>& MonsterInfos() { return m_MonsterInfos; }
  const std::vector<engine::Ref<ATBMonsterInfo>>& MonsterInfos() const { return m_MonsterInfos; }
  bool IsAlly() const { return m_IsAlly; }

  float ActionPtsCurrent() const { return m_ActionPtsCurrent; }
  // Raises OnActionPtsChanged only when the whole number of points changes.
  void SetActionPtsCurrent(float points);
  int32_t ActionPtsCurrentInt() const { return m_ActionPtsCurrentInt; }
  float ActionPtsMax() const { return m_ActionPtsMax; }

  // Empties the side and zeroes its points without an event.
  void Reset();
  // Mirrors the side's pool, then runs each monster's mirror in team order.
  void Update();

  std::vector<engine::Ref<ATBMonsterInfo>> GetLivingMonsters() const;
  // Alive, or dead for no more than two seconds.
  std::vector<engine::Ref<ATBMonsterInfo>> GetCinematicallyLivingMonsters() const;

  using OnActionPtsChangedEventHandler = base::Event<int32_t>;  // the new whole points
  OnActionPtsChangedEventHandler OnActionPtsChanged;

 private:
  std::vector<engine::Ref<ATBMonsterInfo>> m_MonsterInfos;
  int32_t m_ActionPtsCurrentInt = 0;
  float m_ActionPtsCurrent = 0;
  float m_ActionPtsMax = 10;
  bool m_IsAlly = false;
};
