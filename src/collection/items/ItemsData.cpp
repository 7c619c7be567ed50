/*
 * Runs the items screen: a tab picks the cards, RefreshList turns them into slots, and choosing a
 * slot fills the detail side with icon, texts, count and buttons. The chosen card is kept in
 * ItemUIManager, where the click handlers and the confirmed actions both read it. Using and
 * selling take the same path: work out the proceeds, check that they fit, ask, then work out and
 * check again, settle locally and send the request. ScrollListItemCardManagement draws entries of
 * the same list as scroll-list tiles.
 */
#include "collection/items/ItemsData.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "collection/items/ItemSortController.h"
#include "collection/items/ItemUIManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/Cards.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/widgets/Counters.h"
#include "ui/widgets/Sliders.h"

TORV_COMPONENT(ItemsData);
TORV_SCREEN(ItemsData, "Items/ItemsUI");
TORV_COMPONENT(ItemsUI);
TORV_COMPONENT(ScrollListItemCardManagement);

namespace {

const engine::Color kWarningRed{1, 0, 0, 1};
constexpr int32_t kSellGeneral = 1;
constexpr int kSpriteCard = 33;
constexpr int kItemStars = 6;
constexpr float kBorderPulseSpeed = 4;
// The refusal of a redemption or sale whose proceeds no longer fit once the question is answered.
const std::string kStoreFilledMeanwhile = "Your storage is full";

const std::string& Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

// Null both for an empty pointer and for a card that is no CardBase, so callers cover the two
// cases with one test.
CardBase* AsCard(const std::shared_ptr<ICardBase>& card) {
  return dynamic_cast<CardBase*>(card.get());
}

// The resource a resource card yields, by its sub-type.
int32_t ResourceOfSubType(int32_t subType) {
  // The result 0 means that the sub-type yields nothing; RedeemProceeds turns it into empty
  // proceeds.
  switch (static_cast<eRCType>(subType)) {
    case eRCType::Gold:
      return static_cast<int32_t>(eResourceType::Gold);
    case eRCType::Supply:
      return static_cast<int32_t>(eResourceType::Supplies);
    case eRCType::Faith:
      return static_cast<int32_t>(eResourceType::Faith);
    default:
      return 0;
  }
}

// A slot is named for what it shows ("Card2001", "Trainer201"), so that each can be found and tapped.
std::string SlotName(const ICardBase& card) {
  if (const auto* trainer = dynamic_cast<const TrainerCard*>(&card))
    return "Trainer" + std::to_string(trainer->UId);
  if (const auto* general = dynamic_cast<const CardBase*>(&card))
    return "Card" + std::to_string(general->Id());
  return "Card";
}

// Totals are added up in 64 bits and brought into the range 0 to 2147483647 here, so an oversized
// sum stops at the top instead of changing its value when narrowed to 32 bits.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ItemsData::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_TCCardsGrid", m_TCCardsGrid).Add("m_CardItemBase", m_CardItemBase);
  fields.Add("m_ScrollRect", m_ScrollRect);
  fields.Add("ImgSelItemIcon", ImgSelItemIcon).Add("ImgSelItemFrame", ImgSelItemFrame);
  fields.Add("TxtSelItemName", TxtSelItemName).Add("TxtSelItemDesc", TxtSelItemDesc);
  fields.Add("SelItemNum", SelItemNum).Add("buttonUse", buttonUse).Add("buttonSell", buttonSell);
  fields.Add("SellItemRoot", SellItemRoot).Add("m_CountTextRoot", m_CountTextRoot);
  fields.Add("m_TabImages", m_TabImages)
      .Add("m_TabOnSprite", m_TabOnSprite)
      .Add("m_TabOffSprite", m_TabOffSprite);
  fields.Action("ClickTab", this, &ItemsData::ClickTab);
  fields.Action("ClickUseBotton", this, &ItemsData::ClickUseBotton);
  fields.Action("ClickSellButton", this, &ItemsData::ClickSellButton);
  fields.Action("OnSortBtnClicked", this, &ItemsData::OnSortBtnClicked);
  fields.Action("OnClickClose", this, &ItemsData::OnClickClose);
}

