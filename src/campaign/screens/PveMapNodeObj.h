#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "base/Event.h"
#include "campaign/PVEManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/tween/Ease.h"

namespace ConfigLib {
struct AreaData;
struct SectionData;
}  // namespace ConfigLib
namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine
class GlobeController;
class PveMapNode;
class StarQualityController;

// One section on the campaign globe: its picture, name and status badge, the lock while it is closed and
// the highlight while it is selected. It rides on a point of the globe, fading and shrinking towards the
// rim and hidden (and not tappable) on the far side. A tap raises OnMapNodeClicked.
class PveMapNodeObj : public engine::Component {
 public:
  TORV_NESTED_ENUM(MAP_NODE_TYPE, int32_t, NORMAL, EVENT);
  static constexpr const char* kStatusAnim = "Pve_MapNodeStatus";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override { DoUpdate(); }
  void OnDisable() override;

  void DoUpdate();
  float GetScale(float localX) const;
  float GetAlpha(float depth) const;

  // `SDatad` is the section this node stands for, on the numbered globe point `index`.
  void SetNormalLevelData(const ConfigLib::SectionData& SDatad, GlobeController& m_GlobeController,
                          int32_t index);
  // `SDatad` is the area whose events the node opens, on the globe point named `ptName`.
  void SetEventLevelData(const ConfigLib::AreaData& SDatad, GlobeController& m_GlobeController,
                         const std::string& ptName);
  void SetIcon(const ConfigLib::SectionData& section);
  void SetStatusIcon(SECITION_STATUS status);
  void SetLock(bool isLocked);
  void SetStars(const std::string& stars);
  void OnClicked();
  void Select();
  void Deselect();
  void PlayUnlockAnim(bool showPvpInfo, float offset);
  void ShowPvpInfo();
  void SetAsFirstSibling();
  engine::SceneObject* GetGlobeTransform() const { return m_GlobeTransform.Get(); }
  void SetGlobeTransform(engine::SceneObject* transform) { m_GlobeTransform = transform; }

  PveMapNode& MapNode();
  void SetMapNode(PveMapNode* node) { m_PveMapNode = node; }
  MAP_NODE_TYPE NodeType() const { return m_NodeType; }
  SECITION_STATUS Status() const { return curStatus; }
  bool IsBehindGlobe() const { return m_IsBehindGlobe; }
  bool IsHighlighted() const;
  engine::SceneObject* Target() const { return m_Target.Get(); }

  base::Event<PveMapNode&, PveMapNodeObj&> OnMapNodeClicked;

  float PosOffset = 400;
  float zStartAlphaValue = 10;
  float UnlockMapnodeTime = 0.4f;
  bool showPvpUnlock = false;
  // Set while the unlock animation holds the input event system switched off.
  bool eventSystem = false;
  engine::Ref<engine::SceneObject> m_LockedImage, TutorArrow, m_EventRoot, m_NormalIconRoot, m_CityIconRoot;
  engine::Ref<engine::SceneObject> Highlight, RootTransform, m_StatusRoot;
  engine::Ref<StarQualityController> m_StarQualityController;
  // Animation players of the status badge and of the event node; the badge's own one when not bound.
  engine::Ref<engine::Animator> Status_Animator, EventStatus_Animator;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::UIImage> m_NormalImage, m_CityIcon, m_StatusIcon;
  engine::Ref<engine::Label> m_Name;
  std::string m_SpNew = "ui_badge", m_SpComplete = "icon_trophy", m_SpClear = "icon_check";
  engine::AnimationCurve m_AnimationScaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.75f);
  engine::AnimationCurve m_AnimationAlphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ease UnlockMapnodeCurve = engine::Ease::eOutBack;

 private:
  // The status badge's animation player, when there is one, plays the new state from its start.
  void PlayStatus();
  void ReleaseInput();
  engine::Task UnlockScale(float delay);

  PveMapNode* m_PveMapNode = nullptr;
  MAP_NODE_TYPE m_NodeType = MAP_NODE_TYPE::NORMAL;
  SECITION_STATUS curStatus = SECITION_STATUS::NULL_;
  bool m_IsBehindGlobe = false;
  float m_LastPositionZ = 0;
  engine::Ref<GlobeController> m_Globe;
  engine::Ref<engine::SceneObject> m_GlobeTransform;
  engine::Ref<engine::SceneObject> m_Target;
};
