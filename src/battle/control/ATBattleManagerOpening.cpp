// The battle manager's opening: between the first sync of a battle and the player's first turn it plays
// the close-up with its music, brings back the player's saved speed, shows the level's hint, opens the HUD
// and briefs the player on the level's win condition. Also the skill-name banner of area skills.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBattleManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/opening/CloseUpCamController.h"
#include "battle/screens/BattleSkillNameUI.h"
#include "battle/screens/CloseUpUI.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PveHintManager.h"
#include "collection/model/SortSettings.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace {

constexpr const char* kFirstBattleCloseUp = "CloseUpRootFirstBattle";
constexpr const char* kPvpCloseUp = "CloseUpRootPvp";
constexpr const char* kTargetFx = "effects/fx_BattleTarget";
constexpr const char* kTargetFxName = "fxTarget";
constexpr float kOpenUpSeconds = 2.5f;
constexpr float kHpLockReleaseSeconds = 0.5f;
constexpr int32_t kWinConditionTitleText = 251;
// The condition number is appended straight after the trailing zero, so condition 5 looks up
// "Battle_WinCondition_05".
constexpr const char* kWinConditionTextKey = "Battle_WinCondition_0";

ConfigLib::ConfigLibInterface& Config() {
  return ConfigLib::ConfigLibInterface::Instance();
}

// An empty id gives null without a table lookup. Callers read null as "not a level" and go on to
// try SubLevel with an id of their own.
const ConfigLib::LevelData* Level(const std::string& id) {
  return id.empty() ? nullptr : Config().GetPveLevelData(id);
}

const ConfigLib::SubLevelData* SubLevel(const std::string& id) {
  return id.empty() ? nullptr : Config().FindSubLevelDataByLId(id);
}

eBattleMode Mode() {
  return BattleStatsManager::instance().BattleMode();
}

// The music entries of a text, split at commas, empty entries dropped.
std::vector<std::string> MusicList(const std::string& text) {
  std::vector<std::string> list;
  size_t from = 0;
  while (from <= text.size()) {
    // A failed find returns npos, which min turns into the text's length, so the last entry ends
    // where the text ends. For "a,,b" the loop stores "a", skips the empty slice at 2 and stores
    // "b"; from then becomes 5, past the size of 4, and the loop stops. An empty text gives an
    // empty list.
    const size_t comma = std::min(text.find(',', from), text.size());
    if (comma > from) list.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  return list;
}

// Where the target mark sits under an object of that id.
engine::Vec3 TargetMarkOffset(int id) {
  // The offsets are in the parent object's local space, because AddTargetFx applies them with
  // SetLocalPosition. An id without a case gets the mark at the object's own origin.
  switch (id) {
    case 15:
      return {0, 0, 2};
    case 16:
    case 18:
      return {0, 4, 32};
    case 86:
      return {0, -0.3f, 0};
    case 87:
      return {0, -0.7f, -0.35f};
    case 201:
      return {0, 0, 4};
    default:
      return {0, 0, 0};
  }
}

// One shape for both tables, so that ShowWinCondition needn't know whether its id named a level or
// a sub-level.
struct WinConditionRow {
  int condition = 0;
  std::array<int, 5> params{};
};

// The win condition of the level, else of the sub-level, of that id.
std::optional<WinConditionRow> WinConditionOf(const std::string& id) {
  if (const ConfigLib::LevelData* level = Level(id)) {
    return WinConditionRow{level->WinCondition,
                           {level->WinConditionParam1, level->WinConditionParam2, level->WinConditionParam3,
                            level->WinConditionParam4, level->WinConditionParam5}};
  }
  if (const ConfigLib::SubLevelData* sub = SubLevel(id)) {
    return WinConditionRow{sub->WinCondition,
                           {sub->WinConditionParam1, sub->WinConditionParam2, sub->WinConditionParam3,
                            sub->WinConditionParam4, sub->WinConditionParam5}};
  }
  return std::nullopt;
}

// Condition 3 and numbers outside 1 to 6 return false; ShowWinCondition then leaves without
// pausing, showing a box or marking targets.
bool IsBriefedCondition(int condition) {
  switch (condition) {
    case 1:  // at least one ally survives
    case 2:  // defeat at least one enemy
    case 4:  // a monster reaches a place
    case 5:  // destroy an object
    case 6:  // destroy the portal
      return true;
    default:
      return false;
  }
}

bool Names(const std::array<int, 5>& params, int id) {
  return std::find(params.begin(), params.end(), id) != params.end();
}

}  // namespace

