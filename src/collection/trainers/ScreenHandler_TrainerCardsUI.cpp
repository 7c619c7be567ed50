#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "collection/detail/DetailCommon.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerSortLogic.h"
#include "collection/trainers/TrainerWidgets.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(ScreenHandler_TrainerCardsUI);
TORV_SCREEN(ScreenHandler_TrainerCardsUI, "TrainerCardsUI");

namespace {

using Category = ScreenHandler_TrainerCardsUI::TrainerCategory;
using monsterdetail::Toast;

constexpr int32_t kTutorialFirstSlotStep = 310;
constexpr int32_t kTutorialEquipStep = 315;
constexpr int32_t kTutorialFirstSlotSubStep = 3152;
constexpr int32_t kTrainerScreenClosed = 3;
constexpr int32_t kMaxStars = 5;

const std::string& Words(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowLabel(const engine::Ref<engine::Label>& label, bool shown) {
  if (label) label->Object().SetActive(shown);
}

int32_t Step() {
  return TutorialManager::Instance()->CurStep();
}

int32_t SubStep() {
  return TutorialManager::Instance()->CurSubStep();
}

int32_t MaxMaterials() {
  return ConfigLib::ConfigLibInterface::Instance().GetPropertyData().TrainerUpgradeMaxSlaveCard;
}

bool IsLocked(const TrainerCard& card) {
  return card.ServerData() && card.ServerData()->Lock == 1;
}

MonsterDetailController* DetailController() {
  auto* detail = MenuManagerTorv::Instance()->FindMenu<MonsterDetailUI>();
  if (!detail || !detail->UIEnabled()) return nullptr;
  return detail->m_MonsterDetailController.Get();
}

}  // namespace

ScreenHandler_TrainerCardsUI* ScreenHandler_TrainerCardsUI::OpenAll() {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TrainerCardsUI>(true);
  if (!screen) return nullptr;
  screen->ShowScreen();
  screen->RefreshTrainerView(Category::eAll, nullptr, nullptr);
  return screen;
}

void ScreenHandler_TrainerCardsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_BtnBackground", m_BtnBackground).Add("m_BtnClose", m_BtnClose);
  fields.Add("m_CardSlotTemplate", m_CardSlotTemplate)
      .Add("m_CardGrid", m_CardGrid)
      .Add("m_PageRow", m_PageRow);
  fields.Add("m_BtnPageLeft", m_BtnPageLeft)
      .Add("m_BtnPageRight", m_BtnPageRight)
      .Add("m_TextPage", m_TextPage);
  fields.Add("m_TextCount", m_TextCount)
      .Add("m_BtnSort", m_BtnSort)
      .Add("m_TabRow", m_TabRow)
      .Add("m_Tabs", m_Tabs);
  fields.Add("m_AttributRoot", m_AttributRoot).Add("m_TextName", m_TextName).Add("m_ImgType", m_ImgType);
  fields.Add("m_ImgIcon", m_ImgIcon)
      .Add("m_ImgEquipped", m_ImgEquipped)
      .Add("m_TypeBgImgAry", m_TypeBgImgAry);
  fields.Add("m_TypeBgFrameImgAry", m_TypeBgFrameImgAry).Add("m_StarController", m_StarController);
  fields.Add("m_TextLevel", m_TextLevel).Add("m_BtnLock", m_BtnLock).Add("m_ImgFavBg", m_ImgFavBg);
  fields.Add("m_ImgFavLock", m_ImgFavLock).Add("m_TextFav", m_TextFav).Add("m_TextUnFav", m_TextUnFav);
  fields.Add("m_SpriteLock", m_SpriteLock).Add("m_SpriteUnLock", m_SpriteUnLock);
  fields.Add("m_ValueSlotTemplate", m_ValueSlotTemplate).Add("m_ValueRoot", m_ValueRoot);
  fields.Add("m_TextPassive", m_TextPassive).Add("m_TextSetPassive", m_TextSetPassive);
  fields.Add("m_ColorSkilDes", m_ColorSkilDes)
      .Add("m_BtnUpgrade", m_BtnUpgrade)
      .Add("m_BtnEquip", m_BtnEquip);
  fields.Add("m_BtnUnEquip", m_BtnUnEquip).Add("m_Tooltip", m_Tooltip).Add("m_ArrowClose", m_ArrowClose);
  fields.Add("m_ArrowEquip", m_ArrowEquip).Add("m_ArrowUpgrade", m_ArrowUpgrade);
  fields.Add("m_ArrowUpgradeConfirm", m_ArrowUpgradeConfirm).Add("m_ArrowFinalConfirm", m_ArrowFinalConfirm);
  fields.Add("m_ArrowCard", m_ArrowCard)
      .Add("m_BrowseLayout", m_BrowseLayout)
      .Add("m_FeedLayout", m_FeedLayout);
  fields.Add("m_BasicInfo", m_BasicInfo).Add("m_TextUpgradedLv", m_TextUpgradedLv);
  fields.Add("m_UpgradeArrow", m_UpgradeArrow)
      .Add("m_FaithInfo", m_FaithInfo)
      .Add("m_TextFaith", m_TextFaith);
  fields.Add("m_ExpBarRoot", m_ExpBarRoot).Add("m_ExpSlider", m_ExpSlider).Add("m_ExpBarPad", m_ExpBarPad);
  fields.Add("m_ExpBar", m_ExpBar).Add("m_TextNextLv", m_TextNextLv).Add("m_FeedTips", m_FeedTips);
  fields.Add("m_TextInstruction", m_TextInstruction).Add("m_TextMaterialCount", m_TextMaterialCount);
  fields.Add("m_BtnConfirmCheck", m_BtnConfirmCheck).Add("m_BtnCancelUpgrade", m_BtnCancelUpgrade);
  fields.Add("m_ConfirmWindow", m_ConfirmWindow).Add("m_ConfirmSlotTemplate", m_ConfirmSlotTemplate);
  fields.Add("m_ConfirmSlotRoot", m_ConfirmSlotRoot).Add("m_TextConfirmFaith", m_TextConfirmFaith);
  fields.Add("m_BtnConfirmUpgrade", m_BtnConfirmUpgrade).Add("m_BtnCloseConfirm", m_BtnCloseConfirm);
  fields.Add("m_UpgradeEft", m_UpgradeEft).Add("m_UpgradeEftDuration", m_UpgradeEftDuration);
  fields.Add("m_TextCurLevel", m_TextCurLevel).Add("m_ColorExpInterpolate", m_ColorExpInterpolate);
  fields.Action("onClickClose", this, &ScreenHandler_TrainerCardsUI::onClickClose);
  fields.Action("onClickCloseConfirmWindow", this, &ScreenHandler_TrainerCardsUI::onClickCloseConfirmWindow);
}

