/*
 * Fills the building information window from one live building and keeps its value rows current
 * while it is open. InitInfo is the entry point: it stores the building, has the base class set up
 * the camera and then the model, and writes the texts, rows and need icons. OnUpdate then repeats
 * only UpdateBuildingInfo on a timer. That method hides the rows and lets one branch, picked by
 * building id or type, show its own through SetOneInfoItem, with class buildings handed on to
 * UpdateClassRows. The stored building handler is the state these steps share, so it has to be set
 * before any of them runs.
 */
#include "city/screens/ScreenHandler_BuildingInfoUI.h"

#include <algorithm>
#include <array>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/CityHallHanlder.h"
#include "city/buildings/kinds/ClassHandler.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/buildings/kinds/StorageHandler.h"
#include "city/economy/EconomyQueries.h"
#include "city/scene/AoeBuffManager.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/BuildingFigures.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "textidx/BuildingScreens.h"
#include "textidx/Collection.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScreenHandler_BuildingInfoUI);
TORV_SCREEN(ScreenHandler_BuildingInfoUI, "BuildingInfoUI");

namespace {

using building_figures::ClassBuffTitle;
using building_figures::IsAreaSizeOnly;
using building_figures::kFirstClassBuffRow;
using building_figures::kLastClassBuffRow;
using building_figures::Ratio;

// Caps only the level printed in the title; table lookups use the building's level without this
// upper limit.
constexpr int kMaxShownLevel = 1000;
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

const TextManager& Texts() {
  return TextManager::GetInstance();
}

// The amount is cut to a whole number and held at the capacity, so the text never shows more than
// full: 749.8 of 1000 reads 749/1000, and 1234.9 of 1000 reads 1000/1000.
std::string AmountOverCapacity(float amount, int capacity) {
  const int shown = std::min(static_cast<int>(amount), capacity);
  return base::Format("{0}/{1}", shown, capacity);
}

std::string SizeText(Dimension2D size) {
  return base::Format("{0} X {1}", size.x, size.y);
}

std::string RateText(int rate) {
  return base::Format(Texts().GetText(TextIdx::RESC_PR_DESC), rate);
}

// Gives the coloured part of a bar, so that it can be hidden while the bar itself stays. The
// result is null for an unset bar or when no such child is found, so callers test it before use.
engine::SceneObject* FillArea(const engine::Ref<engine::Slider>& bar) {
  return bar ? bar->Object().Find("Fill Area") : nullptr;
}

}  // namespace

void ScreenHandler_BuildingInfoUI::Describe(engine::Fields& fields) {
  ScreenHandler_BuildingUIWith3dModel::Describe(fields);
  fields.Add("BtnClose", BtnClose)
      .Add("TxtBuildingName", TxtBuildingName)
      .Add("TxtBuildingDesc", TxtBuildingDesc)
      .Add("TxtTitles", TxtTitles)
      .Add("SldValues", SldValues)
      .Add("SldFullValues", SldFullValues)
      .Add("TxtValues", TxtValues)
      .Add("ImgBasicNeeds", ImgBasicNeeds)
      .Add("PopInfoForLab", PopInfoForLab)
      .Add("TxtCurPop", TxtCurPop)
      .Add("TxtTargetPop", TxtTargetPop);
}

void ScreenHandler_BuildingInfoUI::OnScreenInit() {
  ScreenHandler_BuildingUIWith3dModel::OnScreenInit();
  // The window's title bar carries the name and the level.
  FindPart(TxtBuildingName, Object(), "TitleBar/Title");
}

// The building is stored first because the model and both fill steps read it from the member. The
// camera comes before the model, which is placed relative to it and is dropped if there is none.
// Resetting the timer gives a newly opened building a full interval before its first refresh.
void ScreenHandler_BuildingInfoUI::InitInfo(BuildingHandler* bHandler) {
  m_IntervalTimer = 0;
  m_BuildingHandler = bHandler;
  InitBuildingCamera();
  InitBuildingModel();
  UpdateBuildingInfo();
  InitHouseBasicNeeds();
}

void ScreenHandler_BuildingInfoUI::OnUpdate() {
  ScreenHandler_BuildingUIWith3dModel::OnUpdate();
  // Frame times add up until the interval is reached. With the limit at 5 seconds, 4.99 plus a
  // frame of 0.03 gives 5.02, which refreshes once and starts again from 0; the extra 0.02 is
  // dropped, so one long frame never causes several refreshes.
  m_IntervalTimer += GetTime().DeltaTime();
  if (m_IntervalTimer < kRefreshInterval) return;
  m_IntervalTimer = 0;
  UpdateBuildingInfo();
}

