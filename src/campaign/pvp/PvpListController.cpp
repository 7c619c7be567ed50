/*
 * Runs the raid globe: it obtains opponents, spreads them over the globe as markers and tracks
 * which one is selected. The panel's revealer drives the life cycle: opening places opponents
 * already held or sends a search, and closing destroys the markers. A server reply enters through
 * ParseOpponentsFromServer, and selecting a marker turns the globe and stores the opponent in
 * BattleStatsManager. PVPManager's open type separates the normal visit from a revenge, which
 * decides where opponents come from and how the player leaves. PvpUI is the screen around it and
 * hides the city's main screen meanwhile.
 */
#include "campaign/pvp/PvpListController.h"

#include <algorithm>
#include <random>

#include "app/AnalyticsManager.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/Parse.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/pvp/PlayerInfoUIForGlobe.h"
#include "campaign/pvp/PvpPlayerDetailPanel.h"
#include "campaign/screens/BattlePrepBtn.h"
#include "campaign/screens/GlobeController.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/Masks.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(PvpListController);
TORV_COMPONENT(PvpUI);
TORV_SCREEN(PvpUI, "SelectBattleModeUI/PvpUI");

namespace {

constexpr int32_t kRefreshTitleText = 868;
constexpr int32_t kRefreshText = 869;
constexpr int32_t kOppDefeatedText = 877;
constexpr int32_t kPvpBreakText = 1204;
constexpr int32_t kTooFewDiamondsText = 1063;
constexpr const char* kDiamondCostType = "Pvp_Search";
// The click mask stays under the front markers; twenty lies above every sibling the layout gives the globe.
constexpr int32_t kMaxSibling = 20;

// Until this holds, marker taps and the search button do nothing, and neither does the automatic
// choice of the first opponent.
bool TutorialDone() {
  return TutorialManager::Instance()->AllFinished();
}

// The dialogue shows this price and DoRefreshOpps charges it, so both must keep reading it from
// the same place.
int32_t RefreshPrice() {
  return ConfigLib::ConfigLibInterface::Instance().GetPropertyData().PvpSearchCost;
}

// A moment already past gives 0 rather than a negative time: with the next free search at 5000,
// the clock at 4940 gives 60 seconds and at 5010 gives 0. The clamp also keeps the cast within
// int32_t.
std::string TimeToNextFreeSearch() {
  const int64_t left = BattleStatsManager::instance().PvpNextFreeSearchTimeStamp - GameTime::GetSecTime();
  return GameTime::SecondToString(static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX)));
}

ScreenHandler_MainUI* MainScreen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
}

void Toast(const std::string& text) {
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) pop->Show(text);
}

}  // namespace

// --- placing ---------------------------------------------------------------------------------------------

int32_t PvpListController::Spacing(int32_t points, int32_t count) {
  if (count <= 0) return 0;
  return std::max(1, points / count);
}

// Places at most as many markers as there are points, so surplus opponents get none. With 20
// points, 6 opponents and start 2, the result is 2, 5, 8, 11, 14 and 17.
std::vector<int32_t> PvpListController::GlobePoints(int32_t points, int32_t count, int32_t start) {
  std::vector<int32_t> placed;
  const int32_t spacing = Spacing(points, count);
  for (int32_t k = 0; k < std::min(count, points); ++k)
    placed.push_back(start + k * spacing);
  return placed;
}

// The controller is reached through its screen, so this is null whenever PvpUI is not among the
// menus; callers have to check.
PvpListController* PvpListController::Instance() {
  const auto* screen = MenuManagerTorv::Instance()->FindMenu<PvpUI>();
  return screen ? screen->m_PvpListController.Get() : nullptr;
}

// The strings are the keys the fields and actions are registered under, so a renamed member can
// keep its key, while a changed key also affects whatever refers to it by name.
void PvpListController::Describe(engine::Fields& fields) {
  fields.Add("m_PlayerInfoPanel", m_PlayerInfoPanel).Add("m_PlayerDetailPanel", m_PlayerDetailPanel);
  fields.Add("m_PlayerInfoUITemplate", m_PlayerInfoUITemplate).Add("m_GlobeController", m_GlobeController);
  fields.Add("TxtSearchCost", TxtSearchCost).Add("BtnSearch", BtnSearch).Add("BtnAttack", BtnAttack);
  fields.Add("ClickMask", ClickMask).Add("m_OppUidForDebug", m_OppUidForDebug);
  fields.Action("OnClickBack", this, &PvpListController::OnClickBack);
  fields.Action("TweenCompleteEnd", this, &PvpListController::TweenCompleteEnd);
}

