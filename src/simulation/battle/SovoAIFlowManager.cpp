/*
 * Decides when a level or the whole battle is over and carries out what follows. Update advances
 * the clock and the result key and raises time-up itself; other events come in through Check,
 * which asks ShouldGameEnd about defeat and WinConditionSatisfied about victory, then leads to the
 * next level, a respawn prompt or EndGame. m_InnerState, m_GameEnded and m_Clearing gate these
 * paths, so an event that arrives in the wrong phase is dropped. ResetForNextLevel expects an
 * ended level and clears its flags, while the clock, star checkers, collected drops and respawn
 * count carry over.
 */
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/buff/SovoAIBuffUtility.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIStarCondition.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/level/LELoaderManager.h"
#include "simulation/math/SovoCell.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

namespace {

constexpr SovoFloat kWinnerIdleSeconds = SovoFloat::FromRaw(800);
constexpr SovoFloat kRespawnReadinessMax = SovoFloat::FromRaw(120000);
// Turret, Building, Ammo, ATBMB, Wall and the six trigger kinds: what a level leaves behind.
constexpr int32_t kLevelClearMask = 65294;
constexpr int32_t kDropRollRange = 10000;
// A next level with this name means the same as an empty one: the current level is the last.
const char* const kNoNextLevel = "None";

// Takes a snapshot of non-owning pointers, so callers can push tasks, teleport or delete brains in
// their loops without disturbing a running database iteration. A brain that is not a
// SovoAIBrain_ATB_Monster is dropped by the cast.
std::vector<SovoAIBrain_ATB_Monster*> Monsters(SovoContext& context, bool defense, bool includingDestroyed) {
  std::vector<SovoAIBrain_ATB_Monster*> monsters;
  auto collect = [&monsters](SovoAIBrain& brain) {
    if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain)) monsters.push_back(monster);
    return eBrainHandlerReturnValue::Continue;
  };
  const SovoAIDatabase& database = context.SovoAIDatabaseInstance();
  if (includingDestroyed) {
    database.IterateAllBrain_AIType_Defense(eSovoAIType::ATBMonster, defense, collect);
  } else {
    database.IterateAliveBrain_AIType_Defense(eSovoAIType::ATBMonster, defense, collect);
  }
  return monsters;
}

}  // namespace

SovoAIFlowManager::SovoAIFlowManager(SovoContext& context) : m_Context(context) {}

SovoAIFlowManager::~SovoAIFlowManager() = default;

void SovoAIFlowManager::SetBattleInitInput(const BattleInitInput& input) {
  m_BattleInitInput = input;
  // The first non-empty level id sticks: inputs set later for further levels replace
  // m_BattleInitInput but not this id, which the respawn prompt hands to the host.
  if (m_FirstLevelId.empty() && !input.m_LevelID.empty()) m_FirstLevelId = input.m_LevelID;
}

SovoFloat SovoAIFlowManager::TimeDurationSeconds() const {
  return SovoWhole(m_BattleInitInput.m_DurationSeconds);
}

void SovoAIFlowManager::Update() {
  // While the battle is paused nothing advances, neither the clock nor a respawn answer already
  // given; the answer stays stored until an unpaused Update picks it up.
  if (m_GameEnded || m_Context.SovoATBManagerInstance().Paused()) return;
  if (m_InnerState == eInnerState::Respawn) {
    if (m_RespawnConfirmResult == eRespawnConfirmResult::No) {
      EndGame();
      m_InnerState = eInnerState::End;
    } else if (m_RespawnConfirmResult == eRespawnConfirmResult::Yes) {
      // Respawn runs while the state is still Respawn, so events raised during the revival are
      // ignored by Check. Play resumes only once the state changes afterwards.
      Respawn();
      m_InnerState = eInnerState::GameRunning;
    }
    // Waiting for the answer costs no battle time, because the clock below is not reached in this
    // state.
    return;
  }
  if (m_InnerState == eInnerState::End) return;
  // Neither Respawn nor ResetForNextLevel resets this sum, so the limit and the time star cover
  // the battle across its levels and revivals.
  m_TimeElapsed += m_Context.SovoTimeInstance().DeltaTime_Smooth();
  UpdateResultKey();
  const int32_t duration = m_BattleInitInput.m_DurationSeconds;
  // With a duration of 180, time-up fires on the first tick whose elapsed time reaches 180.
  // Durations of 0 or of 3600 and above never fire it, however negative TimeLeft becomes.
  if (TimeLeft() <= SovoFloat::ZERO && duration > 0 && duration < kNoTimeLimitSeconds)
    Check(CheckType::TimeUp, std::string());
}

