/*
 * Plays the camera close-up that opens a battle, and handles the server's reply when a campaign or
 * event battle ends. A close-up runs from Init until its last camera path finishes or the player
 * taps; both lead to the same ending, which calls the owner's callback, sets the battle camera's
 * angle and removes the object. The two result handlers remember the level id and share one
 * routine that records the outcome, reports it to analytics and fills the result screen.
 */
#include "battle/opening/CloseUpCamController.h"

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "app/modes/Bootstrap.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/camera/CamHelperSupport.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/opening/CloseUpRoot.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "engine/input/Input.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/UIUtility.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "net/facade/NetworkGame.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"

namespace {

constexpr int kPrimaryButton = 0;

}  // namespace

// Returns true only when a close-up is running; on false the callback will not be called, so the
// caller has to go on by itself. The owner must set the callback after this call, since it is
// cleared here.
bool CloseUpCamController::Init(const std::string& name, bool bIsSubLv) {
  // The finish callback belongs to the close-up whose owner set it: one left from an earlier close-up, whose
  // owner may be gone by now, is never called for this one.
  OnCloseUpFinish = nullptr;
  // Done before any check that can fail, so a title screen still showing gets its full progress
  // even when no close-up follows.
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) {
    if (auto* title = menus->FindMenu<ScreenHandler_TitleUI>(); title && title->UIEnabled())
      title->SetProgress(1);
  }
  if (!engine::Scene::HasCurrent()) return false;
  engine::Scene& scene = engine::Scene::Current();
  const std::string path = kCinematicFolder + name;
  SovoAssetBundleManager& archives = SovoAssetBundleManager::Instance();
  const bool loaded = archives.GetBundle(SovoAssetBundleType::Scene).LoadPrefab(name) != nullptr;
  // The bundle is released before the result is looked at, so a failed load gives it up as well.
  archives.UnloadAssetBundle(SovoAssetBundleType::Scene, false);
  if (!loaded) {
    engine::LogError("No close-up at {}: the battle opens without one", path);
    return false;
  }
  engine::SceneObject& object = scene.Instantiate(name);
  object.SetPosition({0, 0, 0});
  CloseUpRoot* root = object.GetComponent<CloseUpRoot>();
  // An incomplete close-up is destroyed at once and never stored, so IsPlaying does not report it.
  if (!root || !root->IsComplete()) {
    engine::LogError("The close-up at {} lacks its root, camera or paths: the battle opens without one",
                     path);
    engine::Destroy(object);
    return false;
  }
  m_closeUpRoot = engine::Ref<CloseUpRoot>(root);
  m_bIsSubLv = bIsSubLv;
  root->StartTask(root->startKickoffProcess(name == kDefaultCloseUp));
  // Paths form a chain, and only the last one's end finishes the close-up: with A, B and C linked,
  // the handler goes on C. The loop needs a chain that ends.
  engine::CameraPath* last = root->KickoffPath();
  while (last->Next())
    last = last->Next();
  last->OnFinished.Add(this, &CloseUpCamController::OnCamAnimaEnd);
  return true;
}

bool CloseUpCamController::IsPlaying() const {
  return static_cast<bool>(m_closeUpRoot);
}

CloseUpRoot* CloseUpCamController::Root() const {
  return m_closeUpRoot.Get();
}

void CloseUpCamController::OnUpdate() {
  // A tap skips the close-up, except in a sub-level, where it has to play to its end.
  if (m_closeUpRoot && !m_bIsSubLv && engine::Input::GetMouseButtonDown(kPrimaryButton)) OnCamAnimaEnd();
}

void CloseUpCamController::OnCamAnimaEnd() {
  if (!m_closeUpRoot) return;  // a close-up ends once
  // The member is emptied before the callback runs, so IsPlaying is already false there and a
  // nested call returns at the check above. The local pointer is kept for the removal at the end.
  CloseUpRoot* root = m_closeUpRoot.Get();
  m_closeUpRoot = {};
  // Taken out first: it runs once, and this process-wide controller keeps no pointer into its owner after.
  std::function<void()> finish = std::move(OnCloseUpFinish);
  OnCloseUpFinish = nullptr;
  if (finish) finish();
  const bool pvp = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp;
  // The angle is set after the callback, so it overrides one the callback may have set. PvP
  // battles and replays keep the camera as it is.
  if (!pvp && Bootstrap::sCurrentMode != eGameMode::Replay) {
    if (ATBattleManager* manager = ATBattleManager::instance(); manager && manager->BattleCam()) {
      manager->BattleCam()->SetCurrHorizontalAngle(static_cast<float>(manager->GetBattleCameraAngle()));
    }
  }
  if (root) engine::Destroy(root->Object());
}

