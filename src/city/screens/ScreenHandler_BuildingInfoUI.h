#pragma once

#include <string>
#include <vector>

#include "city/screens/ScreenHandler_BuildingUIWith3dModel.h"

namespace engine {
class Label;
class SceneObject;
class Slider;
class UIImage;
}  // namespace engine
class ClassHandler;
class HouseHandler;
enum class eBuildingAoeType : int32_t;

// The building information screen: the turning model, the name with the level, the description, up to
// five value rows chosen by the kind of building (storage, production, population, area buff, caps), and
// for a house its basic needs, red where one is not met. It only shows; its one action is closing. The
// rows refresh from the live building every five seconds while it is open.
class ScreenHandler_BuildingInfoUI : public ScreenHandler_BuildingUIWith3dModel {
 public:
  static constexpr int kRowCount = 5;
  static constexpr float kRefreshInterval = 5.0f;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnUpdate() override;

  // Fills the screen for the building; the opener shows it afterwards.
  void InitInfo(BuildingHandler* bHandler);

  void UpdateBuildingInfo();
  void InitHouseBasicNeeds();
  void SetOneInfoItem(int i, bool enable, const std::string& title, bool onlyTxt, float ratio,
                      const std::string& content);
  static std::string GetTitle(int idx);
  static std::string GetAoeTypeTitle(eBuildingAoeType type);
  void SetRed(bool bRed, int i);
  static bool CheckRed(const HouseHandler& handler);
  // The population panel and the rows of a class building's buffs.
  void UpdateClassRows(ClassHandler& lab);

  engine::Ref<engine::SceneObject> BtnClose;
  engine::Ref<engine::Label> TxtBuildingName;
  engine::Ref<engine::Label> TxtBuildingDesc;
  std::vector<engine::Ref<engine::Label>> TxtTitles;
  std::vector<engine::Ref<engine::Slider>> SldValues;
  std::vector<engine::Ref<engine::Slider>> SldFullValues;
  std::vector<engine::Ref<engine::Label>> TxtValues;
  std::vector<engine::Ref<engine::UIImage>> ImgBasicNeeds;
  engine::Ref<engine::SceneObject> PopInfoForLab;
  engine::Ref<engine::Label> TxtCurPop;
  engine::Ref<engine::Label> TxtTargetPop;
  float m_IntervalTimer = 0;
};
