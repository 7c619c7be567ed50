/*
 * Shows what the next level of one building costs and brings, and starts the upgrade either in the
 * normal way or at once for diamonds. InitInfo stores the building and runs the set-up steps;
 * InitBuildingInfo then puts the next level's row in m_NextLvData and the instant price in
 * m_DiamondCost, which the checks, the buttons and the payment all read. The click handlers run
 * AllowUpgrade or AllowUpgradeInstantly again, explain a refusal or ask for consent, and the Do
 * methods act and close the screen. For a city hall, InitUnlockInfo also lists what its next level
 * makes available.
 */
#include "city/screens/ScreenHandler_BuildingUpgradeUI.h"

#include <algorithm>
#include <cmath>

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "city/CityCells.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingUnlockItem.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/CityHallHanlder.h"
#include "city/buildings/kinds/ClassHandler.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/buildings/kinds/StorageHandler.h"
#include "city/scene/AoeBuffManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/BuildingFigures.h"
#include "collection/model/CardManager.h"
#include "collection/ui/CardSlotBase.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "textidx/BuildingScreens.h"
#include "textidx/Collection.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/MsgBox.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(ScreenHandler_BuildingUpgradeUI);
TORV_SCREEN(ScreenHandler_BuildingUpgradeUI, "UpgradeUI");

namespace {

using building_figures::ClassBuffTitle;
using building_figures::IsAreaSizeOnly;
using building_figures::kFirstClassBuffRow;
using building_figures::kLastClassBuffRow;
using building_figures::Ratio;

constexpr engine::Color kUnaffordable{1, 0, 0, 1};
constexpr engine::Color kAffordable{1, 1, 1, 1};

// Dereferences the instance without a test, so the CurrencyManager must exist before this screen
// is used.
CurrencyManager& Currencies() {
  return *CurrencyManager::Instance();
}

// The shortest general decimal form, up to seven significant digits: 1500, 2.5.
std::string Number(float value) {
  return base::Format("{0}", value);
}

engine::UIImage* ImageOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::UIImage>() : nullptr;
}

// Works on the button's image alone, so a button without one keeps its look. The click handlers
// don't rely on the grey: they check again for themselves.
void Grey(const engine::Ref<engine::SceneObject>& button, bool grey) {
  if (engine::UIImage* image = ImageOf(button)) {
    if (grey) {
      UIUtility::ChangeToGrey(image);
    } else {
      UIUtility::RestoreColor(image);
    }
  }
}

// Element 1 of the buff pair stored under the key. A missing row or key counts as 0, so a buff
// that a level doesn't have can still be compared.
float HighOf(const ConfigLib::ClassLevelData* row, int key) {
  if (!row) return 0;
  auto found = row->ClassBuff.find(key);
  return found == row->ClassBuff.end() ? 0.0f : found->second[1];
}

int GemTypeCount(const std::string& text) {
  return citycells::GemKinds(text).value_or(0);
}

}  // namespace

void ScreenHandler_BuildingUpgradeUI::Describe(engine::Fields& fields) {
  ScreenHandler_BuildingUIWith3dModel::Describe(fields);
  fields.Add("BtnClose", BtnClose)
      .Add("TxtBuildingName", TxtBuildingName)
      .Add("BtnUpgrade", BtnUpgrade)
      .Add("TxtGoldCost", TxtGoldCost)
      .Add("TxtTimeCost", TxtTimeCost)
      .Add("BtnUpgradeInstantly", BtnUpgradeInstantly)
      .Add("TxtDiamondCost", TxtDiamondCost)
      .Add("BtnUpgradeForPremiumBuilding", BtnUpgradeForPremiumBuilding)
      .Add("TxtDiamondCostForPremiumBuilding", TxtDiamondCostForPremiumBuilding)
      .Add("TxtTitles", TxtTitles)
      .Add("SldCurValues", SldCurValues)
      .Add("SldNextValues", SldNextValues)
      .Add("TxtContent", TxtContent)
      .Add("UnlockFrame", UnlockFrame)
      .Add("UnlockContent", UnlockContent)
      .Add("UnlockBuildingItem", UnlockBuildingItem)
      .Add("TxtCityHallReqWarning", TxtCityHallReqWarning)
      .Add("RequireItemTemplate", RequireItemTemplate)
      .Add("RequireItemFrame", RequireItemFrame);
  fields.Action("ClickUpgradeButton", this, &ScreenHandler_BuildingUpgradeUI::ClickUpgradeButton);
  fields.Action("ClickUpgradeInstantlyButton", this,
                &ScreenHandler_BuildingUpgradeUI::ClickUpgradeInstantlyButton);
}

