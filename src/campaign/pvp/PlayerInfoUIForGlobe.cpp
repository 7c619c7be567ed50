/*
 * Keeps one opponent's marker in step with a turning globe. The list controller calls Place and
 * SetData once, after which DoUpdate checks each time which side of the globe the marker's point
 * is on and starts a fade when it changes sides. The flag m_IsBehindGlobe records the side last
 * acted on, and PvpListController reads it to layer its click mask. Taps leave through OnClicked
 * with the marker itself as argument, so the listener can read OppInfo from it.
 */
#include "campaign/pvp/PlayerInfoUIForGlobe.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/screens/GlobeController.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/UIText.h"

TORV_COMPONENT(PlayerInfoUIForGlobe);

void PlayerInfoUIForGlobe::Describe(engine::Fields& fields) {
  FloatUI::Describe(fields);
  fields.Add("m_PlayerIcon", m_PlayerIcon).Add("m_PlayerName", m_PlayerName);
  fields.Add("m_WinText", m_WinText).Add("m_LoseText", m_LoseText).Add("m_CanvasGroup", m_CanvasGroup);
  fields.Add("HasWon", HasWon).Add("RepHighlight", RepHighlight);
  fields.Action("OnClickMarker", this, &PlayerInfoUIForGlobe::OnClickMarker);
}

// References the layout has bound are kept, and only empty ones are looked up.
void PlayerInfoUIForGlobe::Init() {
  FloatUI::Init();
  if (!m_CanvasGroup) m_CanvasGroup = GetComponent<engine::CanvasGroup>();
  if (!m_Button) m_Button = Object().GetComponentInChildren<engine::Button>(true);
  // The flag keeps a second Init from adding the handler again, which would raise OnClicked twice
  // for one tap.
  if (m_Button && !m_ClickWired) {
    m_Button->OnClick.Add(this, &PlayerInfoUIForGlobe::OnClickMarker);
    m_ClickWired = true;
  }
  Object().SetLocalScale({1, 1, 1});
  if (RepHighlight) RepHighlight->SetActive(false);
}

void PlayerInfoUIForGlobe::OnClickMarker() {
  OnClicked.Raise(*this);
}

void PlayerInfoUIForGlobe::Place(GlobeController& globe, engine::SceneObject& point) {
  m_Globe = &globe;
  SetTarget(&point);
}

// The world position is ignored, as the point's local position already is the marker's place.
// Without a target the marker falls back to the origin.
engine::Vec3 PlayerInfoUIForGlobe::GetScreenPosition(engine::Vec3 worldPos) {
  (void)worldPos;
  return m_Target ? m_Target->LocalPosition() : engine::Vec3{};
}

// The whole record is kept, because the controller later hands OppInfo on when this marker is
// chosen. The avatar text becomes part of the sprite name: "12" gives "avatar_12".
void PlayerInfoUIForGlobe::SetData(const TorvProtocol::OpponentData& opponent) {
  OppInfo = opponent;
  const TextManager& texts = TextManager::GetInstance();
  if (m_PlayerIcon)
    m_PlayerIcon->SetSprite(UIUtility::Sprite("avatar_" + opponent.Avatar.value_or(""),
                                              static_cast<int>(SovoAssetBundleType::SpriteAvatar)));
  // Another player's name is shown as it stands, never read as markup.
  if (m_PlayerName) m_PlayerName->SetRichText(false);
  ShowText(m_PlayerName.Get(), opponent.NickName.value_or(""));
  ShowText(m_WinText.Get(), base::Format(texts.GetText("PvP_Label_RepWin"), opponent.WinRep));
  ShowText(m_LoseText.Get(), base::Format(texts.GetText("PvP_Label_RepLose"), opponent.LossRep));
  if (HasWon) HasWon->SetActive(opponent.Status != 0);
}

bool PlayerInfoUIForGlobe::HasMonster() const {
  return OppInfo.Defense && !OppInfo.Defense->empty();
}

void PlayerInfoUIForGlobe::DoUpdate() {
  FloatUI::DoUpdate();
  if (m_Globe && m_Target) {
    // The globe's centre stands at z 0 and the view looks along +z.
    const float z = m_Globe->PointPosition(*m_Target).z;
    // The side flag makes each crossing start one fade instead of a new one at every update. At
    // exactly z 0 neither branch runs, so the marker keeps its side: going through -0.2, 0 and
    // 0.3, it goes behind only at 0.3.
    if (z > 0 && !m_IsBehindGlobe) {
      GoBehind();
    } else if (z < 0 && m_IsBehindGlobe) {
      ComeToFront();
    }
  }
  if (RepHighlight) {
    const PvpListController* list = PvpListController::Instance();
    const bool lesson = TutorialManager::Instance()->CurSubStep() == kRepLessonSubStep && list &&
                        list->PlayerInfoUISelected() == this;
    // SetActive is called only when the state differs, not at every update.
    if (RepHighlight->ActiveSelf() != lesson) RepHighlight->SetActive(lesson);
  }
}

void PlayerInfoUIForGlobe::GoBehind() {
  // The flag flips before the fade ends, so the controller stops counting this marker as a front
  // one at once.
  m_IsBehindGlobe = true;
  GetScene().Tweens().KillTag(kFadeInTween, true);
  // Faded out, a marker behind the globe takes no taps.
  if (!m_CanvasGroup) return;
  m_CanvasGroup->SetBlocksRaycasts(false);
  engine::Ref<PlayerInfoUIForGlobe> self(this);
  // The marker drops to the first sibling only once it is invisible, so the change of layer is not
  // seen. The Ref is tested because the marker may be destroyed during the fade.
  engine::FadeTo(*m_CanvasGroup, 0, kFadeSeconds)->SetTag(kFadeOutTween).OnComplete([self] {
    if (self) self->Object().SetAsFirstSibling();
  });
}

void PlayerInfoUIForGlobe::ComeToFront() {
  m_IsBehindGlobe = false;
  // The fade-out ends before the marker is raised. Otherwise its completion could still send the
  // marker to the first sibling after it had come to the front.
  GetScene().Tweens().KillTag(kFadeOutTween, true);
  Object().SetAsLastSibling();
  if (!m_CanvasGroup) return;
  m_CanvasGroup->SetBlocksRaycasts(true);
  engine::FadeTo(*m_CanvasGroup, 1, kFadeSeconds)->SetTag(kFadeInTween);
}