// --- opening ---

void ScreenHandler_TrainerCardsUI::OnScreenInit() {
  auto bind = [this](const engine::Ref<engine::Button>& button,
                     void (ScreenHandler_TrainerCardsUI::*method)()) {
    if (!button) return;
    button->OnClick.RemoveAll(this);
    button->OnClick.Add(this, [this, method] { (this->*method)(); });
  };
  bind(m_BtnBackground, &ScreenHandler_TrainerCardsUI::onClickBackground);
  bind(m_BtnClose, &ScreenHandler_TrainerCardsUI::onClickClose);
  bind(m_BtnPageLeft, &ScreenHandler_TrainerCardsUI::onClickPageLeft);
  bind(m_BtnPageRight, &ScreenHandler_TrainerCardsUI::onClickPageRight);
  bind(m_BtnSort, &ScreenHandler_TrainerCardsUI::onClickSort);
  bind(m_BtnLock, &ScreenHandler_TrainerCardsUI::onClickLock);
  bind(m_BtnUpgrade, &ScreenHandler_TrainerCardsUI::onClickUpgrade);
  bind(m_BtnEquip, &ScreenHandler_TrainerCardsUI::onClickEquip);
  bind(m_BtnUnEquip, &ScreenHandler_TrainerCardsUI::onClickUnEquip);
  bind(m_BtnConfirmCheck, &ScreenHandler_TrainerCardsUI::onClickShowConfirmWindow);
  bind(m_BtnCancelUpgrade, &ScreenHandler_TrainerCardsUI::onClickCancelUpgrade);
  bind(m_BtnConfirmUpgrade, &ScreenHandler_TrainerCardsUI::onClickConfirmUpgrade);
  bind(m_BtnCloseConfirm, &ScreenHandler_TrainerCardsUI::onClickCloseConfirmWindow);
  void (ScreenHandler_TrainerCardsUI::*tabs[])() = {
      &ScreenHandler_TrainerCardsUI::onClickTabAtk, &ScreenHandler_TrainerCardsUI::onClickTabDef,
      &ScreenHandler_TrainerCardsUI::onClickTabHp, &ScreenHandler_TrainerCardsUI::onClickTabAgl};
  for (size_t i = 0; i < m_Tabs.size() && i < std::size(tabs); ++i)
    bind(m_Tabs[i], tabs[i]);

  Show(m_TabRow, false);
  Show(m_PageRow, false);
  if (m_CardSlotTemplate) m_CardSlotTemplate->Object().SetActive(false);
  if (m_ValueSlotTemplate) m_ValueSlotTemplate->Object().SetActive(false);
  if (m_ConfirmSlotTemplate) m_ConfirmSlotTemplate->Object().SetActive(false);
  ShowLabel(m_TextUpgradedLv, false);
  Show(m_UpgradeArrow, false);
  for (const auto* arrow : {&m_ArrowClose, &m_ArrowEquip, &m_ArrowUpgrade, &m_ArrowUpgradeConfirm,
                            &m_ArrowFinalConfirm, &m_ArrowCard})
    Show(*arrow, false);
  Show(m_ExpBarRoot, false);
  if (m_ExpBarPad) m_ExpBarPad->Object().SetActive(false);
  Show(m_FaithInfo, false);
  Show(m_FeedTips, false);
  Show(m_ConfirmWindow, false);
  if (m_Tooltip) m_Tooltip->HideTooltip();
  Show(m_BasicInfo, true);
  ShowText(m_TextSetPassive.Get(), "");
  if (m_BtnUpgrade) m_BtnUpgrade->Object().SetActive(true);
  if (m_BtnEquip) m_BtnEquip->Object().SetActive(false);
  if (m_BtnUnEquip) m_BtnUnEquip->Object().SetActive(false);
  Show(m_UpgradeEft, false);
  Show(m_BrowseLayout, true);
  Show(m_FeedLayout, false);
  m_bIsUpgrading = false;
}