// Picks a camera template, then either starts the close-up and returns, or goes on at once. Both
// ways lead to OnCloseupCamFinished, directly or through the close-up's callback, and the pause
// set here is lifted further down that chain in PveDialogueFinished. A new exit that skips the
// chain would leave the simulation paused.
void ATBattleManager::StartOpening() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  const bool firstBattle = GetAttackerDefenseType() == ATTACK_DEFENSE_TYPE::FIRST_BATTLE;
  std::string path;
  bool boss = false;
  bool subLevel = false;
  if (firstBattle) {
    path = kFirstBattleCloseUp;
  } else if (Mode() == eBattleMode::Pvp || host.CurPveLvId.empty()) {
    path = kPvpCloseUp;
  } else if (const ConfigLib::LevelData* level = Level(host.CurPveLvId)) {
    path = level->CamTemplate;
    boss = level->HaveBoss;
  } else if (const ConfigLib::SubLevelData* sub = SubLevel(TorvATBDemo::s_LevelId)) {
    // A sub-level template of "0" means no close-up: path stays empty and the check before Init
    // sends the opening straight on.
    if (sub->CamTemplate != "0") path = sub->CamTemplate;
    boss = sub->HaveBoss;
    subLevel = true;
  }
  // The simulation waits while the opening plays, and until the hint and the briefing have closed.
  host.SetPause(true);
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  // An empty path never reaches Init, and an Init that returns false is handled the same way. This
  // branch starts neither the battle music nor the title overlay.
  if (path.empty() || !closeUp.Init(path, subLevel)) {
    OnCloseupCamFinished();
    return;
  }
  // The close-up runs at speed 1 whatever speed the player has saved; OnCloseupCamFinished puts
  // the saved one back. While the battle time is paused only the field changes, and no time scale
  // is applied here.
  if (ATBBattleTime* time = m_BattleTime.get()) {
    time->SpeedField() = 1;
    if (!time->Paused()) time->ApplyTimeScale();
  }
  closeUp.OnCloseUpFinish = [this] { OnCloseupCamFinished(); };
  playBattleBGM();
  // The first battle gets no overlay, and neither does a sub-level without a boss. With a boss the
  // boss animation wins, on levels and sub-levels alike; a plain level gets the timed opening.
  if (!firstBattle && (boss || !subLevel)) {
    MenuManagerTorv* menus = MenuManagerTorv::Instance();
    if (auto* overlay = menus ? menus->CreateMenu<CloseUpUI>(true) : nullptr) {
      overlay->ShowScreen();
      if (boss)
        overlay->StartBossAnima(0);
      else if (!subLevel)
        overlay->StartOpenUp(kOpenUpSeconds);
    }
  }
}

void ATBattleManager::playBattleBGM() {
  // Stays unset when no row matches the id, and PlayBGM then receives null. A row whose text holds
  // no entries still sets it, so PlayBGM receives an empty list instead.
  std::optional<std::vector<std::string>> list;
  const std::string& id = TorvATBDemo::s_LevelId;
  if (!id.empty()) {
    if (const ConfigLib::LevelData* level = Level(id)) {
      list = MusicList(level->BGM);
    } else if (const ConfigLib::SubLevelData* sub = SubLevel(id)) {
      list = MusicList(sub->m_BGM);
    }
    // Music already playing is stopped here only if the row names at least one entry.
    if (list && !list->empty()) SovoSound::Instance().StopBGM();
  }
  SovoSound::Instance().PlayBGM(SovoSound::BGMType::Battle, list ? &*list : nullptr, true);
}

