/*
 * Draws one calendar day and later switches the same slot to its claimed look. Refresh stores the
 * day's first reward, chooses the special or ordinary look and rebuilds the effect; SetPicked then
 * swaps the marks and plays the animation without touching the reward. A press hands the stored
 * reward to the MonthRewardsUI found among the slot's parents, so a slot that was never filled
 * ignores it.
 */
#include "shop/rewards/signin/MonthRewardSlot.h"

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "shop/rewards/SignInManager.h"
#include "shop/rewards/signin/MonthRewardsUI.h"
#include "ui/Shown.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonthRewardSlot);

namespace {

constexpr size_t kSpecialColor = 0;
constexpr size_t kOrdinaryColor = 1;
// The slot's two backgrounds come first among its children.
constexpr int kEffectSibling = 2;

}  // namespace

// Shared with SevenRewardSlot, so both screens caption a day alike; day 7 ends in " 07".
std::string MonthRewardSlot::DayText(int day) {
  // The text files trim their texts, so the gap before the number is the code's.
  return TextManager::GetInstance().GetText("Rewards_Label_Rewards_Day") + base::Format(" {0:00}", day);
}

void MonthRewardSlot::Describe(engine::Fields& fields) {
  ItemSlotBase::Describe(fields);
  fields.Add("m_txtDay", m_txtDay)
      .Add("m_Day", m_Day)
      .Add("m_Bg", m_Bg)
      .Add("m_Bg_HighLight", m_Bg_HighLight);
  fields.Add("m_PickedRoot", m_PickedRoot).Add("m_CanPickRoot", m_CanPickRoot).Add("m_Animator", m_Animator);
  fields.Add("DayOutline", DayOutline).Add("DayColors", DayColors).Add("SpecialFrame", SpecialFrame);
  fields.Add("specialEffect", specialEffect).Add("BtnClick", BtnClick);
}

void MonthRewardSlot::OnCreate() {
  ItemSlotBase::OnCreate();
  // The animator and the button sit on the slot itself, where a template cannot bind them.
  if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
  if (!BtnClick) BtnClick = GetComponent<engine::Button>();
  // The day's own label wears the outline.
  if (!DayOutline) DayOutline = m_txtDay;
}

void MonthRewardSlot::OnPointerClick(engine::PointerEventData&) {
  if (!curCardData) return;
  if (auto* calendar = Object().GetComponentInParent<MonthRewardsUI>())
    calendar->ShowTooltip(&*curCardData, m_Icon ? &m_Icon->Object() : &Object());
}

void MonthRewardSlot::Refresh(const std::vector<TorvProtocol::GeneralCardData>* rewards, int day,
                              const std::string* style, int state,
                              const engine::TemplateRef& effectTemplate) {
  // An empty list hides the slot just as null does. The return comes before any field is set, so
  // the hidden slot keeps its former day and reward.
  if (!rewards || rewards->empty()) {
    Object().SetActive(false);
    return;
  }
  m_Day = day;
  curCardData = rewards->front();
  SetBaseData(*curCardData);
  const bool special = !style || *style != kDefaultStyle;
  SetShown(m_Bg, !special);
  SetShown(m_Bg_HighLight, special);
  SetShown(SpecialFrame, special);
  const size_t color = special ? kSpecialColor : kOrdinaryColor;
  // DayColors is filled from outside this class; when it is too short for the chosen index the
  // outline is left as it was.
  if (DayOutline && color < DayColors.size())
    DayOutline->SetOutline(true, DayColors.at(color), DayOutline->OutlineWidth());
  // A refresh that reuses the slot starts from no effect.
  if (specialEffect) engine::Destroy(*specialEffect);
  // The branch below may make no new effect, so the reference is emptied here; SetPicked and the
  // next Refresh then find nothing to hide or destroy.
  specialEffect = {};
  if (special && state != SignInManager::PICKED && effectTemplate.IsSet()) {
    engine::SceneObject& effect = engine::Scene::Current().Instantiate(effectTemplate.Name(), &Object());
    effect.SetLocalPosition(engine::Vec3(0, 0, 0));
    effect.SetLocalScale(engine::Vec3(1, 1, 1));
    // Behind the reward's picture, over the card.
    effect.SetSiblingIndex(kEffectSibling);
    specialEffect = engine::Ref<engine::SceneObject>(&effect);
  }
  // Only SetPicked turns the animator on, so a day that was already claimed shows its mark without
  // replaying the animation.
  if (m_Animator) m_Animator->SetEnabled(false);
  SetShown(m_PickedRoot, state == SignInManager::PICKED);
  SetShown(m_CanPickRoot, state == SignInManager::CAN_PICK);
  ShowText(m_txtDay.Get(), DayText(day));
}

void MonthRewardSlot::SetPicked() {
  SetShown(m_CanPickRoot, false);
  SetShown(m_PickedRoot, true);
  // The effect is only hidden here; the next Refresh destroys it.
  SetShown(specialEffect, false);
  if (m_Animator) {
    // Refresh left the animator disabled, so it has to be enabled before the state is played.
    m_Animator->SetEnabled(true);
    m_Animator->Play(kPickedState);
  }
}
