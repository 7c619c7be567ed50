/*
 * Runs the screen between two modes: it clears away the old mode, prepares the battle host and
 * data for the new one, and then starts the level. Bootstrap::sCurrentMode decides the path at
 * each step. OnFrame first raises the bar to a fixed point, then tries LoadLevel every frame until
 * it succeeds; modes that need server data wait there for DataReady. After that the bar is pushed
 * on to 1, where SetProgress destroys the screen.
 */
#include "app/scenes/TransitionScreenUI.h"
#include "battle/control/ATBattleManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"

#include <algorithm>
#include <random>
#include <vector>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/LevelManager.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/scene/RegionManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/PresentationTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/AssetCache.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "foundation/UIUtility.h"
#include "input/InputController.h"
#include "net/transport/NetworkEngine.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(TransitionScreenUI);

namespace {

constexpr int kTutorialStepOfRecordedBattles = 76;
constexpr int kDefenceTutorialStep = 60;
// Owned monsters go to battle with their passive at its first level.
constexpr int32_t kLeastSkillLevel = 1;
constexpr int kTipCity = 1;
constexpr int kTipPve = 2;
constexpr int kTipPvp = 3;

// Changes ASCII letters only, so the bytes of other characters stay as they are whatever the
// locale.
std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

int TutorialStep() {
  return TutorialManager::Instance()->CurStep();
}

}  // namespace

void TransitionScreenUI::Describe(engine::Fields& fields) {
  MonoSingleton<TransitionScreenUI>::Describe(fields);
  fields.Add("m_SplashBackGround", m_SplashBackGround)
      .Add("TextTip", TextTip)
      .Add("SldProgress", SldProgress);
}

void TransitionScreenUI::OnCreate() {
  MonoSingleton<TransitionScreenUI>::OnCreate();
  Begin();
}

// The order matters. The old mode's objects and host go before the unused assets are freed, so
// that what they held can go too. The splash picture is loaded after the archives are unloaded,
// since it comes from one of them. DataReady is cleared before RequestModeData, which may set it
// at once for an event battle; clearing it later would leave LoadLevel waiting.
void TransitionScreenUI::Begin() {
  Bootstrap::sSkipUnFocusReboot = false;
  PrefsManager::getInst()->Save();
  Object().SetPersistent();
  if (Bootstrap* root = Bootstrap::Instance()) root->ClearResource();
  UIUtility::DestroyFadeObj();
  // The new mode starts at normal speed, whatever time scale the last one left.
  GetScene().GetTime().SetTimeScale(1);
  ResetHost();
  engine::UnloadUnusedAssets();
  SovoAssetBundleManager::Instance().UnloadAllAssetbundles(true);
  SetSplashBackground();
  LoadTipText();
  DataReady = false;
  m_InnerState = InnerState::Progress1;
  SetProgress(0);
  RequestModeData();
}

// Gives the host a new platform for the mode. Building and Visit share the same setup, and a
// replay's platform is built from the stored replay text.
void TransitionScreenUI::ResetHost() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  switch (Bootstrap::sCurrentMode) {
    case eGameMode::Battle: {
      auto platform = std::make_unique<SovoPlatform_GamePlay>();
      // Recording has to start before the move below, after which this pointer is empty.
      if (platform->ContextObj()) AILib::SovoAILibInterface::Instance().StartRecord(platform->ContextObj());
      // The last argument is true for tutorial steps below 76: step 75 gives true, step 76 gives
      // false.
      host.Reset(AILib::eSovoPeerType::SinglePlayer, std::move(platform),
                 TutorialStep() < kTutorialStepOfRecordedBattles);
      break;
    }
    case eGameMode::Replay:
      host.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(Bootstrap::sReplayData),
                 false);
      break;
    case eGameMode::Building:
    case eGameMode::Visit:
      host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
      break;
  }
}

