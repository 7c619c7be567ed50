/*
 * Base tile for items and trainer cards, filled from a server record, a drop row or a card. Each
 * fill first calls Init to hide the optional parts, then looks up the table row and turns on what
 * it has data for. A tap opens the requirement detail for the consumable row held in m_BaseData,
 * while drags are handed to the surrounding scroll list. Widgets may be absent from a layout, so
 * the setters check them before use.
 */
#include "collection/ui/ItemSlotBase.h"

#include "base/Format.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/screens/PveListController.h"
#include "city/screens/ScreenHandler_BuildingUpgradeUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "collection/detail/MonsterDetailSkillUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/Cards.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/ui/requirements/ConsumableReqDetailUI.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/TrainerCardTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/MenuManager.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(ItemSlotBase);

namespace {
constexpr int kSpriteTrainer = 24;
constexpr int kSpriteConsumable = 25;
constexpr int kMaxStars = 5;
constexpr int kDropConsumable = 1;
constexpr int kDropTrainerCard = 2;

ConfigLib::ConfigLibInterface& Tables() {
  return ConfigLib::ConfigLibInterface::Instance();
}
// The tables name items and trainers by text key; the words are the language's.
std::string Words(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}
}  // namespace

void ItemSlotBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Icon", m_Icon).Add("m_Count", m_Count).Add("m_ItemName", m_ItemName);
  fields.Add("m_ItemButton", m_ItemButton).Add("m_Description", m_Description);
  fields.Add("m_TcLockedImage", m_TcLockedImage).Add("m_TcType", m_TcType).Add("m_TcBG", m_TcBG);
  fields.Add("m_ScrollRectParent", m_ScrollRectParent).Add("bPress", bPress).Add("m_Slider", m_Slider);
  fields.Add("m_StarQualityController", m_StarQualityController);
}

