// The big-card step of the crate presentation, for the screen resources to call: the row on show as a card
// before the portal camera, its animation's end, a tap on it, and the ends of a monster's animation.

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "shop/crates/DrawResultUICtrl.h"
#include "shop/crates/EntryEffectCtrl.h"
#include "shop/crates/GachaAniCtrl.h"
#include "shop/screens/ShopData.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr const char* kBigCard = "GachaBigCard";
constexpr const char* kCardCondition = "Card_Condition";
// The middle angle is a half turn, and ShowNextCard applies the whole turn relative to the camera,
// not to the world.
constexpr engine::Vec3 kCardTurn{28.486f, 180.0f, 0.0f};
constexpr float kCardScale = 0.02f;
constexpr float kCardDistance = 13.0f;
constexpr float kQuickSpeed = 4.0f;

}  // namespace

// Both flags are cleared before the row is looked up, so a call with no row on show still resets
// them. The card object is made once and kept in m_CardModel, and later rows only change its data
// and animation. Without a camera nothing is made, and a later call tries again.
void ShopData::ShowNextCard() {
  m_StartShowCard = false;
  m_AnimationEnd = false;
  const ShopResultListData* row = RowOnShow();
  if (!row) return;
  if (!m_CardModel && m_3DCam) {
    engine::SceneObject& camera = m_3DCam->Object();
    engine::SceneObject& made = GetScene().Instantiate(kBigCard);
    // Multiplying the turn after the camera's rotation applies it in the camera's own frame. With
    // the position 13 units along the camera's forward, the card sits the same way in view however
    // the camera points at that moment. A card already made is not placed again.
    made.SetRotation(camera.Rotation() * engine::Quat::Euler(kCardTurn));
    made.SetLocalScale(engine::Vec3{kCardScale, kCardScale, kCardScale});
    made.SetPosition(camera.Position() + camera.Forward() * kCardDistance);
    if (auto* canvas = made.GetComponentInChildren<engine::Canvas>(true))
      canvas->SetWorldCamera(m_3DCam.Get());
    m_CardModel = &made;
    m_AniCard = made.GetComponentInChildren<engine::Animator>(true);
    m_CardCtrl = made.GetComponentInChildren<GachaAniCtrl>(true);
  }
  if (!m_CardModel) return;
  m_CardModel->SetActive(true);
  if (m_CardCtrl) m_CardCtrl->SetBigCardData(*row);
  if (!m_AniCard) return;
  const bool monster = row->ResultType == eShopResultType::Monster ||
                       row->ResultType == eShopResultType::GeneralCardFromMonster;
  m_AniCard->SetInteger(kCardCondition, monster ? 2 : 1);
  bool held = false;
  // GeneralCardFromMonster shares condition 2 with Monster above, but here it falls to the default
  // and is looked up by its id among the consumable cards.
  switch (row->ResultType) {
    case eShopResultType::TrainerCard:
      held = CardManager::Instance().GetTrainerCard(row->Id) != nullptr;
      break;
    case eShopResultType::Monster:
      held = MonsterInfoLibrary::instance().GetMyMonsterInfoById(row->Id) != nullptr;
      break;
    default:
      held = CardManager::Instance().GetConsumableCardNum(row->Id) > 0;
      break;
  }
  // The speed is set in both cases because the animator is reused, and a quick row would otherwise
  // pass its speed to the next. A held row among ten results plays at 4, while the same row drawn
  // alone plays at 1.
  m_AniCard->SetSpeed(m_ResultsNum > 1 && held ? kQuickSpeed : 1.0f);
}

void ShopData::OnCardAnimationEnd() {
  m_AnimationEnd = true;
  SetState(IsLastOne() ? eShopState::Result : eShopState::ShowMonster);
}

// A tap counts only in the Result state of a draw of one, and the check for an empty list is what
// makes front() valid.
void ShopData::ClickBigCard() {
  if (m_State == eShopState::Result && m_ResultsNum == 1 && m_DrawResultUICtrl && !m_ResultListDatas.empty())
    m_DrawResultUICtrl->SetDetail(m_ResultListDatas.front());
}

// A missing agent or context skips only the preview; the flag and the timer are reset either way,
// so the timed step still starts from zero.
void ShopData::CallbackMonsterComplete() {
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  if (m_MonsterAgent && context)
    AILib::SovoAILibInterface::Instance().PreviewState(
        context, m_MonsterAgent->IdForAILib(), AILib::eSovoAIState::ATB_Prepare_To_Ready,
        AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready, AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready);
  m_CardEffectShowed = false;
  m_StartTimer = true;
  m_Timer = 0;
}

void ShopData::HidePortalBackGround() {
  if (!m_EntryUniverse) return;
  if (auto* entry = m_EntryUniverse->GetComponent<EntryEffectCtrl>()) entry->ShowBackGround(false);
}