// XOR makes the key independent of the order in which the database visits the monsters within a
// tick. The raw fixed-point values are mixed in, so even the smallest difference in HP, x or z
// changes what is added; y takes no part.
void SovoAIFlowManager::UpdateResultKey() {
  m_Context.SovoAIDatabaseInstance().IterateAliveBrain_AIType(eSovoAIType::ATBMonster,
                                                              [this](SovoAIBrain& brain) {
                                                                m_ResultKey ^= brain.HP().v;
                                                                m_ResultKey ^= brain.Position().x.v;
                                                                m_ResultKey ^= brain.Position().z.v;
                                                                return eBrainHandlerReturnValue::Continue;
                                                              });
}

// Tells whether the event means defeat and, as a side effect, records the reason. Losing a
// defender, a building or a wall lands in the default branch and can never end the battle as a
// defeat.
bool SovoAIFlowManager::ShouldGameEnd(CheckType checkType) {
  switch (checkType) {
    case CheckType::Surrender:
      m_ReasonDefeated = eReasonDefeated::Surrender;
      return true;
    case CheckType::AttackerMonsterKilled:
      // A single fallen attacker is not enough: defeat needs the attacking side to have no living
      // battle monster left.
      if (!AllMonsterKilled(false)) return false;
      m_ReasonDefeated = eReasonDefeated::AllMonsterKilled;
      return true;
    case CheckType::TimeUp:
      m_ReasonDefeated = eReasonDefeated::NoTime;
      return true;
    default:
      return false;
  }
}

void SovoAIFlowManager::Check(CheckType checkType, const std::string& nextLevelId) {
  // This guard makes the outcome final: once the game has ended, later events cannot overturn it.
  // It also mutes events while a respawn answer is awaited and while old units are being cleared.
  if (m_InnerState != eInnerState::GameRunning || m_GameEnded || m_Clearing) return;
  // Evaluated before the win test, so a time-up that also meets the win condition still leaves
  // NoTime in m_ReasonDefeated. That reason has to be read together with m_Win.
  const bool defeat = ShouldGameEnd(checkType);
  if (WinConditionSatisfied(checkType)) {
    // A level id delivered with the event overrides the configured next level. This must precede
    // the test below, which decides from it whether this was the last level.
    if (!nextLevelId.empty()) m_BattleInitInput.m_NextLevel = nextLevelId;
    const std::string& next = m_BattleInitInput.m_NextLevel;
    if (next.empty() || next == kNoNextLevel) {
      m_LevelEnded = true;
      m_GameEnded = true;
      // Must be set before EndGame, which derives from m_Win both the star grading and the side
      // that celebrates.
      m_Win = true;
      EndGame();
      return;
    }
    m_LevelEnded = true;
    // Passing false for the final level keeps the verdicts open, so the checkers can judge again
    // at the end of a later level.
    CalculateStars(false, true, false);
    SovoUtility::SetPause(m_Context, true);
  }
  if (defeat) {
    // A respawn is offered only when the input asks for it and the attackers were wiped out;
    // surrender and time-up go straight to the end.
    if (m_Win || !m_BattleInitInput.m_NeedConfirmRespawn || checkType != CheckType::AttackerMonsterKilled) {
      EndGame();
    } else {
      // The state changes before the host is asked, so a handler that answers at once through
      // GiveRespawnYesNoResult already finds Update in the Respawn branch.
      m_InnerState = eInnerState::Respawn;
      SovoDebug::Assert(!m_FirstLevelId.empty(), "FirstLevelId");
      if (const auto& ask = SovoAILibInterface::Instance().AILibAskRespawnHandler())
        ask->CallDelegate(m_RespawnCount, m_FirstLevelId);
    }
  } else if (m_LevelEnded) {
    // The level is won but the battle goes on, so the living attackers are put into a timed idle.
    WinnerIdle(false);
  }
}

// Stops at the first living monster found. A side without any battle monster counts as killed.
bool SovoAIFlowManager::AllMonsterKilled(bool defense) const {
  bool any = false;
  m_Context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, defense, [&any](SovoAIBrain&) {
        any = true;
        return eBrainHandlerReturnValue::Break;
      });
  return !any;
}

