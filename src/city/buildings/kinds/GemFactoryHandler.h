#pragma once

#include <cstdint>
#include <memory>

#include "base/OrderedMap.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/GemFactoryManager.h"
#include "engine/scene/Task.h"

namespace engine {
class Animation;
}
class ScreenHandler_FeedbackUI;
class ScreenHandler_GemCollectUI;

// The gem workshop: it crafts gems in up to five slots over time. It reads how many slots and gem kinds its
// level opens, moves its slots to Finished as their time comes, shows the finished gems in a bubble over
// the building (or, with nothing in the slots, a bubble that invites a craft), plays its working animation
// while something is crafting, and collects every finished gem one slot at a time.
class GemFactoryHandler : public BuildingHandler {
 public:
  // The pause between two slots of one collection.
  static constexpr float kCollectInterval = 0.1f;

  void OnDestroy() override;
  void OnInit() override;
  void GoToNormal() override;
  void OnUpdate() override;

  // The craft bubble was pressed: the gem factory screen opens for this building.
  void ClickIcon();
  // Collects every finished gem, each flying to the player with its own command; ignored while one runs.
  void CollectAll();
  void UpdateLevelData(int32_t level);

  int32_t UnlockSlotNum = 0;
  int32_t UnlockGemNum = 0;

  // For the screens and tests.
  GemFactoryData* GemData() const;
  const base::OrderedMap<int32_t, int32_t>& CollectStack() const { return m_CollectStack; }
  bool InCollecting() const { return m_InCollecting; }
  ScreenHandler_GemCollectUI* GemCollectBubble() const;
  bool CollectBubbleShown() const { return m_CollectShown; }
  bool CraftBubbleShown() const { return m_CraftShown; }

 private:
  void ShowCollectBubble();
  void HideCollectBubble();
  void ShowCraftBubble();
  void HideCraftBubble();
  void ApplyIdleLook();
  void FindAnimation();
  engine::Task CollectRoutine();

  engine::Ref<ScreenHandler_FeedbackUI> m_IconUIHandler;  // the craft bubble
  engine::Ref<ScreenHandler_GemCollectUI> m_GemCollectUIHandler;
  std::shared_ptr<GemFactoryData> m_GemData;  // none for a workshop without a uid
  bool m_CollectShown = false;
  bool m_CraftShown = false;
  base::OrderedMap<int32_t, int32_t> m_CollectStack;  // slot -> gem id
  base::OrderedMap<int32_t, int32_t> m_CollectStackTemp;
  bool m_InCollecting = false;
  bool m_AnimationLooked = false;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::SceneObject> m_WorkingEff;
};