void ScreenHandler_BuildingUpgradeUI::OnScreenInit() {
  ScreenHandler_BuildingUIWith3dModel::OnScreenInit();
  // The window's title bar carries the name and the level; the buttons' amounts are their prices.
  FindPart(TxtBuildingName, Object(), "TitleBar/Title");
  if (BtnUpgrade) FindPart(TxtGoldCost, *BtnUpgrade, "Cost/Amount");
  if (BtnUpgradeInstantly) FindPart(TxtDiamondCost, *BtnUpgradeInstantly, "Cost/Amount");
  if (BtnUpgradeForPremiumBuilding)
    FindPart(TxtDiamondCostForPremiumBuilding, *BtnUpgradeForPremiumBuilding, "Cost/Amount");
  // FillRequiredItems relies on the template being inactive: it destroys the active children of
  // the template's parent and switches on each copy it makes.
  if (RequireItemTemplate) RequireItemTemplate->Object().SetActive(false);
}

void ScreenHandler_BuildingUpgradeUI::InitInfo(BuildingHandler* bHandler) {
  // InitBuildingInfo hides this frame in three of its four cases and never shows it again, so a
  // screen set up for a second building has to start with it visible.
  SetShown(RequireItemFrame, true);
  // Must be set before the steps below: InitBuildingInfo and InitUnlockInfo read the building from
  // here.
  m_BuildingHandler = bHandler;
  InitBuildingCamera();
  InitBuildingModel();
  InitBuildingInfo();
  InitUnlockInfo();
}

std::string ScreenHandler_BuildingUpgradeUI::GetTitle(int idx) {
  return building_figures::Title(idx);
}

// The titles already carry the percent sign, which is why FillValueRows passes isPercent as false
// along with them. A type outside the four gives an empty title.
std::string ScreenHandler_BuildingUpgradeUI::GetAoeTypeTitle(eBuildingAoeType type) {
  switch (type) {
    case eBuildingAoeType::Happiness:
      return "Happiness Boost(%): ";
    case eBuildingAoeType::Population:
      return "Population Boost(%): ";
    case eBuildingAoeType::ProductionSupplies:
      return "Supplies Production Boost(%): ";
    case eBuildingAoeType::ProductionFaith:
      return "Faith Production Boost(%): ";
    default:
      return {};
  }
}

// From 100 to 150 gives "100 + 50", from 10 to 7.5 as a percentage gives "10% - 2.5%", and two
// equal values give the number alone. The sign is written by hand and the amount made positive, so
// a drop never reads as "+ -2.5".
std::string ScreenHandler_BuildingUpgradeUI::FormatChange(float curV, float nextV, bool isPercent) {
  const std::string suffix = isPercent ? "%" : "";
  const float change = nextV - curV;
  if (change == 0) return Number(curV) + suffix;
  return Number(curV) + suffix + (change > 0 ? " + " : " - ") + Number(std::fabs(change)) + suffix;
}

// The row is shown or hidden through the parent of its title label, so a row without that label is
// skipped whole. The bars and the content text are each optional, because the four lists may
// differ in length. A negative i turns into a huge index and fails the same bounds test. Both bars
// are measured against the value at the highest level.
void ScreenHandler_BuildingUpgradeUI::SetOneInfoItem(int i, bool enable, const std::string& title, float curV,
                                                     float nextV, float maxV, bool isPercent) {
  const size_t row = static_cast<size_t>(i);
  engine::Label* titleText = row < TxtTitles.size() ? TxtTitles[row].Get() : nullptr;
  if (!titleText) return;
  if (engine::SceneObject* parent = titleText->Object().Parent()) parent->SetActive(enable);
  if (!enable) return;
  ShowText(titleText, title);
  if (row < SldCurValues.size() && SldCurValues[row]) SldCurValues[row]->SetValue(Ratio(curV, maxV), false);
  if (row < SldNextValues.size() && SldNextValues[row])
    SldNextValues[row]->SetValue(Ratio(nextV, maxV), false);
  if (row < TxtContent.size()) ShowText(TxtContent[row].Get(), FormatChange(curV, nextV, isPercent));
}

// The variant for areas, which always shows its row. The bars compare tile counts while the text
// keeps the sides: 3 by 3 growing to 4 by 4, with 5 by 5 as the maximum, sets 9 and 16 against 25
// and reads "3 X 3  >  4 X 4".
void ScreenHandler_BuildingUpgradeUI::SetOneInfoItem(int i, const std::string& title, Dimension2D curSize,
                                                     ConfigLib::Dimension2D nextSize,
                                                     ConfigLib::Dimension2D maxSize) {
  const size_t row = static_cast<size_t>(i);
  engine::Label* titleText = row < TxtTitles.size() ? TxtTitles[row].Get() : nullptr;
  if (!titleText) return;
  if (engine::SceneObject* parent = titleText->Object().Parent()) parent->SetActive(true);
  ShowText(titleText, title);
  const float maxArea = static_cast<float>(maxSize.x) * static_cast<float>(maxSize.y);
  // A generic lambda, since the current size and the table sizes are passed as differently named
  // types. The sides become floats before they are multiplied, so the product can't overflow an
  // int.
  const auto area = [](auto size) { return static_cast<float>(size.x) * static_cast<float>(size.y); };
  if (row < SldCurValues.size() && SldCurValues[row])
    SldCurValues[row]->SetValue(Ratio(area(curSize), maxArea), false);
  if (row < SldNextValues.size() && SldNextValues[row])
    SldNextValues[row]->SetValue(Ratio(area(nextSize), maxArea), false);
  if (row < TxtContent.size()) {
    ShowText(TxtContent[row].Get(),
             base::Format("{0} X {1}  >  {2} X {3}", curSize.x, curSize.y, nextSize.x, nextSize.y));
  }
}

