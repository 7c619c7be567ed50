/*
 * Shows one section, or the event entry, as a button pinned to a point on the globe.
 * SetNormalLevelData or SetEventLevelData binds the node to a record, a globe and a point;
 * DoUpdate then derives size, opacity and whether it can be tapped from where that point lies. A
 * tap raises OnMapNodeClicked with the record and the node. PlayUnlockAnim grows a node in with
 * input switched off for the whole game, and ReleaseInput, reached from the end of the animation
 * or from OnDisable, switches it on again.
 */
#include "campaign/screens/PveMapNodeObj.h"

#include <cmath>

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "campaign/screens/GlobeController.h"
#include "campaign/screens/PveMapNode.h"
#include "datatables/CampaignTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "textidx/CampaignMap.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(PveMapNodeObj);

namespace {

constexpr float kNodeScale = 0.8f;
// The globe turns to a new section for a second before the section's node grows in.
constexpr float kUnlockDelay = 1;
// A section whose Icon is this text uses the normal picture instead of a city sprite.
constexpr const char* kNullIcon = "null";

}  // namespace

void PveMapNodeObj::Describe(engine::Fields& fields) {
  fields.Add("PosOffset", PosOffset).Add("zStartAlphaValue", zStartAlphaValue);
  fields.Add("UnlockMapnodeTime", UnlockMapnodeTime).Add("showPvpUnlock", showPvpUnlock);
  fields.Add("m_LockedImage", m_LockedImage).Add("TutorArrow", TutorArrow).Add("m_EventRoot", m_EventRoot);
  fields.Add("m_NormalIconRoot", m_NormalIconRoot).Add("m_CityIconRoot", m_CityIconRoot);
  fields.Add("Highlight", Highlight).Add("RootTransform", RootTransform).Add("m_StatusRoot", m_StatusRoot);
  fields.Add("m_StarQualityController", m_StarQualityController).Add("m_CanvasGroup", m_CanvasGroup);
  fields.Add("m_button", m_button).Add("m_NormalImage", m_NormalImage).Add("m_CityIcon", m_CityIcon);
  fields.Add("m_StatusIcon", m_StatusIcon).Add("m_Name", m_Name);
  fields.Add("m_SpNew", m_SpNew).Add("m_SpComplete", m_SpComplete).Add("m_SpClear", m_SpClear);
  fields.Add("UnlockMapnodeCurve", UnlockMapnodeCurve).Add("m_AnimationScaleCurve", m_AnimationScaleCurve);
  fields.Add("m_AnimationAlphaCurve", m_AnimationAlphaCurve);
  fields.Add("Status_Animator", Status_Animator).Add("EventStatus_Animator", EventStatus_Animator);
  fields.Action("OnClicked", this, &PveMapNodeObj::OnClicked);
}

void PveMapNodeObj::OnCreate() {
  if (!m_button) m_button = GetComponent<engine::Button>();
  if (!m_CanvasGroup) m_CanvasGroup = GetComponent<engine::CanvasGroup>();
  if (!Status_Animator && m_StatusRoot) Status_Animator = m_StatusRoot->GetComponent<engine::Animator>();
}

void PveMapNodeObj::OnDisable() {
  // A node taken away while it grew in must not leave the game without input.
  ReleaseInput();
}

// The eventSystem flag is set only while this node holds input off, so a second call, or a call on
// a node that never played the unlock, leaves the input state alone.
void PveMapNodeObj::ReleaseInput() {
  if (!eventSystem) return;
  eventSystem = false;
  engine::EventSystem::SetInputEnabled(true);
}

// A node not yet bound falls back to the shared record of id 0, so the reference is valid at any
// time.
PveMapNode& PveMapNodeObj::MapNode() {
  if (!m_PveMapNode) m_PveMapNode = PveMapNode::ForSection(0);
  return *m_PveMapNode;
}

// The absolute value makes the size the same left and right of the centre. At a localX of half
// PosOffset, on either side, the curve is read at 0.5, and a curve value of 1 there gives 0.8.
// PosOffset must not be zero.
float PveMapNodeObj::GetScale(float localX) const {
  return kNodeScale * m_AnimationScaleCurve.Evaluate(std::abs(localX) / PosOffset);
}