void ScreenHandler_TrainerCardsUI::OnScreenHide() {
  StopTask(m_DetailTask);
  StopTask(m_EffectTask);
  m_DetailTask = {};
  m_EffectTask = {};
}

// --- the list and its pages ---

void ScreenHandler_TrainerCardsUI::RefreshTrainerView(TrainerCategory category,
                                                      std::shared_ptr<MonsterInfo> monster,
                                                      std::shared_ptr<TrainerCard> cardToSelect) {
  m_curMonsterInfo = std::move(monster);
  m_curCategory = category;
  m_iCurPageIdx = 0;
  m_processedCardList.clear();

  Show(m_TabRow, category != Category::eAll);
  for (size_t i = 0; i < m_Tabs.size(); ++i) {
    if (!m_Tabs[i]) continue;
    // The tab of the category is the one that cannot be pressed again.
    m_Tabs[i]->SetInteractable(static_cast<int32_t>(i) + 1 != static_cast<int32_t>(category));
  }

  for (const auto& [uid, card] : CardManager::Instance().GetTrainerCards()) {
    if (!card) continue;
    if (category == Category::eAll || m_bIsUpgrading ||
        (card->ServerData() && card->ServerData()->Type == static_cast<int32_t>(category)))
      m_processedCardList.push_back(card);
  }
  if (m_bIsUpgrading) {
    std::erase_if(m_processedCardList, [this](const auto& card) { return card == m_upgradeMaster; });
    std::vector<int32_t> gone;
    for (const auto& [uid, card] : m_dicUpgradeSlaves)
      if (std::find(m_processedCardList.begin(), m_processedCardList.end(), card) ==
          m_processedCardList.end())
        gone.push_back(uid);
    for (int32_t uid : gone) {
      std::shared_ptr<TrainerCard> card = m_dicUpgradeSlaves[uid];
      m_dicUpgradeSlaves.erase(uid);
      std::erase(m_selectedSlaveCardStack, card);
    }
    refreshUpgradeData();
  }
  const size_t before = m_processedCardList.size();
  TrainerSortLogic::Instance().Sort(m_processedCardList, m_bIsUpgrading || category == Category::eAll);
  const bool filtered = m_processedCardList.size() < before;

  Show(m_AttributRoot, !m_processedCardList.empty() || m_bIsUpgrading);
  ShowLabel(m_TextPage, !m_processedCardList.empty());
  ShowLabel(m_TextCount, !m_processedCardList.empty());
  Show(m_PageRow, static_cast<int32_t>(m_processedCardList.size()) > MAX_CARD_NUM_PERPAGE);

  if (cardToSelect) {
    const auto found = std::find_if(m_processedCardList.begin(), m_processedCardList.end(),
                                    [&](const auto& card) { return card && card->UId == cardToSelect->UId; });
    const auto at = found - m_processedCardList.begin();
    if (found != m_processedCardList.end() && at > 0)
      m_iCurPageIdx = static_cast<int32_t>(at) / MAX_CARD_NUM_PERPAGE;
  }
  if (filtered) m_processedCardList.push_back(nullptr);
  refreshGrid(std::move(cardToSelect));
}

int32_t ScreenHandler_TrainerCardsUI::PageCount() const {
  const auto entries = static_cast<int32_t>(m_processedCardList.size());
  return (entries + MAX_CARD_NUM_PERPAGE - 1) / MAX_CARD_NUM_PERPAGE;
}

