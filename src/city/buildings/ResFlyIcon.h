#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

// A reward flying from the world to its counter. It credits its amount to the player's totals when it
// arrives, or at once when it is destroyed on the way (a scene change, a closed screen), so that a
// collection is neither lost nor counted twice. What is in flight is tallied by item id, so that a second
// collection started meanwhile sees the room it will really have.
class ResFlyIcon : public engine::Component {
 public:
  // How long a resource icon takes to reach its counter.
  static constexpr float kFlightTime = 1.4f;

  // Starts an icon at a world point in the current scene; null without a scene (the amount is then
  // credited at once). An amount below 1 flies nothing.
  static ResFlyIcon* Launch(engine::Vec3 worldPos, int32_t consumableId, int32_t amount, bool hideNum);
  // The amount of an item on its way to the totals.
  static int32_t InFlight(int32_t consumableId);
  // Whether any amount is still on its way to the totals.
  static bool AnyInFlight();
  // Adds an amount of an item to the player's totals: diamonds, gold, faith, stamina and keys to their
  // counters; supplies, medals and every other id, which fly to the bag, to the card collection.
  static void CreditTo(int32_t consumableId, int32_t amount);

  // Credits every icon still on its way now; they fly on and credit nothing more when they land. An
  // upgrade that collects first uses it, so that the totals it sends already hold the harvest.
  static void CreditAllNow();

  void OnFrame() override;
  void OnDestroy() override;

  int32_t ConsumableId() const { return m_ConsumableId; }
  int32_t Amount() const { return m_Amount; }
  bool HideNum() const { return m_HideNum; }
  bool Credited() const { return m_Credited; }

 private:
  void Arrive();

  int32_t m_ConsumableId = 0;
  int32_t m_Amount = 0;
  bool m_HideNum = false;
  bool m_Credited = false;
  float m_Elapsed = 0;

  static inline std::map<int32_t, int64_t> s_InFlight;
  static inline std::vector<engine::Ref<ResFlyIcon>> s_Flying;
};