// The depth is how far the point lies in front of the globe's centre. With zStartAlphaValue at 40,
// a depth of 10 reads the curve at 0.25, and from 40 on the node is opaque. A zStartAlphaValue of
// zero never reaches the division.
float PveMapNodeObj::GetAlpha(float depth) const {
  if (depth < 0) return 0;
  if (depth < zStartAlphaValue) return m_AnimationAlphaCurve.Evaluate(depth / zStartAlphaValue);
  return 1;
}

// Does nothing until a globe and a point are set. Behind the globe the button is disabled as well
// as faded out, so an unseen node takes no taps. At a z of exactly 0 neither branch runs and the
// node keeps its last look.
void PveMapNodeObj::DoUpdate() {
  if (!m_Globe || !m_Target) return;
  const engine::Vec3 at = m_Globe->PointPosition(*m_Target);
  // The globe's centre is at z 0; the view looks along +z.
  if (at.z > 0) {
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0);
    m_IsBehindGlobe = true;
    if (m_button) m_button->SetInteractable(false);
  } else if (at.z < 0) {
    const float scale = GetScale(at.x);
    if (Object().LocalScale().x != scale) Object().SetLocalScale({scale, scale, scale});
    const float alpha = GetAlpha(-at.z);
    if (m_CanvasGroup && m_CanvasGroup->Alpha() != alpha) m_CanvasGroup->SetAlpha(alpha);
    m_IsBehindGlobe = false;
    if (m_button) m_button->SetInteractable(true);
  }
  m_LastPositionZ = at.z;
  SetShown(TutorArrow, false);
}

// The point must exist before the node is parented to it, and DoUpdate comes last because it needs
// both globe and point; it gives the node its right size and opacity at once.
void PveMapNodeObj::SetNormalLevelData(const ConfigLib::SectionData& SDatad,
                                       GlobeController& m_GlobeController, int32_t index) {
  const ConfigLib::SectionData& section = SDatad;
  m_NodeType = MAP_NODE_TYPE::NORMAL;
  m_PveMapNode = PveMapNode::ForSection(section.SId);
  SetShown(m_EventRoot, false);
  m_Globe = &m_GlobeController;
  SetGlobeTransform(m_GlobeController.m_Globe.Get());
  m_Target = m_GlobeController.CreateNewGlobePoint(index);
  Object().SetParent(m_Target.Get(), false);
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  ShowText(m_Name.Get(), TextManager::GetInstance().GetText(section.Name));
  SetIcon(section);
  PVEManager& pve = *PVEManager::getInst();
  SetStatusIcon(pve.CheckSecitionStatus(section.SId));
  SetLock(pve.CheckSectionIsLock(section.SId));
  DoUpdate();
}

void PveMapNodeObj::SetEventLevelData(const ConfigLib::AreaData& SDatad, GlobeController& m_GlobeController,
                                      const std::string& ptName) {
  m_NodeType = MAP_NODE_TYPE::EVENT;
  SetShown(m_EventRoot, true);
  SetShown(m_CityIconRoot, false);
  // The event entry has no section, so its record is keyed by the area id in the same store that
  // sections use.
  m_PveMapNode = PveMapNode::ForSection(SDatad.AId);
  m_Globe = &m_GlobeController;
  SetGlobeTransform(m_GlobeController.m_Globe.Get());
  m_Target = m_GlobeController.CreateEventGlobalPoint(ptName);
  Object().SetParent(m_Target.Get(), false);
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  SetStatusIcon(SECITION_STATUS::NULL_);
  SetLock(false);
  if (EventStatus_Animator) {
    EventStatus_Animator->SetEnabled(true);
    EventStatus_Animator->Play(kStatusAnim);
  }
  DoUpdate();
}

void PveMapNodeObj::SetIcon(const ConfigLib::SectionData& section) {
  SetShown(m_NormalIconRoot, false);
  SetShown(m_CityIconRoot, false);
  // The picture shown is the one that darkens while the node is pressed.
  if (section.Icon == kNullIcon) {
    SetShown(m_NormalIconRoot, true);
    if (m_button && m_NormalImage) m_button->SetTargetGraphic(m_NormalImage.Get());
    return;
  }
  SetShown(m_CityIconRoot, true);
  if (m_CityIcon) {
    // If no sprite is found the icon keeps its earlier picture, and the button still darkens it.
    if (auto sprite = UIUtility::Sprite(section.Icon, static_cast<int>(SovoAssetBundleType::SpritePve)))
      m_CityIcon->SetSprite(sprite);
    if (m_button) m_button->SetTargetGraphic(m_CityIcon.Get());
  }
}