// The clickable button sits on BtnSearch or below it, hence the search among its children. The
// revealer's three events are what start OnOpen, OnCloseStart and OnClose, so without a revealer
// the method ends here.
void PvpListController::OnCreate() {
  if (BtnSearch)
    if (auto* button = BtnSearch->GetComponentInChildren<engine::Button>(true))
      button->OnClick.Add(this, &PvpListController::OnClickSearch);
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  if (!m_Revealer) return;
  m_Revealer->OnCloseStart.Add(this, &PvpListController::OnCloseStart);
  m_Revealer->OnClose.Add(this, &PvpListController::OnClose);
  m_Revealer->OnOpen.Add(this, &PvpListController::OnOpen);
}

void PvpListController::OnFirstFrame() {
  if (!m_GlobeController) return;
  m_GlobeController->OnClickGlobal.Add(this, &PvpListController::OnGlobeClick);
  m_GlobeController->OnDragBegan.Add(this, &PvpListController::OnGlobeDrag);
}

// Takes back the handlers added in OnCreate and OnFirstFrame, so that the revealer and the globe
// do not call a controller that is gone. A handler added to either of them needs its counterpart
// here.
void PvpListController::OnDestroy() {
  if (m_Revealer) {
    m_Revealer->OnCloseStart.RemoveAll(this);
    m_Revealer->OnClose.RemoveAll(this);
    m_Revealer->OnOpen.RemoveAll(this);
  }
  if (m_GlobeController) {
    m_GlobeController->OnClickGlobal.RemoveAll(this);
    m_GlobeController->OnDragBegan.RemoveAll(this);
  }
}

// A drag ends the automatic turn towards a selected marker; otherwise the tween would go on
// setting the angle against the player's finger.
void PvpListController::OnGlobeDrag(engine::PointerEventData& data) {
  (void)data;
  GetScene().Tweens().KillTag(RotateID);
}

void PvpListController::HideSelectBattleBG() {
  auto* modes = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_SelectBattleModeUI>();
  if (modes && modes->m_BGPanel) modes->m_BGPanel->HidePanel();
}

void PvpListController::ShowSelectBattleBG() {
  auto* modes = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_SelectBattleModeUI>();
  if (modes && modes->m_BGPanel) modes->m_BGPanel->ShowPanel(false, false);
}

// Brings the panel to a clean state before the open type decides on its content: globe on and not
// drifting, no markers, all side panels hidden. Clearing has to come before the switch, which may
// place new markers straight away.
void PvpListController::OnOpen(CanvasGroupRevealer& revealer) {
  (void)revealer;
  if (m_GlobeController) {
    m_GlobeController->Object().SetActive(true);
    m_GlobeController->StopDrift();
  }
  ClearPlayerInfoUIs();
  // The price shows beside the search from the start, not only once a price reply comes in.
  UpdateCostText(PVPManager::getInst()->CurrentSearchCost);
  SetSelectorPanelShown(false);
  if (m_PlayerInfoPanel) m_PlayerInfoPanel->HidePanel();
  if (m_PlayerDetailPanel) m_PlayerDetailPanel->HidePanel();
  PVPManager& pvp = *PVPManager::getInst();
  switch (pvp.m_PVPOpenType) {
    case PVPManager::PVP_OPEN_TYPE::NORMAL:
      // Opponents still held from an earlier search are placed again without a request. Only an
      // empty list sends the opening search, which costs gold.
      if (!BattleStatsManager::instance().AllPvpOppDatas.empty()) {
        CreateOppInfoUI();
      } else {
        MsgBox::Instance().OpenWaitingHint();
        SendSearch(kSearchOpening);
      }
      break;
    // A revenge brings its opponents along in oppdata, so no search is sent and no gold is taken.
    case PVPManager::PVP_OPEN_TYPE::REVENGE_ENTER:
      if (PvpListController* list = Instance()) list->ParseOpponentsFromServer(pvp.oppdata);
      pvp.m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::REVENGE_IN_GLOBAL;
      break;
    case PVPManager::PVP_OPEN_TYPE::REVENGE_IN_GLOBAL:
      break;
  }
  HideSelectBattleBG();
}