void ItemsData::OnCreate() {
  ScreenHandlerUI5::OnCreate();
  // Listens only if the sort screen exists at this moment. instance() alone would not tell,
  // because it falls back to a default controller whose buttons are not wired.
  if (ItemSortUI::IsLoaded()) {
    if (ItemSortController* sorter = ItemSortController::instance()) {
      sorter->OnSortClicked.Add(this, &ItemsData::OnSortFinished);
      sorter->OnCloseClicked.Add(this, &ItemsData::OnSortCloseButnClicked);
    }
  }
  ItemUIManager::getInst()->Clear();
}

void ItemsData::OnFirstFrame() {
  ClickTab(ItemUIManager::kTabNormal);
  if (ItemSortUI* sort = ItemSortUI::Find(); sort && sort->m_PopPanel) sort->m_PopPanel->HidePanel(true);
}

void ItemsData::OnDestroy() {
  // The controller can outlive this screen, so the handlers are taken off before the base class
  // closes down; a later Sort click must not reach a destroyed object.
  if (ItemSortController* sorter = ItemSortController::instance()) {
    sorter->OnSortClicked.Remove(this, &ItemsData::OnSortFinished);
    sorter->OnCloseClicked.Remove(this, &ItemsData::OnSortCloseButnClicked);
  }
  ScreenHandlerUI5::OnDestroy();
}

// --- the list
// -----------------------------------------------------------------------------------------------

void ItemsData::ClickTab(int i) {
  // Stored first, because ShowTabs, RefreshList and the selection all read the tab from
  // ItemUIManager.
  ItemUIManager::getInst()->m_SelTab = i;
  ShowTabs();
  if (SelItemNum) SelItemNum->Object().SetActive(i != ItemUIManager::kTabTrainer);
  RefreshList();
  // For an empty tab RefreshList has already hidden the detail side, so nothing is left to choose
  // and only the counter's icon is switched off.
  if (m_CardSlotList.empty()) {
    if (SelItemNum) SelItemNum->SetItemIconVisible(false);
    return;
  }
  SelectFirstSlot();
  if (SelItemNum && i != ItemUIManager::kTabTrainer) SelItemNum->OnChangeValueReset();
}

void ItemsData::ShowTabs() {
  const int32_t tab = ItemUIManager::getInst()->m_SelTab;
  for (size_t i = 0; i < m_TabImages.size(); ++i) {
    if (!m_TabImages[i]) continue;
    // The images are matched to tabs by position: entry 1 must be the trainer tab's image.
    m_TabImages[i]->SetSprite(static_cast<int32_t>(i) == tab ? m_TabOnSprite : m_TabOffSprite);
  }
}

bool ItemsData::sortItems(const std::shared_ptr<ICardBase>& a, const std::shared_ptr<ICardBase>& b) {
  const CardBase* left = AsCard(a);
  const CardBase* right = AsCard(b);
  // Entries that are no counted card order first, among themselves as they came.
  if (!left || !right) return !left && right;
  // A card without table data weighs 0. The id breaks ties, so cards 20 and 10 of equal weight
  // appear as 10, 20 however they arrived.
  const int32_t leftWeight = left->RawData() ? left->RawData()->m_SortWeight : 0;
  const int32_t rightWeight = right->RawData() ? right->RawData()->m_SortWeight : 0;
  if (leftWeight != rightWeight) return leftWeight < rightWeight;
  return left->Id() < right->Id();
}