// Returns one of the named codes or, when the city hall is too low, the hall level that is needed.
// With a hall of level 1 or more that level is at least 2, which is how callers tell it from a
// code: needing 5 with a hall at 4 returns 5.
int ScreenHandler_BuildingUpgradeUI::AllowUpgrade() {
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const int hallLevel = registry.GetCityHallLevel();
  const ConfigLib::BuildingLevelData* next = m_NextLvData;
  if (!next) return kLacking;
  // Missing items are only noted here and reported last, so that a lack of builders or of hall
  // levels is named first. One item that falls short is enough to end the search.
  bool itemsLacking = false;
  for (const auto& [id, num] : BuildingHandlerManager::RequiredItems(next->RequireItems)) {
    if (CardManager::Instance().GetConsumableCardNum(id) < num) {
      itemsLacking = true;
      break;
    }
  }
  CityStatsManager* stats = CityStatsManager::getInst();
  if (!stats || !stats->IsEnoughConstruction()) return kNoBuilderOrStorage;
  if (next->CHLevelRequired > hallLevel) return next->CHLevelRequired;
  if (next->GoldCost > Currencies().Gold()) return kLacking;
  if (itemsLacking || next->DiamondCost > Currencies().Diamonds()) return kLacking;
  return kAllowed;
}

// The instant way asks for neither a free builder nor the items. It compares the gold and supplies
// costs with the storage limits, not with the amounts held: a cost of 5000 gold under a limit of
// 4000 is refused however many diamonds there are. The price tested is m_DiamondCost, so
// InitBuildingInfo has to set that before this is called.
int ScreenHandler_BuildingUpgradeUI::AllowUpgradeInstantly() {
  const ConfigLib::BuildingLevelData* next = m_NextLvData;
  if (!next) return kLacking;
  if (next->GoldCost > Currencies().GoldLimit) return kNoBuilderOrStorage;
  if (next->SuppliesCost > Currencies().SuppliesLimit) return kNoBuilderOrStorage;
  if (next->CHLevelRequired > BuildingHandlerManager::instance().GetCityHallLevel())
    return next->CHLevelRequired;
  if (Currencies().Diamonds() < m_DiamondCost) return kLacking;
  return kAllowed;
}

void ScreenHandler_BuildingUpgradeUI::ClickUpgradeButton() {
  const int allowed = AllowUpgrade();
  MsgBox& boxes = MsgBox::Instance();
  if (allowed == kNoBuilderOrStorage) {
    // The code is shared by both checks; coming from AllowUpgrade it means that no builder is
    // free.
    boxes.OpenPopupMsg(TextManager::GetInstance().GetText(TextIdx::Warning_ConstructorDeficient));
  } else if (allowed == kLacking) {
    boxes.OpenPopupMsg(TextManager::GetInstance().GetText(TextIdx::Warning_ResourcesDeficient));
  } else if (allowed >= 2) {
    // Here the result is itself the hall level to reach, and it is put into the message.
    boxes.OpenPopupMsg(
        base::Format(TextManager::GetInstance().GetText(TextIdx::Warning_UpgradeCityhallTo), allowed));
  } else if (m_NextLvData && m_NextLvData->DiamondCost > 0) {
    // Only a level that costs diamonds asks first; any other starts at once. The callback holds a
    // Ref and tests it, since the screen may be gone by the time the answer comes.
    engine::Ref<ScreenHandler_BuildingUpgradeUI> self = this;
    boxes.OpenMsgBox(eMsgStyle::YesNo, TextManager::GetInstance().GetText(TextIdx::BuildUI_Button_Upgrade),
                     TextManager::GetInstance().GetText(TextIdx::General_ConfirmationMSG_UpgradeBuilding),
                     [self] {
                       if (self) self->DoUpgrade();
                     },
                     {});
  } else {
    DoUpgrade();
  }
}

// Takes no payment itself: it hands the building to the registry and closes the screen.
void ScreenHandler_BuildingUpgradeUI::DoUpgrade() {
  BuildingHandlerManager::instance().UpgradeBuilding(m_BuildingHandler.Get());
  ClickCloseButton();
}