// Accepts a null part, which lets Init list every optional widget without checking each one.
void ItemSlotBase::Show(engine::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

void ItemSlotBase::LogNoButton() {
  DebugUtils::Error("ItemButton is null");
}

engine::Button* ItemSlotBase::ItemButton() {
  // The search through the children runs once at most. m_ButtonLooked also remembers a search that
  // found nothing, so a tile without a button does not repeat it on each call.
  if (!m_ItemButton && !m_ButtonLooked) {
    m_ButtonLooked = true;
    m_ItemButton = Object().GetComponentInChildren<engine::Button>(true);
  }
  return m_ItemButton.Get();
}

// --- drags go on to the list
// --------------------------------------------------------------------------------

void ItemSlotBase::OnBeginDrag(engine::PointerEventData& data) {
  // The flag is kept even when no list is set. The list gets its potential-drag step before the
  // begin step, because this tile takes the drag events in its place.
  isDraging = true;
  if (m_ScrollRectParent) {
    m_ScrollRectParent->OnInitializePotentialDrag(data);
    m_ScrollRectParent->OnBeginDrag(data);
  }
}

void ItemSlotBase::OnDrag(engine::PointerEventData& data) {
  if (m_ScrollRectParent) m_ScrollRectParent->OnDrag(data);
}

void ItemSlotBase::OnEndDrag(engine::PointerEventData& data) {
  isDraging = false;
  if (m_ScrollRectParent) m_ScrollRectParent->OnEndDrag(data);
}

// The pointer may be null; drags then change only the tile's own flag.
void ItemSlotBase::SetScrollRect(engine::ScrollRect* ScrollRectParent) {
  m_ScrollRectParent = ScrollRectParent;
}

void ItemSlotBase::OnPointerClick(engine::PointerEventData& data) {
  (void)data;
  // A tap needs a consumable row from an earlier fill, with an id of at least kFirstItemId;
  // otherwise it does nothing.
  if (!m_BaseData || m_BaseData->m_Id < kFirstItemId) return;
  // Nothing opens over the campaign map.
  if (const PveUI* map = MenuManagerTorv::Instance()->FindMenu<PveUI>(); map && map->IsVisible()) return;
  // The two maps block differently: the campaign map whenever it is visible, the raid screen only
  // while it shows its panel.
  if (const PvpUI* raids = MenuManagerTorv::Instance()->FindMenu<PvpUI>(); raids && raids->ShowsPanel())
    return;
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ConsumableReqDetailUI>(true);
  if (!screen || !screen->m_ConsumableReqDetailUI) return;
  ConsumableReqDetailUI& detail = *screen->m_ConsumableReqDetailUI;
  // The detail gets a new Consumable made from the id alone, so the count shown on this tile plays
  // no part in it.
  detail.SetConsumable(std::make_shared<Consumable>(m_BaseData->m_Id));
  // A go-to link taken from the detail closes the screens it was opened over.
  MenuManagerTorv& menus = *MenuManagerTorv::Instance();
  detail.AddScreenToCloseOnGoto(menus.FindMenu<ScreenHandler_MonsterManagementUI>());
  detail.AddScreenToCloseOnGoto(menus.FindMenu<ScreenHandler_TrainerCardsUI>());
  detail.AddScreenToCloseOnGoto(menus.FindMenu<MonsterPassiveSkillUI>());
  detail.AddScreenToCloseOnGoto(menus.FindMenu<ScreenHandler_StructurePopupUI>());
  detail.AddScreenToCloseOnGoto(menus.FindMenu<ScreenHandler_BuildingUpgradeUI>());
  // Shown last, once the detail has its item and the screens to close.
  screen->ShowScreen();
}

// --- parts
// ---------------------------------------------------------------------------------------------------

void ItemSlotBase::SetCount(int count, const std::string& strFormat) {
  if (!m_Count) return;
  m_Count->Object().SetActive(true);
  m_Count->SetText(base::Format(strFormat, count));
}

// Shows the owned and the needed amount together. The colouring comes inside the formatted string,
// unlike SetCount, whose colour is set separately through SetCountColor.
void ItemSlotBase::SetCountText(int64_t hasNum, int64_t needNum) {
  if (!m_Count) return;
  m_Count->Object().SetActive(true);
  m_Count->SetText(ClientUtils::GetStandardDualValueStringWithColor(hasNum, needNum));
}

void ItemSlotBase::SetCountColor(engine::Color color) {
  if (m_Count) m_Count->SetColor(color);
}

void ItemSlotBase::SetIcon(std::shared_ptr<engine::Sprite> iconSprite) {
  if (m_Icon) m_Icon->SetSprite(std::move(iconSprite));
}

void ItemSlotBase::SetIcon(const std::string& iconPath, bool isTc) {
  // isTc chooses the sprite group in which the path is looked up, so it must match the table the
  // path came from: true for trainer rows, false for consumables.
  SetIcon(UIUtility::Sprite(iconPath, isTc ? kSpriteTrainer : kSpriteConsumable));
}

void ItemSlotBase::SetTrainerLocked(bool isLocked) {
  Show(m_TcLockedImage.Get(), isLocked);
}

void ItemSlotBase::SetTrainerType(int mType) {
  if (!m_TcType) return;
  m_TcType->Object().SetActive(true);
  m_TcType->SetSprite(UIUtility::GetTrainerTypeSp(mType));
}

void ItemSlotBase::SetTrainerBG(int star) {
  if (!m_TcBG) return;
  m_TcBG->Object().SetActive(true);
  m_TcBG->SetSprite(UIUtility::GetTrainerCardBg(star));
}

void ItemSlotBase::SetName(const std::string& name) {
  if (m_ItemName) m_ItemName->SetText(name);
}

void ItemSlotBase::SetDescription(const std::string& Description) {
  if (m_Description) m_Description->SetText(Description);
}

// Switches the star row back on, since Init hides it at the start of each fill.
void ItemSlotBase::SetStar(int Star) {
  if (!m_StarQualityController) return;
  m_StarQualityController->Object().SetActive(true);
  m_StarQualityController->SetStarNotHaveDisableStar(Star, kMaxStars);
}

// Clears the marks of the previous content when a tile is reused. Name, picture and description
// are not touched here, so they change only when a fill sets them.
void ItemSlotBase::Init() {
  Show(m_StarQualityController.Get(), false);
  Show(m_Count.Get(), false);
  Show(m_TcType.Get(), false);
  Show(m_TcLockedImage.Get(), false);
  Show(m_TcBG.Get(), false);
}

// --- fills
// ---------------------------------------------------------------------------------------------------

void ItemSlotBase::SetTrainerData(const TorvProtocol::TrainerCardInfo& mTrainerCardInfo) {
  // Name and picture come from the trainer table, while stars, lock and type come from the server
  // record. Those three are therefore set even when the table has no row for the trainer.
  Init();
  if (const auto* row = Tables().GetTableServerTrainerCard(mTrainerCardInfo.TrainerId)) {
    SetName(Words(row->Name));
    SetIcon(row->Image, true);
  }
  SetStar(mTrainerCardInfo.Star);
  SetTrainerLocked(mTrainerCardInfo.Lock == 1);
  SetTrainerType(mTrainerCardInfo.Type);
}

void ItemSlotBase::SetBaseData(const TorvProtocol::GeneralCardData& cardData) {
  Init();
  // The row is kept in the member, not in a local, because OnPointerClick reads it later. An
  // unknown id leaves it null, which makes the tile ignore taps; the count is still shown.
  m_BaseData = Tables().GetTableConsumablesData(cardData.Id);
  if (m_BaseData) {
    SetName(Words(m_BaseData->m_Name));
    SetIcon(m_BaseData->m_IconSubpath, false);
    SetDescription(Words(m_BaseData->m_Description));
  }
  SetCount(cardData.Num, "{0}");
}

// m_IdType decides which table m_ConsumableId is looked up in. No count is set for a drop, so the
// label stays hidden after Init. A missing consumable row logs an error and hides the whole tile,
// while an unknown kind only logs.
void ItemSlotBase::SetBaseData(const ConfigLib::TableDropsData& cardData) {
  Init();
  if (cardData.m_IdType == kDropTrainerCard) {
    if (const auto* row = Tables().GetTableServerTrainerCard(cardData.m_ConsumableId)) {
      SetIcon(row->Image, true);
      // The star comes from the table row, as a drop has no server record of its own.
      SetTrainerBG(row->Star);
    }
  } else if (cardData.m_IdType == kDropConsumable) {
    const auto* row = Tables().GetTableConsumablesData(cardData.m_ConsumableId);
    if (!row) {
      DebugUtils::Error("Could not find consumable " + std::to_string(cardData.m_ConsumableId));
      Object().SetActive(false);
      return;
    }
    SetIcon(row->m_IconSubpath, false);
  } else {
    DebugUtils::Error("Invalid drop id " + std::to_string(cardData.m_DropGroupId));
  }
}

// Fills from a card of the model. The row is used for this call only and m_BaseData is left as it
// was, unlike in the fill from a GeneralCardData.
void ItemSlotBase::SetBaseData(const CardBase& cardData) {
  Init();
  if (const auto* row = Tables().GetTableConsumablesData(cardData.Id())) {
    SetName(Words(row->m_Name));
    SetIcon(row->m_IconSubpath, false);
    SetDescription(Words(row->m_Description));
  }
  SetCount(cardData.Num(), "{0}");
}

// --- fitting an image to its sprite
// ----------------------------------------------------------------------------

void ItemSlotBase::SetByWidth(engine::UIImage* mImage) {
  // Keeps the height and derives the width from the sprite's proportions, with z and w of its rect
  // as width and height. A 200 by 100 sprite in an image 50 high gives a width of 50 * 200 / 100 =
  // 100. A sprite of no height is skipped to avoid dividing by zero.
  if (!mImage || !mImage->GetSprite()) return;
  auto* rect = mImage->Object().GetComponent<engine::RectTransform>();
  engine::Vec2 sprite{mImage->GetSprite()->rect.z, mImage->GetSprite()->rect.w};
  if (!rect || sprite.y <= 0) return;
  engine::Vec2 size = rect->SizeDelta();
  rect->SetSizeDelta({size.y * sprite.x / sprite.y, size.y});
}

void ItemSlotBase::SetByHeight(engine::UIImage* mImage) {
  // The counterpart of SetByWidth: the width stays and the height follows. The same 200 by 100
  // sprite in an image 50 wide gives a height of 50 * 100 / 200 = 25. Here the sprite's width is
  // the divisor, so that is the side checked.
  if (!mImage || !mImage->GetSprite()) return;
  auto* rect = mImage->Object().GetComponent<engine::RectTransform>();
  engine::Vec2 sprite{mImage->GetSprite()->rect.z, mImage->GetSprite()->rect.w};
  if (!rect || sprite.x <= 0) return;
  engine::Vec2 size = rect->SizeDelta();
  rect->SetSizeDelta({size.x, size.x * sprite.y / sprite.x});
}