void ItemsData::RefreshList() {
  const int32_t tab = ItemUIManager::getInst()->m_SelTab;
  AvailableItems = CardManager::Instance().GetCardsByTab(tab);
  const int32_t medals = CurrencyManager::Instance()->Medals();
  // Medals are held as a currency, not as a card, so the special tab gets an entry built here with
  // the medal id and the total as its count. With no medals there is no entry.
  if (tab == ItemUIManager::kTabSpecial && medals > 0)
    AvailableItems.push_back(
        std::make_shared<GeneralCard>(static_cast<int32_t>(eResourceType::Medal), medals));
  if (SellItemRoot) SellItemRoot->SetActive(!AvailableItems.empty());
  if (AvailableItems.empty()) ClearRightInfo();
  // Trainer cards stay in the order in which CardManager returned them.
  if (tab != ItemUIManager::kTabTrainer)
    std::stable_sort(AvailableItems.begin(), AvailableItems.end(), sortItems);

  // The references go before the slot objects are cleared. If m_SelectedItem were kept, the next
  // selection would try to deselect a slot of the old list.
  m_CardSlotList.clear();
  m_SelectedItem = {};
  ClientUtils::ClearTransformChidren(m_TCCardsGrid.Get(), true);
  for (size_t index = 0; index < AvailableItems.size(); ++index) {
    auto* slot = ClientUtils::GetSlot<CardSlotBase>(m_TCCardsGrid.Get(), m_CardItemBase.Get(),
                                                    static_cast<int>(index));
    if (!slot) break;
    slot->SetData(
        AvailableItems[index], GetCardType(tab), UI_TYPE::INVENTORY,
        [this](CardSlotBase& tapped) { OnSetSelectedValues(&tapped); }, 0);
    slot->SetScrollRect(m_ScrollRect.Get());
    slot->Object().SetName(SlotName(*AvailableItems[index]));
    m_CardSlotList.emplace_back(slot);
  }
  if (m_CountTextRoot) m_CountTextRoot->SetActive(tab == ItemUIManager::kTabTrainer);
}

void ItemsData::SelectFirstSlot() {
  if (!m_CardSlotList.empty()) OnSetSelectedValues(m_CardSlotList.front().Get());
}

// Searches the slots on show, not the card store, so after a change of cards it has to follow
// RefreshList. Without a match the selection stays untouched.
bool ItemsData::SelectCardById(int32_t id) {
  for (const engine::Ref<CardSlotBase>& slot : m_CardSlotList) {
    if (!slot) continue;
    if (const CardBase* card = AsCard(slot->CardBaseData()); card && card->Id() == id) {
      OnSetSelectedValues(slot.Get());
      return true;
    }
  }
  return false;
}

// --- the detail
// ---------------------------------------------------------------------------------------------

void ItemsData::OnSetSelectedValues(CardSlotBase* slot) {
  ItemUIManager& selection = *ItemUIManager::getInst();
  // An empty slot clears the detail side, the marked slot and the card that the use and sell
  // buttons would act on.
  if (!slot || !slot->CardBaseData()) {
    ClearRightInfo();
    m_SelectedItem = {};
    selection.m_SelectedCard.reset();
    return;
  }
  // Done before the new slot is marked further down, so tapping the chosen slot again leaves it
  // marked.
  if (m_SelectedItem) m_SelectedItem->Deselect();
  const std::shared_ptr<ICardBase>& card = slot->CardBaseData();
  const bool onTrainers = selection.m_SelTab == ItemUIManager::kTabTrainer;
  bool sellable = false;
  // On the trainer tab m_SelectedCard keeps its former card, which is why both sell methods test
  // the tab before they read it.
  if (!onTrainers) {
    selection.m_SelectedCard = std::dynamic_pointer_cast<CardBase>(card);
    if (selection.m_SelectedCard) {
      // The price of a single piece decides whether the card can be sold at all, and the button
      // turns grey when not even one piece's proceeds would fit. Without a price the id is 0,
      // which has no storage limit, so the normal colour returns.
      const Proceeds one = SaleProceeds(*selection.m_SelectedCard, 1);
      sellable = one.id != 0;
      if (auto* image = buttonSell ? buttonSell->Object().GetComponent<engine::UIImage>() : nullptr) {
        if (ItemUIManager::CheckStorageIsFull(one.id, one.amount))
          UIUtility::ChangeToGrey(image);
        else
          UIUtility::RestoreColor(image);
      }
    }
  }
  // Switches the parts on first; the lines below then hide those that do not suit this card.
  // Called later, it would bring hidden buttons back.
  OpenRightInfo();
  if (ImgSelItemIcon) ImgSelItemIcon->SetSprite(slot->m_Icon ? slot->m_Icon->GetSprite() : nullptr);
  if (ImgSelItemFrame) {
    const std::string frame = GetFrame(*card);
    ImgSelItemFrame->Object().SetActive(!frame.empty());
    ImgSelItemFrame->SetSprite(frame.empty() ? nullptr : UIUtility::Sprite(frame, kSpriteCard));
  }
  // A trainer card's name is already a display text; general cards name text keys.
  if (TxtSelItemName) TxtSelItemName->SetText(onTrainers ? card->Name() : Text(card->Name()));
  if (TxtSelItemDesc) TxtSelItemDesc->SetText(onTrainers ? card->Desc() : Text(card->Desc()));

  // Each button is ruled out by the opposite option rather than ruled in by its own, so a slot
  // marked neither Use nor Sell could offer both.
  const bool usable = !onTrainers && slot->UsageOption != UsageOptions::Sell;
  if (SelItemNum) {
    // A count is chosen only for what can be redeemed or sold.
    SelItemNum->Object().SetActive(!onTrainers && (usable || sellable));
    // Only a card with a price shows what the chosen count sells for.
    SelItemNum->SetItemIconVisible(sellable);
    SelItemNum->UpdateValuesList(GenerateNumList(card->Num()), 0);
    SelItemNum->OnChangeValueReset();
  }
  // Trainer cards are neither used nor sold here; a card without a price is not offered for sale.
  if (buttonUse) buttonUse->Object().SetActive(usable);
  if (buttonSell)
    buttonSell->Object().SetActive(!onTrainers && sellable && slot->UsageOption != UsageOptions::Use);
  slot->Selected();
  if (SellItemRoot) SellItemRoot->SetActive(!onTrainers);
  m_SelectedItem = engine::Ref<CardSlotBase>(slot);
}

