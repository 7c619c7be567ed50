/*
 * Settles whether a fallen team is revived and passes the yes or no to the simulation. AskRespawn
 * either answers by itself at the end of the frame or opens a dialogue, which can lead on to an
 * offer and a purchase of diamonds. m_Stage tells which step is being waited on, and m_Question
 * numbers the question so that callbacks and routines of an earlier one are ignored. Answers end
 * in Finish, and WatchQuestion answers no when the screen or purchase waited on is gone.
 */
#include "campaign/PveRespawnManager.h"

#include <algorithm>

#include "app/dialogue/DialogueManager.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/IAPManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

// Runs the manager's routines while the game has no app root (a battle hosted without the launcher).
class PveRespawnRoutines : public engine::Component {};

TORV_COMPONENT(PveRespawnRoutines);

// The price list holds one price per revive, so its length is also the number of chances. With
// prices 10, 20, 40 a count of 1 costs 20, while a count of 3 is out of range and leaves
// diamondCost at its default.
PveRespawnManager::RespawnData PveRespawnManager::GetRespawnData(int32_t respawnCount) {
  const std::vector<int>& prices = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().ReviveDiamond;
  RespawnData data;
  data.maxChances = static_cast<int32_t>(prices.size());
  if (respawnCount >= 0 && respawnCount < data.maxChances) data.diamondCost = prices.at(respawnCount);
  return data;
}

void PveRespawnManager::AskRespawn(int32_t respawnCount, const std::string& firstLevelId) {
  // A question still open belongs to a battle that is gone: it is forgotten without an answer.
  m_Stage = eStage::None;
  // Makes the routines and box callbacks of the previous question stale, as they compare the
  // number they were given with this one.
  ++m_Question;
  const int step = TutorialManager::Instance()->CurStep();
  if (step == kNoReviveTutorialStep) {
    GiveResultNextFrame(eResult::No);
    return;
  }
  if (std::find(std::begin(kFreeReviveTutorialSteps), std::end(kFreeReviveTutorialSteps), step) !=
      std::end(kFreeReviveTutorialSteps)) {
    if (DialogueManager* dialogue = DialogueManager::Instance())
      dialogue->BeginSection(kFreeReviveDialogue, kFreeReviveDialogueStep, kFreeReviveDialogueStep, 0);
    GiveResultNextFrame(eResult::Yes);
    return;
  }
  const RespawnData data = GetRespawnData(respawnCount);
  // With three prices the counts 0 to 2 may ask; a count of 3 means the chances are used up.
  if (respawnCount < 0 || respawnCount >= data.maxChances) {
    GiveResultNextFrame(eResult::No);
    return;
  }
  m_RespawnCount = respawnCount;
  m_RespawnLevelId = firstLevelId;
  auto* dialog = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RespawnDialogue>(true);
  if (!dialog) {
    // The registry has said why; a battle without its dialogue goes on as a loss.
    GiveResultNextFrame(eResult::No);
    return;
  }
  // The watcher waits a frame before its first look, by which time the dialogue has been made
  // visible below.
  OpenQuestion(eStage::Asking);
  dialog->RegisterButtonCallback([this] { AskRespawnYesCallBack(); }, [this] { AskRespawnNoCallBack(); });
  dialog->SetToRespawnMode(data.diamondCost, data.maxChances, data.maxChances - respawnCount);
  dialog->SetVisible(true);
}

// Pays at once when the diamonds suffice, else offers a pack to buy. The stage test drops a second
// press, since the first one has moved the stage on.
void PveRespawnManager::AskRespawnYesCallBack() {
  if (m_Stage != eStage::Asking) return;
  const int32_t price = GetRespawnData(m_RespawnCount).diamondCost;
  if (CurrencyManager::Instance()->Diamonds() >= price) {
    DoRespawn(price);
    return;
  }
  const IAPManager::Payments& rows = IAPManager::GetAllPaymentTableDatas();
  const ConfigLib::PaymentData* offered = nullptr;
  if (auto row = rows.find(kOfferedPaymentRow); row != rows.end()) offered = &row->second;
  IAPManager* store = IAPManager::Instance();
  // With no pack to offer or no working store the price cannot be reached, so the question ends as
  // a no.
  if (!offered || !store || !store->Initialized()) {
    Answer(eResult::No);
    return;
  }
  // Copied, so the purchase uses the row the player was shown however long the box stays open.
  m_PaymentData = *offered;
  const TextManager& texts = TextManager::GetInstance();
  const std::string question =
      base::Format(texts.GetText(kOfferQuestionText), std::to_string(m_PaymentData.Amount),
                   base::Format("{0}", m_PaymentData.Price));
  // Set before the box opens, because DoBuyDiamond accepts only this stage. The number captured
  // next keeps a box left over from an earlier question from answering a newer one.
  m_Stage = eStage::Offering;
  const uint32_t asked = m_Question;
  const bool opened = MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, texts.GetText(kOfferTitleText), question,
      [this, asked] {
        if (asked == m_Question) DoBuyDiamond();
      },
      [this, asked] {
        if (asked == m_Question) Answer(eResult::No);
      });
  if (!opened) Answer(eResult::No);
}

void PveRespawnManager::AskRespawnNoCallBack() {
  Answer(eResult::No);
}

// Lowers the diamonds held here and sends the revive request, then answers. It does not check the
// price itself: callers compare it with the diamonds first, and must still be in an open stage or
// Answer does nothing.
void PveRespawnManager::DoRespawn(int32_t cost) {
  CurrencyManager& currency = *CurrencyManager::Instance();
  currency.SetDiamonds(currency.Diamonds() - cost);
  NetworkGame::RequestRevive(m_RespawnLevelId);
  Answer(eResult::Yes);
  if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->SetNeedReset(kResetFrames);
}