void ScreenHandler_BuildingUpgradeUI::ClickUpgradeInstantlyButton() {
  const int allowed = AllowUpgradeInstantly();
  MsgBox& boxes = MsgBox::Instance();
  if (allowed == kNoBuilderOrStorage) {
    // Coming from AllowUpgradeInstantly, the same code means that the gold or supplies limit is
    // below the cost.
    boxes.OpenPopupMsg(TextManager::GetInstance().GetText(TextIdx::Warning_IncreaseStorage));
  } else if (allowed == kLacking) {
    // The diamond price is already shown in red.
  } else if (allowed >= 2) {
    boxes.OpenPopupMsg(
        base::Format(TextManager::GetInstance().GetText(TextIdx::Warning_UpgradeCityhallTo), allowed));
  } else {
    // Asks every time, unlike ClickUpgradeButton, which asks only if the next level has a diamond
    // cost.
    engine::Ref<ScreenHandler_BuildingUpgradeUI> self = this;
    boxes.OpenMsgBox(eMsgStyle::YesNo, TextManager::GetInstance().GetText(TextIdx::BuildUI_Button_Upgrade),
                     TextManager::GetInstance().GetText(TextIdx::General_ConfirmationMSG_UpgradeBuilding),
                     [self] {
                       if (self) self->DoUpgradeInstantly();
                     },
                     {});
  }
}

void ScreenHandler_BuildingUpgradeUI::DoUpgradeInstantly() {
  BuildingHandler* building = m_BuildingHandler.Get();
  if (!building) return;
  // Copied once, so that the balance, the request and the analytics event all carry the same
  // amount.
  const int cost = m_DiamondCost;
  Currencies().SetDiamonds(Currencies().Diamonds() - cost);
  // The id is read from the old handler, so the request has to come before
  // FinishEstablishOrUpgrade; after that call only `upgraded` is used.
  NetworkGame::RequestUpgradeBuildingInstantly(building->UId(), cost);
  // The upgraded building is made anew at its new level.
  BuildingHandler* upgraded = BuildingHandlerManager::instance().FinishEstablishOrUpgrade(*building, true);
  // The handler returned is already at its new level, so one at level 5 is logged as going from 4
  // to 5. Without a handler no event is sent, but the screen still closes.
  if (upgraded) {
    AnalyticsManager::Instance().SetEvent("Upgrade_Building", "BuildingID", upgraded->UId(), "BuildingType",
                                          static_cast<int32_t>(upgraded->BuildingType()), "From_LV",
                                          upgraded->Level() - 1, "To_LV", upgraded->Level(), "IsCostDiamond",
                                          true, "CostDiamond", cost, "ReqItems", "None");
  }
  ClickCloseButton();
}