// Only hides the parts. m_SelectedCard and m_SelectedItem stay as they are, and a caller that
// drops the selection resets them itself.
void ItemsData::ClearRightInfo() {
  if (ImgSelItemIcon) ImgSelItemIcon->Object().SetActive(false);
  if (ImgSelItemFrame) ImgSelItemFrame->Object().SetActive(false);
  if (TxtSelItemName) TxtSelItemName->Object().SetActive(false);
  if (TxtSelItemDesc) TxtSelItemDesc->Object().SetActive(false);
  if (SelItemNum) SelItemNum->Object().SetActive(false);
  if (buttonUse) buttonUse->Object().SetActive(false);
  if (buttonSell) buttonSell->Object().SetActive(false);
  if (SellItemRoot) SellItemRoot->SetActive(false);
}

// Not an exact reverse of ClearRightInfo: the frame and SellItemRoot are left out, because
// OnSetSelectedValues decides on both for each card.
void ItemsData::OpenRightInfo() {
  if (ImgSelItemIcon) ImgSelItemIcon->Object().SetActive(true);
  if (TxtSelItemName) TxtSelItemName->Object().SetActive(true);
  if (TxtSelItemDesc) TxtSelItemDesc->Object().SetActive(true);
  if (SelItemNum) SelItemNum->Object().SetActive(true);
  if (buttonUse) buttonUse->Object().SetActive(true);
  if (buttonSell) buttonSell->Object().SetActive(true);
}

void ItemsData::ClearRightDes() {
  if (TxtSelItemName) TxtSelItemName->SetText("");
  if (TxtSelItemDesc) TxtSelItemDesc->SetText("");
}

std::string ItemsData::GetFrame(const ICardBase& card) {
  return CardSlotBase::GetFrame(card);
}

// A count of 3 gives "1", "2", "3"; zero or a negative count gives an empty list.
std::vector<std::string> ItemsData::GenerateNumList(int32_t n) {
  std::vector<std::string> list;
  for (int32_t i = 1; i <= n; ++i)
    list.push_back(std::to_string(i));
  return list;
}

// A number that is neither the trainer nor the special tab counts as the normal one.
CARD_TYPE ItemsData::GetCardType(int tab) {
  if (tab == ItemUIManager::kTabTrainer) return CARD_TYPE::TC;
  if (tab == ItemUIManager::kTabSpecial) return CARD_TYPE::SPECIAL;
  return CARD_TYPE::NORMAL;
}

// --- redeeming and selling
// ---------------------------------------------------------------------------------

ItemsData::Proceeds ItemsData::RedeemProceeds(const CardBase& card, int32_t count) {
  const int32_t resource = ResourceOfSubType(card.SubType());
  if (resource == 0) return {};
  // Widened before the multiplication: a value of 50000 for 50000 cards makes 2500000000, which is
  // above the 32-bit limit of 2147483647.
  return {resource, static_cast<int64_t>(card.Value()) * count};
}

