// The unveiling of a finished building and what follows it: experience, the economy, the level-up and
// unlock screens, the tutorial's next branch and the regions a city hall opens.

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/scene/RegionManager.h"
#include "city/screens/FloatBuildingPanels.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_BuildingUnlock.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Task.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"

namespace {

// PlayToNormalEffect hands this limit to the agent but stops the effect itself after the shorter
// time below, as long as the agent is still there.
constexpr float kToNormalEffectLimit = 3.0f;
constexpr float kToNormalEffectShown = 2.0f;

}  // namespace

// Settles the building first, then the player's experience and the city's figures, and only then
// picks one follow-up by building type. City halls from level 2 and resource buildings return
// early; a level 1 city hall falls through to the tutorial trigger at the end with the other
// types.
void BuildingHandler::GoToNormal() {
  CityStatsManager& stats = *CityStatsManager::getInst();
  stats.CurUpBuilding = UId();
  if (m_Agent) m_Agent->StopEffect(m_ReadyEffectId);
  SetBuildingState(eBuildingState::Normal);
  StartTask(PlayToNormalEffect());
  FloatUIHandlerBase* notice =
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::LevelUp, &Object());
  // The popup may be null or of another kind: only a level-up screen is shown, and anything else
  // is closed again.
  if (dynamic_cast<ScreenHandler_LevelUpUI*>(notice)) {
    notice->ShowScreen();
  } else if (notice) {
    notice->CloseScreen();
  }

  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::BuildingLevelData* row = tables.GetTableBuildingLevelData(BId(), Level());
  stats.BuildingComplete = true;
  // The level is read on both sides of the experience write, so levelRose holds only when this
  // building's experience carried the player over a level. With no row nothing is added.
  const int32_t before = stats.PlayerLevel();
  if (row) stats.SetPlayerExp(stats.PlayerExp() + row->UpgradeExp);
  const int32_t after = stats.PlayerLevel();
  const bool levelRose = after > before;

  // Read before RefreshCityLib, since the resource branch below needs the old and the new
  // population.
  const int32_t popBefore = stats.Population();
  RefreshCityLib();
  const int32_t popAfter = stats.Population();

  // Raised only while the list holds exactly one gem factory; with a second one the size is 2 and
  // the flag stays down. RunTutorTrigger reads it later, so it is set before the delayed task
  // starts.
  if (BId() == static_cast<int32_t>(eBuildingID::GemFactory) && !m_TiggerGemTutor &&
      BuildingHandlerManager::instance().GetOneTypeOfBuildingList(eBuildingID::GemFactory, true).size() == 1)
    m_TiggerGemTutor = true;

  // The two "up complete" flags tell the level-up screen what to follow up with when it is confirmed; they
  // are raised only when that screen will open, or a later level-up would replay this building's follow-up.
  if (BuildingType() == eBuildingType::CityHall && Level() >= 2) {
    if (levelRose) {
      stats.IsCityHallUpComplete = true;
    } else {
      if (auto* unlock = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BuildingUnlock>(true)) {
        unlock->ShowScreen();
        unlock->RefreshUI(true);
      }
    }
    // Recruits are priced by the city hall's level.
    ShopManager::Instance()->RefreshTcPrice();
    return;
  }
  if (BuildingType() == eBuildingType::Resource) {
    stats.lastPopulation = popBefore;
    stats.curPopulation = popAfter;
    if (levelRose) {
      stats.IsResidenceUpComplete = true;
    } else {
      // The new population goes first and the old one second, the reverse of the order in which
      // they are stored above.
      stats.CheckMaxPopLv(popAfter, popBefore, true);
    }
    return;
  }
  if (!levelRose) StartTask(DelayedTriggerTutor(kTutorTriggerDelay));
}

engine::Task BuildingHandler::PlayToNormalEffect() {
  if (!m_Agent) co_return;
  const int32_t effect = m_Agent->PlayEffect_("BuildingToNormalEffect", "root", engine::Vec3{0, 0, 0}, false,
                                              kToNormalEffectLimit, false, false, AILib::eSovoAIState{}, 0,
                                              engine::Vec3{0, 0, 0}, nullptr);
  co_await engine::Seconds(kToNormalEffectShown);
  // The agent may have gone during the wait, so it is tested a second time.
  if (m_Agent) m_Agent->StopEffect(effect);
}

void BuildingHandler::TriggerTutor() {
  StartTask(DelayedTriggerTutor(kTutorTriggerDelay));
}

engine::Task BuildingHandler::DelayedTriggerTutor(float delay) {
  co_await engine::Seconds(delay);
  RunTutorTrigger();
}

// Building id and level are read when the delay has run out, not when the task was started. At
// most one case runs: a level 1 gem factory whose flag is down matches none.
void BuildingHandler::RunTutorTrigger() {
  const auto id = static_cast<eBuildingID>(BId());
  if (id == eBuildingID::RuneResearchLab && Level() == 1) {
    if (auto* bottom = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>();
        bottom && bottom->UIEnabled())
      bottom->OnCloseBtnClicked();
    TutorialManager::Instance()->TriggerBranch(eTutorialBranch::TrainerCard);
    return;
  }
  if (id == eBuildingID::GemFactory && Level() == 1 && m_TiggerGemTutor) {
    TutorialManager::Instance()->TriggerBranch(eTutorialBranch::CraftGem);
    // Lowered once used, so another call does not start the branch again unless GoToNormal has
    // raised the flag anew.
    m_TiggerGemTutor = false;
    return;
  }
  if (id == eBuildingID::City_Hall)
    RegionManager::Instance()->FocusToUnlockRegionsAndPlayUnlockEffect(Level());
}
