#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
class SceneObject;
class SphereCollider;
}  // namespace engine
class BuildingHandler;
class SovoAILibOstraAgent;

// A UI element on a canvas that follows a world object (a monster's status bar, a damage number, a map
// node): it sits 15 units above the object's screen point and shrinks with the camera's distance, from full
// size within m_MaxScaleDistance to m_MinScale from m_MinScaleDistance on.
class FloatUI : public engine::Component {
 public:
  static constexpr float kLift = 15;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override { Init(); }
  void OnFrame() override { DoUpdate(); }

  engine::SceneObject* Target() const { return m_Target.Get(); }
  void SetTarget(engine::SceneObject* worldObject) { m_Target = worldObject; }
  // The camera it projects with: its own, else the city scene's camera.
  engine::Camera* TargetCam() const;
  void SetTargetCam(engine::Camera* camera) { m_TargetCam = camera; }

  virtual void Init();
  virtual void DoUpdate();
  virtual void ApplyLocation(engine::Vec3 screenPt);
  virtual void ApplyScale(float neoScale);
  virtual engine::Vec3 GetScreenPosition(engine::Vec3 worldPos);
  // The point lowered, when it must be, so that the element stays under the top m_TopClearance units of its
  // canvas (where a HUD stands over the world).
  engine::Vec3 KeepBelowTopClearance(engine::Vec3 screenPt) const;
  // The point moved sideways, when m_KeepClearOfPanels is set, so that the element lies beside every panel
  // that keeps floating elements out (FloatKeepOut) instead of under it, on the side towards the middle.
  engine::Vec3 KeepClearOfPanels(engine::Vec3 screenPt) const;

  // A world point as a position relative to the centre of a canvas rectangle (clamped to its edges when
  // asked); the scene camera when none is given.
  static engine::Vec3 GetScreenPosition(engine::Vec3 worldPos, engine::RectTransform* canvasTransform,
                                        engine::Camera* cam, bool clampToScreen);
  static engine::Vec3 GetScreenPosition2D(engine::Vec3 screenPt, engine::RectTransform* canvasTransform,
                                          engine::Camera* cam, bool clampToScreen);
  // The city scene's camera, shared by every element.
  static engine::Camera* SceneCam();

  engine::Ref<engine::SceneObject> m_Target;
  engine::Ref<engine::RectTransform> m_CanvasTransform;
  engine::Ref<engine::Camera> m_TargetCam;
  engine::Ref<engine::RectTransform> m_MyRectTransform;
  bool m_ClampToScreen = false;
  bool m_ScaleWithDistance = false;
  float m_MaxScale = 1;
  float m_MinScale = 0.5f;
  float m_MaxScaleDistance = 10;
  float m_MinScaleDistance = 100;
  float SCALE_CALC_COOLDOWN = 0.2f;
  float m_ScaleCalculationCooldown = 0;
  float m_ToScale = 1;
  float m_FromScale = 1;
  bool m_DebugDistance = false;
  float m_Distance = 0;
  float m_TopClearance = 0;
  bool m_KeepClearOfPanels = false;

 private:
  void CalcScale();

  static inline engine::Ref<engine::Camera> s_SceneCam;
};

// A screen panel that floating elements keep out of (FloatUI::m_KeepClearOfPanels): the battle screen's
// columns of monster cards. What it covers is its active children's rectangles together, or its own when it
// has none.
class FloatKeepOut : public engine::Component {
 public:
  void OnEnable() override;
  // The panels shown now, their pixel rectangles on the screen (left, bottom, right, top).
  static std::vector<engine::Vec4> ShownAreas();

 private:
  static std::vector<engine::Ref<FloatKeepOut>>& All();
};

// An element made by the float manager from a template per kind, over a building or a monster: it floats
// in the world facing the camera, or sits at its target's screen point. New elements stay hidden until
// ShowScreen.
class FloatUIHandlerBase : public engine::Component {
 public:
  // How far ahead of the camera a world-space element looks, so that it faces the way the camera does.
  static constexpr float kLookAhead = 1000;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;

  virtual void SetTargetTransform(engine::SceneObject* t, bool worldSpaceUI);
  virtual void ShowScreen();
  void HideScreen();
  void CloseScreen();

  engine::Ref<engine::SceneObject> m_UITransform;
  engine::Ref<engine::SceneObject> m_TargetTransform;
  engine::Ref<engine::Camera> m_Camera;
  engine::Vec3 m_ScreenPos;
  bool m_WorldSpaceUI = false;
};

// The element over a building or a monster, which also knows what it stands over.
class FloatUIHandler : public FloatUIHandlerBase {
 public:
  void SetTargetTransform(engine::SceneObject* t, bool worldSpaceUI) override;

  // The building it stands over, if it stands over one.
  engine::Ref<BuildingHandler> m_TargetHandler;
  // A target without a building but with a simulation agent is a monster; its first sphere collider gives
  // its size.
  engine::Ref<SovoAILibOstraAgent> m_Agent;
  bool m_IsMonster = false;
  engine::Ref<engine::SphereCollider> m_SphereCollider;
};

// Makes the floating elements of the city and the battle from their templates and keeps them under one
// root, "FloatUIRoot". The build-confirm element is made once and moved to each building being placed.
class FloatUIManager : public DataManagerBase {
 public:
  TORV_NESTED_ENUM(eFloatUIType, int32_t, BuildConfirm, BuildingPrg, BuffIcon, ResCollect, ResGain, Unhappy,
                   Feedback, HouseFace, Arrow, LevelUp, TCGain, GemCollect, MonsterStat);

  static FloatUIManager& instance();

  // The element of that kind over `t`, or null when its template carries none.
  FloatUIHandlerBase* AddPopupUI(eFloatUIType type, engine::SceneObject* t);
  void Reset() override;
  void AttachToRoot(engine::SceneObject& trans);
  static std::string GetTemplateUIName(eFloatUIType type);

 private:
  friend class DataManagerBase;
  FloatUIManager() = default;
  engine::SceneObject* Make(eFloatUIType type);

  base::OrderedMap<eFloatUIType, engine::Ref<FloatUIHandlerBase>> mMonoFloatUIDic;
  engine::Ref<engine::SceneObject> m_RootTransform;
};

// Sets up a canvas of the game: the camera that draws it, its render mode and its reference size.
class TorvCanvas : public engine::Component {
 public:
  TORV_NESTED_ENUM(eCamType, int32_t, Scene, OverlayUI, UI);
  static constexpr const char* kUICamTemplate = "UICam";

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  static engine::Camera* UICam() { return s_UICam.Get(); }

  eCamType m_CamType = eCamType::UI;
  bool m_WorldSpace = false;
  bool m_Overlay = false;
  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::CanvasScaler> m_CanvasScaler;

 private:
  static inline engine::Ref<engine::Camera> s_SceneCam;
  static inline engine::Ref<engine::Camera> s_OverlayUICam;
  static inline engine::Ref<engine::Camera> s_UICam;
};
