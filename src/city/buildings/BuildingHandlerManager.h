#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "city/economy/CityObjData.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "foundation/Singletons.h"

namespace ConfigLib {
struct BuildingCommonData;
}
namespace TorvProtocol {
struct BubbleData;
struct TrainerCardInfo;
}  // namespace TorvProtocol
namespace engine {
class Component;
class SceneObject;
}  // namespace engine
// The buttons of the building action popup.
TORV_ENUM(ePopupButton, int32_t, Info = 0, Cancel = 1, InstantFinish = 2, Upgrade = 3, Collect = 4,
          RequestMonster = 5, PlaceMonster = 6, TrainerCard = 7, Quest = 8, MonsterManagement = 9,
          GemFactory = 10);
// The categories of the build menus.
TORV_ENUM(UI_MAIN_BUILDING_MENU_TYPE, int32_t, RESOURCES = 0, PUBLIC_SERVICES = 1, MISC = 2, NULL_TYPE = 3);

class BuffHanlder;
class BuildingHandler;
class FactoryHandler;
class HouseHandler;
class ShrineHandler;
class TorvCamController;

// What selecting or deselecting a building tells its listeners: nothing but that it happened.
using BuildingHandlerManagerEventHandler = base::Event<>;

// The registry of the buildings of the city on screen. It makes each building (its simulation agent, its
// scene object and the handler of its kind) from a city object record, files the handler under its uid and,
// for houses, factories, shrines, power plants and water buildings, in a map of its kind, and answers what
// the rest of the game asks of the city: the buildings of an id or type, the city hall level, the
// population, the highest building of an id, the dorm's monster level cap. It runs the three city-wide
// refreshes (economy, statistics, supply paths) and keeps the preview models of the build menus.
//
// It also holds the state of the construction flows and of selection and the action popup; those
// operations live in files of their own beside this one.
//
// Maps hold handlers by Ref: an entry whose building was destroyed reads as absent and every query skips it.
class BuildingHandlerManager : public DataManagerBase {
 public:
  // Populated building ids of the kind maps.
  static constexpr int32_t kFirstPower = 11, kLastPower = 15;
  static constexpr int32_t kFirstWater = 16, kLastWater = 18;
  // Where a preview model waits, off the grid.
  static constexpr int32_t kPreviewCell = -50;

  static BuildingHandlerManager& instance();

  // --- lifetime ---
  // Binds the city camera controller of the city scene driver's camera.
  void Init();
  // Deletes every building of the current city; the selection, the preview cache and the counters stay.
  void Reset() override;

  // --- creation and filing ---
  // Creates the agent, the scene object and the handler of the record's kind; null when the agent cannot
  // be made or the object already has a handler. Throws when the record's variant is not a decimal number.
  BuildingHandler* CreateBuildingByData(const std::shared_ptr<CityObjData>& data, bool addToDic);
  BuildingHandler* AttatchHandler(engine::SceneObject* go, const std::shared_ptr<CityObjData>& data,
                                  bool addToDic);
  void AddHandlerToDic(BuildingHandler& handler);
  void RemoveHandlerFromDic(BuildingHandler& handler);
  // Takes a building out of the city without telling the server.
  void RemoveBuilding(BuildingHandler& handler);
  void RotateBuilding(BuildingHandler& handler);

  // --- queries ---
  std::vector<BuildingHandler*> GetOneTypeOfBuildingList(eBuildingID id, bool inFunction) const;
  std::vector<BuildingHandler*> GetOneTypeOfBuildingList(eBuildingType type, bool inFunction) const;
  bool HaveBuilding(eBuildingID id) const;
  // The level of the one functioning city hall (one less while it waits to be unveiled); 0 with none or
  // more than one.
  int32_t GetCityHallLevel();
  int32_t GetCityPopulation();
  int32_t GetMonsterDormLevelCap() const;
  BuildingHandler* GetHighestLevelBuildingByID(int32_t buildID) const;
  static BuildingHandler* GetHighestBuilding(const std::vector<BuildingHandler*>& buildings);
  template <class Map>
  static BuildingHandler* GetHighestBuilding(const Map& map);
  HouseHandler* GetHighestLevelHouse() const;
  void AnalyUpdateInfos();
  const std::vector<const ConfigLib::BuildingCommonData*>& AllBuildings();
  // Forgets the rows AllBuildings took from the table set, which tests replace; for tests.
  void ForgetTableRowsForTests() { allBuildings.clear(); }
  // The live handler filed under a uid; null when none.
  BuildingHandler* GetHandler(int32_t uid) const;

  // The last reported values; a changed value is sent to analytics and stored.
  int32_t cityHalllv() const { return m_cityHallLv; }
  void SetCityHalllv(int32_t value);
  int32_t buildingCount() const { return m_buildingCount; }
  void SetBuildingCount(int32_t value);
  int32_t houseCount() const { return m_houseCount; }
  void SetHouseCount(int32_t value);
  int32_t Population() const { return m_Population; }
  void SetPopulation(int32_t value);