void PveRespawnManager::DoBuyDiamond() {
  if (m_Stage != eStage::Offering) return;
  IAPManager* store = IAPManager::Instance();
  if (!store) {
    Answer(eResult::No);
    return;
  }
  // Set before the purchase starts, so that a finish reported during the call itself is accepted
  // by BuyDiamondFinished.
  m_Stage = eStage::Buying;
  store->PurchaseProduct(m_PaymentData.ProductId, "");
}

void PveRespawnManager::BuyDiamondFinished() {
  if (m_Stage != eStage::Buying) {
    DebugUtils::Warning("A diamond purchase finished in battle with no revive waiting on it");
    return;
  }
  // The server's reply credits the pack right after it reports the purchase: the price is checked then.
  m_Stage = eStage::Crediting;
  // The routine gets the current number, so it does nothing if the question is settled or replaced
  // before it resumes.
  RoutineHost().StartTask(RespawnOnceCredited(m_Question));
}

// Used where no dialogue is shown: the answer waits for the end of the frame and so never reaches
// the simulation inside the call that asked.
void PveRespawnManager::GiveResultNextFrame(eResult result) {
  RoutineHost().StartTask(AnswerAtEndOfFrame(result, m_Question));
}

engine::Task PveRespawnManager::AnswerAtEndOfFrame(eResult result, uint32_t question) {
  co_await engine::EndOfFrame();
  if (question != m_Question) co_return;
  const bool yes = result == eResult::Yes;
  // Calls Finish directly because these automatic answers run in stage None, where Answer would
  // drop them.
  Finish(yes ? eResult::Yes : eResult::No);
  // A free revive brings the team back as a paid one does: the battle's mirror follows it a few frames on,
  // or the fallen monsters stand again in the simulation alone and the player never gets a turn.
  if (yes)
    if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->SetNeedReset(kResetFrames);
}

// Compares the price with the diamonds again after the wait, as buying a pack does not guarantee
// that it covers the revive; if it does not, the answer is no.
engine::Task PveRespawnManager::RespawnOnceCredited(uint32_t question) {
  co_await engine::EndOfFrame();
  if (question != m_Question || m_Stage != eStage::Crediting) co_return;
  const int32_t price = GetRespawnData(m_RespawnCount).diamondCost;
  if (CurrencyManager::Instance()->Diamonds() >= price) {
    DoRespawn(price);
  } else {
    DebugUtils::Warning(base::Format("The diamonds bought do not cover the revive of {0}", price));
    Answer(eResult::No);
  }
}

// Lets only the first answer to an open question through, since Finish returns the stage to None.
void PveRespawnManager::Answer(eResult result) {
  if (m_Stage != eStage::None) Finish(result);
}

// Closes the question before telling the simulation, so a new question asked in response would not
// be overwritten. It is closed even when no battle is left to receive the answer.
void PveRespawnManager::Finish(eResult result) {
  m_Stage = eStage::None;
  ++m_Question;
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  if (!context) {
    DebugUtils::Warning("A revive answer came after its battle ended");
    return;
  }
  AILib::SovoAILibInterface::Instance().GiveRespawnYesNoResult(context, result == eResult::Yes);
}

// One watcher serves the whole question and follows m_Stage through its changes; one still running
// from an earlier question is reused, not doubled.
void PveRespawnManager::OpenQuestion(eStage stage) {
  m_Stage = stage;
  if (!m_Watching) RoutineHost().StartTask(WatchQuestion());
}

// Checks that whatever could still bring an answer is there: the dialogue, the message box, or a
// store that is purchasing or validating. Crediting needs no check, as RespawnOnceCredited settles
// it at the end of the frame.
bool PveRespawnManager::StageStillAnswerable() const {
  MenuManagerTorv& registry = *MenuManagerTorv::Instance();
  switch (m_Stage) {
    case eStage::Asking:
      return registry.IsMenuEnabled<ScreenHandler_RespawnDialogue>();
    case eStage::Offering:
      return registry.IsMenuEnabled<ScreenHandler_MsgBoxUI>();
    case eStage::Buying: {
      const IAPManager* store = IAPManager::Instance();
      return store && (store->InPurchasing() || store->InValidating());
    }
    case eStage::Crediting:
    case eStage::None:
      return true;
  }
  return true;
}

engine::Task PveRespawnManager::WatchQuestion() {
  m_Watching = true;
  // Lowers the flag however the routine ends, also when it is destroyed during a wait. Left
  // raised, it would keep OpenQuestion from ever starting a watcher again.
  struct Done {
    bool& watching;
    ~Done() { watching = false; }
  } done{m_Watching};
  while (true) {
    co_await engine::NextFrame();
    if (m_Stage == eStage::None) co_return;
    if (!StageStillAnswerable()) {
      DebugUtils::Log("The revive question went without an answer: the team stays down");
      Answer(eResult::No);
      co_return;
    }
  }
}

// Prefers the app root. Without one it looks up a persistent object by name and creates it only
// when absent, so repeated calls share one host.
engine::Component& PveRespawnManager::RoutineHost() {
  if (Bootstrap* root = Bootstrap::Instance()) return *root;
  engine::Scene& scene = engine::Scene::Current();
  if (engine::SceneObject* holder = scene.Find("PveRespawnRoutines"))
    if (auto* routines = holder->GetComponent<PveRespawnRoutines>()) return *routines;
  engine::SceneObject& holder = scene.Create("PveRespawnRoutines");
  holder.SetPersistent();
  return holder.AddComponent<PveRespawnRoutines>();
}
