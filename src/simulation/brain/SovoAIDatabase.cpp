/*
 * Registers brains in three lists, battle, general and ammo, and finds, updates, walks and removes
 * them there. Ownership is separate: adopted brains live in m_AllBrains, while the three lists
 * hold plain pointers, so removing a brain from a list does not destroy it. Id ranges pick the
 * list for lookups and type bits pick it for the other operations. Lookup is a binary search, so
 * the lists must stay in ascending id order.
 */
#include "simulation/brain/SovoAIDatabase.h"

#include <algorithm>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoBrainIds.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

namespace {
constexpr int32_t kAmmoBit = AITypeBits(eSovoAIType::Ammo);
constexpr int32_t kATBBits = AITypeBits(eSovoAIType::ATB);
const SovoFloat kCleanInterval = SovoFloat::FromRaw(3 * SovoFloat::INT_SCALE);
}  // namespace

SovoAIDatabase::SovoAIDatabase(SovoContext& context) : m_Context(context) {}
SovoAIDatabase::~SovoAIDatabase() = default;

// Takes ownership without registering; AddBrain is a separate step. The returned reference
// survives growth of m_AllBrains because the brain itself does not move.
SovoAIBrain& SovoAIDatabase::Adopt(std::unique_ptr<SovoAIBrain> brain) {
  SovoDebug::Assert(brain != nullptr, "no brain to adopt");
  m_AllBrains.push_back(std::move(brain));
  return *m_AllBrains.back();
}

// typeAI must lead to the same list as the brain's own AIType, because DelBrain chooses by the
// latter and would otherwise not find the brain.
void SovoAIDatabase::AddBrain(SovoAIBrain* brain, eSovoAIType typeAI) {
  SovoDebug::Assert(brain != nullptr, "no brain to add");
  const int32_t id = brain->BrainId();
  if (typeAI == eSovoAIType::Ammo) {
    SovoDebug::Assert(id > kAmmoIdBase, "ammo brain id");
    // Appended without sorting, so ammo has to be added in ascending id order for GetBrain to find
    // it.
    m_AmmoBrainList.push_back(brain);
    return;
  }
  BrainList* list = &m_BrainList;
  if (AITypeHasAny(typeAI, kBattleListAddMask)) {
    SovoDebug::Assert(id > kBattleIdBase, "atb brain id");
    list = &m_ATBBrainList;
  }
  // The usual case of a new highest id needs no search. An equal id fails this test and reaches
  // the duplicate check below.
  if (list->empty() || list->back()->BrainId() < id) {
    list->push_back(brain);
    return;
  }
  // Searches from the back for the last smaller id. Adding 7 to 3, 5, 9 stops at 5 and inserts at
  // index 2; adding 1 finds none smaller and stays at 0. A duplicate is logged but still inserted,
  // ahead of the existing one.
  size_t insertAt = 0;
  for (size_t i = list->size(); i-- > 0;) {
    const int32_t other = (*list)[i]->BrainId();
    if (other == id) SovoDebug::LogError("Same brain id! " + std::to_string(id));
    if (other < id) {
      insertAt = i + 1;
      break;
    }
  }
  list->insert(list->begin() + static_cast<ptrdiff_t>(insertAt), brain);
}

// Unregisters only. Null or an unregistered brain is ignored, and erasing in place keeps the id
// order.
void SovoAIDatabase::DelBrain(SovoAIBrain* brain) {
  if (!brain) return;
  BrainList* list = &m_BrainList;
  if (brain->AIType() == eSovoAIType::Ammo) {
    list = &m_AmmoBrainList;
  } else if (AITypeHasAny(brain->AIType(), kBattleListAddMask)) {
    list = &m_ATBBrainList;
  }
  auto found = std::find(list->begin(), list->end(), brain);
  if (found != list->end()) list->erase(found);
}

// Empties the registrations, while adopted brains remain in m_AllBrains.
void SovoAIDatabase::ClearAll() {
  m_BrainList.clear();
  m_ATBBrainList.clear();
  m_AmmoBrainList.clear();
}

// Handles a type that spans several lists by clearing the bits of each list once it is done, so
// the general list is searched only for what remains.
void SovoAIDatabase::Clear(eSovoAIType typeAI) {
  int32_t bits = AITypeBits(typeAI);
  auto removeMatching = [](BrainList& list, int32_t mask) {
    // Walks backwards so that an erase does not make the loop skip the next entry.
    for (size_t i = list.size(); i-- > 0;) {
      if (AITypeHasAny(list[i]->AIType(), mask)) list.erase(list.begin() + static_cast<ptrdiff_t>(i));
    }
  };
  if (bits & kAmmoBit) {
    removeMatching(m_AmmoBrainList, bits);
    bits &= ~kAmmoBit;
  }
  if (bits & kATBBits) {
    removeMatching(m_ATBBrainList, bits);
    bits &= ~kATBBits;
  }
  if (bits != 0) removeMatching(m_BrainList, bits);
}

SovoAIBrain* SovoAIDatabase::GetBrain(int32_t id) const {
  // The highest range is tested first, which relies on kAmmoIdBase lying above kBattleIdBase. An
  // id equal to a base belongs to the range below it.
  if (id > kAmmoIdBase) return GetBrain(id, m_AmmoBrainList);
  if (id > kBattleIdBase) return GetBrain(id, m_ATBBrainList);
  return GetBrain(id, m_BrainList);
}

