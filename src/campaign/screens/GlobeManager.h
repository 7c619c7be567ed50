#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Animation;
class ParticleSystem;
class SceneObject;
}  // namespace engine

// The little scenes that play at random moments on the campaign globe (a hand waving from an island, with a
// splash of water), at most MaxCount at a time. Each idle animation waits in a queue; one is taken a frame
// while there is room, waits one to five seconds, plays its "idle" clip once and goes back to the queue.
class GlobeManager : public ManagerBase<GlobeManager> {
 public:
  static constexpr int32_t MaxCount = 5;
  static constexpr const char* kIdleClip = "idle";
  static constexpr const char* kWaterChild = "water";

  void Init(engine::SceneObject* root);
  // One scheduling step; `dt` is the frame's seconds, which the waiting animations count down.
  void OnUpdate(float dt);
  void AddHand();
  void Clear() override;

  size_t Playing() const { return m_PlayAnimList.size(); }
  size_t Idle() const { return m_AnimationQuenu.size(); }

 private:
  struct Scheduled {
    engine::Ref<engine::Animation> animation;
    float wait = 0;  // seconds until it starts; it plays once this reaches 0
    bool started = false;
  };
  void Start(Scheduled& entry);
  void StopWater(engine::Animation& animation);

  engine::Ref<engine::SceneObject> animRoot;
  std::vector<engine::Ref<engine::Animation>> m_AnimList;
  std::vector<Scheduled> m_PlayAnimList;
  std::deque<engine::Ref<engine::Animation>> m_AnimationQuenu;
  base::OrderedMap<engine::Animation*, engine::Ref<engine::ParticleSystem>> m_WaterDic;
};