// Puts the screen in one of four states: highest level reached, city hall too low, premium
// building, or normal upgrade. Each state sets the buttons and the warning anew instead of
// trusting what an earlier set-up left behind.
void ScreenHandler_BuildingUpgradeUI::InitBuildingInfo() {
  BuildingHandler* building = m_BuildingHandler.Get();
  if (!building || !building->CommonData()) return;
  const ConfigLib::BuildingCommonData& common = *building->CommonData();
  ShowText(TxtBuildingName.Get(),
           TextManager::GetInstance().GetText(common.NameTag) + " " +
               base::Format(TextManager::GetInstance().GetText(TextIdx::BLDG_Level_Name), building->Level()));
  // Has to be fetched first: AllowUpgrade on the next line, the prices and the value rows all work
  // from it.
  m_NextLvData = building->GetNextLevelInfo();
  const int allowed = AllowUpgrade();
  const auto id = static_cast<eBuildingID>(building->BId());
  const bool premium = id == eBuildingID::RuneResearchLab;

  // Tested before the result of AllowUpgrade, which returns kLacking when there is no next row and
  // would otherwise lead on to the buttons.
  if (building->IsMaxLevel()) {
    SetShown(BtnUpgrade, false);
    SetShown(BtnUpgradeInstantly, false);
    SetShown(BtnUpgradeForPremiumBuilding, false);
    SetShown(RequireItemFrame, false);
    if (TxtCityHallReqWarning) TxtCityHallReqWarning->Object().SetActive(false);
  } else if (allowed >= 2) {
    SetShown(BtnUpgrade, false);
    SetShown(BtnUpgradeInstantly, false);
    SetShown(BtnUpgradeForPremiumBuilding, false);
    SetShown(RequireItemFrame, false);
    if (TxtCityHallReqWarning) {
      TxtCityHallReqWarning->Object().SetActive(true);
      ShowText(TxtCityHallReqWarning.Get(),
               base::Format(TextManager::GetInstance().GetText(TextIdx::BuildUI_MSG_ChLvRequired), allowed));
    }
  } else if (premium) {
    if (TxtCityHallReqWarning) TxtCityHallReqWarning->Object().SetActive(false);
    SetShown(BtnUpgrade, false);
    SetShown(BtnUpgradeInstantly, false);
    SetShown(RequireItemFrame, false);
    SetShown(BtnUpgradeForPremiumBuilding, true);
    // A premium building's price is the diamond cost in its level row, with no conversion from
    // time, items or gold. It must be stored before AllowUpgradeInstantly runs below, since that
    // compares the balance with it.
    m_DiamondCost = m_NextLvData ? m_NextLvData->DiamondCost : 0;
    if (TxtDiamondCostForPremiumBuilding) {
      ShowText(TxtDiamondCostForPremiumBuilding.Get(), base::Format("{0}", m_DiamondCost));
      TxtDiamondCostForPremiumBuilding->SetColor(Currencies().Diamonds() < m_DiamondCost ? kUnaffordable
                                                                                         : kAffordable);
    }
    Grey(BtnUpgradeForPremiumBuilding, AllowUpgradeInstantly() >= 0);
  } else {
    if (TxtCityHallReqWarning) TxtCityHallReqWarning->Object().SetActive(false);
    SetShown(BtnUpgradeForPremiumBuilding, false);
    SetShown(BtnUpgrade, true);
    SetShown(BtnUpgradeInstantly, true);
    const int itemsPrice = FillRequiredItems();
    const ConfigLib::BuildingLevelData* next = m_NextLvData;
    const int upgradeTime = next ? next->UpgradeTime : 0;
    const int goldCost = next ? next->GoldCost : 0;
    // The instant price adds up the time, the items and the gold, each turned into diamonds: parts
    // worth 20, 30 and 10 would make 60. Without a next row, time and gold go in as 0.
    m_DiamondCost = CurrencyManager::TimeToDiamond(upgradeTime) + itemsPrice +
                    CurrencyManager::ResToDiamond(eResourceType::Gold, goldCost);
    if (TxtDiamondCost) {
      ShowText(TxtDiamondCost.Get(), base::Format("{0}", m_DiamondCost));
      TxtDiamondCost->SetColor(Currencies().Diamonds() < m_DiamondCost ? kUnaffordable : kAffordable);
    }
    if (TxtGoldCost) {
      ShowText(TxtGoldCost.Get(), base::Format("{0}", goldCost));
      TxtGoldCost->SetColor(goldCost > Currencies().Gold() ? kUnaffordable : kAffordable);
    }
    ShowText(TxtTimeCost.Get(), GameTime::SecondToString(upgradeTime));
    Grey(BtnUpgrade, allowed >= 0);
    // AllowUpgradeInstantly can't be asked at the top together with AllowUpgrade, because it needs
    // the price worked out just above. For both buttons a result of 0 or more means refused.
    Grey(BtnUpgradeInstantly, AllowUpgradeInstantly() >= 0);
  }
  // Runs in all four states; FillValueRows decides for itself whether there is anything to
  // compare.
  FillValueRows(*building);
}