// Asks the server for what the mode needs before its level can start. Building and Replay request
// nothing, and their branches in LoadLevel do not look at DataReady.
void TransitionScreenUI::RequestModeData() {
  switch (Bootstrap::sCurrentMode) {
    case eGameMode::Battle:
      switch (BattleStatsManager::instance().BattleMode()) {
        case eBattleMode::Pve:
          // The last battle's bonus is dropped before the new request, so it cannot pass for the
          // new answer.
          BattleStatsManager::instance().ClearLabBuff();
          NetworkGame::RequestGetLabBuff(AccountManager::instance().AccountInfo().mUId());
          break;
        case eBattleMode::Pvp:
          // The city reply sets DataReady.
          NetworkGame::RequestRegionsInfo(BattleStatsManager::instance().PvpOppData().Uid);
          NetworkGame::RequestGetPvpOppInfo(BattleStatsManager::instance().PvpOppData().Uid);
          break;
        case eBattleMode::Event:
          // An event battle requests nothing here, so no reply has to be awaited.
          DataReady = true;
          break;
      }
      break;
    case eGameMode::Visit:
      // The city reply sets DataReady.
      NetworkGame::RequestGetVisitData(AccountManager::instance().FriendAccountInfo().UId);
      break;
    case eGameMode::Building:
    case eGameMode::Replay:
      break;
  }
}

void TransitionScreenUI::SetSplashBackground() {
  if (!m_SplashBackGround) return;
  std::vector<int> ids = ConfigLib::ConfigLibInterface::Instance().GetAllMonsterIds();
  // Each monster is tried at most once, in random order, so the search ends when none has a picture.
  std::shuffle(ids.begin(), ids.end(), GetScene().Random());
  for (int id : ids) {
    const ConfigLib::TableMonsterListData& row =
        ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(id);
    std::string lower = Lowered(row.m_Splash);
    // The test uses the lowered name, so "None" and "NONE" are skipped alike. The load below keeps
    // the original case and adds a suffix: "Wolf" becomes "Wolf_s".
    if (lower.find("nova") != std::string::npos || lower == "none" || lower.empty()) continue;
    std::shared_ptr<engine::Sprite> picture = SovoAssetBundleManager::Instance()
                                                  .GetBundle(SovoAssetBundleType::SpriteMonsterSplash)
                                                  .LoadSpriteJpg(row.m_Splash + "_s");
    if (!picture) continue;
    m_SplashBackGround->SetSprite(picture);
    m_SplashBackGround->SetColor(engine::Color::White());
    break;
  }
}

// Picks a random tip of the mode's type. A replay takes the PvP tips whatever battle it shows, and
// Visit shares the city tips with Building.
void TransitionScreenUI::LoadTipText() {
  int type = kTipCity;
  if (Bootstrap::sCurrentMode == eGameMode::Replay) {
    type = kTipPvp;
  } else if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    type = kTipPve;
    if (BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp) type = kTipPvp;
  }
  const std::vector<ConfigLib::TableTipData>& tips =
      ConfigLib::ConfigLibInterface::Instance().GetTipListByType(type);
  // The empty check must come before the distribution, whose upper bound is inclusive: three tips
  // give 0 to 2, but for none the unsigned size minus one would wrap round.
  if (tips.empty() || !TextTip) return;
  std::uniform_int_distribution<size_t> pick(0, tips.size() - 1);
  size_t index = pick(GetScene().Random());
  TextTip->SetText(TextManager::GetInstance().GetText(std::string_view(tips.at(index).TextId)));
}

void TransitionScreenUI::OnFrame() {
  switch (m_InnerState) {
    case InnerState::Progress1:
      // The step is per frame, not per second, so the length of this phase follows the frame rate.
      m_Progress += kProgress1Step;
      if (m_Progress > kProgress1End) {
        m_Progress = kProgress1End;
        m_InnerState = InnerState::LoadLevel;
      }
      SetProgress(m_Progress);
      break;
    case InnerState::LoadLevel:
      if (LoadLevel()) m_InnerState = InnerState::Progress2;
      break;
    // Nothing moves the bar from here; FinishLoadingProgressDelayed starts the task that raises it
    // to the end.
    case InnerState::Progress2:
      break;
  }
  // Both updates run in every state, also while LoadLevel is still waiting for data.
  NetworkEngine::instance().Update();
  TutorialManager::Instance()->Update();
}

// Returns false while the mode's data is missing, and OnFrame then tries again on the next frame.
// Once it returns true it is not called again, so each start happens once per transition.
bool TransitionScreenUI::LoadLevel() {
  switch (Bootstrap::sCurrentMode) {
    case eGameMode::Building:
      RegionManager::Instance()->SetMyUnlockInfo();
      LevelManager::Instance().LoadLevel(Level::City, true, true);
      return true;
    case eGameMode::Visit:
      if (!DataReady) return false;
      LevelManager::Instance().LoadLevel(Level::City, true, true);
      return true;
    case eGameMode::Battle:
      if (!DataReady) return false;
      // The team must be in place before the driver is told that the data is ready.
      SetMyMonsters();
      // The battle driver loads the city scene itself.
      if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->DataIsReady();
      return true;
    case eGameMode::Replay:
      LevelManager::Instance().LoadLevel(Level::City, true, true);
      // The scene changes only at the end of the frame, so the control mode set after LoadLevel is
      // still in time for it.
      InputController::SetNextControlMode(eControlMode::eATBattle);
      return true;
  }
  return false;
}