bool SovoAIFlowManager::AllDefenderMonsterKilled() const {
  const SovoATBManager& battle = m_Context.SovoATBManagerInstance();
  // During a spawn interlude that is bringing in monsters, the defenders do not count as beaten
  // even if none is alive at the moment. Otherwise a win could be declared between two waves.
  if (battle.Paused() && battle.InterludeType() == eATBInterludeType::SomethingSpawned) {
    const auto* spawning = dynamic_cast<const SovoAICinematics_SomethingSpawned*>(
        const_cast<SovoATBManager&>(battle).CinematicsManager().CurCinematics());
    if (spawning && spawning->IsSpawningMonster()) return false;
  }
  return AllMonsterKilled(true);
}

bool SovoAIFlowManager::AtLeaseOneMonsterKilled(bool defense) const {
  bool any = false;
  // Walks destroyed brains too, since those are the ones being looked for.
  m_Context.SovoAIDatabaseInstance().IterateAllBrain_AIType_Defense(
      eSovoAIType::ATBMonster, defense, [&any](SovoAIBrain& brain) {
        if (!brain.Destroyed()) return eBrainHandlerReturnValue::Continue;
        any = true;
        return eBrainHandlerReturnValue::Break;
      });
  return any;
}

bool SovoAIFlowManager::AllBuildingDestroyed(int32_t buildingType, eSovoAIType aiType) const {
  // Zero marks an unused parameter slot and counts as fulfilled. With parameters 12, 0, 0, 0, 0
  // only objects whose IdAI is 12 must be gone; with five zeros the condition holds at the first
  // matching event.
  if (buildingType == 0) return true;
  SovoDebug::Assert(aiType == eSovoAIType::Building || aiType == eSovoAIType::Wall, "building or wall");
  bool standing = false;
  m_Context.SovoAIDatabaseInstance().IterateAliveBrain_AIType(aiType, [&](SovoAIBrain& brain) {
    if (brain.Destroyed() || brain.IdAI() != buildingType) return eBrainHandlerReturnValue::Continue;
    standing = true;
    return eBrainHandlerReturnValue::Break;
  });
  return !standing;
}

bool SovoAIFlowManager::AnyPveMonsterHidden() const {
  for (const auto& [id, monster] : m_Context.LEManager().MonsterSpawnedByPve()) {
    // A null entry stands for a registered monster that has not been spawned yet.
    if (!monster) return true;
  }
  return false;
}

// Each condition answers only to certain events, so an event of another kind returns false even if
// the board already fits. Surrender and a killed attacker satisfy none of them.
bool SovoAIFlowManager::WinConditionSatisfied(CheckType checkType) {
  const BattleInitInput& input = m_BattleInitInput;
  auto allObjects = [this, &input](eSovoAIType type) {
    return AllBuildingDestroyed(input.m_WinConditionParam1, type) &&
           AllBuildingDestroyed(input.m_WinConditionParam2, type) &&
           AllBuildingDestroyed(input.m_WinConditionParam3, type) &&
           AllBuildingDestroyed(input.m_WinConditionParam4, type) &&
           AllBuildingDestroyed(input.m_WinConditionParam5, type);
  };
  switch (input.m_WinCondition) {
    case eWinCondition::AtLeastOneAllySurvives:
      if (checkType == CheckType::TimeUp) return !AllMonsterKilled(false);
      if (checkType == CheckType::DefenderMonsterKilled) return AllDefenderMonsterKilled();
      return false;
    case eWinCondition::DefeatAtLeastOneEnemy:
      // Before time runs out the defenders must all fall; a single kill is enough only at time-up.
      // The battle therefore does not stop at the first kill.
      if (checkType == CheckType::DefenderMonsterKilled) return AllDefenderMonsterKilled();
      if (checkType == CheckType::TimeUp) return AtLeaseOneDefenderMonsterKilled();
      return false;
    case eWinCondition::DefeatAllEnemies:
      return (checkType == CheckType::DefenderMonsterKilled || checkType == CheckType::TimeUp) &&
             AllDefenderMonsterKilled();
    case eWinCondition::MonsterReachesCertainLocation:
      return checkType == CheckType::EndGameTriggered;
    case eWinCondition::DestroyCertainObject:
      return (checkType == CheckType::BuildingDestroyed || checkType == CheckType::TimeUp) &&
             allObjects(eSovoAIType::Building);
    case eWinCondition::DestroyPortal:
      return (checkType == CheckType::WallDestroyed || checkType == CheckType::TimeUp) &&
             allObjects(eSovoAIType::Wall);
    case eWinCondition::DefeatAllEnemiesIncludingHidden:
      // Defenders on the board and registered ones still to be spawned both count, so clearing the
      // visible ones does not win yet.
      return (checkType == CheckType::DefenderMonsterKilled || checkType == CheckType::TimeUp) &&
             AllDefenderMonsterKilled() && !AnyPveMonsterHidden();
    default:
      return false;
  }
}

