#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/PVPManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine
class BattlePrepBtn;
class CanvasGroupRevealer;
class GlobeController;
class MonsterSelectorUI;
class PlayerInfoUIForGlobe;

// The raid globe: the opponents of the last search stand on its numbered points, spread evenly from a
// random start. A tap on one turns the globe to it, makes it the opponent of the coming raid and opens its
// summary and details beside battle preparation; a tap on the globe lets it go. The search button asks for
// new opponents, free once per cool-down, else for diamonds after a question. A granted revenge puts the
// attacker alone on the globe, without the search button.
class PvpListController : public engine::Component {
 public:
  static constexpr const char* RotateID = "playerInfoUIDORotate";
  static constexpr float kTurnSeconds = 1;
  static constexpr float kMaskFadeSeconds = 0.3f;
  // The search types of the request: the opening search, a paid refresh, a free search.
  static constexpr int32_t kSearchOpening = 0;
  static constexpr int32_t kSearchPaid = 1;
  static constexpr int32_t kSearchFree = 2;

  // The list of the PvP screen, or null while that screen does not exist.
  static PvpListController* Instance();
  // The globe points of `count` opponents on a globe of `points` points from `start`: evenly spaced, at
  // least one apart, as many as there are points at most.
  static int32_t Spacing(int32_t points, int32_t count);
  static std::vector<int32_t> GlobePoints(int32_t points, int32_t count, int32_t start);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  void CreateOppInfoUI();
  void ParseOpponentsFromServer(const std::vector<TorvProtocol::OpponentData>& opponents);
  void InitByOpenType(PVPManager::PVP_OPEN_TYPE openType);
  void UpdateCostText(int32_t cost);
  PlayerInfoUIForGlobe* PlayerInfoUISelected() const;
  // Selecting shows the opponent's summary and details, clearing hides them.
  void SetPlayerInfoUISelected(PlayerInfoUIForGlobe* marker);
  // Battle preparation, made or found, with this screen's attack button and the key cost shown.
  ::MonsterSelectorUI* MonsterSelectorUI();
  void OnClickBack();
  void TweenCompleteEnd();
  void OnClickSearch();
  // Whether a search has been sent and not yet answered.
  static bool SearchOnItsWay();
  void DoRefreshOpps();
  void OnPlayerUiClicked(PlayerInfoUIForGlobe& marker);
  void OnGlobeDragBegan(engine::PointerEventData& data);
  void ClearPlayerInfoUIs();

  const std::vector<engine::Ref<PlayerInfoUIForGlobe>>& Markers() const { return m_PlayerInfoUIs; }

  engine::Ref<CanvasGroupRevealer> m_PlayerInfoPanel, m_PlayerDetailPanel, m_Revealer;
  engine::Ref<engine::SceneObject> m_PlayerInfoUITemplate;
  engine::Ref<GlobeController> m_GlobeController;
  engine::Ref<engine::Label> TxtSearchCost;
  engine::Ref<engine::SceneObject> BtnSearch, BtnAttack, ClickMask;
  std::vector<engine::Ref<PlayerInfoUIForGlobe>> m_PlayerInfoUIs;
  engine::Ref<PlayerInfoUIForGlobe> m_PlayerInfoUISelected;
  std::string m_OppUidForDebug = "0";
  int32_t minSibling = 0;

 private:
  void OnOpen(CanvasGroupRevealer& revealer);
  void OnCloseStart(CanvasGroupRevealer& revealer);
  void OnClose(CanvasGroupRevealer& revealer);
  void OnGlobeClick(engine::PointerEventData& data) { OnGlobeDragBegan(data); }
  // A finger on the globe takes it over from a turn under way.
  void OnGlobeDrag(engine::PointerEventData& data);
  void PlaceOpponents(const std::vector<TorvProtocol::OpponentData>& opponents);
  void CreatePlayerInfoUIForGlobe(const TorvProtocol::OpponentData& opponent, int32_t point);
  void SetSelectorPanelShown(bool shown);
  void FillRefreshDialogue();
  void SendSearch(int32_t searchType);
  // The battle-mode screen's background, behind the globe while it shows.
  static void HideSelectBattleBG();
  static void ShowSelectBattleBG();
};

// The raid screen; the battle-mode screen pushes its panel, a granted revenge opens it alone.
class PvpUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnScreenClose(bool destroy) override;
  void OnDestroy() override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  DisableMode GetDisableMode() override { return DisableMode::SetActive; }
  bool HandleDeviceBack() override;
  // Whether the raid panel is shown.
  bool ShowsPanel() const;

  engine::Ref<CanvasGroupRevealer> m_PvpPanel;
  engine::Ref<PvpListController> m_PvpListController;
  engine::Ref<BattlePrepBtn> m_BattlePrepBtn;
};
