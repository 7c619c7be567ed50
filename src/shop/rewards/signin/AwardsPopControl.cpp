/*
 * Fills the popup list with one slot for each configured accumulative day and sends a claim when a
 * due slot is pressed. The control hides the grid's old children, asks ClientUtils::GetSlot for a
 * slot by index and hands it a day with the state SignInManager gives for it. The slot keeps both,
 * so a press is judged by the state of the last Refresh, and its look does not change until the
 * next one.
 */
#include "shop/rewards/signin/AwardsPopControl.h"

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/SignInCommands.h"
#include "shop/rewards/SignInManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(AwardsPopSlot);
TORV_COMPONENT(AwardsPopControl);

void AwardsPopSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_txtDes", m_txtDes)
      .Add("m_Day", m_Day)
      .Add("m_txtBtn", m_txtBtn)
      .Add("m_BtnImage", m_BtnImage);
  fields.Add("m_spCanPick", m_spCanPick).Add("m_spPicked", m_spPicked).Add("m_ReardState", m_ReardState);
  fields.Action("OnClickPick", this, &AwardsPopSlot::OnClickPick);
}

void AwardsPopSlot::Refresh(int day, int state) {
  m_Day = day;
  m_ReardState = state;
  ShowText(m_txtDes.Get(), base::Format("{0}th-day Reward", day));
  const TextManager& texts = TextManager::GetInstance();
  // Label and picture split the states differently: only PICKED reads as claimed, but only
  // CAN_PICK gets m_spCanPick. A day in neither state therefore shows the claim text on
  // m_spPicked.
  const bool picked = state == SignInManager::PICKED;
  ShowText(m_txtBtn.Get(), texts.GetText(picked ? "Awards_Label_Claimed" : "Awards_Label_Claim"));
  if (m_BtnImage) m_BtnImage->SetSprite(state == SignInManager::CAN_PICK ? m_spCanPick : m_spPicked);
}

void AwardsPopSlot::OnClickPick() {
  // Nothing here disables the button, so this check alone keeps a day that is not due from sending
  // a request.
  if (m_ReardState != SignInManager::CAN_PICK) return;
  NetworkGame::RequestSignawardGetReward(SignInManager::ACCUMULATIVE, m_Day);
}

void AwardsPopControl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_GridLayoutGroup", m_GridLayoutGroup).Add("m_AwardsPopSlot", m_AwardsPopSlot);
  fields.Add("m_txtDay", m_txtDay);
  fields.Action("OnClickClose", this, &AwardsPopControl::OnClickClose);
}

void AwardsPopControl::Refresh(const TorvProtocol::R_SignawardGetDays& records) {
  Object().SetActive(true);
  engine::SceneObject* grid = m_GridLayoutGroup ? &m_GridLayoutGroup->Object() : nullptr;
  if (grid)
    for (engine::SceneObject* child : grid->Children())
      child->SetActive(false);
  SignInManager* signIn = SignInManager::getInst();
  const std::vector<int32_t> days = signIn->GetAccumulativeAwardsConfigDays();
  // The index picks the slot and the element gives its day: with days 3 and 7, slot 1 shows day 7.
  for (size_t i = 0; i < days.size(); ++i)
    if (auto* slot = ClientUtils::GetSlot<AwardsPopSlot>(grid, m_AwardsPopSlot.Get(), static_cast<int>(i)))
      slot->Refresh(days[i], signIn->CheckAccumulative(days[i]));
  ShowText(m_txtDay.Get(),
           base::Format(TextManager::GetInstance().GetText("Awards_DESC_2"), records.sTotalDay));
}

void AwardsPopControl::OnClickClose() {
  Object().SetActive(false);
}