// Saves the teams, then turns the monster ids of team 0 into the battle driver's list of
// attackers. The early return leaves that list untouched.
void TransitionScreenUI::SetMyMonsters() {
  // The defence tutorial's battle keeps the team the tutorial gave it.
  if (!TutorialManager::Instance()->AllFinished() && TutorialStep() == kDefenceTutorialStep) return;
  SavedTeamInfo& teams = SavedTeamInfo::instance();
  teams.Save();
  const std::vector<int32_t> ids = teams.GetMonsterIds(0, false);
  // An id that names no owned monster is left out, so the battle gets no unusable record.
  std::vector<MonsterToSpawn> attackers;
  for (int32_t id : ids) {
    std::shared_ptr<MonsterInfo> monster = MonsterInfoLibrary::instance().GetMyMonsterInfoById(id);
    if (!monster || monster->Id < 1) continue;
    // The second skill fights at level 1 at least; its own level, which may be 0, is the passive's. The
    // lab bonus is the server's answer for the player's own city, asked for as the transition began.
    const int32_t skill2 = monster->Skill2Level();
    std::optional<std::vector<AILib::SovoFloat>> lab;
    const int32_t monsterClass =
        ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monster->Id).m_MonsterClass;
    // A null result means no bonus for this class, and lab then stays unset. Otherwise the values
    // are copied, so the record owns them.
    if (const std::vector<AILib::SovoFloat>* buff =
            BattleStatsManager::instance().GetLabBuff(true, monsterClass))
      lab = *buff;
    // The second skill's level goes in twice, first raised to at least 1 and then as it is: level
    // 0 gives 1 and 0, level 3 gives 3 and 3.
    attackers.emplace_back(monster->Id, monster->Level(), monster->Nickname(), monster->Stars(),
                           monster->AwakenLevel(), monster->Skill1Level(), std::max(skill2, kLeastSkillLevel),
                           skill2, monster->TCInfo(), std::move(lab));
  }
  TorvATBDemo::s_MonsterAttackers = std::move(attackers);
}

// The slider's value comes first because SetProgress does not write m_Progress, which follows the
// first phase only.
float TransitionScreenUI::Progress() const {
  return SldProgress ? SldProgress->Value() : m_Progress;
}

// The bar never moves back except for a reset to 0: at 0.6, a call with 0.4 changes nothing.
// Reaching 1 destroys the screen's object.
void TransitionScreenUI::SetProgress(float progress) {
  if (SldProgress && (progress == 0 || progress > SldProgress->Value()))
    SldProgress->SetValue(progress, false);
  if (progress >= 1) engine::Destroy(Object());
}

void TransitionScreenUI::FinishLoadingProgressDelayed() {
  // A call during a running raise is ignored, as two tasks together would move the bar at double
  // speed.
  if (!IsRunning(m_Raising)) m_Raising = StartTask(RaiseToEnd());
}

engine::Task TransitionScreenUI::RaiseToEnd() {
  while (Progress() < 1) {
    // This is reached on every frame past the threshold; the flag in PreloadResultUI limits the
    // work to one attempt.
    if (Progress() >= kPreloadResultAt) PreloadResultUI();
    co_await engine::EndOfFrame();
    SetProgress(Progress() + kDelayedStep);
  }
}

void TransitionScreenUI::PreloadResultUI() {
  if (resultUI_preloaded) return;
  // Set before the manager check, so an attempt without a battle manager is not repeated either.
  resultUI_preloaded = true;
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return;
  if (auto* result = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BattleResultUI>(true)) {
    manager->ResultUI = engine::Ref<ScreenHandler_BattleResultUI>(result);
    // The menu is built behind this screen and kept hidden, ready for the battle manager to use
    // through ResultUI.
    result->Object().SetActive(false);
  }
}

void TransitionScreenUI::OnDestroy() {
  // The splash archive stays loaded as long as the screen shows its picture, and goes with it.
  SovoAssetBundleManager::Instance().UnloadAssetBundle(SovoAssetBundleType::SpriteMonsterSplash, true);
  MonoSingleton<TransitionScreenUI>::OnDestroy();
}