// Rebuilds the row of item slots and returns what the required items cost in diamonds, which the
// caller adds to the instant price.
int ScreenHandler_BuildingUpgradeUI::FillRequiredItems() {
  if (!RequireItemTemplate) return 0;
  engine::SceneObject* parent = RequireItemTemplate->Object().Parent();
  if (!parent) return 0;
  // The slots of the previous set-up go; the template itself stays inactive.
  const std::span<engine::SceneObject* const> children = parent->Children();
  // Walks a copy of the list, because destroying a child changes the parent's own list, which the
  // span only views.
  for (engine::SceneObject* child : std::vector<engine::SceneObject*>(children.begin(), children.end())) {
    if (child->ActiveSelf() && child != &RequireItemTemplate->Object()) engine::DestroyImmediate(*child);
  }
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const int hallLevel = BuildingHandlerManager::instance().GetCityHallLevel();
  const auto items =
      BuildingHandlerManager::RequiredItems(m_NextLvData ? m_NextLvData->RequireItems : std::string());
  int price = 0;
  int slots = 0;
  auto makeSlot = [&]() -> CardSlotBase* {
    engine::SceneObject& copy = engine::Clone(RequireItemTemplate->Object(), parent);
    copy.SetLocalScale({1, 1, 1});
    copy.SetLocalPosition({0, 0, 0});
    copy.SetActive(true);
    // Counted even if the copy turns out to have no CardSlotBase, as it takes up a place in the
    // row all the same.
    ++slots;
    return copy.GetComponent<CardSlotBase>();
  };
  for (const auto& [id, num] : items) {
    const int owned = CardManager::Instance().GetConsumableCardNum(id);
    if (const ConfigLib::TableConsumablesData* row = tables.GetTableConsumablesData(id)) {
      // The price covers the full number required, whatever is owned, and depends on the hall
      // level: 3 of an item priced at 40 add 120. An item without a table row adds nothing but
      // still gets its slot.
      price += num * tables.GetTableConsumablesPrice(row->m_PirceGroupId, hallLevel);
    }
    CardSlotBase* slot = makeSlot();
    if (!slot) continue;
    TorvProtocol::GeneralCardData card;
    card.Id = id;
    // The card carries the number owned; the number needed appears only in the slider's range and
    // in the count text.
    card.Num = owned;
    slot->SetBaseData(card);
    if (slot->m_Slider) {
      // The lower bound of 1 keeps the range from being empty when num is 0. With 3 owned of 5
      // needed, the slider stands at 3 in a range of 0 to 5.
      slot->m_Slider->SetRange(0, static_cast<float>(std::max(num, 1)));
      slot->m_Slider->SetValue(static_cast<float>(owned), false);
    }
    if (slot->m_Count) {
      slot->m_Count->SetRichText(true);
      ShowText(slot->m_Count.Get(), ClientUtils::GetStandardDualValueStringWithColor(owned, num));
    }
  }
  // Fills the row up to its fixed length. The loop above has no such limit, so a longer list of
  // items is shown in full and gets no empty sockets.
  while (slots < MAX_REQUIREITEM_COUNT) {
    CardSlotBase* slot = makeSlot();
    if (!slot) break;
    // An empty socket: the frame alone, faded as a slot that takes no tap, so that it reads as free room
    // rather than as an item whose picture is missing.
    slot->Init();
    if (auto* button = slot->Object().GetComponent<engine::Button>()) button->SetInteractable(false);
    if (slot->itemFrame) slot->itemFrame->Object().SetActive(false);
    if (slot->m_Quality) slot->m_Quality->Object().SetActive(false);
    if (slot->m_Icon) slot->m_Icon->Object().SetActive(false);
    if (slot->m_Slider) slot->m_Slider->Object().SetActive(false);
    if (slot->m_Count) slot->m_Count->Object().SetActive(false);
  }
  return price;
}