void PvpListController::OnCloseStart(CanvasGroupRevealer& revealer) {
  (void)revealer;
  if (m_PlayerInfoPanel) m_PlayerInfoPanel->HidePanel();
  if (m_PlayerDetailPanel) m_PlayerDetailPanel->HidePanel();
  MenuManagerTorv::Instance()->RemoveMenu<::MonsterSelectorUI>();
}

void PvpListController::OnClose(CanvasGroupRevealer& revealer) {
  (void)revealer;
  ClearPlayerInfoUIs();
  ShowSelectBattleBG();
}

void PvpListController::SendSearch(int32_t searchType) {
  // The opening search costs its gold price here as on the server, so that the totals the request keeps are
  // the server's after it; the battle-mode screen let the player in only with that gold.
  if (searchType == kSearchOpening) {
    CurrencyManager& currency = *CurrencyManager::Instance();
    // The total stops at zero: 100 gold and a cost of 150 leave 0, not -50.
    currency.SetGold(std::max(0, currency.Gold() - PVPManager::getInst()->CurrentSearchCost));
  }
  // The debug text is parsed as an opponent's number; text that is no number, such as an empty
  // one, gives 0.
  NetworkGame::RequestSearchPvpOpponents(base::ParseNumberOr<int32_t>(m_OppUidForDebug, 0), searchType);
}

void PvpListController::CreateOppInfoUI() {
  ClearPlayerInfoUIs();
  PlaceOpponents(BattleStatsManager::instance().AllPvpOppDatas);
  TutorialManager& tutorial = *TutorialManager::Instance();
  // The flag is set together with the trigger, so reopening the panel does not start the
  // introduction again. It runs after PlaceOpponents, when the markers already stand on the globe.
  if (!tutorial.FinishPvpIntro) {
    tutorial.TriggerBranch(eTutorialBranch::PvpIntro);
    tutorial.FinishPvpIntro = true;
  }
}

// Where opponents from a search reply or a revenge come in. Besides placing them it brings the
// search button up to date: at a cost of 300, a player with 300 gold gets a live button and one
// with 299 a grey one that takes no clicks.
void PvpListController::ParseOpponentsFromServer(const std::vector<TorvProtocol::OpponentData>& opponents) {
  PlaceOpponents(opponents);
  const int32_t cost = PVPManager::getInst()->CurrentSearchCost;
  UpdateCostText(cost);
  if (!BtnSearch) return;
  const bool affordable = CurrencyManager::Instance()->Gold() >= cost;
  auto* image = BtnSearch->GetComponentInChildren<engine::UIImage>(true);
  if (affordable)
    UIUtility::RestoreColor(image);
  else
    UIUtility::ChangeToGrey(image);
  if (auto* button = BtnSearch->GetComponentInChildren<engine::Button>(true))
    button->SetInteractable(affordable);
}

void PvpListController::PlaceOpponents(const std::vector<TorvProtocol::OpponentData>& opponents) {
  // The waiting hint closes before the early return below, so a reply without opponents does not
  // leave it standing.
  MsgBox::Instance().CloseWaitingHint();
  m_PlayerInfoUIs.clear();
  if (m_GlobeController) m_GlobeController->ClearGlobePoints();
  if (!m_GlobeController || opponents.empty()) return;
  const int32_t points = m_GlobeController->m_MaxRandomPos;
  const int32_t spacing = Spacing(points, static_cast<int32_t>(opponents.size()));
  // A random offset within one spacing varies the places from search to search. At a spacing of 1
  // the only possible offset is 0, so nothing is drawn.
  int32_t start = 0;
  if (spacing > 1) {
    std::uniform_int_distribution<int32_t> draw(0, spacing - 1);
    start = draw(GetScene().Random());
  }
  // The offset is at most spacing - 1, so the last marker still lands on a valid point: with 20
  // points and 6 opponents, the highest is 2 + 5 * 3 = 17, below 20.
  const std::vector<int32_t> placed = GlobePoints(points, static_cast<int32_t>(opponents.size()), start);
  for (size_t k = 0; k < placed.size(); ++k) {
    CreatePlayerInfoUIForGlobe(opponents.at(k), placed.at(k));
    // The first opponent is selected as if tapped, so the panels have someone to show from the
    // start. Creating a marker either appends it or throws, so front() is valid here.
    if (k == 0 && m_PlayerInfoUIs.front()) OnPlayerUiClicked(*m_PlayerInfoUIs.front());
  }
}