void ScreenHandler_TrainerCardsUI::refreshGrid(std::shared_ptr<TrainerCard> cardToSelect) {
  ShowText(m_TextPage.Get(),
           Words("TC_Label_Page") + std::to_string(m_iCurPageIdx + 1) + "/" + std::to_string(PageCount()));
  const int32_t limit = CardManager::Instance().GetCurrentTCCountLimit();
  const auto entries = static_cast<int32_t>(m_processedCardList.size());
  ShowText(m_TextCount.Get(), Words("TC_Label_Amount") + (entries > limit ? "<color=red>" : "<color=white>") +
                                  std::to_string(entries) + "</color>/" + std::to_string(limit));

  m_curSelectedSlot = nullptr;
  m_curSlotList.clear();
  ReturnSlots();
  if (m_curCategory != Category::eAll && !m_bIsUpgrading) Show(m_AttributRoot, false);

  const size_t first = static_cast<size_t>(m_iCurPageIdx) * MAX_CARD_NUM_PERPAGE;
  const size_t last = std::min(first + MAX_CARD_NUM_PERPAGE, m_processedCardList.size());
  for (size_t i = first; i < last; ++i) {
    const std::shared_ptr<TrainerCard>& card = m_processedCardList[i];
    TrainerUICardSlot& slot = TakeSlot();
    slot.Object().SetActive(true);
    slot.Object().SetSiblingIndex(static_cast<int>(i - first) + 1);
    slot.RefreshSlot(card);
    // Named for its card, so that a slot can be told from the others by what it shows.
    slot.Object().SetName(card ? "Card" + std::to_string(card->UId) : "MoreHidden");
    m_pageSlots.push_back(&slot);
    if (!card) {
      slot.SetCallBackOnClick(nullptr);
      slot.SetCallBackOnClickMoreHidden([this] {
        if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
        OpenSortPanel();
      });
      slot.SetIsSelected(false);
      slot.SetIsSelectedForUpgrading(false);
      slot.SetIsDisabled(false);
      continue;
    }
    slot.SetCallBackOnClick([this](TrainerUICardSlot& clicked) { onClickTCSlot(clicked); });
    slot.SetCallBackOnClickMoreHidden(nullptr);
    slot.SetIsSelected(false);
    if (m_bIsUpgrading) {
      slot.SetIsSelectedForUpgrading(m_dicUpgradeSlaves.contains(card->UId));
      slot.SetIsDisabled(false);
    } else {
      slot.SetIsSelectedForUpgrading(false);
      slot.SetIsDisabled(m_curCategory != Category::eAll && card->ServerData() &&
                         card->ServerData()->Type != static_cast<int32_t>(m_curCategory));
    }
    m_curSlotList.push_back(&slot);
  }

  if (cardToSelect) {
    for (TrainerUICardSlot* slot : m_curSlotList) {
      if (slot->BoundTCInfo() && slot->BoundTCInfo()->UId == cardToSelect->UId) {
        slot->OnClickSlot();
        return;
      }
    }
    refreshTrainerDetail(cardToSelect);
  } else if (!m_bIsUpgrading && !m_curSlotList.empty()) {
    m_curSlotList.front()->OnClickSlot();
  }
}

TrainerUICardSlot& ScreenHandler_TrainerCardsUI::TakeSlot() {
  if (!m_tcSlotCache.empty()) {
    TrainerUICardSlot* slot = m_tcSlotCache.back();
    m_tcSlotCache.pop_back();
    return *slot;
  }
  engine::SceneObject& made = engine::Clone(m_CardSlotTemplate->Object(), m_CardGrid.Get());
  return *made.GetComponent<TrainerUICardSlot>();
}

void ScreenHandler_TrainerCardsUI::ReturnSlots() {
  for (TrainerUICardSlot* slot : m_pageSlots) {
    slot->Object().SetActive(false);
    m_tcSlotCache.push_back(slot);
  }
  m_pageSlots.clear();
}