  // --- city-wide refreshes ---
  void RefreshAllBuff(bool houseSatifactionUI);
  void RefreshCityStats();
  void RefreshAllPathBuff();

  // --- preview models of the build menus ---
  // The routine that fills a menu's previews, one every two frames; the caller runs it on a component.
  engine::Task LoadModelCache(int32_t menuId, std::vector<const ConfigLib::BuildingCommonData*> builds);
  void LoadBuildModelToDic(base::OrderedMap<int32_t, engine::Ref<BuildingHandler>>& buildDic,
                           const ConfigLib::BuildingCommonData& b, bool checkAvailable);
  // The menu's preview of a building id, made active; rebuilt when it was destroyed; null for a menu whose
  // cache was never started.
  BuildingHandler* GetBuildingHandler(int32_t menuid, int32_t bid);

  // --- construction (BuildingHandlerManagerConstruction.cpp) ---
  // The confirm panel over the building being placed (or one in state Init), set to establish it.
  void ThrowInBuildingByUI(BuildingHandler& bHandler);
  // Charges, starts the construction and sends it; `ToBeAddObj` stays set until the reply names the uid.
  void EstablishBuilding();
  void CancelEstablish(BuildingHandler* handler);
  // Discards the building being placed; one already established (waiting for its uid) is kept.
  void DeleteToBeAddObj();
  // Whether an established building still waits for the server's uid: no new placement starts meanwhile.
  bool IsWaitingForEstablish() const;
  void UpgradeBuilding(BuildingHandler* handler);
  // The (card id, count) pairs of a level row's required-items text; an empty text or one that is no list is
  // none, and an element that is not {"id": digits, "num": digits} is malformed table data (thrown).
  static std::vector<std::pair<int32_t, int32_t>> RequiredItems(const std::string& text);
  // The popup's instant finish: asks for the price (in the tutorial, pays at once at its speed-up step).
  void SpeedUpEstablishOrUpgrade(BuildingHandler* handler);
  // Pays and finishes the selected building's construction now.
  void SpeedUpEstablishOrUpgrade();
  // The diamonds that finish the building's construction now.
  static int32_t SpeedUpPrice(const BuildingHandler& handler);
  // The popup's cancel: asks first.
  void CancelUpgrade(BuildingHandler* handler);
  // Cancels the selected building's construction with half the gold and every required item back.
  void CancelUpgrade();
  // Ends a construction; an upgraded building is made anew at its new level. Returns the building's handler
  // afterwards (the new one after an upgrade).
  BuildingHandler* FinishEstablishOrUpgrade(BuildingHandler& handler, bool instantly);
  // A record of a construction already over when the city is read: at its next level and waiting to be
  // unveiled, as finishing it leaves its record, so that no computation of the city counts it at the old
  // level (the server counts it at the new one from the moment the time is up).
  static void FinishConstructionRecord(CityObjData& data);
  void GoToNormal(BuildingHandler& handler);
  // The one-line level notice for the building last unveiled; nothing when it is gone.
  void ShowLevelUpAni();
  void CollectRes(BuildingHandler* handler);

  // --- selection and the action popup (BuildingHandlerManagerSelection.cpp) ---
  BuildingHandler* SelectedBuilding() const;
  // Selects, unveils (a building waiting for it) or, with null, deselects.
  void SetSelectedBuilding(BuildingHandler* value);
  void RefreshPopupButtons(BuildingHandler& handler);
  void ClearPopupButtons();
  // The popup's buttons for the building's state and kind, in the order they are shown.
  static std::vector<ePopupButton> PopupButtonsFor(const BuildingHandler& handler);
  // What the popup's button of that kind does to the building (for the building's state, where it matters).
  void RunPopupAction(ePopupButton button, BuildingHandler* handler);
  void OnClosePopup();

  // --- the other screens that work on a building, opened from its popup and its floating panels ---
  void ShowTrainerCardsUI(BuildingHandler* handler);
  void ShowMonsterUI(BuildingHandler* handler);
  void PlaceMonsterScreen(BuildingHandler* handler);
  void RequestMonsterScreen(BuildingHandler* handler);
  // The toast that says why the monster request is refused.
  void BlockMonsterScreen(const std::string& msgID);
  void SelectMonsterDorm();
  // Flies the camera to the first working monster dorm and selects it when the flight ends.
  void FocusOnMonsterDormForUpgradeUI();
  bool IsSelBuildingBuff() const;
  // True while the bottom build menu is open or a building is being placed.
  bool IsInEstablishMode() const;
  static UI_MAIN_BUILDING_MENU_TYPE CheckBuildInUIType(int32_t buildingID);
  // Opens the right build menu's list of that kind when the menu is open; NULL does nothing.
  void OpenBuildingListAutoSelected(int32_t buildingMenuType);
  // Whether the highest building of the id needs a higher city hall for its next level.
  bool CheckNeedUpgradeCityHall(int32_t buildID);