// Needs m_GlobeController to be set, which PlaceOpponents checks before its loop. A missing or
// wrong template throws instead of leaving an opponent out without notice.
void PvpListController::CreatePlayerInfoUIForGlobe(const TorvProtocol::OpponentData& opponent,
                                                   int32_t point) {
  if (!m_PlayerInfoUITemplate) throw std::logic_error("the raid globe has no marker template");
  auto* marker =
      ClientUtils::AddSlot<PlayerInfoUIForGlobe>(&m_GlobeController->Object(), m_PlayerInfoUITemplate.Get());
  if (!marker) throw std::logic_error("the raid globe's marker template is no marker");
  marker->SetTargetCam(m_GlobeController->m_GlobeCamera.Get());
  marker->m_GlobeTransform = m_GlobeController->m_Globe;
  // The point is created on the globe first and the marker then rides on it; ClearGlobePoints
  // later removes the points separately from the markers.
  marker->Place(*m_GlobeController, *m_GlobeController->CreatePvpGlobePoint(point));
  marker->SetData(opponent);
  marker->OnClicked.Add(this, &PvpListController::OnPlayerUiClicked);
  m_PlayerInfoUIs.emplace_back(marker);
}

// The markers' scene objects are destroyed explicitly; emptying the vector alone would only drop
// the references. The selection is reset directly, without SetPlayerInfoUISelected, so the
// information panels stay as they are and callers hide them where needed.
void PvpListController::ClearPlayerInfoUIs() {
  for (const auto& marker : m_PlayerInfoUIs)
    if (marker) engine::Destroy(marker->Object());
  m_PlayerInfoUIs.clear();
  m_PlayerInfoUISelected = nullptr;
  if (m_GlobeController) m_GlobeController->ClearGlobePoints();
}

// The search button belongs to the normal visit alone; in both revenge states the opponent is
// already fixed.
void PvpListController::InitByOpenType(PVPManager::PVP_OPEN_TYPE openType) {
  switch (openType) {
    case PVPManager::PVP_OPEN_TYPE::NORMAL:
      if (BtnSearch) BtnSearch->SetActive(true);
      break;
    case PVPManager::PVP_OPEN_TYPE::REVENGE_ENTER:
    case PVPManager::PVP_OPEN_TYPE::REVENGE_IN_GLOBAL:
      if (BtnSearch) BtnSearch->SetActive(false);
      break;
  }
}

void PvpListController::UpdateCostText(int32_t cost) {
  ShowText(TxtSearchCost.Get(), base::Format("{0}", cost));
}

// --- selection -------------------------------------------------------------------------------------------

PlayerInfoUIForGlobe* PvpListController::PlayerInfoUISelected() const {
  return m_PlayerInfoUISelected.Get();
}

// The information and detail panels follow the selection: a marker shows both, null hides both.
// Change the selection through here when the panels should react.
void PvpListController::SetPlayerInfoUISelected(PlayerInfoUIForGlobe* marker) {
  m_PlayerInfoUISelected = marker;
  for (CanvasGroupRevealer* panel : {m_PlayerInfoPanel.Get(), m_PlayerDetailPanel.Get()}) {
    if (!panel) continue;
    if (marker)
      panel->ShowPanel();
    else
      panel->HidePanel();
  }
}

