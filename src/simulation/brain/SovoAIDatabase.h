#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simulation/brain/SovoAIEnums.h"
#include "simulation/math/SovoFloat.h"

namespace AILib {

class SovoAIBrain;
class SovoContext;

// Every unit of one context, in three lists by kind (battle units and previews, ordinary units, projectiles),
// each ascending by brain id so that a brain is found by bisection. It updates them once a tick in a fixed
// order and lets the battle rules visit them by kind, side and liveness.
//
// The database also owns every brain the context ever made: a brain taken out of the lists stays alive until
// the context dies, because tasks, interludes and reports may still read it.
class SovoAIDatabase {
 public:
  using BrainHandler = std::function<eBrainHandlerReturnValue(SovoAIBrain&)>;
  using BrainList = std::vector<SovoAIBrain*>;

  explicit SovoAIDatabase(SovoContext& context);
  SovoAIDatabase(const SovoAIDatabase&) = delete;
  SovoAIDatabase& operator=(const SovoAIDatabase&) = delete;
  ~SovoAIDatabase();

  // Takes ownership of a new brain for the context's whole life.
  SovoAIBrain& Adopt(std::unique_ptr<SovoAIBrain> brain);

  int32_t BrainListSize() const { return static_cast<int32_t>(m_BrainList.size()); }
  SovoContext& Context() const { return m_Context; }

  void AddBrain(SovoAIBrain* brain, eSovoAIType typeAI);
  void DelBrain(SovoAIBrain* brain);
  void ClearAll();
  void Clear(eSovoAIType typeAI);

  SovoAIBrain* GetBrain(int32_t id) const;
  static SovoAIBrain* GetBrain(int32_t id, const BrainList& brainList);

  void UpdateAllBrain();
  static bool ShouldBrainBeDeleted(const SovoAIBrain&) { return false; }

  void IterateAliveBrain_AIType(eSovoAIType typeAI, const BrainHandler& handler) const;
  void IterateAliveBrain_AIType_Defense(eSovoAIType typeAI, bool defense, const BrainHandler& handler) const;
  void IterateAllBrain_AIType_Defense(eSovoAIType typeAI, bool defense, const BrainHandler& handler) const;
  // The position of the next brain of the type after index (from the start when it is negative), with the
  // brain; -1 and none when there is no more.
  int32_t GetBrainAfterThisIndex(eSovoAIType typeAI, int32_t index, SovoAIBrain*& brain) const;

  const BrainList& Brains() const { return m_BrainList; }
  const BrainList& ATBBrains() const { return m_ATBBrainList; }
  const BrainList& AmmoBrains() const { return m_AmmoBrainList; }
  SovoFloat CleanTime() const { return m_CleanTime; }

 private:
  enum class Filter { Alive, AliveOnSide, AllOnSide };
  void Iterate(eSovoAIType typeAI, Filter filter, bool defense, const BrainHandler& handler) const;
  static void UpdateList(const BrainList& list);

  BrainList m_BrainList;
  BrainList m_ATBBrainList;
  BrainList m_AmmoBrainList;
  SovoFloat m_CleanTime;
  SovoContext& m_Context;
  std::vector<std::unique_ptr<SovoAIBrain>> m_AllBrains;
};

}  // namespace AILib