// Compares the building's present figures with those of the next and the highest level. The order
// of the branches matters: the first match wins, and tests for one building id stand among tests
// for whole types. In most branches the present figure comes from the handler, cast to its own
// class, and the other two from the table rows; if one of these casts fails, the rows stay hidden.
void ScreenHandler_BuildingUpgradeUI::FillValueRows(BuildingHandler& building) {
  // Everything is hidden first, so each branch shows only the rows it needs and none survive from
  // a building shown earlier.
  for (int i = 0; i < kRowCount; ++i)
    SetOneInfoItem(i, false, {}, 0, 0, 0, false);
  const ConfigLib::BuildingLevelData* nextRow = m_NextLvData;
  const ConfigLib::BuildingLevelData* maxRow = building.GetMaxLevelInfo();
  if (!nextRow || !maxRow) return;
  const auto id = static_cast<eBuildingID>(building.BId());
  const eBuildingType type = building.BuildingType();
  const auto value = [](int v) { return static_cast<float>(v); };
  // The level rows as the kind's own row type; a row of another kind shows nothing.
  auto rows = [&]<class Row>(const Row*) -> std::pair<const Row*, const Row*> {
    // The argument is never read: callers pass a null pointer of the wanted type just so that Row
    // can be deduced.
    return {dynamic_cast<const Row*>(nextRow), dynamic_cast<const Row*>(maxRow)};
  };

  if (id == eBuildingID::City_Hall) {
    auto [next, max] = rows(static_cast<const ConfigLib::CityHallLevelData*>(nullptr));
    auto* hall = dynamic_cast<CityHallHanlder*>(&building);
    if (next && max && hall) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_GoldCapacity), value(hall->StorageGold()),
                     value(next->Storage), value(max->Storage), false);
    }
  } else if (id == eBuildingID::House) {
    auto [next, max] = rows(static_cast<const ConfigLib::HouseLevelData*>(nullptr));
    auto* house = dynamic_cast<HouseHandler*>(&building);
    if (next && max && house) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_Population), value(house->PopulationBase()),
                     value(next->Capacity), value(max->Capacity), false);
    }
  } else if (id == eBuildingID::Factory) {
    auto [next, max] = rows(static_cast<const ConfigLib::FactoryLevelData*>(nullptr));
    auto* factory = dynamic_cast<FactoryHandler*>(&building);
    if (next && max && factory) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::RESC_SupplyPR_Name), value(factory->ProductionRateBase()),
                     value(next->Production), value(max->Production), false);
      SetOneInfoItem(1, true, GetTitle(TextIdx::BuildUI_Label_SupplyCapacity),
                     value(factory->StorageSupplies()), value(next->Storage), value(max->Storage), false);
      SetOneInfoItem(2, GetTitle(TextIdx::BuildUI_Label_AoeSize), factory->AoeSize(), next->AoeSize,
                     max->AoeSize);
    }
  } else if (id == eBuildingID::Shrine) {
    auto [next, max] = rows(static_cast<const ConfigLib::ShrineLevelData*>(nullptr));
    auto* shrine = dynamic_cast<ShrineHandler*>(&building);
    if (next && max && shrine) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_FaithCapacity), value(shrine->StorageFaith()),
                     value(next->Storage), value(max->Storage), false);
      SetOneInfoItem(1, GetTitle(TextIdx::BuildUI_Label_AoeSize), shrine->AoeSize(), next->AoeSize,
                     max->AoeSize);
    }
  } else if (type == eBuildingType::Storage) {
    auto [next, max] = rows(static_cast<const ConfigLib::StorageLevelData*>(nullptr));
    auto* storage = dynamic_cast<StorageHandler*>(&building);
    if (next && max && storage) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_StorageCapacity),
                     value(storage->StorageLimit()), value(next->Storage), value(max->Storage), false);
    }
  } else if (type == eBuildingType::Water || type == eBuildingType::Power) {
    auto [next, max] = rows(static_cast<const ConfigLib::AoeBuffLevelData*>(nullptr));
    auto* generator = dynamic_cast<BuffHanlder*>(&building);
    if (next && max && generator) {
      // Water and power buildings share BuffHanlder with the last branch; because they are caught
      // here first, they show a capacity instead of a boost and an area.
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_Capacity), value(generator->PathCapacity),
                     value(next->Capacity), value(max->Capacity), false);
    }
  } else if (type == eBuildingType::Class) {
    auto [next, max] = rows(static_cast<const ConfigLib::ClassLevelData*>(nullptr));
    auto* lab = dynamic_cast<ClassHandler*>(&building);
    if (next && max && lab) {
      SetOneInfoItem(0, GetTitle(TextIdx::BuildUI_Label_AoeSize), lab->AoeSize(), next->AoeSize,
                     max->AoeSize);
      int row = kFirstClassBuffRow;
      std::string title;
      // Row 0 holds the area, and the buffs take the rows from kFirstClassBuffRow to
      // kLastClassBuffRow; those beyond are not shown. Each title is made with the one before it
      // as input, so the order of the loop affects the texts.
      for (const auto& [key, pair] : lab->ClassBuff()) {
        if (row > kLastClassBuffRow) break;
        title = ClassBuffTitle(key, title);
        // The buffs listed are the ones the lab has now. If the next level lacks a key, HighOf
        // gives 0 and a present 10 reads "10% - 10%".
        SetOneInfoItem(row, true, title, pair[1], HighOf(next, key), HighOf(max, key), true);
        ++row;
      }
    }
  } else if (id == eBuildingID::GemFactory) {
    auto [next, max] = rows(static_cast<const ConfigLib::GemFactoryLevelData*>(nullptr));
    const auto* factory = dynamic_cast<const GemFactoryHandler*>(&building);
    if (next && max && factory) {
      // The handler holds the present count as a number, while the tables hold a text from which
      // the kinds have to be counted.
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_GemTypeAmount), value(factory->UnlockGemNum),
                     value(GemTypeCount(next->UnlockGems)), value(GemTypeCount(max->UnlockGems)), false);
      SetOneInfoItem(1, true, GetTitle(TextIdx::BuildUI_Label_CraftingSlot), value(factory->UnlockSlotNum),
                     value(next->UnlockSlots), value(max->UnlockSlots), false);
    }
  } else if (id == eBuildingID::ConstructionCompany) {
    // Nothing to compare.
  } else if (type == eBuildingType::Monster || type == eBuildingType::Research ||
             type == eBuildingType::Guild) {
    // For these types the present figure is taken from the table too. A level below 1 is looked up
    // as level 1.
    const auto* current = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(
        building.BId(), std::max(1, building.Level()));
    const int title = type == eBuildingType::Monster    ? TextIdx::BuildUI_Label_MonsterLvCap
                      : type == eBuildingType::Research ? TextIdx::BuildUI_Label_TrainerAmountCap
                                                        : TextIdx::BuildUI_Label_MissionLvCap;
    // Research rows have a type and a field of their own; monster and guild buildings share
    // LevelCapLevelData and differ only in the title.
    if (type == eBuildingType::Research) {
      auto [next, max] = rows(static_cast<const ConfigLib::ResearchLabData*>(nullptr));
      auto* cur = dynamic_cast<const ConfigLib::ResearchLabData*>(current);
      if (next && max && cur)
        SetOneInfoItem(0, true, GetTitle(title), value(cur->TCMaxNum), value(next->TCMaxNum),
                       value(max->TCMaxNum), false);
    } else {
      auto [next, max] = rows(static_cast<const ConfigLib::LevelCapLevelData*>(nullptr));
      auto* cur = dynamic_cast<const ConfigLib::LevelCapLevelData*>(current);
      if (next && max && cur)
        SetOneInfoItem(0, true, GetTitle(title), value(cur->LevelCap), value(next->LevelCap),
                       value(max->LevelCap), false);
    }
  } else if (static_cast<int>(type) > static_cast<int>(eBuildingType::Commercial)) {
    // Other kinds above the commercial ones have no rows.
  } else if (auto* generator = dynamic_cast<BuffHanlder*>(&building)) {
    // Only types that don't come after Commercial in the enum get this far, so the order of
    // eBuildingType's values decides which buildings can show a boost.
    auto [next, max] = rows(static_cast<const ConfigLib::AoeBuffLevelData*>(nullptr));
    if (!next || !max) return;
    // The area takes row 0 when it is the only figure, and otherwise row 1, below the boost.
    if (IsAreaSizeOnly(id)) {
      SetOneInfoItem(0, GetTitle(TextIdx::BuildUI_Label_AoeSize), generator->AoeSize(), next->AoeSize,
                     max->AoeSize);
    } else {
      SetOneInfoItem(0, true, GetAoeTypeTitle(generator->AoeType()), value(generator->AoeValue()),
                     value(next->AoeValue), value(max->AoeValue), false);
      SetOneInfoItem(1, GetTitle(TextIdx::BuildUI_Label_AoeSize), generator->AoeSize(), next->AoeSize,
                     max->AoeSize);
    }
  }
}

