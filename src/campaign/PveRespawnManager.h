#pragma once

#include <cstdint>
#include <string>

#include "datatables/ProgressTables.h"
#include "engine/scene/Task.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/core/SovoSingleton.h"

namespace engine {
class Component;
}

// Answers the simulation's question whether the player's defeated team comes back. The simulation stands
// still until it is told yes or no; a revive costs diamonds from the property table's price list, and when
// the player has too few, the offered diamond pack can be bought on the spot.
//
// Every question gets exactly one answer: the dialogue's buttons, the purchase offer's buttons, a purchase
// that fails, and any other way the dialogue or the offer goes away (the back key, another box taking its
// place) each end it once. An answer that comes when no question is open is dropped.
class PveRespawnManager : public AILib::SovoSingleton<PveRespawnManager> {
 public:
  using eResult = AILib::eRespawnConfirmResult;

  // Tutorial steps whose scripted battles decide the revive themselves.
  static constexpr int kNoReviveTutorialStep = 10;
  static constexpr int kFreeReviveTutorialSteps[] = {60, 75};
  // The line of the tutorial's dialogue said over the free revive.
  static constexpr int kFreeReviveDialogue = 1;
  static constexpr int kFreeReviveDialogueStep = 362;
  // The payment row offered when diamonds are short.
  static constexpr int kOfferedPaymentRow = 1;
  // Texts of the purchase offer: its title, and its question with the pack's amount and price.
  static constexpr int32_t kOfferTitleText = 1063;
  static constexpr int32_t kOfferQuestionText = 491;
  // Frames the battle driver waits before rebuilding its mirror of the revived team.
  static constexpr int32_t kResetFrames = 3;

  struct RespawnData {
    int32_t diamondCost = 0;  // 0 past the last allowed revive
    int32_t maxChances = 0;   // revives allowed in one battle
  };

  // What a question is waiting on: the revive dialogue, the purchase offer, the store and server, or the
  // credit of a finished purchase.
  enum class eStage { None, Asking, Offering, Buying, Crediting };

  // The simulation's ask-revive callback: the revives used so far and the battle's first level.
  void AskRespawn(int32_t respawnCount, const std::string& firstLevelId);
  static RespawnData GetRespawnData(int32_t respawnCount);

  void AskRespawnYesCallBack();
  void AskRespawnNoCallBack();
  // Pays a revive: the diamonds go at once, the server is told, and the simulation hears yes.
  void DoRespawn(int32_t cost);
  void DoBuyDiamond();
  // A diamond purchase was credited during the battle. It revives only while a question waits on it, and
  // only once the credited diamonds cover the price.
  void BuyDiamondFinished();
  // Answers at the end of the current frame.
  void GiveResultNextFrame(eResult result);

  bool QuestionOpen() const { return m_Stage != eStage::None; }
  eStage Stage() const { return m_Stage; }

  int32_t m_RespawnCount = 0;
  std::string m_RespawnLevelId;
  ConfigLib::PaymentData m_PaymentData;

 private:
  // Gives the simulation its answer and closes the question; nothing when none is open.
  void Answer(eResult result);
  // The same without the check: the end-of-frame answers need no open question.
  void Finish(eResult result);
  void OpenQuestion(eStage stage);
  // The app root, or a holder of the manager's own while there is none.
  static engine::Component& RoutineHost();
  engine::Task AnswerAtEndOfFrame(eResult result, uint32_t question);
  engine::Task RespawnOnceCredited(uint32_t question);
  // Ends the open question with No once nothing is left that could answer it.
  engine::Task WatchQuestion();
  bool StageStillAnswerable() const;

  eStage m_Stage = eStage::None;
  uint32_t m_Question = 0;  // numbers the questions, so that a routine of an old one does nothing
  bool m_Watching = false;
};