// Closes the battle for either outcome, taking m_Win as already decided. The flags are set first,
// so a Check triggered by the steps below returns at once.
void SovoAIFlowManager::EndGame() {
  m_GameEnded = true;
  m_LevelEnded = true;
  const std::string& next = m_BattleInitInput.m_NextLevel;
  CalculateStars(!m_Win, true, next.empty() || next == kNoNextLevel);
  // Defense is true for the defending side, so !m_Win picks the winners: attackers after a win,
  // defenders after a loss.
  WinnerHail(!m_Win);
  SovoATBManager& battle = m_Context.SovoATBManagerInstance();
  // Pauses can be stacked, so one Unpause may not be enough; the loop runs until none is left.
  while (battle.Paused())
    battle.Unpause();
}

StarConditions SovoAIFlowManager::CalculateStars(bool loseGame, bool endOfLevel, bool endOfFinalLevel) {
  // Rows are fetched afresh on each call, which discards earlier m_Success values. Without the
  // callback the rows already held are graded again.
  if (const auto& config = SovoAILibInterface::Instance().ConfigSovoConfigLibGetStarConfig())
    m_StarConditions =
        config(m_BattleInitInput.m_Star1, m_BattleInitInput.m_Star2, m_BattleInitInput.m_Star3);
  StarConditionParam* rows[] = {&m_StarConditions.m_ConditionParam1, &m_StarConditions.m_ConditionParam2,
                                &m_StarConditions.m_ConditionParam3};
  for (size_t i = 0; i < 3; ++i) {
    StarConditionParam& row = *rows[i];
    // A lost battle earns no star, and the checkers are not even asked, so their stored verdicts
    // stay untouched.
    if (loseGame) {
      row.m_Success = false;
      continue;
    }
    // Checkers are built once and kept across levels, because some hold a running total or a
    // verdict from their first evaluation. Rebuilding them per level would lose both.
    if (!m_StarConditionsList[i]) m_StarConditionsList[i] = GenerateStarCondition(row);
    // A kind without a checker is never earned.
    row.m_Success =
        m_StarConditionsList[i] && m_StarConditionsList[i]->CheckCondition(endOfLevel, endOfFinalLevel);
  }
  return m_StarConditions;
}

std::shared_ptr<SovoAIStarCondition> SovoAIFlowManager::GenerateStarCondition(
    const StarConditionParam& param) {
  const int32_t p = param.m_Param;
  switch (param.m_Condition) {
    case eStarCondition::UseOnlyXClass:
      return std::make_shared<SovoAIStarCondition_UseOnlyXClass>(m_Context, p);
    case eStarCondition::DefeatXOpponent:
      return std::make_shared<SovoAIStarCondition_DefeatXOpponent>(m_Context, p);
    case eStarCondition::UseXMonstersOrLessToKillEnemyAll:
      return std::make_shared<SovoAIStarCondition_UseXMonsters>(m_Context, p);
    case eStarCondition::LessInXTime:
      return std::make_shared<SovoAIStarCondition_LessInXTime>(m_Context, p);
    case eStarCondition::NoMoreThanXAllyKilled:
      return std::make_shared<SovoAIStarCondition_NoMoreThanXAllyKilled>(m_Context, p);
    case eStarCondition::DefeatAllMonsters:
      return std::make_shared<SovoAIStarCondition_DefeatAllMonsters>(m_Context, p);
    case eStarCondition::AllyGuardianClassesDontOverlap:
      return std::make_shared<SovoAIStarCondition_AllyGuardianClassesDontOverlap>(m_Context, p);
    case eStarCondition::AllHiddenMonsterKilled:
      return std::make_shared<SovoAIStarCondition_AllHiddenMonsterKilled>(m_Context, p);
    default:
      return nullptr;
  }
}

void SovoAIFlowManager::WinnerHail(bool defense) {
  for (SovoAIBrain_ATB_Monster* monster : Monsters(m_Context, defense, false)) {
    monster->PushTask(std::make_shared<SovoAITask_ATB>(*monster, eTaskSource::FromPipeline,
                                                       eSovoAITask::ATB_Prepare_To_Ready));
    monster->SetEndTaskFlag();
  }
}