void CloseUpCamController::HandlePveResult(const TorvProtocol::R_PveResult& request) {
  // A reply without an id is stored as an empty string. It must be stored before the shared
  // routine runs, which reads it for analytics.
  CurPveRequest = request.cLId.value_or("");
  OnCompletResult(false, &request, nullptr);
}

void CloseUpCamController::HandlePveResult(const TorvProtocol::R_EventPveResult& request) {
  CurEventResult = request.cLId.value_or("");
  OnCompletResult(true, nullptr, &request);
  PVEManager& pve = *PVEManager::getInst();
  // The attempts left are lowered locally first, then the event data is requested from the server.
  if (pve.m_OpenEventData) pve.m_OpenEventData->LeftTimes -= 1;
  NetworkGame::RequestGetEventData();
}

std::string CloseUpCamController::DropsText(const std::vector<AILib::DropItemInfo>& drops) {
  std::string text;
  for (const AILib::DropItemInfo& drop : drops) {
    // Gives id:count pairs, each followed by a separator, the last one too: two of item 5 and one
    // of item 7 become "5:2 | 7:1 | ". No drops give an empty string.
    text += std::to_string(drop.ItemID) + ":" + std::to_string(drop.ItemCount) + " | ";
  }
  return text;
}

std::array<int, 3> CloseUpCamController::MergeStars(const std::array<int, 3>& before,
                                                    const AILib::StarConditions& now) {
  const bool won[3] = {now.m_ConditionParam1.m_Success, now.m_ConditionParam2.m_Success,
                       now.m_ConditionParam3.m_Success};
  std::array<int, 3> stars{};
  // A star once earned is kept even if this battle missed it: before {1, 0, 0} with only the
  // second condition met now gives {1, 1, 0}. Any nonzero earlier value becomes 1.
  for (size_t i = 0; i < stars.size(); ++i)
    stars[i] = before[i] != 0 ? 1 : (won[i] ? 1 : 0);
  return stars;
}

std::string CloseUpCamController::StarsText(const std::array<int, 3>& stars) {
  return std::to_string(stars[0]) + "_" + std::to_string(stars[1]) + "_" + std::to_string(stars[2]);
}

// Each handler passes only its own reply and null for the other; IsEvent has to agree with the one
// given.
void CloseUpCamController::OnCompletResult(bool IsEvent, const TorvProtocol::R_PveResult* pveReply,
                                           const TorvProtocol::R_EventPveResult* eventReply) {
  AILib::GameResult result;
  // Without a simulation context the result keeps its default values, and the steps below still
  // run with them.
  if (AILib::SovoContextObject* context = camhelpers::Context()) {
    AILib::SovoAILibInterface::Instance().GetGameResultInfo(context, result);
  }
  PVEManager& pve = *PVEManager::getInst();
  pve.IsLastBattleWin = result.m_Win;
  pve.JustEndBattleMode = 1;

  // Stays at no stars when the level has no pass record, so only this battle's stars count.
  std::array<int, 3> before{0, 0, 0};
  if (const TorvProtocol::PassLevelInfo* pass = pve.GetPassLevelInfobyLevelId(result.m_InitInput.m_LevelID)) {
    before = UIUtility::ParseBattleStarData(pass->Star.value_or(""));
  }
  const std::array<int, 3> stars = MergeStars(before, result.m_StarConditions);
  const std::string levelId = (IsEvent ? CurEventResult : CurPveRequest).value_or("");
  // Sent before the screen is looked up, so the event goes out even when there is no result
  // screen. The stars are the merged ones, not just those of this battle.
  AnalyticsManager::Instance().SetEvent(
      IsEvent ? "Event_End" : "Pve_End", "Level_ID", levelId, "Is_Win", result.m_Win ? "True" : "False",
      "Defeat_Reason", base::EnumName(result.m_ReasonDefeated), "DropItems", DropsText(result.m_dropItems),
      "Stars", StarsText(stars), "Time_Left", result.m_TimeLeft.ToString());
  ATBattleManager* manager = ATBattleManager::instance();
  ScreenHandler_BattleResultUI* screen = manager ? manager->ResultUI.Get() : nullptr;
  if (!screen) return;
  // The screen's object is activated before it is filled, and it is shown only once the result is
  // set.
  screen->Object().SetActive(true);
  if (IsEvent && eventReply)
    screen->SetPveResult(*eventReply, result);
  else
    screen->SetPveResult(pveReply, result);
  screen->ShowScreen();
  screen->SetMonsterInfo();
}