void ScreenHandler_BuildingUpgradeUI::InitUnlockInfo() {
  BuildingHandler* building = m_BuildingHandler.Get();
  const bool hall = building && building->BId() == static_cast<int>(eBuildingID::City_Hall);
  SetShown(UnlockFrame, hall);
  if (!hall || building->IsMaxLevel() || !UnlockContent || !UnlockBuildingItem) return;
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const int level = registry.GetCityHallLevel();
  struct Entry {
    const ConfigLib::BuildingCommonData* row;
    int more;
  };
  std::vector<Entry> fresh;
  std::vector<Entry> grown;
  // An index outside the list gives 0, so a list that ends before the next level never counts as
  // growth: {1, 2} with a hall at level 2 gives next 0 and now 2, and the row is passed over.
  const auto allowedAt = [](const ConfigLib::BuildingCommonData& row, int index) {
    return index >= 0 && static_cast<size_t>(index) < row.UnlockNum.size()
               ? static_cast<int>(row.UnlockNum.at(static_cast<size_t>(index)))
               : 0;
  };
  for (const ConfigLib::BuildingCommonData* row : registry.AllBuildings()) {
    if (!row || row->MenuType <= 0) continue;
    // Element k belongs to hall level k + 1, so the present level is itself the index of the next
    // one. With a hall at level 3 and UnlockNum {1, 1, 2, 4}, next is 4 and now is 2, an increase
    // of 2.
    const int next = allowedAt(*row, level);
    const int now = allowedAt(*row, level - 1);
    if (next <= now || row->UnlockLevel > level + 1) continue;
    // A kind whose UnlockLevel is exactly the next level is listed as new and carries no increase;
    // one unlocked earlier carries the difference.
    if (row->UnlockLevel == level + 1) {
      fresh.push_back({row, 0});
    } else {
      grown.push_back({row, next - now});
    }
  }
  size_t slot = 0;
  engine::SceneObject& content = *UnlockContent;
  const std::span<engine::SceneObject* const> children = content.Children();
  // Copied before any cloning, because each clone is added under the same parent. The copy keeps
  // slot numbers matched to the children that were there at the start.
  const std::vector<engine::SceneObject*> existing(children.begin(), children.end());
  // Uses the next child already there, or clones the template when they run out. The slot number
  // is shared by both loops below, so the grown kinds carry on where the new ones end.
  auto fill = [&](const Entry& entry, bool isNew) {
    engine::SceneObject* item = slot < existing.size() ? existing[slot] : nullptr;
    if (!item) {
      item = &engine::Clone(*UnlockBuildingItem, &content);
      item->SetLocalScale(UnlockBuildingItem->LocalScale());
    }
    item->SetActive(true);
    if (auto* view = item->GetComponent<BuildingUnlockItem>()) view->SetData(*entry.row, entry.more, isNew);
    ++slot;
  };
  for (const Entry& entry : fresh)
    fill(entry, true);
  for (const Entry& entry : grown)
    fill(entry, false);
  // Entries left from an earlier, longer list stay hidden.
  for (size_t i = slot; i < existing.size(); ++i) {
    // The template is exempt, in case it is itself a child of the content.
    if (existing[i] != UnlockBuildingItem.Get()) existing[i]->SetActive(false);
  }
}