// Also called by StartOpening when no close-up was started, so it can't assume that the overlay is
// open. It restores the speed first, then hands over to PveDialogueFinished, either at once or
// when the hint calls back.
void ATBattleManager::OnCloseupCamFinished() {
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) menus->CloseMenu<CloseUpUI>();
  // The speed is saved per user: the preference key is the BATTLE_SPEED prefix followed by the
  // present user's id.
  const int stored = PrefsManager::getInst()->GetInt(std::string(PrefsManager::BATTLE_SPEED) +
                                                     std::to_string(SortSettings::PresentUserId()));
  if (ATBBattleTime* time = m_BattleTime.get()) {
    // Values below 1 are raised to 1, so a stored 0 plays at 1 while a stored 3 stays 3.
    time->SpeedField() = static_cast<float>(stored < 1 ? 1 : stored);
    if (!time->Paused()) time->ApplyTimeScale();
  }
  const std::string& id = TorvATBDemo::s_LevelId;
  if (id.empty() || (Mode() != eBattleMode::Pve && Mode() != eBattleMode::Event)) {
    PveDialogueFinished(0);
    return;
  }
  int hint = 0;
  int hintEnd = 0;
  if (const ConfigLib::LevelData* level = Level(id)) {
    hint = level->Hint;
    hintEnd = level->HintEnd;
  } else if (const ConfigLib::SubLevelData* sub = SubLevel(id)) {
    hint = sub->m_Hint;
    hintEnd = sub->m_HintEnd;
  }
  // Also covers an id found in neither table, since hint then keeps its initial 0.
  if (hint < 1) {
    PveDialogueFinished(0);
    return;
  }
  // A hint already shown calls back at once.
  const int32_t uid = AccountManager::instance().AccountInfo().mUId();
  PveHintManager::Instance().ShowHint(uid, id, hint, hintEnd,
                                      [self = engine::Ref<ATBattleManager>(this)](int step) {
                                        if (self) self->PveDialogueFinished(step);
                                      });
}

// The step argument is ignored. The pause must be lifted before the HUD call, because
// ShowWinCondition may pause again for its briefing; in the opposite order the battle would run on
// behind the open box.
void ATBattleManager::PveDialogueFinished(int) {
  SovoOstraLibInterface::Instance().SetPause(false);
  InitAndSyncATBattleUI(true);
  StartTask(waitAndReleaseLock());
}

// The HUD is fetched after the wait, not before it, as it may have changed or gone in the
// meantime. The manager's flag is cleared even when there is no HUD to release.
engine::Task ATBattleManager::waitAndReleaseLock() {
  co_await engine::Seconds(kHpLockReleaseSeconds);
  m_bHpLockForRecover = false;
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->ReleaseHpRecoverLock();
}

void ATBattleManager::InitAndSyncATBattleUI(bool showWincondition) {
  ScreenHandler_ATBattleUI* hud = ATBattleUI();
  // An existing HUD is reused and only synced again. If none can be made the sync is skipped, but
  // the briefing is still attempted.
  if (!hud) {
    if (MenuManagerTorv* menus = MenuManagerTorv::Instance())
      hud = menus->CreateMenu<ScreenHandler_ATBattleUI>(true);
  }
  if (hud) hud->SyncWithATBattleManager();
  if (showWincondition) ShowWinCondition();
}

