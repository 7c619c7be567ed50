#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "shop/currency/CurrencyManager.h"

class BuildingHandler;
class FloatUIHandlerBase;

// A building that gathers a resource for the player to collect: the city hall, a shrine, a factory.
class IResCollector {
 public:
  virtual ~IResCollector() = default;
  // Recomputes the collectable amount at the current time.
  virtual void UpdateRes() = 0;
  // Collects now.
  virtual void CollectRes() = 0;
  virtual eResourceType GetResType() = 0;
  // The collectable amount and the player's total together pass the player's limit of the resource.
  virtual bool ExceedLimit() = 0;
};

// What the collectors share: the player's totals as a collection must see them, and the collect bubble.
namespace ResCollecting {

// The player's total of a resource as it stands, without what is still flying to it.
int32_t TotalOf(eResourceType type);
// A collection sees the room under the limit as it will be once the icons already flying have landed.
int32_t TotalWithInFlight(eResourceType type);
int32_t LimitOf(eResourceType type);
// What is left in a collector and the total as it stands pass the limit. A tap that collected part of a
// harvest selects the building only then: the part still flying is not counted again.
bool ExceedLimit(float collectable, eResourceType type);
// The server's time, as the economy library reads it.
int32_t Now();
// Placing a new building or previewing a buff generator hides the bubbles.
bool BubbleBlocked();
// Whether the game runs the player's own city.
bool InBuildingMode();
// The popup that says the store is full.
void WarnStorageFull();
void PlayCollectSound(int32_t soundId);

// The collect bubble over a building, made on first show.
class Bubble {
 public:
  void Show(BuildingHandler& building, IResCollector& collector);
  void Hide();
  void Close();
  FloatUIHandlerBase* Panel() const;
  bool Shown() const { return m_Shown; }

 private:
  engine::Ref<FloatUIHandlerBase> m_Panel;
  bool m_Shown = false;
};

// The rhythm a gold or faith collector keeps: an estimate every kUpdateInterval seconds in the own city, the
// bubble while something is due, and a pause of kBanTime after a collection that moved something, so that a
// second tap does not collect what is still flying.
class Cycle {
 public:
  static constexpr float kUpdateInterval = 10;
  static constexpr float kBanTime = 2;

  // One frame; outside the own city only the estimate's clock runs.
  void Update(float delta, BuildingHandler& building, IResCollector& collector);
  // What a collection leaves: something left keeps the bubble and warns that the store is full; nothing left
  // hides the bubble. True when the building was emptied.
  bool Settle(float remaining);
  // What a collection moved flies from the building to the totals with its sound and starts the pause; false
  // when nothing moved.
  bool Land(BuildingHandler& building, eResourceType type, int32_t moved, int32_t soundId);

  bool Banned() const { return m_BanCollect; }
  Bubble& CollectBubble() { return m_Bubble; }
  const Bubble& CollectBubble() const { return m_Bubble; }

 private:
  float m_IntervalTimer = 0;
  float m_CollectTimer = 0;
  bool m_BanCollect = false;
  Bubble m_Bubble;
};

}  // namespace ResCollecting
