#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "campaign/PVEManager.h"
#include "collection/model/Cards.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/tween/Tween.h"
#include "foundation/ClientUtils.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/battle/PvpCommands.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
class Slider;
class UIImage;
}  // namespace engine
namespace TorvProtocol {
struct MonsterForLog;
struct TrainerCardInfo;
}  // namespace TorvProtocol
class GlissaAlpha;
class GlissaPosition;
class ItemSlotBase;
class ScrollList;
class TrainerCard;
struct TextTweenData;

// The screen that closes every battle: victory or defeat, the level's three stars with their conditions,
// the experience bar counted across level-ups, the loot counters, the reward row, the team with its fallen
// members greyed, and for raids the reputation and medals. A victory is revealed step by step on a timed
// sequence that the show-all button finishes at once; a defeat shows everything at once.
//
// It is made with the battle scene, kept inactive until the result reply comes, and goes with the scene.
class ScreenHandler_BattleResultUI : public ScreenHandlerUI5 {
 public:
  enum class RESULT_TYPE : int32_t { PVP = 0, PVE = 1, REPLAY = 2 };
  // One step of the show. An empty entry (null) is a step that has already run.
  using StepFun = void (ScreenHandler_BattleResultUI::*)();

  // Time the experience bar takes to fill one whole level.
  static constexpr float COUNT_DURATION = 2.0f;
  // Number of step groups the layout provides.
  static constexpr size_t kStepGroups = 6;
  // The step groups of the layout that a raid's result moves: the player's block and the reward box.
  static constexpr size_t kPlayerStep = 1;
  static constexpr size_t kRewardsStep = 4;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The back key does what the return button does, so the player is never left on a closed result.
  bool HandleDeviceBack() override;

  // --- result entries ---
  // A campaign result; without a reply only the stars, the condition texts and the panels are shown.
  void SetPveResult(const TorvProtocol::R_PveResult* result, AILib::GameResult gameResult);
  void SetPveResult(const TorvProtocol::R_EventPveResult& result, AILib::GameResult gameResult);
  void SetPvpResult(const TorvProtocol::R_GetPvpResult& result, AILib::GameResult gameResult);
  void SetReplayResult(AILib::GameResult gameResult);
  // The monster row from saved team 0, or from the records of a logged battle.
  void SetMonsterInfo();
  void SetMonsterInfo(const std::vector<TorvProtocol::MonsterForLog>& monsters);
  // Ids of the player's monsters still alive in the running simulation (an enemy of the same kind does not
  // count).
  std::set<int32_t> getSurvivedMonsterId();

  // --- the show ---
  void AutoShowStep(RESULT_TYPE type);
  void ShowAnimStep1();
  void ShowPlayerInfoStep2();
  void ShowResourcesInfoStep3();
  void ShowLeagueInfoStep4();
  void ShowItemsDropsStep5();
  void ShowItemsDropsStep6();
  void ClearStepFun(StepFun step);
  void OnClickShowAll();
  // The stars' position tweens, in star order, found under starRoot on first use.
  const std::vector<engine::Ref<GlissaPosition>>& StarTweenPos();

  // --- rewards ---
  void AddCards(const TorvProtocol::GeneralCardData& data);
  void AddMonsterDropCards(const TorvProtocol::GeneralCardData& data);
  void AddTrainerCard(const TorvProtocol::TrainerCardInfo& data);
  void AddMonsterTrainerCard(const TorvProtocol::TrainerCardInfo& data);
  // Credits a resource record (id up to 99); false for a card.
  bool addToRes(const TorvProtocol::GeneralCardData& data);
  void SetRewardCards();
  std::shared_ptr<CardBase> getCardDataByIndex(int32_t index) const;
  engine::SceneObject* getDropItemEftTemplate(DROPITEM_QUALITY quality) const;

  // --- ways out ---
  void onClickPlayAgain();
  void onConfirmPlayAgain();
  void onCancelPlayAgain();
  CHECK_BATTLE_RESULT checkPlayAgainStatus();
  void playAgain();
  // The stamina a repeat of a level takes: a fifth of its cost, rounded up.
  static int32_t RepeatStaminaCharge(int32_t staminaCost);
  // The missions a campaign battle of the battle record advances: one battle fought, and the level when won.
  // The tutorial's campaign battle, which goes home without this screen, reports them as well.
  static void ReportMissions(bool won);
  void ClickReturnButton();
  // Opens the star award screen when the campaign or event result has star rewards; true when it did.
  bool CheckShowStarAward();
  // Pause and resume the show. Nothing installs PlayerLevelUp as the city statistics' level-up handler: the
  // level rising in the show would hold it for good; the hand-off after the reward row asks for the level-up
  // rewards instead.
  void PlayerLevelUp();
  void ResumeTween();