  // --- the screens over one building (BuildingHandlerManagerScreens.cpp) ---
  // Fills and shows the information screen and steps the overlapping main-screen parts aside.
  void ShowBuildingInfo(BuildingHandler& handler);
  // The same for the upgrade screen, once the tutorial is finished; before that nothing happens.
  void ShowBuildingUpgrade(BuildingHandler& handler);
  // Shows or hides the main screen's top-left panel and mission button and the action popup's panel; the
  // building screens bring them back when they close.
  void SetUIVisibleWhenOpenBuildInfo(bool visible);

  // --- the gem factory screen (BuildingHandlerManagerGems.cpp) ---
  // Flies the camera to the factory and opens its screen at once; null does nothing.
  void ShowGemFactoryUI(BuildingHandler* handler);
  // The screen's previous and next: slides the camera over (unless a scripted move runs) and opens it there.
  void SwitchGemFactoryUI(BuildingHandler& handler);
  // Clears the selection, opens the screen for a gem factory and moves the main screen's corners away.
  void OpenGemFactoryUI(BuildingHandler& handler);

  // --- feedback-bubble quota by house satisfaction status ---
  void CalcMaxFeedbackBubble();
  bool BubbleReachMaxNum(int32_t idx) const;
  void AddFeedbackBubble(int32_t idx, int32_t uId);
  void DelFeedbackBubble(int32_t uId);
  // The server's bubbles, each handed to the house of its uid; records of other uids are dropped.
  void ParseFeedbackDatas(const std::vector<TorvProtocol::BubbleData>& datas);
  // A tapped bubble's reward, shown by its house; nothing when the uid is no house of this city.
  void GetFeedbackRwd(int32_t uId, int32_t rwdId, int32_t rwdNum,
                      const TorvProtocol::TrainerCardInfo* tcInfo);

  // --- which basic needs of houses the city hall level has unlocked ---
  bool UnlockNeedForWater();
  bool UnlockNeedForPower();
  bool UnlockNeedForFireProtection();
  bool UnlockNeedForSafety();
  bool UnlockNeedForClean();
  bool UnlockNeedForHealth();
  bool UnlockNeedForEducation();

  // --- fields, in the order the rest of the game reads them ---
  bool IsEstablishMode = true;
  engine::Ref<engine::SceneObject> ToBeAddObj;
  base::OrderedMap<int32_t, engine::Ref<BuildingHandler>> HandlerDic;
  std::map<int32_t, engine::Ref<HouseHandler>> HouseHandlerDic;
  base::OrderedMap<int32_t, engine::Ref<FactoryHandler>> FactoryHandlerDic;
  base::OrderedMap<int32_t, engine::Ref<ShrineHandler>> ShrineHandlerDic;
  std::map<int32_t, engine::Ref<BuffHanlder>> PowerHandlerDic;
  std::map<int32_t, engine::Ref<BuffHanlder>> WaterHandlerDic;
  BuildingHandlerManagerEventHandler OnSelectBuilding;
  BuildingHandlerManagerEventHandler OnDeselectBuilding;
  std::array<float, 4> m_FeedbackBubbleRatio{0.05f, 0.5f, 0.8f, 1.0f};
  std::array<int32_t, 4> m_MaxFeedbackBubbleNum{0, 0, 0, 0};
  base::OrderedMap<int32_t, std::list<int32_t>> m_CurFeedbackBubble;
  engine::Ref<engine::Component> m_PopupUI;  // the building action popup
  engine::Ref<TorvCamController> m_CamController;
  engine::Ref<BuildingHandler> m_FocusBuilding;
  engine::Ref<BuildingHandler> m_SelectedBuilding;
  std::vector<const ConfigLib::BuildingCommonData*> allBuildings;
  int32_t population = 0;
  int64_t m_PopulationFrame = -1;
  base::OrderedMap<int32_t, base::OrderedMap<int32_t, engine::Ref<BuildingHandler>>> BuildingCacheDic;
  bool LoadingCache = false;

 private:
  friend class DataManagerBase;
  BuildingHandlerManager() = default;

  int32_t m_cityHallLv = 0;
  int32_t m_buildingCount = 0;
  int32_t m_houseCount = 0;
  int32_t m_Population = 0;
};

template <class Map>
BuildingHandler* BuildingHandlerManager::GetHighestBuilding(const Map& map) {
  std::vector<BuildingHandler*> buildings;
  for (const auto& [uid, handler] : map) {
    if (handler) buildings.push_back(handler.Get());
  }
  return GetHighestBuilding(buildings);
}