std::string ScreenHandler_BuildingInfoUI::GetTitle(int idx) {
  return building_figures::Title(idx);
}

// An effect type outside the four handled here yields an empty title; the row that asked for it is
// still shown, with its value but no label.
std::string ScreenHandler_BuildingInfoUI::GetAoeTypeTitle(eBuildingAoeType type) {
  switch (type) {
    case eBuildingAoeType::Happiness:
      return GetTitle(TextIdx::BLDG_Buff_Label_Happiness);
    case eBuildingAoeType::Population:
      return GetTitle(TextIdx::BLDG_Buff_Label_Population);
    case eBuildingAoeType::ProductionSupplies:
      return GetTitle(TextIdx::BLDG_Buff_Label_SuppliesProduction);
    case eBuildingAoeType::ProductionFaith:
      return GetTitle(TextIdx::BLDG_Buff_Label_FaithProduction);
    default:
      return {};
  }
}

// Writes or hides one row. The row is switched through the parent of its title label, so a row
// without a title label is skipped altogether. Title, bar and value lists are checked separately
// because they may differ in length, and a negative index becomes a huge unsigned one and fails
// the same range check.
void ScreenHandler_BuildingInfoUI::SetOneInfoItem(int i, bool enable, const std::string& title, bool onlyTxt,
                                                  float ratio, const std::string& content) {
  const size_t row = static_cast<size_t>(i);
  engine::Label* titleText = row < TxtTitles.size() ? TxtTitles[row].Get() : nullptr;
  if (!titleText) return;
  if (engine::SceneObject* parent = titleText->Object().Parent()) parent->SetActive(enable);
  // Hiding stops here, leaving the old texts and bar value in place; the next call that enables
  // the row overwrites them.
  if (!enable) return;
  ShowText(titleText, title);
  if (row < SldValues.size() && SldValues[row]) {
    engine::Slider& bar = *SldValues[row];
    // A text-only row keeps its bar object active but hides the fill and sets the value to 0, so
    // no amount from a bar row shown earlier remains visible. A bar row turns the fill back on.
    bar.Object().SetActive(true);
    if (engine::SceneObject* fill = FillArea(SldValues[row])) fill->SetActive(!onlyTxt);
    bar.SetValue(onlyTxt ? 0.0f : ratio, false);
  }
  if (row < TxtValues.size()) ShowText(TxtValues[row].Get(), content);
}