ItemsData::Proceeds ItemsData::SaleProceeds(CardBase& card, int32_t count) {
  const CardSellData& price = card.mCardSellData();
  // Empty proceeds, recognised by id 0, mean that the card has no price; callers test the id
  // before they offer or carry out a sale.
  if (price.id == 0 || price.SoldPrice <= 0) return {};
  return {price.id, static_cast<int64_t>(price.SoldPrice) * count};
}

int32_t ItemsData::ChosenCount(const CardBase& card) const {
  // The counter's number is not trusted to match the stack: 7 chosen with 4 held gives 4. The
  // inner max keeps the upper bound at 1 for an empty stack, since std::clamp needs a low bound no
  // higher than the high one. The result is therefore at least 1 even when nothing is held.
  const int32_t chosen = SelItemNum ? SelItemNum->CurrentValue() : 1;
  return std::clamp(chosen, 1, std::max(card.Num(), 1));
}

void ItemsData::Refuse(const std::string& text) {
  if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) toast->Show(text, kWarningRed);
}

// Adds to the local totals without testing storage limits, so Fits has to pass first. An id that
// is none of the five currencies is taken as a card id and credited as that many cards.
void ItemsData::Credit(const Proceeds& proceeds) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  switch (static_cast<eResourceType>(proceeds.id)) {
    case eResourceType::Gold:
      currencies.SetGold(Clamped(currencies.Gold() + proceeds.amount));
      break;
    case eResourceType::Faith:
      currencies.SetFaith(Clamped(currencies.Faith() + proceeds.amount));
      break;
    case eResourceType::Supplies:
      currencies.SetSupplies(Clamped(currencies.Supplies() + proceeds.amount));
      break;
    case eResourceType::Diamond:
      currencies.SetDiamonds(Clamped(currencies.Diamonds() + proceeds.amount));
      break;
    case eResourceType::Medal:
      currencies.SetMedals(Clamped(currencies.Medals() + proceeds.amount));
      break;
    default:
      CardManager::Instance().AddCards({proceeds.id, Clamped(proceeds.amount)});
      break;
  }
}

// Shows the refusal itself, so a caller has nothing to do on false but return.
bool ItemsData::Fits(const Proceeds& proceeds, const std::string& refusal) {
  if (!ItemUIManager::CheckStorageIsFull(proceeds.id, proceeds.amount)) return true;
  Refuse(refusal);
  return false;
}

void ItemsData::Ask(const std::string& title, const std::string& text, void (ItemsData::*yes)()) {
  // The answer may arrive after this screen has closed. The callback therefore holds a Ref and
  // tests it, where a bare `this` could point to a destroyed object.
  engine::Ref<ItemsData> self(this);
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, title, text,
                                [self, yes] {
                                  if (self) (self.Get()->*yes)();
                                },
                                {});
}

// Takes `before` from the caller because the stack size after the removal no longer tells whether
// it was used up. RefreshList drops the selected slot, so one has to be chosen again: 3 of 5
// returns to the same card, 5 of 5 goes to the first slot.
void ItemsData::Settle(int32_t id, int32_t count, int32_t before, const Proceeds& proceeds) {
  Credit(proceeds);
  CardManager::Instance().RemoveCards(id, count);
  RefreshList();
  // Part of the stack keeps that card chosen, with what is left; the whole stack chooses the first card.
  if (count < before) {
    SelectCardById(id);
  } else {
    SelectFirstSlot();
  }
}

void ItemsData::ClickUseBotton() {
  const std::shared_ptr<CardBase> card = ItemUIManager::getInst()->m_SelectedCard;
  // Only resource cards can be redeemed; for another type or an empty selection the click does
  // nothing.
  if (!card || card->CardType() != eCardType::ResouceCard) return;
  const int32_t n = ChosenCount(*card);
  const Proceeds proceeds = RedeemProceeds(*card, n);
  // Checked before asking, so that the player is not asked to confirm something that would be
  // refused; DoUseCards repeats the check on the answer.
  if (proceeds.id == 0 || !Fits(proceeds, Text("Warning_StorageFull"))) return;
  Ask("Redeem",
      base::Format(Text("General_ConfirmationMSG_RedeemConfirm"), n, Text(card->Name()), proceeds.amount),
      &ItemsData::DoUseCards);
}

