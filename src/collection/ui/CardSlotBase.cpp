/*
 * Turns a card into an inventory tile. Both fills store the card, its type and the callback first,
 * then run the part setters, each of which skips a widget that the layout lacks. Trainer cards
 * take their stars and level from the server record when they have one, and get no count. A
 * TrainerInfo kept beside the card lets the tile be filled again without the caller passing it
 * anew.
 */
#include "collection/ui/CardSlotBase.h"

#include "base/Format.h"
#include "collection/model/Cards.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerInfo.h"
#include "datatables/CityTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(CardSlotBase);

namespace {
constexpr int kSpriteCard = 33;
constexpr int kTrainerStars = 5;
constexpr int kItemStars = 6;
const engine::Color kStackFull{1, 0.19f, 0.19f, 1};

// The star of a trainer card's server record; 0 for other cards and cards made without one.
int RecordStar(const ICardBase& card) {
  const auto* trainer = dynamic_cast<const TrainerCard*>(&card);
  return trainer && trainer->ServerData() ? trainer->ServerData()->Star : 0;
}
}  // namespace

void CardSlotBase::Describe(engine::Fields& fields) {
  ItemSlotBase::Describe(fields);
  fields.Add("itemFrame", itemFrame)
      .Add("m_IsEquipedIcon", m_IsEquipedIcon)
      .Add("m_SelectedBorder", m_SelectedBorder);
  fields.Add("m_LevelImg", m_LevelImg).Add("m_Level", m_Level).Add("m_TrainerBG", m_TrainerBG);
  fields.Add("m_Quality", m_Quality).Add("UsageOption", UsageOption);
  fields.Action("OnClickItem", this, &CardSlotBase::OnClickItem);
}

// The type must be stored before the setters run, because SetCount reads m_CardType rather than an
// argument. A null card is stored too, but the call then ends early, so the widgets keep what they
// showed before.
void CardSlotBase::SetData(std::shared_ptr<ICardBase> mCard, CARD_TYPE mCardType, UI_TYPE mUIType,
                           OnClickFun mOnClickFun, int idx) {
  (void)idx;
  m_CardBaseData = std::move(mCard);
  m_CardType = mCardType;
  m_UIType = mUIType;
  AddOnClickFun(std::move(mOnClickFun));
  if (!m_CardBaseData) return;
  const ICardBase& card = *m_CardBaseData;
  SetLevel(card, "{0}");
  SetIcon(card);
  SetCount(card);
  SetStar(card, m_CardType);
  SetFrame(card);
  SetUseOrSell(card);
  // Wraps the trainer card so that ContentItem() and a later RefreshUI have a TrainerInfo to work
  // from.
  if (m_CardType == CARD_TYPE::TC) {
    if (auto trainer = std::dynamic_pointer_cast<TrainerCard>(m_CardBaseData))
      m_ContentItem = std::make_shared<TrainerInfo>(trainer);
  }
}

// Starts from the trainer wrapper and takes the card out of it. A null wrapper clears both stored
// pointers and leaves the widgets untouched. Unlike SetData, this fill also sets the star
// background.
void CardSlotBase::SetTranierData(std::shared_ptr<TrainerInfo> mCard, CARD_TYPE mCardType, UI_TYPE mUIType,
                                  OnClickFun mOnClickFun) {
  m_UIType = mUIType;
  m_ContentItem = std::move(mCard);
  m_CardBaseData = m_ContentItem ? m_ContentItem->TrainerCard() : nullptr;
  m_CardType = mCardType;
  AddOnClickFun(std::move(mOnClickFun));
  if (!m_CardBaseData) return;
  const ICardBase& card = *m_CardBaseData;
  SetIcon(card);
  SetCount(card);
  SetStar(card, m_CardType);
  SetFrame(card);
  SetUseOrSell(card);
  SetLevel(card, "{0}");
  SetTrainerBG(RecordStar(card));
}

// Passes the stored state back through the trainer fill to pick up changes in the card. The
// parameters are taken by value, so the members are copied before they are moved back into
// themselves.
void CardSlotBase::RefreshUI() {
  SetTranierData(m_ContentItem, m_CardType, m_UIType, m_OnClickFun);
}

void CardSlotBase::SetIcon(const ICardBase& mCard) {
  if (!m_Icon) return;
  m_Icon->Object().SetActive(true);
  m_Icon->SetSprite(mCard.Icon());
}