// Rebuilds the texts and rows from the building's present state, both on opening and on each timed
// refresh. Without a building or its common data it returns before touching anything, so the
// screen keeps what it last showed.
void ScreenHandler_BuildingInfoUI::UpdateBuildingInfo() {
  BuildingHandler* building = m_BuildingHandler.Get();
  if (!building || !building->CommonData()) return;
  const ConfigLib::BuildingCommonData& common = *building->CommonData();
  const bool isClass = building->BuildingType() == eBuildingType::Class;

  // A level below 1 is shown as 1, so a building at level 0 still reads as level 1.
  const int shownLevel = std::clamp(building->Level(), 1, kMaxShownLevel);
  ShowText(TxtBuildingName.Get(), Texts().GetText(common.NameTag) + " " +
                                      base::Format(Texts().GetText(TextIdx::BLDG_Level_Name), shownLevel));
  ShowText(TxtBuildingDesc.Get(), Texts().GetText(common.Desc));
  if (PopInfoForLab) PopInfoForLab->SetActive(isClass);
  // The second set of bars is used by class buildings alone. Their fills are switched on every
  // pass, since the same screen may have shown another kind before.
  for (const engine::Ref<engine::Slider>& full : SldFullValues) {
    if (engine::SceneObject* fill = FillArea(full)) fill->SetActive(isClass);
  }

  // Every row starts hidden; the kind shows its own.
  for (int i = 0; i < kRowCount; ++i)
    SetOneInfoItem(i, false, {}, true, 0, {});

  const auto id = static_cast<eBuildingID>(building->BId());
  const eBuildingType type = building->BuildingType();
  // The table row is looked up for level 1 at the lowest, so a building at level 0 gets the first
  // level's figures.
  const int levelForRow = std::max(1, building->Level());
  // Wrapped in a lambda so that the lookup runs only in the branches that need a level row; the
  // others take their figures from the handler.
  auto levelRow = [&]() {
    return ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(building->BId(), levelForRow);
  };

  // The first matching branch wins, so the tests on a particular id stand ahead of the broader
  // type tests and of the fallback at the end. Each branch also checks the handler's real class
  // with a cast; if that fails, the rows stay hidden as the loop above left them.
  if (id == eBuildingID::City_Hall) {
    if (auto* hall = dynamic_cast<CityHallHanlder*>(building)) {
      const float collectable = hall->CollectableRes();
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_GoldCapacity), false,
                     Ratio(collectable, static_cast<float>(hall->StorageGold())),
                     AmountOverCapacity(collectable, hall->StorageGold()));
      // This rate is worked out over the city's whole object dictionary at the current game time,
      // unlike the stored gold in the row above, which comes from the hall itself.
      const int rate = CityLib::CityLibUtility::GetCityHallGoldProductionRate(
          CityObjManager::Instance().CurCityObjDic(), static_cast<int32_t>(GameTime::GetSecTime()));
      SetOneInfoItem(1, true, GetTitle(TextIdx::BuildUI_Label_GoldCollectionRate), true, 0, RateText(rate));
    }
  } else if (id == eBuildingID::House) {
    if (auto* house = dynamic_cast<HouseHandler*>(building)) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::RESC_GoldPR_Name), true, 0,
                     RateText(house->ProductionRateGold()));
      SetOneInfoItem(1, true, GetTitle(TextIdx::RESC_FaithPR_Name), true, 0,
                     RateText(house->ProductionRateFaith()));
      SetOneInfoItem(2, true, GetTitle(TextIdx::BuildUI_Label_Population), true, 0,
                     base::Format("{0}", house->Population()));
      // Adding 0.5 before the cut rounds to the nearest whole number: 72.4 shows 72 and 72.6 shows
      // 73.
      SetOneInfoItem(3, true, GetTitle(TextIdx::RESC_Happiness_Name), true, 0,
                     base::Format("{0}", static_cast<int>(house->Happiness() + 0.5f)));
    }
  } else if (id == eBuildingID::Factory) {
    if (auto* factory = dynamic_cast<FactoryHandler*>(building)) {
      const float collectable = factory->CollectableRes();
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_SupplyCapacity), false,
                     Ratio(collectable, static_cast<float>(factory->StorageSupplies())),
                     AmountOverCapacity(collectable, factory->StorageSupplies()));
      SetOneInfoItem(1, true, GetTitle(TextIdx::RESC_SupplyPR_Name), true, 0,
                     RateText(factory->ProductionRate()));
      SetOneInfoItem(2, true, GetTitle(TextIdx::BuildUI_Label_AoeSize), true, 0,
                     SizeText(factory->CurAoeSize()));
    }
  } else if (id == eBuildingID::Shrine) {
    if (auto* shrine = dynamic_cast<ShrineHandler*>(building)) {
      const float collectable = shrine->CollectableRes();
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_FaithCapacity), false,
                     Ratio(collectable, static_cast<float>(shrine->StorageFaith())),
                     AmountOverCapacity(collectable, shrine->StorageFaith()));
      SetOneInfoItem(1, true, GetTitle(TextIdx::BuildUI_Label_FaithCollectionRate), true, 0,
                     RateText(shrine->ProductionRate()));
      SetOneInfoItem(2, true, GetTitle(TextIdx::BuildUI_Label_AoeSize), true, 0,
                     SizeText(shrine->CurAoeSize()));
    }
  } else if (type == eBuildingType::Storage) {
    if (auto* storage = dynamic_cast<StorageHandler*>(building)) {
      SetOneInfoItem(
          0, true, GetTitle(TextIdx::BuildUI_Label_StorageCapacity), false,
          Ratio(static_cast<float>(storage->CurStorage()), static_cast<float>(storage->StorageLimit())),
          AmountOverCapacity(static_cast<float>(storage->CurStorage()), storage->StorageLimit()));
    }
  } else if (type == eBuildingType::Water || type == eBuildingType::Power) {
    if (auto* generator = dynamic_cast<BuffHanlder*>(building)) {
      // The amount in use is the number of receivers the generator currently lists. With 12
      // receivers and a capacity of 20 the text is 12/20. Unlike the storage rows, the text is not
      // held at the capacity.
      const int supplied = static_cast<int>(generator->PathReceiverUIds().size());
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_Capacity), false,
                     Ratio(static_cast<float>(supplied), static_cast<float>(generator->PathCapacity)),
                     base::Format("{0}/{1}", supplied, generator->PathCapacity));
    }
  } else if (type == eBuildingType::Class) {
    if (auto* lab = dynamic_cast<ClassHandler*>(building)) UpdateClassRows(*lab);
  } else if (id == eBuildingID::GemFactory) {
    if (auto* factory = dynamic_cast<GemFactoryHandler*>(building)) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_GemTypeAmount), true, 0,
                     base::Format("{0}", factory->UnlockGemNum));
      SetOneInfoItem(1, true, GetTitle(TextIdx::BuildUI_Label_CraftingSlot), true, 0,
                     base::Format("{0}", factory->UnlockSlotNum));
    }
  } else if (id == eBuildingID::ConstructionCompany) {
    // Nothing to show beyond the name.
  } else if (type == eBuildingType::Monster || type == eBuildingType::Guild) {
    // Both kinds keep their cap in the same type of level row, so only the title differs between
    // them.
    if (auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(levelRow())) {
      const int title = type == eBuildingType::Monster ? TextIdx::BuildUI_Label_MonsterLvCap
                                                       : TextIdx::BuildUI_Label_MissionLvCap;
      SetOneInfoItem(0, true, GetTitle(title), true, 0, base::Format("{0}", row->LevelCap));
    }
  } else if (type == eBuildingType::Research) {
    if (auto* row = dynamic_cast<const ConfigLib::ResearchLabData*>(levelRow())) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_TrainerAmountCap), true, 0,
                     base::Format("{0}", row->TCMaxNum));
    }
  } else if (static_cast<int>(type) > static_cast<int>(eBuildingType::Commercial)) {
    // Other kinds above the commercial ones have no rows.
  } else if (auto* generator = dynamic_cast<BuffHanlder*>(building)) {
    // These buildings have no percentage to show, so the area size moves up to the first row; for
    // the others it follows the buff value.
    if (IsAreaSizeOnly(id)) {
      SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_AoeSize), true, 0,
                     SizeText(generator->CurAoeSize()));
    } else {
      SetOneInfoItem(0, true, GetAoeTypeTitle(generator->AoeType()), true, 0,
                     base::Format("{0}%", generator->AoeValue()));
      SetOneInfoItem(1, true, GetTitle(TextIdx::BuildUI_Label_AoeSize), true, 0,
                     SizeText(generator->CurAoeSize()));
    }
  }
}