void SovoAIFlowManager::WinnerIdle(bool defense) {
  for (SovoAIBrain_ATB_Monster* monster : Monsters(m_Context, defense, false)) {
    monster->PushTask(
        std::make_shared<SovoAITask_Idle_Timed>(*monster, eTaskSource::FromLocalBrain, kWinnerIdleSeconds));
    monster->SetEndTaskFlag();
  }
}

// Expects the Respawn state. In any other unpaused, running state this Update is an ordinary tick
// and the answer stays stored for the next prompt.
void SovoAIFlowManager::GiveRespawnYesNoResult(bool respawn) {
  m_RespawnConfirmResult = respawn ? eRespawnConfirmResult::Yes : eRespawnConfirmResult::No;
  Update();
}

void SovoAIFlowManager::Respawn() {
  // NoMoreThanXAllyKilled reads this count: from the first respawn on, it treats each deployed
  // attacker as fallen.
  ++m_RespawnCount;
  SovoATBManager& battle = m_Context.SovoATBManagerInstance();
  battle.Init();
  // The count of living attackers restarts here and is rebuilt by AddMonsterCountAlive, once per
  // revived monster in the loop.
  battle.ResetAttackerMonsterCount();
  SovoAIRandom& random = m_Context.SovoAIRandomInstance();
  LELoaderManager& level = m_Context.LEManager();
  for (SovoAIBrain_ATB_Monster* monster : Monsters(m_Context, false, true)) {
    if (monster->Destroyed()) {
      if (!monster->PathInfoAdded()) monster->AddPathInfo();
      // An attacker that fell in an earlier level still stands at a place of that level. It moves
      // to the first attacker spawn point whose cell holds the default map value; if there is
      // none, it stays where it is.
      if (level.LevelId() && monster->LevelId() != *level.LevelId()) {
        for (int32_t i = 0; i < level.GetSpawnPointCount(false); ++i) {
          const LELoaderManager::SpawnPointData& point = level.GetSpawnPoint(false, i);
          const SovoPathManager& paths = m_Context.SovoPathManagerInstance();
          const SovoMapPoint cell = paths.GetMapPointFromPosition(point.m_Position, 0, 0);
          if (paths.GetMapId(cell.x, cell.z) == paths.GetDefaultMapValue()) {
            SovoUtility::Teleport(m_Context, monster, point.m_Position, point.m_Direction, false);
            break;
          }
        }
      }
    }
    SovoAIBuffList& buffs = *monster->BuffList();
    // Going backwards keeps the remaining indices valid after an erase. If stopping the buff at
    // index 2 shrinks the list to one entry, nothing is erased, index 1 is skipped and index 0 is
    // handled next.
    for (size_t i = buffs.size(); i-- > 0;) {
      if (i >= buffs.size()) continue;  // stopping told the host, which may have changed the list
      // This copy keeps the buff alive through Stop, even if the list drops its own reference
      // meanwhile.
      std::shared_ptr<SovoAIBuff> buff = buffs[i];
      if (!buff || !buff->IsActive()) continue;
      buff->Stop();
      if (i < buffs.size() && buffs[i] == buff) buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    monster->SetHP(monster->MaxHP());
    monster->PushTask(
        std::make_shared<SovoAITask_Idle_Timed>(*monster, eTaskSource::FromLocalBrain, SovoFloat::ZERO));
    monster->SetEndTaskFlag();
    monster->SetActionReadinessPoint(random.Float(SovoFloat::ZERO, kRespawnReadinessMax));
    monster->SetAIPaused(false);
    if (auto shield =
            SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffComboShield, 1, monster, monster))
      monster->PushBuff(shield);
    battle.AddMonsterCountAlive(false);
  }
  for (SovoAIBrain_ATB_Monster* monster : Monsters(m_Context, true, false)) {
    // Drawn for each living defender whether used or not, so the number of random draws does not
    // depend on their readiness.
    const SovoFloat r = random.Float(SovoFloat::ZERO, kRespawnReadinessMax);
    // Readiness is only ever lowered: with a draw of raw 50000, a defender at 90000 drops to 50000
    // and one at 30000 keeps its value.
    if (monster->ActionReadinessPoint() > r) monster->SetActionReadinessPoint(r);
  }
  // Back to Wait, or the next prompt would be answered at once by this old Yes.
  m_RespawnConfirmResult = eRespawnConfirmResult::Wait;
  m_Context.SovoTimeInstance().SetPause(false);
  for (int32_t i = 0; i < 4; ++i)
    battle.Unpause();
}