void PvpListController::OnPlayerUiClicked(PlayerInfoUIForGlobe& marker) {
  if (!TutorialDone()) return;
  // An earlier turn is stopped before the new one starts; otherwise two tweens would set the
  // globe's angle at once.
  GetScene().Tweens().KillTag(RotateID, false);
  SetPlayerInfoUISelected(&marker);
  if (m_GlobeController && marker.Target()) {
    engine::Ref<GlobeController> globe = m_GlobeController;
    const float to = globe->RotationToFront(*marker.Target());
    // The tween starts from the globe's current angle. Both functions hold a Ref and test it,
    // because the globe can disappear while the turn is running.
    auto turn = engine::TweenTo<float>([globe] { return globe ? globe->RotationY() : 0.0f; },
                                       [globe](float degrees) {
                                         if (globe) globe->SetRotationY(degrees);
                                       },
                                       to, kTurnSeconds);
    turn->SetTag(RotateID).SetTarget(engine::Ref<engine::Trackable>(globe.Get()));
  }
  // The opponent is stored before the detail panel refreshes, since RefreshPanel is not told which
  // marker was chosen.
  BattleStatsManager::instance().SetPvpOppData(marker.OppInfo);
  if (m_GlobeController) m_GlobeController->StopDrift();
  if (PvpPlayerDetailPanel* details = PvpPlayerDetailPanel::Instance) details->RefreshPanel();
  ::MonsterSelectorUI* selector = MonsterSelectorUI();
  // The selector is shown only if hidden, so going from one marker to another does not open it
  // again.
  if (selector && selector->m_MonsterSelectorPanel && selector->m_MonsterSelectorPanel->IsHidden())
    selector->m_MonsterSelectorPanel->ShowPanel(false, true);
  // An opponent already defeated can still be selected; the player only gets a message about it.
  if (marker.OppInfo.Status != 0)
    MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(kOppDefeatedText));
}

void PvpListController::OnGlobeDragBegan(engine::PointerEventData& data) {
  (void)data;
  SetPlayerInfoUISelected(nullptr);
  SetSelectorPanelShown(false);
}

// Hiding also hides the scroll grid, while showing leaves the grid alone. Both go through
// MonsterSelectorUI(), so even a call to hide can create the selector menu.
void PvpListController::SetSelectorPanelShown(bool shown) {
  ::MonsterSelectorUI* selector = MonsterSelectorUI();
  if (!selector || !selector->m_MonsterSelectorPanel) return;
  if (shown) {
    selector->m_MonsterSelectorPanel->ShowPanel();
    return;
  }
  selector->m_MonsterSelectorPanel->HidePanel();
  if (selector->m_MonsterScrollviewGrid) selector->m_MonsterScrollviewGrid->HidePanel();
}

::MonsterSelectorUI* PvpListController::MonsterSelectorUI() {
  // The leading colons name the global class, because inside this class MonsterSelectorUI is the
  // method.
  auto* selector = MenuManagerTorv::Instance()->CreateMenu<::MonsterSelectorUI>(true);
  if (!selector) return nullptr;
  // The layout binds the attack button to the details' battle preparation button, under this panel.
  if (!BtnAttack)
    if (auto* button = Object().GetComponentInChildren<BattlePrepBtn>(true)) BtnAttack = button->m_AttackBtn;
  // The button is handed over at each call, so a selector created anew after an earlier one was
  // removed gets it too.
  if (selector->m_MonsterSlotsController)
    selector->m_MonsterSlotsController->m_AttackButton = BtnAttack.Get();
  selector->SetNeededRoot();
  return selector;
}

// --- search ----------------------------------------------------------------------------------------------

void PvpListController::OnFrame() {
  // Recomputed each frame, because markers change layers as they pass behind the globe. With front
  // markers at siblings 7 and 9 the mask goes to 6, just below both; with no marker in front it
  // goes to 19.
  minSibling = kMaxSibling;
  for (const auto& marker : m_PlayerInfoUIs)
    if (marker && !marker->IsBehindGlobe())
      minSibling = std::min(minSibling, marker->Object().SiblingIndex());
  if (ClickMask) ClickMask->SetSiblingIndex(std::max(0, minSibling - 1));

  BattleStatsManager& battle = BattleStatsManager::instance();
  // A free search spent waits for its answer, which brings the next free time: until then the time stamp
  // is the old one, already past, and would give the spent search back for a second request the server
  // refuses.
  if (!SearchOnItsWay()) battle.RefreshPvpFreeSearchTimes();
  auto* menus = MenuManagerTorv::Instance();
  if (!menus->IsMenuEnabled<ScreenHandler_RespawnDialogue>()) return;
  // A free search that becomes due while the dialogue is open makes the purchase pointless, so the
  // dialogue closes. Otherwise it is filled again each frame, which keeps the countdown running.
  if (battle.PvpFreeSearchTimes > 0) {
    menus->CloseMenu<ScreenHandler_RespawnDialogue>(0);
    return;
  }
  FillRefreshDialogue();
}

