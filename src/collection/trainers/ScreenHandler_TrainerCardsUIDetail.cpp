// The trainer cards screen: the detail of the card in focus, filled over a few frames, and the equip
// buttons.

#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"

#include <utility>

#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/trainers/TrainerCardsScreenParts.h"
#include "collection/trainers/TrainerWidgets.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/UIText.h"
#include "ui/widgets/Counters.h"

using namespace trainercards;

// --- the detail ---

void ScreenHandler_TrainerCardsUI::refreshTrainerDetail(std::shared_ptr<TrainerCard> card) {
  // A null card leaves the detail as it stands, neither hidden nor refilled.
  if (!card) return;
  // On a typed tab, a card whose server record has another type hides the whole detail: with eDef
  // (2) open, a record of Type 1 ends here. A card without a record passes, as does any card under
  // eAll.
  if (m_curCategory != Category::eAll && card->ServerData() &&
      card->ServerData()->Type != static_cast<int32_t>(m_curCategory)) {
    Show(m_AttributRoot, false);
    return;
  }
  // A new detail replaces one still filling its rows.
  StopTask(m_DetailTask);
  // The id is kept so that a later detail can stop this one, and so that upgradeEffect can wait
  // until the rows are complete.
  m_DetailTask = StartTask(fillTrainerDetail(std::move(card)));
}

// Rows are switched off and kept for reuse, not destroyed. TakeValueRow draws on the same cache,
// so a row must leave m_curAttributeList once it is returned here, or it could be handed out
// twice.
void ScreenHandler_TrainerCardsUI::ReturnValueRows() {
  for (TrainerValueSlot* row : m_curAttributeList) {
    row->Object().SetActive(false);
    m_valueSlotCache.push_back(row);
  }
  m_curAttributeList.clear();
}

TrainerValueSlot& ScreenHandler_TrainerCardsUI::TakeValueRow() {
  return TakeFrom(m_valueSlotCache, m_ValueSlotTemplate, m_ValueRoot.Get());
}

