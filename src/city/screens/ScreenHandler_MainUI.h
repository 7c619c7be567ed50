#pragma once

#include <cstdint>
#include <memory>

#include <optional>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/services/SocialNetwork.h"
#include "shop/screens/ShopData.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class Tween;
class SceneObject;
struct StoreProduct;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct R_AllianceGetReinforecementInfo;
struct R_GetUserInfoInDetail;
struct TrainerCardInfo;
}  // namespace TorvProtocol
class CanvasGroupRevealer;
class ItemPanelTester;
class ScreenHandler_StructurePopupUI;

// The heads-up display over the city: names, level and title, the resource and city counters, the buttons
// that lead to every feature, their badges, and the four corner groups that step aside for the side menus,
// the build menu, the building popup and the gem workshop.
class ScreenHandler_MainUI : public ScreenHandlerUI5 {
 public:
  static constexpr float UI_UPDATE_INTERVAL = 5.0f;

  void Describe(engine::Fields& fields) override;
  void OnDestroy() override;

  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override {}
  void OnUpdate() override;
  // Asks before quitting, in every mode; the key goes no further.
  bool HandleDeviceBack() override;

  // Which buttons the tutorial shows and lets through at its current step.
  void RefreshUIForTutorial();
  // The faith counter shows only while faith can be stored.
  void RefreshResGauge();
  void SetPlayerLevelExp(int level, float expProgress);
  void ShowAchNotification(bool show);
  void SetRedPoint(bool visible);
  void SetMonthDayRedPoint(bool visible);
  void RefershMissionStatus();
  void RequestGetUserInfoInDetail();
  void onToggleSupplyAndKeyTimer();
  void OpenGroupBtns();
  void CloseGroupBtns();

  // Layering: the menus and popups that share the screen call these as they come and go.
  void OnLeftUIShown();
  void OnLeftUIHidden();
  void OnRightUIShown();
  void OnRightUIHidden();
  void OnBottomUIShown();
  void OnBottomUIHidden();
  void HideBottomUIs();
  void RestoreBottomUIs();
  void SetUIForGemFactory(bool gemUIShowing);
  void TogglePanel(CanvasGroupRevealer& panel);
  void OnRestoreScreen(CanvasGroupRevealer& panel);

  void RegisterStructurePopupUI(ScreenHandler_StructurePopupUI* popup);
  void DeregisterStructurePopupUI(ScreenHandler_StructurePopupUI* popup);
  ScreenHandler_StructurePopupUI* RegisteredPopupUI() const { return m_RegisteredPopupUI; }

  // Feature buttons.
  void OnClickLeftMenuIcon();
  void OnClickRightMenuIcon();
  void OnClickLeaderboardIcon();
  void OnClickAchievementsIcon();
  void OnClickBattleLogIcon();
  void OnDisplayPlayerStatsPanel();
  void OnClickBuyDiamond();
  void OnClickBuyConstruction();
  void OnClickBuyGold();
  void OnClickBuyFaith();
  void OnClickBuyStamina();
  void OnClickBuyKey();
  void OnClickAttackIcon();
  void OnClickRewardIcon();
  void OnClickAnnouncement();
  void OnClickAllianceIcon();
  void OnClickShopIcon();
  // Opens the shop above the main screen; null when it cannot be made.
  ShopData* OpenShop();
  // Opens the shop at a department and a row (ShopData::SetJumpPos).
  void OpenShopAt(ShopData::eShopTab tab, int32_t type);
  void OnClickCardManagementIcon();
  void OnClickBuyNovicePackage();
  // The starter-pack button shows while the offer runs, has purchases left and the store prices it; its
  // caption is the price and the time left.
  void RefreshNovicePackage();
  // The mission and shop hints a newcomer sees once the tutorial is over.
  void RefreshNewcomerHints();
  // The store's product of the first starter-pack row it offers, or null.
  static const engine::StoreProduct* NovicePackageProduct();
  void OnClickMissions();
  void OpenDailyReward();
  void OnClickReturnCity();
  void OnClickAttack();
  void OnClickMonstersIcon();
  void OnClickAbout();
  void GotoShopDrawMonster();
  // Whether a monster is already borrowed decides between the request screen and a refusal.
  void OnClickMonsterRequestIcon();
  void RequestGetReinforecementInfo();
  void Response_GetReinforecementInfo(TorvProtocol::R_AllianceGetReinforecementInfo& reply);
  void Response_GetUserInfoInDetail(TorvProtocol::R_GetUserInfoInDetail& reply);
  void OnDisplayPlayerDetailsPanel();
  void OnClickDefendingMonsterIcon();
  // The community hub: its button comes with the tutorial's end; a tap starts the hub once, logs the player
  // in and opens its overlay.
  void InitHubOnTutorialEnd();
  void OnClickHub();
  void OnLoginHub(const std::optional<engine::CommunityHub::User>& user, const std::string& error);
  bool HubRoutineRunning() const { return m_HubRoutineRunning; }
  void onConfirmQuit();

  // Sample content for development: with m_LoadTesters set, the set-up makes the "MenuTester" object and
  // keeps its item panel tester. The shop has no sample-grid harness in this build, so the shield and
  // treasure panel handlers (which ignore the panel that fired) only say so.
  void InitTesters();
  void PopulateShieldsPanel(CanvasGroupRevealer& panel);
  void ClearShieldsPanel(CanvasGroupRevealer& panel);
  void PopulateTreasuresPanel(CanvasGroupRevealer& panel);
  void ClearTreasuresPanel(CanvasGroupRevealer& panel);
  bool m_LoadTesters = false;
  engine::Ref<ItemPanelTester> m_ItemPanelTester;

