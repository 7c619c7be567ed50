#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "city/ambience/RoadObjHandler.h"

namespace engine {
class Animation;
class Animator;
class Renderer;
class SceneObject;
class Tween;
}  // namespace engine

// A pedestrian on the pavement beside the road. Each keeps its own pace and a small offset from the kerb,
// never waits at lights and never walks onto the highway. It always faces the viewer, as a figure on a card
// would, and plays one of eight walking states by the way it moves as seen from the camera.
class PedestrianHandler : public RoadObjHandler {
 public:
  TORV_NESTED_ENUM(ePedestrianDir, int32_t, none = 0, front = 1, leftfront = 2, left = 3, leftback = 4,
                   back = 5, rightback = 6, right = 7, rightfront = 8);

  // The distance from the centre line of the pavement of a road of that level.
  static float WalkDistance(int32_t level, float offset);
  // The eight-way direction of a move turned `yaw` degrees (0 to 360) from the way toward the camera.
  static ePedestrianDir DirOfYaw(float yaw);
  // The yaw, 0 to 360 degrees, that turns the flat vector `from` into `to`.
  static float YawBetween(engine::Vec3 from, engine::Vec3 to);

  std::string AniPrefix = "ped1_";

  eRoadObjState State() const override { return m_State; }
  void SetState(eRoadObjState state) override;
  void Step() override;
  void Init(HouseHandler& house) override;
  void SetNextRoadInfo() override;
  void GoNextRoad() override;

  // Far from the view the walk goes on as it would, only unseen and cheaper: its place is shown every
  // kFarRenderStride frames, its animation rests, its model is left out of the picture (it is out of sight
  // and throws no shadow), and it neither turns toward the camera nor changes its walking state, so the
  // handler sleeps off the frame lists. Back near, it turns and takes up its state again from the next frame
  // (the same frame when it is brought near before its turn in the frame's walk).
  static constexpr int kFarRenderStride = 8;
  void SetFar(bool far);
  bool Far() const { return m_Far; }

  ePedestrianDir Dir() const { return m_Dir; }
  float Duration() const { return m_Duration; }
  float Offset() const { return m_Offset; }
  engine::SceneObject* MyTransform() const { return m_MyTransform; }

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  float CellWalkDistance(const RoadFlag& cell) const { return WalkDistance(cell.RoadLevel(), m_Offset); }

  // Rests or wakes the model's animation and the handler's own frame hook by the far state.
  void ApplyFar();

  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Animation> m_Animation;
  std::vector<engine::Ref<engine::Renderer>> m_Renderers;
  ePedestrianDir m_Dir = ePedestrianDir::front;
  engine::Vec3 m_LastPos;
  // Where the figure last turned toward the camera's far point, and that point.
  engine::Vec3 m_LookedAt{0, -1e9f, 0};
  engine::Vec3 m_LookedFrom;
  std::vector<float> m_Durations{3.0f, 3.3f, 3.5f};
  float m_Duration = 3.0f;
  std::vector<float> m_Offsets{0.015f, -0.015f};
  float m_Offset = 0.015f;
  engine::SceneObject* m_MyTransform = nullptr;
  std::weak_ptr<engine::Tween> m_Walk;
  bool m_Far = false;
  // The parts were looked up: until then the hook stays awake, so that the first frame finds them.
  bool m_Found = false;
  // Just back near: the last place is stale, so the first frame only takes it up.
  bool m_Resync = false;
};