// A status other than NEW, COMPLETE or CLEAR has no sprite name, which hides the whole status
// root. The status is kept so that Select can replay the animation of a NEW section.
void PveMapNodeObj::SetStatusIcon(SECITION_STATUS status) {
  curStatus = status;
  const std::string* name = status == SECITION_STATUS::NEW        ? &m_SpNew
                            : status == SECITION_STATUS::COMPLETE ? &m_SpComplete
                            : status == SECITION_STATUS::CLEAR    ? &m_SpClear
                                                                  : nullptr;
  SetShown(m_StatusRoot, name != nullptr);
  if (status == SECITION_STATUS::NEW) PlayStatus();
  if (name && m_StatusIcon) {
    if (auto sprite = UIUtility::Sprite(*name, static_cast<int>(SovoAssetBundleType::SpritePve)))
      m_StatusIcon->SetSprite(sprite);
  }
}

void PveMapNodeObj::SetLock(bool isLocked) {
  SetShown(m_LockedImage, isLocked);
}

void PveMapNodeObj::SetStars(const std::string& stars) {
  if (m_StarQualityController) m_StarQualityController->SetStarCount(stars);
}

void PveMapNodeObj::OnClicked() {
  // Listeners run before Select, so one that clears the highlight of the nodes cannot undo the
  // highlight of the node just tapped.
  OnMapNodeClicked.Raise(MapNode(), *this);
  Select();
}

void PveMapNodeObj::Select() {
  SetShown(Highlight, true);
  if (curStatus == SECITION_STATUS::NEW) PlayStatus();
}

void PveMapNodeObj::PlayStatus() {
  if (!Status_Animator) return;
  Status_Animator->SetEnabled(true);
  Status_Animator->Play(kStatusAnim);
}

void PveMapNodeObj::Deselect() {
  SetShown(Highlight, false);
}

bool PveMapNodeObj::IsHighlighted() const {
  return Highlight && Highlight->ActiveSelf();
}

// Only the sign of the offset counts: 30 waits kUnlockDelay first, 0 starts growing at once. The
// node is shrunk to nothing right away so that it stays unseen during the wait.
void PveMapNodeObj::PlayUnlockAnim(bool showPvpInfo, float offset) {
  engine::EventSystem::SetInputEnabled(false);
  eventSystem = true;
  showPvpUnlock = showPvpInfo;
  if (RootTransform) RootTransform->SetLocalScale({0, 0, 0});
  StartTask(UnlockScale(offset > 0 ? kUnlockDelay : 0));
}

engine::Task PveMapNodeObj::UnlockScale(float delay) {
  if (delay > 0) co_await engine::UnscaledSeconds(delay);
  // The loop ends before the curve's end is read, so the full scale is set after it. An
  // UnlockMapnodeTime of zero skips the loop and its division.
  for (float t = 0; t < UnlockMapnodeTime; t += GetTime().UnscaledDeltaTime()) {
    const float s = engine::Evaluate(UnlockMapnodeCurve, t / UnlockMapnodeTime);
    if (RootTransform) RootTransform->SetLocalScale({s, s, s});
    co_await engine::NextFrame();
  }
  if (RootTransform) RootTransform->SetLocalScale({1, 1, 1});
  ShowPvpInfo();
}

void PveMapNodeObj::ShowPvpInfo() {
  // Input comes back before the message box is made, and also when there is no box to show.
  ReleaseInput();
  if (!showPvpUnlock) return;
  if (auto* box = MenuManagerTorv::Instance()->CreateMenu<SimpleMsgUI>(true))
    box->RefreshUI(TextManager::GetInstance().GetText("PvP_Warning_ModeUnlocked"), {});
}

void PveMapNodeObj::SetAsFirstSibling() {
  Object().SetAsFirstSibling();
}
