#pragma once

#include <string>
#include <vector>

#include "city/economy/CityObjData.h"
#include "city/screens/ScreenHandler_BuildingUIWith3dModel.h"

namespace ConfigLib {
struct BuildingLevelData;
struct Dimension2D;
}  // namespace ConfigLib
namespace engine {
class Label;
class SceneObject;
class Slider;
}  // namespace engine
class CardSlotBase;
enum class eBuildingAoeType : int32_t;

// The building upgrade screen: beside the turning model, the name with the level, up to four rows that
// compare this level, the next and the highest, the gold and time of an upgrade, the diamonds of an
// instant one, the items the next level needs with how many the player holds, and for the city hall what
// its next level unlocks. Costs and colours are those of the moment it opened.
class ScreenHandler_BuildingUpgradeUI : public ScreenHandler_BuildingUIWith3dModel {
 public:
  static constexpr int kRowCount = 4;
  static constexpr int MAX_REQUIREITEM_COUNT = 5;

  // What the two checks answer besides a city hall level of 2 or more.
  static constexpr int kAllowed = -1;
  static constexpr int kNoBuilderOrStorage = 0;
  static constexpr int kLacking = 1;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  // Fills the screen for the building; the opener shows it afterwards.
  void InitInfo(BuildingHandler* bHandler);
  void ClickUpgradeButton();
  void ClickUpgradeInstantlyButton();
  void DoUpgrade();
  void DoUpgradeInstantly();
  // -1 when allowed; 0 without an idle builder; 1 for too little gold, diamonds or items; else the city
  // hall level the next level needs.
  int AllowUpgrade();
  // -1 when allowed; 0 when a cost exceeds its storage limit; 1 for too few diamonds; else the city hall
  // level the next level needs.
  int AllowUpgradeInstantly();
  void InitBuildingInfo();
  void InitUnlockInfo();
  void SetOneInfoItem(int i, bool enable, const std::string& title, float curV, float nextV, float maxV,
                      bool isPercent);
  void SetOneInfoItem(int i, const std::string& title, Dimension2D curSize, ConfigLib::Dimension2D nextSize,
                      ConfigLib::Dimension2D maxSize);
  static std::string GetTitle(int idx);
  static std::string GetAoeTypeTitle(eBuildingAoeType type);
  // Lays out the required-item slots and returns the diamond price of the items.
  int FillRequiredItems();
  void FillValueRows(BuildingHandler& building);
  // A value row's words: "10 - 2", "5% + 2.5%", "1500".
  static std::string FormatChange(float curV, float nextV, bool isPercent);

  engine::Ref<engine::SceneObject> BtnClose;
  engine::Ref<engine::Label> TxtBuildingName;
  engine::Ref<engine::SceneObject> BtnUpgrade;
  engine::Ref<engine::Label> TxtGoldCost;
  engine::Ref<engine::Label> TxtTimeCost;
  engine::Ref<engine::SceneObject> BtnUpgradeInstantly;
  engine::Ref<engine::Label> TxtDiamondCost;
  engine::Ref<engine::SceneObject> BtnUpgradeForPremiumBuilding;
  engine::Ref<engine::Label> TxtDiamondCostForPremiumBuilding;
  std::vector<engine::Ref<engine::Label>> TxtTitles;
  std::vector<engine::Ref<engine::Slider>> SldCurValues;
  std::vector<engine::Ref<engine::Slider>> SldNextValues;
  std::vector<engine::Ref<engine::Label>> TxtContent;
  engine::Ref<engine::SceneObject> UnlockFrame;
  engine::Ref<engine::SceneObject> UnlockContent;
  engine::Ref<engine::SceneObject> UnlockBuildingItem;
  engine::Ref<engine::Label> TxtCityHallReqWarning;
  engine::Ref<CardSlotBase> RequireItemTemplate;
  engine::Ref<engine::SceneObject> RequireItemFrame;
  const ConfigLib::BuildingLevelData* m_NextLvData = nullptr;
  int m_DiamondCost = 0;
};