  // Fly-in rewards. A resource or item icon rises over the world point, then flies to its counter; the
  // icon's ResFlyIcon credits the amount when it lands (FinishResFly). Null without a main panel.
  engine::SceneObject* CreateResFlyIcon(engine::Vec3 posInWorld, int consumableId, int num, bool hideNum);
  // A trainer card grows in the middle of the screen, then shrinks into the player's portrait, fading; it
  // credits nothing (the caller adds the card). Null without a main panel.
  engine::SceneObject* CreateTcFlyIcon(engine::Vec3 posInWorld, const TorvProtocol::TrainerCardInfo& tcInfo);
  // The screen-canvas world point an item's icon flies to: its counter, else the inventory button.
  engine::Vec3 GetResFlyIconFinalPos(int consumableId) const;
  // The landing of an icon: the burst at its counter and the counter's pulse.
  void FinishResFly(int consumableId);
  void playResFlyFinishEft(float x, float y);

  engine::Ref<CanvasGroupRevealer> m_MainPanel;
  engine::Ref<CanvasGroupRevealer> m_MainTopRightPanel;
  engine::Ref<CanvasGroupRevealer> m_MainBotRightPanel;
  engine::Ref<CanvasGroupRevealer> m_MainBotLeftPanel;
  engine::Ref<CanvasGroupRevealer> m_MainTopLeftPanel;
  engine::Ref<engine::SceneObject> m_LeftMenuIcon;
  engine::Ref<engine::SceneObject> LeftPanelRedPoint;
  engine::Ref<engine::SceneObject> m_RightMenuIcon;
  engine::Ref<engine::Label> TxtCityName;
  engine::Ref<engine::Label> TxtPlayerName;
  engine::Ref<engine::Label> TxtPlayerLevel;
  engine::Ref<engine::SceneObject> AchNotification;
  engine::Ref<engine::SceneObject> GoldGauge;
  engine::Ref<engine::SceneObject> FaithGauge;
  engine::Ref<engine::SceneObject> DiamondGauge;
  engine::Ref<engine::SceneObject> TopLeftGroup;
  engine::Ref<engine::SceneObject> BtnReturnCity;
  engine::Ref<engine::SceneObject> BtnPlayerStatus;
  engine::Ref<engine::SceneObject> BtnAttack;
  engine::Ref<engine::SceneObject> BtnReward;
  engine::Ref<engine::SceneObject> BtnAlliance;
  engine::Ref<engine::SceneObject> BtnShop;
  engine::Ref<engine::SceneObject> BtnInventory;
  engine::Ref<engine::SceneObject> BtnMission;
  engine::Ref<engine::SceneObject> BtnHub;
  engine::Ref<engine::SceneObject> HubNewHint;
  engine::Ref<engine::SceneObject> BtnNovicePackage;
  engine::Ref<engine::SceneObject> NotifyBtnGroup;
  engine::Ref<engine::SceneObject> TutorialArrowBuild;
  engine::Ref<engine::SceneObject> TutorialArrowShop;
  engine::Ref<engine::SceneObject> TutorialArrowAttack;
  engine::Ref<engine::SceneObject> TutorialFrameMission;
  engine::Ref<engine::SceneObject> HintMission;
  engine::Ref<engine::SceneObject> HintShop;
  engine::Ref<engine::SceneObject> ShopRedPoint;
  engine::Ref<engine::SceneObject> m_MissionRedPoint;
  engine::Ref<engine::SceneObject> m_MonthDayRewardRedPoint;
  engine::Ref<engine::SceneObject> m_MissionAniNew;
  engine::Ref<engine::SceneObject> m_MissionAniFinished;
  engine::Ref<engine::SceneObject> MissionLight;
  engine::Ref<engine::UIImage> m_playerExp;
  engine::Ref<engine::UIImage> userPicture;
  // Where fly-in icons land; found in the counters when the layout leaves them unset.
  engine::Ref<engine::SceneObject> DestDiamond;
  engine::Ref<engine::SceneObject> DestGold;
  engine::Ref<engine::SceneObject> DestFaith;
  engine::Ref<engine::SceneObject> DestSupply;
  engine::Ref<engine::SceneObject> DestKey;
  engine::Ref<engine::SceneObject> DestInventory;
  engine::Ref<engine::SceneObject> DestPlayerPortrait;
  engine::Ref<engine::Label> m_Text;
  float m_UIUpdateTimer = 0;
  float m_PlayBgmTimer = 0;
  bool showLeftMenu = false;

 private:
  static bool LockedByTutorial(const engine::Ref<engine::SceneObject>& button);
  engine::Task InitHub();
  // The blinking frame around the mission button; the blink starts once each time the frame comes on.
  void ShowMissionFrame(bool shown);
  void FindFlyDestinations();
  // A world point as an offset from the middle of the main panel, as the scene camera sees it.
  engine::Vec2 ViewportOffset(engine::Vec3 posInWorld) const;
  engine::SceneObject* FlyDestination(int consumableId) const;

  ScreenHandler_StructurePopupUI* m_RegisteredPopupUI = nullptr;
  engine::CommunityHub* hubObj = nullptr;  // the platform's service, alive for the whole run
  bool hub_inited = false;
  bool m_HubRoutineRunning = false;
  bool m_HubLogin = false;
  bool m_Initialised = false;
  std::shared_ptr<engine::Tween> m_MissionFrameBlink;
  // Some town or daily mission waits to be collected: the glow shows it once no tutorial runs.
  bool m_MissionsFinished = false;
};
