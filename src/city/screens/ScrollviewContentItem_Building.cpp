/*
 * Draws one kind of building as a card and answers presses on it. UpdateItemUI remembers the
 * building it draws, and OnPointerDown later works with that one. OnFrame calls the same drawing
 * method again at intervals, so a change in availability or count reaches the card without a
 * notice.
 */
#include "city/screens/ScrollviewContentItem_Building.h"

#include "base/Format.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScrollviewContentItem_Building);

namespace {

const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};

}  // namespace

void ScrollviewContentItem_Building::Describe(engine::Fields& fields) {
  ScrollviewContentItem<Building>::Describe(fields);
  fields.Add("mBg", mBg).Add("mIcon", mIcon).Add("mName", mName).Add("mNum", mNum);
  fields.Add("m_GlissaScale", m_GlissaScale);
}

void ScrollviewContentItem_Building::OnFrame() {
  if (!m_ContentItem) return;
  // The count runs only while the card has an item. Counts 1 to 10 pass; the 11th frame redraws
  // and starts again from 0.
  if (++m_Counter > kRedrawFrames) {
    m_Counter = 0;
    UpdateItemUI(*m_ContentItem);
  }
}

void ScrollviewContentItem_Building::Init() {
  ScrollviewContentItem<Building>::Init();
  // A scale assigned by the template wins over one found on the object. The lookup must precede
  // SetSelected, which does nothing without a scale.
  if (!m_GlissaScale) m_GlissaScale = GetComponent<GlissaScale>();
  SetSelected(false);
}

void ScrollviewContentItem_Building::UpdateItemUI(Building& item) {
  m_Building = &item;
  const bool available = item.IsAvailable() == Building::eAvailable;
  if (mName) {
    mName->SetText(item.Name());
    mName->SetColor(available ? engine::Color::White() : kGrey);
  }
  if (mIcon) {
    mIcon->SetSprite(item.Icon());
    if (available) {
      UIUtility::RestoreColor(mIcon.Get());
    } else {
      UIUtility::ChangeToGrey(mIcon.Get());
    }
  }
  // The count's colour follows the limit alone: 3/3 is grey and 2/3 white, even when the name is
  // grey for another reason.
  if (mNum) {
    mNum->SetText(base::Format("{0}/{1}", item.CurNum(), item.MaxNum()));
    mNum->SetColor(item.CurNum() == item.MaxNum() ? kGrey : engine::Color::White());
  }
  ScrollviewContentItem<Building>::UpdateItemUI(item);
}

void ScrollviewContentItem_Building::ClearItemUI() {
  if (mName) mName->SetText("");
  if (mIcon) mIcon->SetSprite(nullptr);
  ScrollviewContentItem<Building>::ClearItemUI();
}

void ScrollviewContentItem_Building::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  if (!m_Building) return;
  if (auto* menu = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>()) {
    const float x = m_RectTransform ? m_RectTransform->AnchoredPosition().x : 0;
    menu->ShowInfoPanel(m_Building->BId(), x);
  }
  // Availability is asked again at the press, since the card's colours may be some frames old. An
  // empty warning means there is nothing to tell.
  const std::string warning = Building::AvailabilityWarning(m_Building->IsAvailable());
  if (!warning.empty()) MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(warning));
}

void ScrollviewContentItem_Building::SetSelected(bool selected) {
  if (!m_GlissaScale) return;
  if (selected) {
    m_GlissaScale->Play();
  } else {
    m_GlissaScale->Defult();
    m_GlissaScale->Stop(false);
  }
}