void CardSlotBase::SetCount(const ICardBase& mCard) {
  if (!m_Count) return;
  if (m_CardType == CARD_TYPE::TC) {
    m_Count->Object().SetActive(false);
    return;
  }
  m_Count->Object().SetActive(true);
  m_Count->SetText("X" + std::to_string(mCard.Num()));
  int limit = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().ConsumableLimit;
  // The stack counts as full at the limit itself: with a limit of 100, 99 is white and 100 is red.
  m_Count->SetColor(mCard.Num() < limit ? engine::Color::White() : kStackFull);
}

void CardSlotBase::SetStar(const ICardBase& mCard, CARD_TYPE mCardType) {
  if (!m_Quality) return;
  if (mCardType == CARD_TYPE::TC) {
    // The flag is set in both branches because one tile can show a trainer card and later another
    // kind, and the star row would otherwise keep the earlier setting.
    m_Quality->m_DisableStarWhenOff = false;
    m_Quality->SetStarNotHaveDisableStar(RecordStar(mCard), kTrainerStars);
    // A trainer has at most five stars; the row's further ones stay off.
    for (size_t i = kTrainerStars; i < m_Quality->m_StarImages.size(); ++i)
      if (m_Quality->m_StarImages[i]) m_Quality->m_StarImages[i]->Object().SetActive(false);
    return;
  }
  m_Quality->m_DisableStarWhenOff = true;
  m_Quality->maxStarCount = kItemStars;
  m_Quality->Object().SetActive(true);
  m_Quality->SetStarCount(mCard.Star());
}

std::string CardSlotBase::GetFrame(const ICardBase& card) {
  switch (card.CardType()) {
    case eCardType::TrainerAttrCard:
    case eCardType::MonsterAttrCard:
      return "ItemBG_01";
    case eCardType::GeneCard:
    case eCardType::MasterCard:
    case eCardType::GeneCardShard:
    case eCardType::MasterCardShard:
      return "ItemBG_02";
    case eCardType::TrainerCard:
      return "ItemBG_03";
    default:
      return "";
  }
}

void CardSlotBase::SetFrame(const ICardBase& mCard) {
  if (!itemFrame) return;
  std::string frame = GetFrame(mCard);
  // A kind without a frame shows the tile beneath rather than a blank square.
  itemFrame->Object().SetActive(!frame.empty());
  itemFrame->SetSprite(frame.empty() ? nullptr : UIUtility::Sprite(frame, kSpriteCard));
}

void CardSlotBase::SetUseOrSell(const ICardBase& mCard) {
  // Resource cards alone are used; every other kind is offered for sale.
  UsageOption = mCard.CardType() == eCardType::ResouceCard ? UsageOptions::Use : UsageOptions::Sell;
}

void CardSlotBase::SetLevel(const ICardBase& mCard, const std::string& strFormat) {
  if (!m_IsEquipedIcon) return;
  if (m_Level) m_Level->Object().SetActive(true);
  const auto* trainer = dynamic_cast<const TrainerCard*>(&mCard);
  if (trainer) {
    if (m_LevelImg) m_LevelImg->Object().SetActive(true);
    // The server record's level wins; the card's own Level serves cards made without a record.
    int level = trainer->ServerData() ? trainer->ServerData()->Level : trainer->Level;
    if (m_Level) m_Level->SetText(base::Format(strFormat, level));
  } else if (m_LevelImg) {
    m_LevelImg->Object().SetActive(false);
  }
}

void CardSlotBase::SetTrainerBG(int star) {
  if (!m_TrainerBG) return;
  m_TrainerBG->Object().SetActive(true);
  m_TrainerBG->SetSprite(UIUtility::GetTrainerCardBg(star));
}

// An empty callback keeps the one already set, so a fill that leaves out the argument does not
// disconnect the tile. RemoveClickFun is the way to clear it.
void CardSlotBase::AddOnClickFun(OnClickFun mOnClickFun) {
  if (mOnClickFun) m_OnClickFun = std::move(mOnClickFun);
}

void CardSlotBase::Selected() {
  if (m_SelectedBorder) m_SelectedBorder->SetActive(true);
}

void CardSlotBase::Deselect() {
  if (m_SelectedBorder) m_SelectedBorder->SetActive(false);
}

void CardSlotBase::OnClickItem() {
  if (m_OnClickFun) m_OnClickFun(*this);
}