// Looks through the network queue instead of keeping a flag of its own, so a search counts as
// pending until its request is marked done, whichever path sent it.
bool PvpListController::SearchOnItsWay() {
  for (const std::shared_ptr<TorvRequest>& request : NetworkEngine::instance().TorvRequests()) {
    if (request && !request->IsDone && request->CmdId == TorvProtocol::R_PvpSearch::kCmdId) return true;
  }
  return false;
}

// Expects the dialogue to exist already and returns if it does not. It runs once before the
// dialogue is shown and then from OnFrame.
void PvpListController::FillRefreshDialogue() {
  auto* dialogue = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_RespawnDialogue>();
  if (!dialogue) return;
  const TextManager& texts = TextManager::GetInstance();
  dialogue->SetToNormalMode(RefreshPrice(), texts.GetText(kRefreshTitleText),
                            base::Format(texts.GetText(kRefreshText), TimeToNextFreeSearch()));
}

// The checks run in order: a break in the raids is explained with its remaining time, while an
// unfinished tutorial or a pending search ends the click silently. After that a free search goes
// out at once, and only without one does the player see the price.
void PvpListController::OnClickSearch() {
  BattleStatsManager& battle = BattleStatsManager::instance();
  const TextManager& texts = TextManager::GetInstance();
  if (!battle.IsPvpOpen()) {
    const int64_t left = std::max<int64_t>(0, battle.PvpBreakEndTime() - GameTime::GetSecTime());
    MsgBox::Instance().OpenPopupMsg(
        base::Format(texts.GetText(kPvpBreakText),
                     GameTime::SecondToString(static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX)))));
    return;
  }
  if (!TutorialDone()) return;
  // One search at a time: the one on its way (also the opening one) brings the opponents and the next free
  // time, without which a free search counted here may be none on the server.
  if (SearchOnItsWay()) return;
  if (battle.PvpFreeSearchTimes > 0) {
    // The count drops before the request is sent, and OnFrame does not recompute it while that
    // request is pending.
    --battle.PvpFreeSearchTimes;
    MsgBox::Instance().OpenWaitingHint();
    SendSearch(kSearchFree);
    return;
  }
  auto* dialogue = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RespawnDialogue>(true);
  if (!dialogue) return;
  // The dialogue is a separate menu and can outlast this controller, so the callback tests its Ref
  // before use.
  engine::Ref<PvpListController> self(this);
  dialogue->RegisterButtonCallback(
      [self] {
        if (self) self->DoRefreshOpps();
      },
      {});
  // Filled before it is shown, so the price and the countdown are there from its first frame.
  FillRefreshDialogue();
  dialogue->ShowScreen();
}

// Runs when the dialogue is confirmed, possibly long after it opened, so the pending search and
// the free count are checked anew. A free search gained meanwhile is used before any diamonds:
// with one free search left, the price is not touched.
void PvpListController::DoRefreshOpps() {
  if (SearchOnItsWay()) return;
  BattleStatsManager& battle = BattleStatsManager::instance();
  int32_t searchType = kSearchFree;
  if (battle.PvpFreeSearchTimes > 0) {
    --battle.PvpFreeSearchTimes;
  } else {
    const int32_t price = RefreshPrice();
    CurrencyManager& currency = *CurrencyManager::Instance();
    // Diamonds the player does not have are neither taken nor asked for.
    if (currency.Diamonds() < price) {
      Toast(TextManager::GetInstance().GetText(kTooFewDiamondsText));
      return;
    }
    // The diamonds are taken and reported before the request goes out. At a price of 20, a player
    // with 50 goes on with 30, while one with 19 has already been turned away above.
    currency.SetDiamonds(currency.Diamonds() - price);
    AnalyticsManager::Instance().Diamond_Cost(price, kDiamondCostType, "");
    searchType = kSearchPaid;
  }
  MsgBox::Instance().OpenWaitingHint();
  SendSearch(searchType);
}