void ScreenHandler_TrainerCardsUI::onClickPageLeft() {
  const int32_t pages = std::max(1, PageCount());
  m_iCurPageIdx = (m_iCurPageIdx - 1 + pages) % pages;
  refreshGrid(nullptr);
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

void ScreenHandler_TrainerCardsUI::onClickPageRight() {
  const int32_t pages = std::max(1, PageCount());
  m_iCurPageIdx = (m_iCurPageIdx + 1) % pages;
  refreshGrid(nullptr);
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

bool ScreenHandler_TrainerCardsUI::TutorialFirstSlotOnly(TrainerUICardSlot& slot) const {
  if (Step() != kTutorialFirstSlotStep && SubStep() != kTutorialFirstSlotSubStep) return false;
  return m_curSlotList.empty() || m_curSlotList.front() != &slot;
}

void ScreenHandler_TrainerCardsUI::onClickTCSlot(TrainerUICardSlot& slot) {
  if (TutorialFirstSlotOnly(slot)) return;
  if (m_bIsUpgrading) {
    PickOrDrop(slot);
    return;
  }
  if (slot.IsDisabled()) return;
  if (m_curSelectedSlot) m_curSelectedSlot->SetIsSelected(false);
  slot.SetIsSelected(true);
  m_curSelectedSlot = &slot;
  refreshTrainerDetail(slot.BoundTCInfo());
}

// --- the detail ---

void ScreenHandler_TrainerCardsUI::refreshTrainerDetail(std::shared_ptr<TrainerCard> card) {
  if (!card) return;
  if (m_curCategory != Category::eAll && card->ServerData() &&
      card->ServerData()->Type != static_cast<int32_t>(m_curCategory)) {
    Show(m_AttributRoot, false);
    return;
  }
  // A new detail replaces one still filling its rows.
  StopTask(m_DetailTask);
  m_DetailTask = StartTask(fillTrainerDetail(std::move(card)));
}

void ScreenHandler_TrainerCardsUI::ReturnValueRows() {
  for (TrainerValueSlot* row : m_curAttributeList) {
    row->Object().SetActive(false);
    m_valueSlotCache.push_back(row);
  }
  m_curAttributeList.clear();
}

TrainerValueSlot& ScreenHandler_TrainerCardsUI::TakeValueRow() {
  if (!m_valueSlotCache.empty()) {
    TrainerValueSlot* row = m_valueSlotCache.back();
    m_valueSlotCache.pop_back();
    return *row;
  }
  engine::SceneObject& made = engine::Clone(m_ValueSlotTemplate->Object(), m_ValueRoot.Get());
  return *made.GetComponent<TrainerValueSlot>();
}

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

  const bool locked = IsLocked(*card);
  Show(m_TextFav, !locked);
  Show(m_ImgFavLock, !locked);
  Show(m_TextUnFav, locked);
  if (m_ImgFavBg) m_ImgFavBg->SetSprite(locked ? m_SpriteUnLock : m_SpriteLock);

  ShowTrainerTypeImages(m_TypeBgImgAry, m_TypeBgFrameImgAry, type);

  // The passives and the buttons do not wait for the rows.
  bool unlocked = false;
  ShowText(m_TextPassive.Get(), TrainerPassiveText(*card, m_ColorSkilDes, unlocked));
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
  m_curFocusTrainer = card;
  ShowEquipButtons();
  SetButtonGrey(m_BtnUpgrade.Get(), atMax);

  ReturnValueRows();
  std::vector<TorvProtocol::TrainerCardInfoStat*> stats = card->GetAllTrainerAttribute();
  for (auto it = stats.rbegin(); it != stats.rend(); ++it) {
    TrainerValueSlot& row = TakeValueRow();
    row.Object().SetActive(true);
    row.Object().SetAsFirstSibling();
    row.RefreshSlot(**it, atMax);
    row.SetIsUpgrading(m_bIsUpgrading);
    m_curAttributeList.insert(m_curAttributeList.begin(), &row);
    co_await engine::EndOfFrame();
  }
  if (m_bIsUpgrading) refreshAttribute();
  m_DetailTask = {};
}

void ScreenHandler_TrainerCardsUI::ShowEquipButtons() {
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

// --- buttons ---

void ScreenHandler_TrainerCardsUI::onClickLock() {
  if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
  if (!m_curFocusTrainer) return;
  NetworkGame::RequestLockTrainer(m_curFocusTrainer->UId);
}

void ScreenHandler_TrainerCardsUI::onClickEquip() {
  if (Step() == kTutorialEquipStep) return;
  if (MonsterDetailController* detail = DetailController(); detail && m_curFocusTrainer)
    detail->OnTrainerChooseClicked(m_curFocusTrainer);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::EquipTrainer, -1);
  for (TrainerUICardSlot* slot : m_curSlotList)
    if (slot->BoundTCInfo()) slot->RefreshSlot(slot->BoundTCInfo());
  ShowEquipButtons();
}

void ScreenHandler_TrainerCardsUI::onClickUnEquip() {
  if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
  if (MonsterDetailController* detail = DetailController(); detail && m_curFocusTrainer)
    detail->UnequiptedTrainer(m_curFocusTrainer);
  for (TrainerUICardSlot* slot : m_curSlotList)
    if (slot->BoundTCInfo()) slot->RefreshSlot(slot->BoundTCInfo());
  ShowEquipButtons();
  if (m_curFocusTrainer) Show(m_ImgEquipped, m_curFocusTrainer->Equiped);
}

void ScreenHandler_TrainerCardsUI::onClickSort() {
  if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
  OpenSortPanel();
}

void ScreenHandler_TrainerCardsUI::OpenSortPanel() {
  auto* panel = MenuManagerTorv::Instance()->CreateMenu<TrainerSortUI>(true);
  if (!panel) return;
  panel->ShowScreen();
  panel->RegFun(
      [self = engine::Ref<ScreenHandler_TrainerCardsUI>(this)] {
        if (self) self->onConfirmSort();
      },
      nullptr);
  panel->SetTypeBtnsEnable(m_bIsUpgrading || m_curCategory == Category::eAll);
}

void ScreenHandler_TrainerCardsUI::onConfirmSort() {
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, nullptr);
}

void ScreenHandler_TrainerCardsUI::switchTab(TrainerCategory category) {
  if (category == m_curCategory) return;
  if (m_bIsUpgrading) {
    switchUpgrading(false);
    // The picks of the feeding left behind would otherwise come back with the next one, though they may have
    // been locked or put on a monster since.
    ClearFeeding();
  }
  if (m_cbOnSwitchTab) m_cbOnSwitchTab(static_cast<int32_t>(m_curCategory), static_cast<int32_t>(category));
}

void ScreenHandler_TrainerCardsUI::onClickClose() {
  HideScreen();
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_TrainerCardsUI>(kCloseDelay);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UIClose, kTrainerScreenClosed);
}