SovoAIBrain* SovoAIDatabase::GetBrain(int32_t id, const BrainList& brainList) {
  int64_t low = 0;
  // Signed, because high becomes -1 for an empty list or an id below the first entry.
  int64_t high = static_cast<int64_t>(brainList.size()) - 1;
  while (high >= low) {
    const int64_t mid = (low + high) / 2;
    SovoAIBrain* brain = brainList[static_cast<size_t>(mid)];
    const int32_t midId = brain->BrainId();
    if (midId == id) return brain;
    if (id < midId) {
      // A bound moves to mid itself and steps past it only when already there, which guarantees
      // progress. Seeking 9 in 3, 5, 9: mid 1 sets low to 1, mid 1 again sets low to 2, and mid 2
      // matches.
      high = high == mid ? mid - 1 : mid;
    } else {
      low = low == mid ? low + 1 : mid;
    }
  }
  return nullptr;
}

// Updates the whole list before the first PostUpdate, so that second pass sees the results of the
// first. Indexing with a fresh size tolerates brains appended during an update, where iterators
// could become invalid.
void SovoAIDatabase::UpdateList(const BrainList& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    SovoAIBrain* brain = list[i];
    if (!brain->AIPaused()) brain->Update();
  }
  for (size_t i = 0; i < list.size(); ++i) {
    SovoAIBrain* brain = list[i];
    if (!brain->AIPaused()) brain->PostUpdate();
  }
}

void SovoAIDatabase::UpdateAllBrain() {
  UpdateList(m_ATBBrainList);
  UpdateList(m_BrainList);
  UpdateList(m_AmmoBrainList);
  const SovoFloat now = m_Context.SovoTimeInstance().Time_Smooth();
  // Purging ammo is spaced out rather than done per update: after a purge at 10, the next comes at
  // the first update with the clock at 13 or more. It runs after the lists have been walked, so it
  // does not disturb them.
  if (now - m_CleanTime >= kCleanInterval) {
    m_CleanTime = now;
    std::erase_if(m_AmmoBrainList, [](SovoAIBrain* brain) { return ShouldBrainBeDeleted(*brain); });
  }
}

// Visits battle, then ammo, then general brains, and a Break from the handler ends the whole walk,
// not just the current list.
void SovoAIDatabase::Iterate(eSovoAIType typeAI, Filter filter, bool defense,
                             const BrainHandler& handler) const {
  int32_t bits = AITypeBits(typeAI);
  // Visits one list; false when the handler asked to stop.
  auto visit = [&](const BrainList& list, int32_t mask) {
    for (size_t i = 0; i < list.size(); ++i) {
      SovoAIBrain& brain = *list[i];
      if (!AITypeHasAny(brain.AIType(), mask)) continue;
      // Alive skips destroyed brains and ignores the side, AliveOnSide checks both, and AllOnSide
      // checks the side but keeps destroyed ones.
      if (filter != Filter::AllOnSide && brain.Destroyed()) continue;
      if (filter != Filter::Alive && brain.Defense() != defense) continue;
      if (handler(brain) == eBrainHandlerReturnValue::Break) return false;
    }
    return true;
  };
  if (bits & kATBBits) {
    if (!visit(m_ATBBrainList, bits)) return;
    bits &= ~kATBBits;
  }
  if (bits & kAmmoBit) {
    if (!visit(m_AmmoBrainList, bits)) return;
    bits &= ~kAmmoBit;
  }
  if (bits != 0) visit(m_BrainList, bits);
}

void SovoAIDatabase::IterateAliveBrain_AIType(eSovoAIType typeAI, const BrainHandler& handler) const {
  // The false is a filler, as the Alive filter does not look at the side.
  Iterate(typeAI, Filter::Alive, false, handler);
}

void SovoAIDatabase::IterateAliveBrain_AIType_Defense(eSovoAIType typeAI, bool defense,
                                                      const BrainHandler& handler) const {
  Iterate(typeAI, Filter::AliveOnSide, defense, handler);
}

void SovoAIDatabase::IterateAllBrain_AIType_Defense(eSovoAIType typeAI, bool defense,
                                                    const BrainHandler& handler) const {
  Iterate(typeAI, Filter::AllOnSide, defense, handler);
}

// Lets a caller step through matching brains by passing back the last returned index, starting
// from -1. With matches at 0, 2 and 5 the results are 0, 2, 5, then -1 with brain null. Destroyed
// brains are included, and indices hold only while the list is unchanged.
int32_t SovoAIDatabase::GetBrainAfterThisIndex(eSovoAIType typeAI, int32_t index, SovoAIBrain*& brain) const {
  const BrainList& list = AITypeHasAny(typeAI, kATBBits) ? m_ATBBrainList : m_BrainList;
  brain = nullptr;
  // Widened before adding one, so the largest index cannot overflow.
  const int64_t start = index < 0 ? 0 : static_cast<int64_t>(index) + 1;
  for (int64_t i = start; i < static_cast<int64_t>(list.size()); ++i) {
    if (AITypeHasAny(list[static_cast<size_t>(i)]->AIType(), AITypeBits(typeAI))) {
      brain = list[static_cast<size_t>(i)];
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

}  // namespace AILib