// --- leaving ---------------------------------------------------------------------------------------------

void PvpListController::OnClickBack() {
  // OnOpen switches the globe on again, so the two calls belong together.
  if (m_GlobeController) m_GlobeController->Object().SetActive(false);
  PVPManager& pvp = *PVPManager::getInst();
  auto* menus = MenuManagerTorv::Instance();
  // A normal visit goes back through the battle-mode screen. A revenge resets the open type, so
  // that the next opening is a normal one, and then removes the selector and this screen itself.
  if (pvp.m_PVPOpenType == PVPManager::PVP_OPEN_TYPE::NORMAL) {
    if (auto* modes = menus->FindMenu<ScreenHandler_SelectBattleModeUI>()) modes->OnClickBack();
  } else {
    pvp.m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
    if (auto* selector = menus->FindMenu<::MonsterSelectorUI>()) menus->RemoveMenu(selector);
    // This removes the screen that holds the controller, so the lines after it use only locals and
    // singletons and no members.
    if (auto* screen = menus->FindMenu<PvpUI>()) menus->RemoveMenu(screen);
  }
  pvp.UpdateSearchCost();
  ScreenHandler_MainUI* main = MainScreen();
  // The city's screen is shown only if no battle-mode screen is left to return to and it is not
  // already visible.
  if (!menus->FindMenu<ScreenHandler_SelectBattleModeUI>() && main && !main->IsVisible()) main->ShowScreen();
}

// Load comes first, because getInstance is only asked for the mask afterwards and may still give
// null. The mask gets its own unloading as a callback, so nothing else here has to remove it.
void PvpListController::TweenCompleteEnd() {
  MaskUI::Load();
  MaskUI* mask = MaskUI::getInstance();
  if (!mask) return;
  mask->TweenMask(
      0, kMaskFadeSeconds, {0, 0, 0, 1}, [] { MaskUI::UnLoad(); }, 0);
}

// --- the screen ------------------------------------------------------------------------------------------

void PvpUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PvpPanel", m_PvpPanel).Add("m_PvpListController", m_PvpListController);
  fields.Add("m_BattlePrepBtn", m_BattlePrepBtn);
}

// Falls back to the controller on the panel's own object when the layout has not bound one.
void PvpUI::OnScreenInit() {
  if (!m_PvpListController && m_PvpPanel) m_PvpListController = m_PvpPanel->GetComponent<PvpListController>();
}

// The city's screen object is switched off here and on again in OnScreenHide. OnDestroy covers the
// ways out that skip hiding.
void PvpUI::OnScreenShow() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->Object().SetActive(false);
}

void PvpUI::OnScreenHide() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->Object().SetActive(true);
}

void PvpUI::OnScreenClose(bool destroy) {
  (void)destroy;
  OnDestroy();
}

// May run more than once, as OnScreenClose calls it too. The ActiveSelf check makes a repeat
// harmless: once the city's screen is active, nothing happens.
void PvpUI::OnDestroy() {
  // Removed rather than hidden (leaving a revenge), the screen still gives the city's screen back.
  if (ScreenHandler_MainUI* main = MainScreen(); main && !main->Object().ActiveSelf())
    main->Object().SetActive(true);
}

// The panel's own state is not enough: a panel marked as shown under an inactive parent is not on
// screen.
bool PvpUI::ShowsPanel() const {
  return m_PvpPanel && m_PvpPanel->IsShown() && Object().ActiveInHierarchy();
}

// Takes the back key only while the panel can be seen. An alpha of 0 returns false, leaving the
// key to others, while a panel halfway through its fade at 0.4 already handles it.
bool PvpUI::HandleDeviceBack() {
  if (!m_PvpListController) return false;
  auto* group = m_PvpListController->GetComponent<engine::CanvasGroup>();
  if (!group || group->Alpha() <= 0) return false;
  m_PvpListController->OnClickBack();
  return true;
}
