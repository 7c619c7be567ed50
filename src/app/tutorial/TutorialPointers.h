#pragma once

#include "app/tutorial/TutorialEnums.h"
#include "city/economy/CityObjData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/world/FloatUI.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class CanvasGroupRevealer;

// The bobbing arrow the tutorial shows over a building it wants tapped: the building's Arrow element of the
// float manager. It stands over the building's model, higher over the kinds whose roofs reach up, and bobs
// up and down around where it was made.
class ScreenHandler_ArrowUI : public FloatUIHandler {
 public:
  // How far the arrow bobs each way, and how fast (radians a second).
  static constexpr float kBobHeight = 0.8f;
  static constexpr float kBobSpeed = 6;
  // How many model heights the arrow floats over the building's base. The models are drawn at full size, so
  // one height is the roof's top.
  static constexpr float kModelHeights = 1;
  // Over an open dorm the arrow clears the dorm's monster bubble, which stands over its roof, even at the
  // bottom of its bob: lower, its tip would dip into the bubble's icon.
  static constexpr float kOpenDormHeight = 4.5f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;
  // Shown, it stands over its building at once: made in the middle of a frame, it would otherwise be drawn
  // once where its template stands, at the world's origin.
  void ShowScreen() override;

  // What the arrow adds over a building of that kind, in that state, to its model heights.
  static float ExtraHeight(eBuildingID id, eBuildingState state);

  engine::Ref<engine::SceneObject> Arrow;
  engine::Vec3 m_ArrowLocPos;

 private:
  void Follow();
};

// The finger of the road tutorial: it presses on the first road cell, holds a second and drags along the
// cells to the last one, again and again until it is destroyed. A ring pulses under the press.
class ScreenHandler_BuildRoadFinger : public FloatUIHandlerBase {
 public:
  static constexpr int kRoadStep = 410;
  static constexpr float kFirstPressDelay = 0.4f;
  static constexpr float kHoldTime = 1;
  static constexpr float kDragDelay = 1.5f;
  static constexpr float kDragTime = 3;
  static constexpr float kCirclePulse = 0.4f;
  static constexpr float kCirclePulseScale = 1.2f;
  // The middles of the road tutorial's first and last cells, (27, 19) and (27, 29).
  inline static const engine::Vec3 kPressPoint{27.5f, 0.3f, 19.5f};
  inline static const engine::Vec3 kDragPoint{27.5f, 0.3f, 29.5f};
  // Where the ring lies before it is moved under the press, and where it lies in the road step.
  inline static const engine::Vec3 kCirclePoint{27.5f, 0.1f, 0.5f};
  inline static const engine::Vec3 kCircleRoadPoint{27.5f, 0.1f, 19.5f};
  // The camera's x beyond which the finger leans, so that it does not cover the road it draws.
  static constexpr float kLeanFromX = 27.5f;
  static constexpr const char* kPressSprite = "finger_1";
  static constexpr const char* kDragSprite = "finger_2";
  static constexpr const char* kCircleSprite = "tap_circle";
  static constexpr const char* kCircleName = "FingerCircle";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

  void PressPhase();
  void DragPhase();
  void ShowCircle();
  void HideCircle();
  bool InRotation() const { return m_InRotation; }
  engine::SceneObject* Circle() const { return m_Circle.Get(); }
  // The lean of the finger for a camera at that point: (1 - |d|) x 90 degrees, d the cosine between the
  // world's z and the ground direction from the camera to the origin.
  static float LeanAngle(engine::Vec3 cameraPosition);

  engine::Ref<engine::SceneObject> Root;
  // The picture of the finger, which the phases swap.
  engine::Ref<engine::SpriteRenderer> m_FingerImage;
  float m_LocRotZ = 0;
  bool m_InRotation = false;
  engine::Ref<engine::SceneObject> m_Circle;

 private:
  engine::Task FirstPress();
  void ShowSprite(const char* name);
  void MakeCircle();
};

// Sits on the road editing panel: once the road tutorial's finish panel has opened, the road panel gives
// way to it and hides, animated.
class RoadTutorialController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void OnFinishOpened(CanvasGroupRevealer& revealer);

  engine::Ref<CanvasGroupRevealer> m_FinishRevealer;
};

// On the effect that plays over a region a new city hall level opens: a moment after it starts it opens
// the tutorial's branch of that city hall level. Either way the effect is gone after 3 s. A copy with Unlock
// cleared (the road-change dust) only goes away.
class UnlockEffect : public engine::Component {
 public:
  static constexpr float kBranchDelay = 2.2f;
  static constexpr float kLifetime = 3;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  // The branch a city hall of that level opens; Main (none) for the other levels.
  static eTutorialBranch BranchOfCityHallLevel(int level);

  bool Unlock = true;

 private:
  engine::Task Run();
};