void ItemsData::DoUseCards() {
  // This copy keeps the card alive while Settle replaces m_SelectedCard. The id and count are read
  // before that, as the request must name what was redeemed and not what is chosen afterwards.
  const std::shared_ptr<CardBase> card = ItemUIManager::getInst()->m_SelectedCard;
  if (!card || card->CardType() != eCardType::ResouceCard) return;
  const int32_t id = card->Id();
  // Counted afresh from the counter and the stack, so the amount follows their state at the time
  // of the answer.
  const int32_t n = ChosenCount(*card);
  const Proceeds proceeds = RedeemProceeds(*card, n);
  // The stores may have filled while the box was open.
  if (proceeds.id == 0 || !Fits(proceeds, kStoreFilledMeanwhile)) return;
  Settle(id, n, card->Num(), proceeds);
  // Sent after the credit, so the totals kept with the command hold the proceeds.
  NetworkGame::RequestRedeemRCCards(id, n);
}

void ItemsData::ClickSellButton() {
  ItemUIManager& selection = *ItemUIManager::getInst();
  if (selection.IsInTC()) return;  // trainer cards are not sold here
  const std::shared_ptr<CardBase> card = selection.m_SelectedCard;
  // An empty stack has to be stopped here, because ChosenCount would still return 1 for it.
  if (!card || card->Num() <= 0) return;
  const int32_t n = ChosenCount(*card);
  const Proceeds proceeds = SaleProceeds(*card, n);
  if (proceeds.id == 0 || !Fits(proceeds, Text("Warning_StorageFull"))) return;
  // Made only to look up the resource's display name; without table data the question is asked
  // with an empty name.
  const Consumable resource(proceeds.id);
  const std::string resourceName = resource.RawData() ? Text(resource.Name()) : std::string();
  Ask(Text("Cards_Button_Sell"),
      base::Format(Text("General_ConfirmationMSG_SellConfirm"), n, Text(card->Name()), resourceName),
      &ItemsData::DoSellCards);
}

void ItemsData::DoSellCards() {
  ItemUIManager& selection = *ItemUIManager::getInst();
  if (selection.IsInTC()) return;
  // Selection, count and price are all read again, since the box may have stood open while they
  // changed.
  const std::shared_ptr<CardBase> card = selection.m_SelectedCard;
  if (!card || card->Num() <= 0) return;
  const int32_t id = card->Id();
  const int32_t n = ChosenCount(*card);
  const Proceeds proceeds = SaleProceeds(*card, n);
  if (proceeds.id == 0 || !Fits(proceeds, kStoreFilledMeanwhile)) return;
  Settle(id, n, card->Num(), proceeds);
  // Settle has already chosen a card, possibly a different one, so the numbers on offer come from
  // the new selection and not from the card just sold.
  if (SelItemNum && selection.m_SelectedCard)
    SelItemNum->UpdateValuesList(GenerateNumList(selection.m_SelectedCard->Num()), 0);
  // Sent after the credit, so the totals kept with the command hold the proceeds.
  NetworkGame::RequestSellCards(id, kSellGeneral, n);
}

// --- the sort panel and closing
// ----------------------------------------------------------------------------

void ItemsData::OnSortBtnClicked() {
  ItemSortUI* sort = ItemSortUI::Find();
  if (!sort || !sort->m_ItemSortController) return;
  const bool onTrainers = ItemUIManager::getInst()->IsInTC();
  // Each list begins with the star that filter 0 stands for on its tab, because RefreshStarButton
  // pairs slots and filters by position. The trainer tab gets five entries, one for each filter it
  // uses.
  const std::vector<int32_t> stars =
      onTrainers ? std::vector<int32_t>{4, 5, 6, 7, 8} : std::vector<int32_t>{1, 2, 3, 4, 5, 6};
  // The star slots and the key label depend on the open tab, so they are brought up to date before
  // the panel is shown.
  sort->m_ItemSortController->RefreshStarButton(stars);
  sort->m_ItemSortController->RefreshSortButton();
  if (sort->m_PopPanel) sort->m_PopPanel->ShowPanel();
}