void ScreenHandler_TrainerCardsUI::onClickBackground() {
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

bool ScreenHandler_TrainerCardsUI::HandleDeviceBack() {
  if (m_ConfirmWindow && m_ConfirmWindow->ActiveSelf()) {
    onClickCloseConfirmWindow();
  } else if (m_bIsUpgrading) {
    onClickCancelUpgrade();
  } else {
    ScreenHandlerUI5::HandleDeviceBack();
  }
  return true;
}

void ScreenHandler_TrainerCardsUI::OnUpdate() {
  const int32_t sub = SubStep();
  Show(m_ArrowEquip, sub == 3104);
  Show(m_ArrowUpgrade, sub == kTutorialFirstSlotSubStep);
  Show(m_ArrowFinalConfirm, sub == kTutorialFirstSlotSubStep);
  Show(m_ArrowUpgradeConfirm, sub == kTutorialFirstSlotSubStep && !m_dicUpgradeSlaves.empty());
  Show(m_ArrowClose, sub == 3154);
  Show(m_ArrowCard,
       Step() == kTutorialEquipStep && sub <= 3153 &&
           ((!m_upgradeMaster && !m_curSelectedSlot) || (m_upgradeMaster && m_dicUpgradeSlaves.empty())));
  if (m_bIsUpgrading) updateUpgradeInfo(GetTime().DeltaTime());
}

// --- feeding ---

std::vector<std::shared_ptr<TrainerCard>> ScreenHandler_TrainerCardsUI::SelUpgradesSlaves() const {
  std::vector<std::shared_ptr<TrainerCard>> out;
  for (const auto& [uid, card] : m_dicUpgradeSlaves)
    out.push_back(card);
  return out;
}

void ScreenHandler_TrainerCardsUI::onClickUpgrade() {
  if (Step() == kTutorialFirstSlotStep) return;
  if (!m_curFocusTrainer) return;
  m_upgradeMaster = m_curFocusTrainer;
  switchUpgrading(true);
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, nullptr);
  const int32_t exp = m_upgradeMaster->ServerData() ? m_upgradeMaster->ServerData()->Exp : 0;
  const int32_t star = m_upgradeMaster->Star();
  m_baseExpData.RefreshData(static_cast<float>(exp), star);
  m_curExpData.RefreshData(static_cast<float>(exp), star);
  m_tarExpData.RefreshData(static_cast<float>(exp), star);
  refreshUpgradeData();
  ShowText(m_TextCurLevel.Get(), std::to_string(m_baseExpData.Level));
  if (m_ExpBar) m_ExpBar->SetColor(GetSliderColorByLv(m_curExpData.Level));
  refreshAttribute();
  refreshUpgradeExpInfo();
}

void ScreenHandler_TrainerCardsUI::switchUpgrading(bool on) {
  m_bIsUpgrading = on;
  Show(m_BrowseLayout, !on);
  Show(m_FeedLayout, on);
  Show(m_UpgradeArrow, on);
  ShowLabel(m_TextUpgradedLv, on);
  Show(m_FaithInfo, on);
  Show(m_ExpBarRoot, on);
  Show(m_FeedTips, on);
  Show(m_BasicInfo, !on);
  if (m_ExpBarPad) m_ExpBarPad->Object().SetActive(false);
  m_expBarPadColorStack.clear();
  for (TrainerValueSlot* row : m_curAttributeList)
    row->SetIsUpgrading(on);
  ShowEquipButtons();
  if (on) {
    ShowText(m_TextInstruction.Get(),
             base::Format(Words("TC_Label_Instruction"), m_upgradeMaster ? m_upgradeMaster->Name() : ""));
    ShowText(m_TextMaterialCount.Get(), "0/" + std::to_string(MaxMaterials()));
  } else if (m_Tooltip) {
    m_Tooltip->HideTooltip();
  }
}

void ScreenHandler_TrainerCardsUI::PickOrDrop(TrainerUICardSlot& slot) {
  const std::shared_ptr<TrainerCard>& card = slot.BoundTCInfo();
  if (!card || card == m_upgradeMaster) return;
  if (m_dicUpgradeSlaves.contains(card->UId)) {
    slot.SetIsSelectedForUpgrading(false);
    DropMaterial(card);
    return;
  }
  if (static_cast<int32_t>(m_dicUpgradeSlaves.size()) >= MaxMaterials()) {
    Toast(base::Format(Words("TC_Warning_MaxSelected"), MaxMaterials()));
    return;
  }
  if (m_tarExpData.Level == m_tarExpData.MaxLv) {
    Toast(base::Format(Words("TC_Warning_MaxExp"), MaxMaterials()));
    return;
  }
  if (m_Tooltip) m_Tooltip->ToggleShowTooltip(card);
  if (IsLocked(*card)) {
    Toast(Words("TC_MSG_FavoriteTC"));
    return;
  }
  if (card->Equiped) {
    Toast(Words("TC_Warning_Equipped"));
    return;
  }
  m_dicUpgradeSlaves[card->UId] = card;
  slot.SetIsSelectedForUpgrading(true);
  refreshUpgradeData();
  m_selectedSlaveCardStack.push_back(card);
}