// The card is taken by value so the coroutine owns a reference for all the frames it spans, even
// if the screen moves on to another card meanwhile. Nothing below runs before the end of the
// current frame.
engine::Task ScreenHandler_TrainerCardsUI::fillTrainerDetail(std::shared_ptr<TrainerCard> card) {
  co_await engine::EndOfFrame();
  Show(m_AttributRoot, true);
  const auto& record = card->ServerData();
  const int32_t recordLevel = record ? record->Level : card->Level;
  const int32_t star = record ? record->Star : card->Star();
  const bool atMax = recordLevel == ConfigLib::ConfigLibInterface::Instance().GetTrainerMaxLvByStar(star);

  ShowText(m_TextName.Get(), card->Name());
  if (m_StarController) m_StarController->SetStarNotHaveDisableStar(star, kMaxStars);
  const int32_t type = record ? record->Type : 0;
  if (m_ImgType) m_ImgType->SetSprite(UIUtility::GetTrainerTypeSp(type));
  if (m_ImgIcon) m_ImgIcon->SetSprite(card->Icon());
  Show(m_ImgEquipped, card->Equiped);
  ShowText(m_TextLevel.Get(), "Lv. " + std::to_string(recordLevel));

  // The lock control shows what a click would do, not the present state: a locked card gets
  // m_TextUnFav and the m_SpriteUnLock background.
  const bool locked = IsLocked(*card);
  Show(m_TextFav, !locked);
  Show(m_ImgFavLock, !locked);
  Show(m_TextUnFav, locked);
  if (m_ImgFavBg) m_ImgFavBg->SetSprite(locked ? m_SpriteUnLock : m_SpriteLock);

  ShowTrainerTypeImages(m_TypeBgImgAry, m_TypeBgFrameImgAry, type);

  // The passives and the buttons do not wait for the rows.
  bool unlocked = false;
  ShowText(m_TextPassive.Get(), TrainerPassiveText(*card, m_ColorSkilDes, unlocked));
  // The count starts at 1 for this card itself and adds worn cards with the same Id whose type
  // differs from the open tab. With eAtk (1) open and that Id worn in types 1, 2 and 3, the type 1
  // card is skipped and the count is 3. Without a monster it stays 1.
  int32_t count = 1;
  if (m_curMonsterInfo) {
    for (int32_t i = 0; i < MonsterInfo::kTrainerSlots; ++i) {
      std::shared_ptr<TrainerCard> worn =
          CardManager::Instance().GetTrainerCard(m_curMonsterInfo->GetTrainerCardUId(i));
      if (!worn || worn->Id != card->Id) continue;
      const int32_t wornType = worn->ServerData() ? worn->ServerData()->Type : 0;
      if (wornType != static_cast<int32_t>(m_curCategory)) ++count;
    }
  }
  ShowText(m_TextSetPassive.Get(), TrainerSetPassiveText(*card, count));
  // The focus must be set before ShowEquipButtons, which decides from m_curFocusTrainer whether
  // the monster already wears the card.
  m_curFocusTrainer = card;
  ShowEquipButtons();
  SetButtonGrey(m_BtnUpgrade.Get(), atMax);

  ReturnValueRows();
  std::vector<TorvProtocol::TrainerCardInfoStat*> stats = card->GetAllTrainerAttribute();
  // Walking backwards while putting each row first, both among its siblings and in the list, ends
  // in the order of the stats: for A, B, C the list grows as C, then B C, then A B C. One row is
  // added per frame.
  for (auto it = stats.rbegin(); it != stats.rend(); ++it) {
    TrainerValueSlot& row = TakeValueRow();
    row.Object().SetActive(true);
    row.Object().SetAsFirstSibling();
    row.RefreshSlot(**it, atMax);
    row.SetIsUpgrading(m_bIsUpgrading);
    m_curAttributeList.insert(m_curAttributeList.begin(), &row);
    co_await engine::EndOfFrame();
  }
  // Rows created by this task were not there when feeding mode last refreshed the attributes, so
  // they get their level comparison here.
  if (m_bIsUpgrading) refreshAttribute();
  m_DetailTask = {};
}

void ScreenHandler_TrainerCardsUI::ShowEquipButtons() {
  // Both buttons stay hidden unless there is a monster, a typed tab and a card in focus. When all
  // three hold, exactly one shows outside feeding mode, depending on whether the monster wears the
  // card.
  const bool serving = m_curMonsterInfo && m_curCategory != Category::eAll && m_curFocusTrainer;
  const bool holds = serving && m_curMonsterInfo->CheckHaveTrainerCardByUId(m_curFocusTrainer->UId);
  if (m_BtnEquip) m_BtnEquip->Object().SetActive(serving && !holds && !m_bIsUpgrading);
  if (m_BtnUnEquip) m_BtnUnEquip->Object().SetActive(serving && holds && !m_bIsUpgrading);
}

void ScreenHandler_TrainerCardsUI::SetButtonGrey(engine::Button* button, bool grey) {
  if (!button) return;
  button->SetInteractable(!grey);
  auto* image = button->Object().GetComponent<engine::UIImage>();
  if (grey)
    UIUtility::ChangeToGrey(image);
  else
    UIUtility::RestoreColor(image);
}

void ScreenHandler_TrainerCardsUI::RefreshSelectedInfo() {
  if (m_curSelectedSlot && m_curSelectedSlot->BoundTCInfo())
    m_curSelectedSlot->RefreshSlot(m_curSelectedSlot->BoundTCInfo());
  if (m_curFocusTrainer) refreshTrainerDetail(m_curFocusTrainer);
}

void ScreenHandler_TrainerCardsUI::OnLockTrainerResponse() {
  // The card module flipped the lock of the card the command named; flipping it here again would undo it.
  RefreshSelectedInfo();
  for (TrainerUICardSlot* slot : m_curSlotList)
    if (slot->BoundTCInfo()) slot->RefreshSlot(slot->BoundTCInfo());
}