// Rebuilding the list drops the chosen slot, so the first one is selected again to keep the detail
// side filled.
void ItemsData::OnSortFinished() {
  RefreshList();
  SelectFirstSlot();
}

void ItemsData::OnClickClose() {
  MenuManagerTorv::Instance()->CloseMenu<ItemsData>(0);
}

// --- ItemsUI and the scroll-list tile
// ------------------------------------------------------------------------

void ItemsUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Panel", m_Panel);
}

void ScrollListItemCardManagement::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemValue", itemValue).Add("itemFrame", itemFrame).Add("itemLogo", itemLogo);
  fields.Add("m_IsEquipedIcon", m_IsEquipedIcon).Add("m_SelectedBorder", m_SelectedBorder);
  fields.Add("m_LevelImg", m_LevelImg).Add("m_Level", m_Level).Add("m_Quality", m_Quality);
  fields.Add("UsageOption", UsageOption).Add("Index", Index);
}

void ScrollListItemCardManagement::OnUpdateInfo(int idx) {
  Index = idx;
  ItemsData* items = MenuManagerTorv::Instance()->FindMenu<ItemsData>();
  // The index refers to AvailableItems of the open items screen. Without that screen, or outside
  // the list, the tile keeps its former look and only Index has changed.
  if (!items || idx < 0 || idx >= static_cast<int>(items->AvailableItems.size())) return;
  const std::shared_ptr<ICardBase>& card = items->AvailableItems[static_cast<size_t>(idx)];
  if (!card) return;
  const auto* trainer = dynamic_cast<const TrainerCard*>(card.get());
  if (!trainer && itemValue) itemValue->SetText("X" + std::to_string(card->Num()));
  if (itemLogo) itemLogo->SetSprite(card->Icon());
  if (m_Quality) {
    m_Quality->maxStarCount = kItemStars;
    m_Quality->SetStarCount(card->Star());
  }
  if (itemFrame) {
    const std::string frame = ItemsData::GetFrame(*card);
    itemFrame->SetSprite(frame.empty() ? nullptr : UIUtility::Sprite(frame, kSpriteCard));
  }
  // Set from the card type alone: resource cards are for use, all others for sale.
  UsageOption = card->CardType() == eCardType::ResouceCard ? UsageOptions::Use : UsageOptions::Sell;
  // Both branches set the mark and the level image explicitly, because a tile may be updated from
  // a trainer card to another kind. A trainer without server data shows level 0.
  if (m_IsEquipedIcon) {
    if (trainer) {
      m_IsEquipedIcon->Object().SetActive(trainer->Equiped);
      if (m_LevelImg) m_LevelImg->Object().SetActive(true);
      if (m_Level) m_Level->SetText(std::to_string(trainer->ServerData() ? trainer->ServerData()->Level : 0));
    } else {
      m_IsEquipedIcon->Object().SetActive(false);
      if (m_LevelImg) m_LevelImg->Object().SetActive(false);
    }
  }
  if (!m_SelectedBorder) {
    DebugUtils::Error("m_SelectedBorder is missing. Please fix in editor");
    return;
  }
  // Kept for OnFrame, which does nothing without this image. The border starts hidden until
  // Selected shows it.
  m_SelectedBorderImage =
      engine::Ref<engine::UIImage>(m_SelectedBorder->Object().GetComponent<engine::UIImage>());
  m_SelectedBorder->HidePanel(true);
}

void ScrollListItemCardManagement::Selected() {
  if (m_SelectedBorder) m_SelectedBorder->ShowPanel();
}

void ScrollListItemCardManagement::Deselect() {
  if (m_SelectedBorder) m_SelectedBorder->HidePanel();
}

void ScrollListItemCardManagement::OnFrame() {
  if (!m_SelectedBorder || m_SelectedBorder->IsHidden() || !m_SelectedBorderImage) return;
  const float t = Object().GetScene().GetTime().UnscaledNow();
  // The sine runs from -1 to 1, so adding 1 and halving gives an alpha between 0 and 1: sine 0 is
  // half visible. At speed 4 one full pulse takes 2π / 4, about 1.57 units of `t`.
  m_SelectedBorderImage->SetColor({1, 1, 1, (std::sin(kBorderPulseSpeed * t) + 1) / 2});
}