void SovoAIFlowManager::ResetForNextLevel() {
  SovoDebug::Assert(m_LevelEnded, "level end when reset");
  m_GameEnded = false;
  m_LevelEnded = false;
  m_Win = false;
  m_Context.ResetLEManager();
  m_Context.SovoATBManagerInstance().ResetForNextLevel();
  SovoAIDatabase& database = m_Context.SovoAIDatabaseInstance();
  // The old level's units fall one by one; none of their falls may decide the new level.
  std::vector<SovoAIBrain*> leftovers;
  // The kinds are combined as bits in one value: 65294 is 0xFF0E, eleven set bits. The brains are
  // gathered first because killing them inside the iteration would change what is being walked.
  database.IterateAliveBrain_AIType(static_cast<eSovoAIType>(kLevelClearMask),
                                    [&leftovers](SovoAIBrain& brain) {
                                      leftovers.push_back(&brain);
                                      return eBrainHandlerReturnValue::Continue;
                                    });
  // The end flags were cleared above, so without this guard a falling building or wall could
  // satisfy a win condition again. The catch block lowers it on failure too, since Check would
  // otherwise stay mute for good.
  m_Clearing = true;
  try {
    for (SovoAIBrain* brain : leftovers) {
      brain->PushTask(std::make_shared<SovoAITask_Die>(*brain, eTaskSource::FromPipeline, nullptr));
      brain->SetEndTaskFlag();
      brain->SetAIPaused(false);
      // Updated right here so that the death task gets its turn before Clear removes these brains.
      brain->Update();
    }
  } catch (...) {
    m_Clearing = false;
    throw;
  }
  m_Clearing = false;
  database.Clear(static_cast<eSovoAIType>(kLevelClearMask));
  // Living attackers go on to the next level. Fallen ones stay in the database untouched, where a
  // later Respawn can still revive and move them.
  for (SovoAIBrain_ATB_Monster* monster : Monsters(m_Context, false, false)) {
    if (!monster->Destroyed()) monster->ResetForNextLevel();
  }
  // Defenders are removed whether living or destroyed, so none of them is counted in the new
  // level.
  for (SovoAIBrain_ATB_Monster* monster : Monsters(m_Context, true, true))
    database.DelBrain(monster);
}

// Each row is rolled on its own, so one drop id can yield several items or none. The caller gets
// this call's items, while m_dropItems gathers them over the battle for ResultInfo.
std::vector<DropItemInfo> SovoAIFlowManager::GenerateDropItem(int32_t dropID) {
  std::vector<DropItemInfo> drops;
  const auto& config = SovoAILibInterface::Instance().ConfigSovoConfigLibGetDropConfig();
  SovoDebug::Assert(static_cast<bool>(config), "no drop-config callback installed");
  SovoAIRandom& random = m_Context.SovoAIRandomInstance();
  for (const DropProbabilityInfo& row : config(dropID)) {
    const int32_t r = random.Int(0, kDropRollRange);
    // A row with probability 2500 is kept on a roll of 2500 and lost on 2501; 10000 is kept on
    // every roll.
    if (row.DropProbability < r) continue;
    const int32_t count = random.Int(row.MinNum, row.MaxNum);
    drops.push_back(DropItemInfo{row.DropItemType, row.ItemID, count, row.ItemQuality});
  }
  m_dropItems.insert(m_dropItems.end(), drops.begin(), drops.end());
  return drops;
}

// Copies the current state and can be taken in mid-battle. Without a time limit the time left may
// be negative: a duration of 0 gives -30 after 30 seconds.
GameResult SovoAIFlowManager::ResultInfo() const {
  GameResult result;
  result.m_GameEnded = m_GameEnded;
  result.m_LevelEnded = m_LevelEnded;
  result.m_Win = m_Win;
  result.m_StarConditions = m_StarConditions;
  result.m_TimeLeft = TimeLeft();
  result.m_ResultKey = m_ResultKey;
  result.m_ReasonDefeated = m_ReasonDefeated;
  result.m_InitInput = m_BattleInitInput;
  result.m_dropItems = m_dropItems;
  return result;
}

}  // namespace AILib