// Row 0 holds the area size and the buff rows run from kFirstClassBuffRow to kLastClassBuffRow. It
// expects UpdateBuildingInfo to have hidden all rows beforehand, since it does not hide the ones
// it leaves unused.
void ScreenHandler_BuildingInfoUI::UpdateClassRows(ClassHandler& lab) {
  // Only a count below the requirement is red: 39 of 40 is short, while exactly 40 of 40 is green.
  const bool short_ = lab.PopInAoe() < lab.PopReq();
  if (TxtCurPop) {
    ShowText(TxtCurPop.Get(), base::Format("{0}", lab.PopInAoe()));
    TxtCurPop->SetColor(short_ ? kRed : kGreen);
  }
  ShowText(TxtTargetPop.Get(), base::Format("/{0}", lab.PopReq()));

  SetOneInfoItem(0, true, GetTitle(TextIdx::BuildUI_Label_AoeSize), true, 0, SizeText(lab.AoeSize()));
  // The caller has just switched on the second fills for every row; the first is switched off
  // again because the area size is plain text.
  if (!SldFullValues.empty()) {
    if (engine::SceneObject* fill = FillArea(SldFullValues[0])) fill->SetActive(false);
  }

  // The highest level's buffs set the scale of the bars, so a bar shows progress towards the best
  // value the building type can reach. If that row or the key in it is missing, the highest value
  // stays 0.
  const auto* maxRow = dynamic_cast<const ConfigLib::ClassLevelData*>(lab.GetMaxLevelInfo());
  int row = kFirstClassBuffRow;
  std::string title;
  for (const auto& [key, pair] : lab.ClassBuff()) {
    if (row > kLastClassBuffRow) break;
    // The previous row's title is passed in along with the key, which is why the string lives
    // outside the loop; declaring it inside would hand over an empty title each time.
    title = ClassBuffTitle(key, title);
    float highest = 0;
    if (maxRow) {
      auto found = maxRow->ClassBuff.find(key);
      if (found != maxRow->ClassBuff.end()) highest = found->second[1];
    }
    // The current value lies between the pair's two ends according to the buff ratio. For a pair
    // of 10 and 30 with a ratio of 0.5 it is 10 + 20 * 0.5 = 20, while the second bar below marks
    // the 30 that a ratio of 1 would give.
    const float value = pair[0] + (pair[1] - pair[0]) * lab.BuffRatio();
    SetOneInfoItem(row, true, title, false, Ratio(value, highest), base::Format("{0:F2}%", value));
    const size_t index = static_cast<size_t>(row);
    if (index < SldFullValues.size() && SldFullValues[index]) {
      SldFullValues[index]->SetValue(Ratio(pair[1], highest), false);
    }
    ++row;
  }
}