void ScreenHandler_TrainerCardsUI::DropMaterial(const std::shared_ptr<TrainerCard>& card) {
  m_dicUpgradeSlaves.erase(card->UId);
  refreshUpgradeData();
  // The dropped card leaves the pick order wherever it stood, so the tooltip never shows a card not picked.
  std::erase(m_selectedSlaveCardStack, card);
  ShowTopPickTooltip();
}

void ScreenHandler_TrainerCardsUI::ShowTopPickTooltip() {
  if (!m_Tooltip) return;
  if (m_selectedSlaveCardStack.empty())
    m_Tooltip->HideTooltip();
  else
    m_Tooltip->ToggleShowTooltip(m_selectedSlaveCardStack.back());
}

void ScreenHandler_TrainerCardsUI::refreshUpgradeData() {
  if (!m_upgradeMaster) return;
  float gain = 0;
  for (const auto& [uid, card] : m_dicUpgradeSlaves)
    gain += TrainerProgression::getTotalExp(*card);
  m_tarExpData.RefreshData(m_baseExpData.TotalExp + gain, m_upgradeMaster->Star());
  const int32_t have = CurrencyManager::Instance()->Faith();
  const int32_t need =
      TrainerProgression::getRequiredFaithByStarAndExp(m_upgradeMaster->Star(), static_cast<int32_t>(gain));
  const std::string dual = ClientUtils::GetStandardDualValueStringWithColor(have, need);
  ShowText(m_TextFaith.Get(), dual);
  ShowText(m_TextConfirmFaith.Get(), dual);
  if (m_BtnConfirmCheck) {
    if (have < need) {
      SetButtonGrey(m_BtnConfirmCheck.Get(), true);
    } else {
      SetButtonGrey(m_BtnConfirmCheck.Get(), m_dicUpgradeSlaves.empty());
    }
  }
  ShowText(m_TextMaterialCount.Get(),
           std::to_string(m_dicUpgradeSlaves.size()) + "/" + std::to_string(MaxMaterials()));
}

void ScreenHandler_TrainerCardsUI::updateUpgradeInfo(float deltaTime) {
  const float diff = m_curExpData.TotalExp - m_tarExpData.TotalExp;
  if (diff == 0) return;
  const float step =
      (m_curExpData.CurMaxExp != 0 ? m_curExpData.CurMaxExp : 100.0f) * deltaTime * m_fLerpingSpd;
  const float move = std::min(std::fabs(diff), step);
  const int32_t before = m_curExpData.Level;
  const float total = m_curExpData.TotalExp + (diff < 0 ? move : -move);
  m_curExpData.RefreshData(total, m_upgradeMaster ? m_upgradeMaster->Star() : 1);
  if (m_curExpData.Level > before) {
    if (m_ExpBarPad && m_ExpBarPad->Object().ActiveSelf())
      m_expBarPadColorStack.push_back(m_ExpBarPad->GetColor());
    if (m_ExpBarPad) {
      m_ExpBarPad->Object().SetActive(true);
      m_ExpBarPad->SetColor(GetSliderColorByLv(m_curExpData.Level - 1));
    }
    if (m_ExpBar) m_ExpBar->SetColor(GetSliderColorByLv(m_curExpData.Level));
    refreshAttribute();
    refreshUpgradeExpInfo();
  } else if (m_curExpData.Level < before) {
    if (!m_expBarPadColorStack.empty()) {
      if (m_ExpBarPad) {
        m_ExpBarPad->SetColor(m_expBarPadColorStack.back());
        m_ExpBarPad->Object().SetActive(true);
      }
      m_expBarPadColorStack.pop_back();
    } else if (m_ExpBarPad) {
      m_ExpBarPad->Object().SetActive(false);
    }
    if (m_ExpBar) m_ExpBar->SetColor(GetSliderColorByLv(m_curExpData.Level));
    refreshAttribute();
    refreshUpgradeExpInfo();
  } else {
    refreshUpgradeExpInfo();
  }
}

void ScreenHandler_TrainerCardsUI::refreshUpgradeExpInfo() {
  if (m_ExpSlider) {
    m_ExpSlider->SetRange(0, m_curExpData.CurMaxExp);
    m_ExpSlider->SetValue(m_curExpData.CurExp, false);
  }
  ShowText(m_TextUpgradedLv.Get(), std::to_string(m_curExpData.Level));
  ShowText(m_TextNextLv.Get(),
           Words("BattleResult_Label_NextLevel") +
               std::to_string(static_cast<int32_t>(m_curExpData.CurMaxExp - m_curExpData.CurExp)));
}

void ScreenHandler_TrainerCardsUI::refreshAttribute() {
  for (TrainerValueSlot* row : m_curAttributeList)
    row->RefreshByLv(m_baseExpData.Level, m_curExpData.Level);
}

