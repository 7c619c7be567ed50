// What the client keeps for the whole process: the per-account managers (emptied as at a change of
// account), the tutorial's place, the logged-in account, the loaded texts, the archives, the city's objects,
// the cards, the monsters' level rows, the table rows and map node the campaign's choice points to, the
// missions, the amounts, the request queue, the caches of sprites,
// templates and materials, the battle host's services, archives and last level, the battle effects' ids, the
// sides of the next battle, the close-up controller (its close-up, finish callback and result ids), the
// engine's input and pointer state (a mouse a test pressed stays present, so the next test's canvases
// would be fitted and laid out by its pointer's ray casts), and the app root's mode, replay and focus flags.
#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/AssetCaches.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/HostClientServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/opening/CloseUpCamController.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/TorvInventory.h"
#include "datatables/texts/TextManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "foundation/GameResetManager.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/MissionsManager.h"
#include "support/TestIsolation.h"

namespace {
const bool kRegistered = testsupport::ResetBeforeEachTest([] {
  // The first call comes before any test, while the sides are still the program's own.
  static const auto kAttackers = TorvATBDemo::s_MonsterAttackers;
  static const auto kDefenders = TorvATBDemo::s_MonsterDefenders;
  static const auto kLevelId = TorvATBDemo::s_LevelId;
  InstallHostClientServices();
  SovoOstraLibInterface::Instance().CurPveLvId.clear();
  TorvATBDemo::s_MonsterAttackers = kAttackers;
  TorvATBDemo::s_MonsterDefenders = kDefenders;
  TorvATBDemo::s_LevelId = kLevelId;
  NetworkEngine::instance().ResetForTests();
  CurrencyManager::ResetForTests();
  TorvInventory::ResetForTests();
  SpriteCache::ResetForTests();
  GameResetManager::ClearData();
  // A change of account keeps the tutorial's step for the next login to set; a test starts as a first use.
  TutorialManager::Instance()->ResetForTests();
  AccountManager::ReleaseInstance();
  // Made afresh, as in a new process: what they hold came from the last test's tables and replies (the
  // missions keep rows of a table set that the tables' reset has replaced).
  TextManager::GetInstance() = TextManager();
  {
    // A manager made afresh listens to the population under its own address; that handler goes with it, so
    // the event is left with the kept manager's own and no pointer into this frame.
    MissionsManager fresh;
    CityStatsManager::getInst()->OnPopulationChanged.RemoveAll(&fresh);
    *MissionsManager::getInst() = std::move(fresh);
  }
  CardManager::Instance() = CardManager();
  {
    // Rows of the table set the tables' reset has just freed, and a node of the last test's scene: a result
    // screen reads the chosen level's pass record through the first.
    BattleStatsManager::instance().m_CurLevelData = nullptr;
    PVEManager& pve = *PVEManager::getInst();
    pve.m_CurStoryData = nullptr;
    pve.m_CurAreaData = nullptr;
    pve.m_CurPveMapNode = nullptr;
  }
  // The owned monsters' records point at attribute rows of the freed table set; a screen that lists them
  // (the chat's lending snapshot) read freed memory in a later test.
  MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
  MonAttributesLevels::ForgetForTests();
  CityObjManager::ReleaseInstance();
  SovoAssetBundleManager::ReleaseInstance();
  BuildingHandlerManager::instance().ForgetTableRowsForTests();
  SovoAILibOstraAgent::ResetEffectCounterForTests();
  CloseUpCamController::instance() = CloseUpCamController();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  Bootstrap::sCurrentMode = eGameMode::Building;
  Bootstrap::sReplayData.clear();
  Bootstrap::sSkipUnFocusReboot = false;
});
}  // namespace