void ATBattleManager::ShowWinCondition() {
  const std::string& id = SovoOstraLibInterface::Instance().CurPveLvId;
  if (id.empty()) return;
  const std::optional<WinConditionRow> row = WinConditionOf(id);
  if (!row) return;
  // Narrower than the hint's test in OnCloseupCamFinished: an Event battle can show a hint but
  // never this briefing, and neither does a player with tutorials left to finish.
  if (!TutorialManager::Instance()->AllFinished() || Mode() != eBattleMode::Pve) return;
  if (!IsBriefedCondition(row->condition)) return;
  SovoOstraLibInterface::Instance().SetPause(true);
  const TextManager& texts = TextManager::GetInstance();
  const std::string text = texts.GetText(kWinConditionTitleText) + "\n" +
                           texts.GetText(kWinConditionTextKey + std::to_string(row->condition));
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) {
    if (auto* box = menus->CreateMenu<SimpleMsgUI>(true)) {
      // Closing the box is what resumes the simulation, so the callback has to be handed over
      // before the box is shown.
      box->RefreshUI(text, [] { SovoOstraLibInterface::Instance().SetPause(false); });
      box->ShowScreen();
    } else {
      SovoOstraLibInterface::Instance().SetPause(false);  // no box to close: the battle goes on
    }
  }
  // Marks the turrets whose id is among the condition's parameters. With 16 in the parameters,
  // turret 16 gets a mark offset by {0, 4, 32}. This runs right after the box is shown, without
  // waiting for it to close.
  for (SovoAILibOstraAgent_BuildingTurret* turret :
       engine::Scene::Current().FindComponents<SovoAILibOstraAgent_BuildingTurret>()) {
    if (Names(row->params, turret->IdWithinAIType()))
      AddTargetFx(turret->MyTransform(), turret->IdWithinAIType());
  }
  // Destructables are matched by their own Id. Those without an agent are skipped, as the mark
  // needs the agent's transform for a parent.
  for (const engine::Ref<ATBDestructable>& destructable : m_Destructables) {
    if (!destructable || !destructable->SovoAgent() || !Names(row->params, destructable->Id)) continue;
    AddTargetFx(destructable->SovoAgent()->MyTransform(), destructable->Id);
  }
}

void ATBattleManager::AddTargetFx(engine::SceneObject& transform, int id) {
  engine::SceneObject* fx =
      SovoPrefabLoader::GetPrefab(kTargetFx, transform.Position(), engine::Quat::Identity(), &transform);
  if (!fx) return;
  // Scale and position are set locally after the mark has been parented, so the mark follows its
  // target; the world position passed to GetPrefab is replaced by the offset for the id.
  fx->SetLocalScale(engine::Vec3::One());
  fx->SetName(kTargetFxName);
  fx->SetLocalPosition(TargetMarkOffset(id));
}

void ATBattleManager::ShowSkill(AILib::eATBInterludeType interlude, const AILib::Param& mainActorParam) {
  if (interlude != AILib::eATBInterludeType::AOESkill) return;
  const int actionId = mainActorParam.m_Info.m_ATBInfo.m_CurActionId;
  std::string name;
  // The name is read from the skill's level 1 row, whatever level the monster has. If the lookup
  // throws, the error is logged and the banner is shown with an empty name, so a missing row
  // doesn't break the interlude.
  try {
    name = TextManager::GetInstance().GetText(
        Config().GetATBSkillLevelData(actionId, 1).m_ActionData.m_ActionName);
  } catch (const std::exception& error) {
    engine::LogWarning("No skill row for action {}: {}", actionId, error.what());
  }
  BattleSkillNameUI::Show(name);
}

void ATBattleManager::HideSkill(AILib::eATBInterludeType interlude) {
  if (interlude != AILib::eATBInterludeType::AOESkill) return;
  if (BattleSkillNameUI::IsLoaded()) BattleSkillNameUI::Hide();
  // Fires for each area skill that ends, even if the banner was not loaded, so a tutorial waiting
  // for the skill's end doesn't depend on the banner.
  TutorialManager::Instance()->TriggerStart(eTutorialStartCond::SkillOver);
}