// Also restores the plain look, because an icon may have been red for a need shown in it before.
// The pulse animation runs only while the icon is red; an icon without that component just changes
// colour.
void ScreenHandler_BuildingInfoUI::SetRed(bool bRed, int i) {
  const size_t index = static_cast<size_t>(i);
  engine::UIImage* icon = index < ImgBasicNeeds.size() ? ImgBasicNeeds[index].Get() : nullptr;
  if (!icon) return;
  icon->SetColor(bRed ? kRed : kWhite);
  if (auto* pulse = icon->Object().GetComponent<GlissaScale>()) pulse->SetEnabled(bRed);
}

// One icon stands for both road conditions, so either a missing connection or a jam turns it red.
bool ScreenHandler_BuildingInfoUI::CheckRed(const HouseHandler& handler) {
  return !handler.ConnectToRoad() || handler.HasTrafficJam();
}

// Packs the needs that apply into the icons from the left and hides the rest; for anything but a
// house all icons are hidden. UpdateBuildingInfo does not call this, so the timed refresh leaves
// the icons as they were.
void ScreenHandler_BuildingInfoUI::InitHouseBasicNeeds() {
  BuildingHandler* building = m_BuildingHandler.Get();
  auto* house = building && building->BId() == static_cast<int>(eBuildingID::House)
                    ? dynamic_cast<HouseHandler*>(building)
                    : nullptr;
  size_t index = 0;
  if (house) {
    BuildingHandlerManager& registry = BuildingHandlerManager::instance();
    struct Need {
      bool shown;
      const char* sprite;
      bool red;
    };
    // Table order is icon order. Traffic always applies, the others only once unlocked. Pollution
    // is the one need that is red when its flag is true; the service flags are red when false.
    const std::array<Need, 8> needs{{
        {true, "Traffic", CheckRed(*house)},
        {registry.UnlockNeedForPower(), "Power", !house->HasPower()},
        {registry.UnlockNeedForWater(), "Water", !house->HasWater()},
        {registry.UnlockNeedForFireProtection(), "Fire_Suppression", !house->HasFireProtection()},
        {registry.UnlockNeedForSafety(), "Public_Safety", !house->HasSafety()},
        {registry.UnlockNeedForClean(), "Pollution", house->HasPollution()},
        {registry.UnlockNeedForHealth(), "hospital", !house->HasHealth()},
        {registry.UnlockNeedForEducation(), "education", !house->HasEducation()},
    }};
    for (const Need& need : needs) {
      if (index >= ImgBasicNeeds.size()) break;
      engine::UIImage* icon = ImgBasicNeeds[index].Get();
      if (!icon) break;
      icon->Object().SetActive(need.shown);
      // The index stays put for a locked need, so the next one takes the same icon. With power
      // locked and water unlocked, traffic gets icon 0 and water icon 1.
      if (!need.shown) continue;
      std::shared_ptr<engine::Sprite> sprite =
          UIUtility::Sprite(need.sprite, static_cast<int>(SovoAssetBundleType::SpriteCity));
      // A need whose picture is missing leaves its icon to the next one.
      if (!sprite) continue;
      icon->SetSprite(std::move(sprite));
      SetRed(need.red, static_cast<int>(index));
      ++index;
    }
  }
  // Starts at the first icon not filled above, which also covers one that was activated for a need
  // whose sprite was missing.
  for (; index < ImgBasicNeeds.size(); ++index) {
    if (ImgBasicNeeds[index]) ImgBasicNeeds[index]->Object().SetActive(false);
  }
}