engine::Color ScreenHandler_TrainerCardsUI::GetSliderColorByLv(int32_t level) const {
  if (m_ColorExpInterpolate.empty()) return engine::Color::White();
  const auto count = static_cast<int32_t>(m_ColorExpInterpolate.size());
  const int32_t at = ((level - 1) % count + count) % count;
  return m_ColorExpInterpolate[static_cast<size_t>(at)];
}

void ScreenHandler_TrainerCardsUI::onClickShowConfirmWindow() {
  Show(m_ConfirmWindow, true);
  if (m_Tooltip) m_Tooltip->HideTooltip();
  for (TrainerUICardSlot* slot : m_slaveTcSlotsShown) {
    slot->Object().SetActive(false);
    m_slaveTcSlotCache.push_back(slot);
  }
  m_slaveTcSlotsShown.clear();
  for (const auto& [uid, card] : m_dicUpgradeSlaves) {
    TrainerUICardSlot* slot = nullptr;
    if (!m_slaveTcSlotCache.empty()) {
      slot = m_slaveTcSlotCache.back();
      m_slaveTcSlotCache.pop_back();
    } else if (m_ConfirmSlotTemplate) {
      slot = engine::Clone(m_ConfirmSlotTemplate->Object(), m_ConfirmSlotRoot.Get())
                 .GetComponent<TrainerUICardSlot>();
    }
    if (!slot) continue;
    slot->Object().SetActive(true);
    slot->Object().SetAsLastSibling();
    slot->RefreshSlot(card);
    slot->Object().SetName("Material" + std::to_string(card->UId));
    slot->SetIsSelected(false);
    slot->SetIsSelectedForUpgrading(false);
    slot->SetIsDisabled(false);
    m_slaveTcSlotsShown.push_back(slot);
  }
}

void ScreenHandler_TrainerCardsUI::onClickConfirmUpgrade() {
  Show(m_ConfirmWindow, false);
  if (!m_upgradeMaster || m_dicUpgradeSlaves.empty()) return;
  // One feeding at a time: the master and the materials of one under way are not what the screen shows.
  if (NetworkGame::IsUpgradeTrainerUnderWay()) return;
  std::vector<int32_t> uids;
  for (const auto& [uid, card] : m_dicUpgradeSlaves)
    uids.push_back(uid);
  NetworkGame::RequestUpgradeTrainer(m_upgradeMaster->UId, uids);
  refreshUpgradeData();
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UpgradeTrainer, -1);
}

void ScreenHandler_TrainerCardsUI::onClickCloseConfirmWindow() {
  Show(m_ConfirmWindow, false);
}

void ScreenHandler_TrainerCardsUI::ClearFeeding() {
  m_upgradeMaster = nullptr;
  m_dicUpgradeSlaves.clear();
  m_selectedSlaveCardStack.clear();
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

void ScreenHandler_TrainerCardsUI::onClickCancelUpgrade() {
  switchUpgrading(false);
  std::shared_ptr<TrainerCard> master = m_upgradeMaster;
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, master);
  ClearFeeding();
}

void ScreenHandler_TrainerCardsUI::OnUpgradeSuccess(const TrainerProgression::FeedResult& feed) {
  std::shared_ptr<TrainerCard> master = m_upgradeMaster;
  const bool shown = master && master->UId == feed.MasterUid;
  if (m_bIsUpgrading && shown) switchUpgrading(false);
  if (shown) {
    ClearFeeding();
  } else {
    master = CardManager::Instance().GetTrainerCard(feed.MasterUid);
    // The cards fed are gone: a feeding begun since keeps only the picks still held.
    std::erase_if(m_dicUpgradeSlaves,
                  [](const auto& entry) { return !CardManager::Instance().GetTrainerCard(entry.first); });
    std::erase_if(m_selectedSlaveCardStack,
                  [](const auto& card) { return !CardManager::Instance().GetTrainerCard(card->UId); });
    // A feeding begun since on one of the cards fed has no master left: it ends as a cancel would.
    if (m_upgradeMaster && !CardManager::Instance().GetTrainerCard(m_upgradeMaster->UId)) {
      if (m_bIsUpgrading) switchUpgrading(false);
      ClearFeeding();
    }
  }
  if (m_bIsUpgrading) {
    RefreshTrainerView(m_curCategory, m_curMonsterInfo, nullptr);
    return;
  }
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, master);
  Show(m_UpgradeEft, true);
  StopTask(m_EffectTask);
  m_EffectTask = StartTask(upgradeEffect());
}

engine::Task ScreenHandler_TrainerCardsUI::upgradeEffect() {
  // The detail fills its rows one a frame; their effects start once they are all there.
  while (IsRunning(m_DetailTask))
    co_await engine::NextFrame();
  for (TrainerValueSlot* row : m_curAttributeList)
    row->ShowUpgradeEft();
  co_await engine::Seconds(m_UpgradeEftDuration);
  Show(m_UpgradeEft, false);
  if (m_TextCurLevel) {
    if (auto* tween = m_TextCurLevel->Object().GetComponent<GlissaScale>()) tween->Play();
  }
  m_EffectTask = {};
}