  // --- state ---
  RESULT_TYPE m_ResultType = RESULT_TYPE::PVE;
  // Copies of the replies (commands cannot be copied as a whole; these carry every field but the callback).
  std::shared_ptr<TorvProtocol::R_PveResult> m_PVEResult;
  std::shared_ptr<TorvProtocol::R_EventPveResult> m_EventPveResult;
  std::shared_ptr<TorvProtocol::R_GetPvpResult> m_PVPResult;
  AILib::GameResult m_PveClientResult;
  AILib::GameResult m_ReplayResult;
  bool isWin = false;
  float m_InitExp = 0;
  float m_FinalExp = 0;
  float m_FinalGold = 0, m_FinalSupply = 0, m_FinalFaith = 0, m_FinalKey = 0;
  float m_LeagueGold = 0, m_LeagueSupply = 0, m_LeagueFaith = 0;
  float m_Reputatin = 0;
  float m_FineMedals = 0;
  std::vector<StepFun> m_StepFunList;
  engine::TweenPtr m_Seq;
  float StarDelayTime = 0;
  float m_fTrainerTotalTime = 0;
  // Whether the star rewards of this result have reached the player's collections (by the star award
  // screen or on the way out), so that they are credited once.
  bool m_StarRewardsCredited = false;

  base::OrderedMap<int32_t, std::shared_ptr<GeneralCard>> m_GeneralCards;
  std::vector<int32_t> m_GeneralCardsIDs;
  base::OrderedMap<int32_t, std::shared_ptr<TrainerCard>> m_TrainerCards;
  base::OrderedMap<int32_t, std::shared_ptr<GeneralCard>> m_MonDropCards;
  std::vector<std::shared_ptr<TrainerCard>> m_MonDropTrainerCards;
  std::vector<engine::Ref<ItemSlotBase>> m_CardSlotList;

  // --- layout settings ---
  float intervalTime = 0.3f;
  float intervalTimeForDropItems = 1.0f;
  float m_InserTime = 0.3f;
  float m_DOFadeTime = 0.1f;
  std::string TweenID = "AutoShowStep";
  float WaitSetStarTime = 4.0f;

  // --- layout references ---
  engine::Ref<engine::SceneObject> VictoryPanel, DefeatPanel, m_PveVictory, m_PvpVictory, starRoot;
  // The star conditions under their heading, hidden with the stars where a raid has none.
  engine::Ref<engine::SceneObject> m_StarConditions;
  std::vector<engine::Ref<engine::UIImage>> m_StarsImg;
  engine::Ref<engine::Label> TextStarText1, TextStarText2, TextStarText3;
  engine::Ref<engine::Slider> SldPlayerExp;
  engine::Ref<engine::Label> TxtLevel, TxtNextLevelExp, TxtPlayerExpAdd;
  engine::Ref<engine::Label> TxtLootGold, TxtLootSupply, TxtLootFaith, TxtLootKey;
  engine::Ref<engine::Label> TxtLeagueGold, TxtLeagueSupply, TxtLeagueFaith;
  engine::Ref<engine::Label> TxtReputation, TxtReputatinAdd;
  engine::Ref<engine::UIImage> imgRepIcon;
  std::vector<engine::Ref<engine::CanvasGroup>> m_StepList;
  engine::Ref<engine::SceneObject> m_CardsGroup, m_CardSlot;
  engine::Ref<engine::SceneObject> m_MonsDropEft_Common, m_MonsDropEft_Rare, m_MonsDropEft_Epic;
  engine::Ref<ScrollList> m_Lootlist;
  // Stands in the reward panel when the battle brought nothing to show there.
  engine::Ref<engine::SceneObject> m_HorizontalLayoutGroup, m_MonsterSlotBase;
  engine::Ref<engine::Button> m_BtnAgain, m_BtnConfirmAgain, m_BtnCancelAgain;
  engine::Ref<engine::SceneObject> m_PlayAgainRoot;
  engine::Ref<engine::Label> m_TextStamina;
  engine::Ref<GlissaAlpha> m_FullScreenMask;
  // The tap-anywhere cover that shows everything at once; up only while the show runs.
  engine::Ref<engine::SceneObject> m_ShowAllButton;

 private:
  void ResultInit(RESULT_TYPE type, const AILib::GameResult& gameResult);
  void LayOutRaidColumns();
  // The steps a campaign and an event result share, from the mission reports to the reward row.
  void FillRewards(const TorvProtocol::BattleRewardReply& reply, int32_t addKeys);
  void SetStarAndComditionText(const AILib::GameResult& gameResult);
  engine::Task RevealStars(AILib::StarConditions conditions, std::array<int, 3> earlier);
  void SetStarText(size_t place, const AILib::StarConditionParam& condition, int earlier);
  void ShowPlayerInfo(bool clearStep);
  engine::Task ExpBarRoutine(float startTime, float duration, int32_t from, int32_t to, int32_t levelSize,
                             int32_t level);
  void ShowResource();
  void ShowReputationTexts();
  void TweenText(const std::shared_ptr<TextTweenData>& data, engine::Ref<engine::Label> label,
                 float duration);
  static void UpdateText(const TextTweenData& data, engine::Label* label);
  engine::Task StarAwardHandOff();
  // Puts the star rewards of a result that left before its award screen into the collections.
  void CreditStarRewardsOnLeave();
  void ShowPlayAgainButton();
  // The reply of this result (the event reply for an event level) when it carries star rewards.
  const TorvProtocol::BattleRewardReply* StarRewardReply() const;
  void RunStep(size_t index);
  // The item step: every reward slot fades in and every drop plays its loot effect, each on its delay.
  void PlayRewardSlots();

  engine::TaskId m_StarTask;
  std::vector<engine::Ref<GlissaPosition>> m_StarTweenPos;
};
