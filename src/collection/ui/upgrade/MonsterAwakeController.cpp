/*
 * Runs the awaken screen: fills it for one monster, checks level and items on a tap, asks yes or
 * no, then sends the command. The monster lives in MonsterAwakeManager's m_CurMonsterInfo, which
 * SetMonsterInfo writes and the other steps read, so the screen must be filled before a button can
 * do anything. A confirmed tap goes through AskAwaken to Awaken, which raises the level on the
 * record and remembers the items sent. The network answer lands in OnAwakeMonster, which refills
 * the screen, takes those items and leaves the confirm button to fade in under the success screen.
 */
#include "collection/ui/upgrade/MonsterAwakeController.h"

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterAwakeManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "collection/ui/upgrade/AwakenUnlocks.h"
#include "collection/ui/upgrade/MonsterEvolveController.h"
#include "collection/ui/upgrade/SuccessScreens.h"
#include "collection/ui/upgrade/UpgradeScreenParts.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(MonsterAwakeController);
TORV_COMPONENT(MonsterAwakeUI);

using upgradescreen::Reveal;
using upgradescreen::Toast;
using upgradescreen::Words;

namespace {
using upgradescreen::kConfirmFade;
using upgradescreen::kFaithId;
using upgradescreen::kRed;
constexpr int32_t kMissionAwaken = 202;

// Returns a reference, so SetMonsterInfo can assign through it. The handlers copy the shared_ptr
// instead, which keeps the record alive to the end of the call even if the slot is given another
// monster meanwhile.
std::shared_ptr<MonsterInfo>& Current() {
  return MonsterAwakeManager::getInst()->m_CurMonsterInfo;
}
// The anchor is reduced to a flag: eMiddleLeft gives true, and every other anchor gives false.
AwakenCount CountOf(const std::string& prev, const std::string& next, engine::TextAnchor anchor) {
  return {prev, next, anchor == engine::TextAnchor::eMiddleLeft};
}
}  // namespace

// The strings are the keys the fields are bound by, so their spelling is part of the contract with
// whatever refers to them; renaming a member does not require changing its key.
void MonsterAwakeController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AwakenText", m_AwakenText).Add("reqController", reqController);
  fields.Add("m_MasteryCardReqText", m_MasteryCardReqText).Add("m_FaithReqText", m_FaithReqText);
  fields.Add("m_ActiveSkillsCountPrev", m_ActiveSkillsCountPrev)
      .Add("m_ActiveSkillsCountNext", m_ActiveSkillsCountNext);
  fields.Add("m_SkillGreaterThanImage", m_SkillGreaterThanImage);
  fields.Add("m_TrainerCardSlotsCountPrev", m_TrainerCardSlotsCountPrev);
  fields.Add("m_TrainerCardSlotsCountNext", m_TrainerCardSlotsCountNext);
  fields.Add("m_TrainerCardGreaterThanImage", m_TrainerCardGreaterThanImage);
  fields.Add("BtnAwakenWithCard", BtnAwakenWithCard).Add("BtnAwakenWithShard", BtnAwakenWithShard);
  fields.Add("m_ConfirmBtn", m_ConfirmBtn).Add("m_NotMetTheLevelButton", m_NotMetTheLevelButton);
  fields.Add("m_UpgradePreviewUI", m_UpgradePreviewUI).Add("m_NetworkSpinner", m_NetworkSpinner);
  fields.Add("m_UpgradeResponseUI", m_UpgradeResponseUI).Add("m_StatsUI", m_StatsUI);
  fields.Add("m_MainCanvas", m_MainCanvas).Add("TutorArrow", TutorArrow);
  fields.Add("m_RequirementsNotMetText", m_RequirementsNotMetText);
  fields.Add("m_RequirementsLevelText", m_RequirementsLevelText);
  fields.Add("m_MonsterAwakeBtnSlotNoraml", m_MonsterAwakeBtnSlotNoraml);
  fields.Add("m_MonsterAwakeBtnSlotA", m_MonsterAwakeBtnSlotA).Add("m_CanvasGroup", m_CanvasGroup);
  fields.Add("m_BtnClose", m_BtnClose);
  // Only these two handlers are offered by name. The card, shard and confirm buttons are wired in
  // OnCreate, so offering those here as well could make one tap run twice.
  fields.Action("OnNotMetTheLevelButtonClick", this, &MonsterAwakeController::OnNotMetTheLevelButtonClick);
  fields.Action("ShowConfirmBtn", this, &MonsterAwakeController::ShowConfirmBtn);
}

// Looks the panel up from the text's parents on each call and keeps no pointer. The result is null
// when the text is unbound or no parent carries a revealer, so callers have to test it.
CanvasGroupRevealer* MonsterAwakeController::HintPanel() const {
  return m_RequirementsNotMetText
             ? m_RequirementsNotMetText->Object().GetComponentInParent<CanvasGroupRevealer>()
             : nullptr;
}

void MonsterAwakeController::OnCreate() {
  NetworkGame::OnResponseAwakenMonster.Add(this, &MonsterAwakeController::OnAwakeMonster);
  if (CanvasGroupRevealer* hint = HintPanel()) hint->OnOpen.Add(this, &MonsterAwakeController::OnHintOpened);
  if (BtnAwakenWithCard) BtnAwakenWithCard->OnClick.Add(this, &MonsterAwakeController::OnClickItemAwake);
  if (BtnAwakenWithShard) BtnAwakenWithShard->OnClick.Add(this, &MonsterAwakeController::OnClickItem_AAwake);
  if (m_ConfirmBtn) m_ConfirmBtn->OnClick.Add(this, &MonsterAwakeController::Request_AwakeMonster);
  if (TutorArrow) TutorArrow->SetActive(false);
}

// OnResponseAwakenMonster is static and outlives this component; a listener left on it would be
// called on a destroyed object. Each subscription made in OnCreate is undone here by its owner.
void MonsterAwakeController::OnDestroy() {
  NetworkGame::OnResponseAwakenMonster.RemoveAll(this);
  if (CanvasGroupRevealer* hint = HintPanel()) hint->OnOpen.RemoveAll(this);
  for (engine::Button* button : {BtnAwakenWithCard.Get(), BtnAwakenWithShard.Get(), m_ConfirmBtn.Get()})
    if (button) button->OnClick.RemoveAll(this);
}

// The hint starts to hide as soon as its panel reports that it is open, so
// OnNotMetTheLevelButtonClick shows it briefly and no second tap is needed.
void MonsterAwakeController::OnHintOpened(CanvasGroupRevealer& hint) {
  hint.HidePanel();
}

void MonsterAwakeController::OnNotMetTheLevelButtonClick() {
  if (CanvasGroupRevealer* hint = HintPanel()) hint->ShowPanel();
}

void MonsterAwakeController::HideRequirementsNotMetText() {
  if (CanvasGroupRevealer* hint = HintPanel()) hint->HidePanel();
}

// Reaching the requirement is enough: with 30 required, level 30 passes and 29 does not. The test
// for low in SetMonsterInfo is the exact opposite, so the two must change together.
bool MonsterAwakeController::CheckIsEnoughLevel(MonsterInfo& monInfo) const {
  return monInfo.Level() >= monInfo.Attributes().AwakenLevelRequirement();
}

void MonsterAwakeController::SetActiveSkill(const std::string& CountPrev, const std::string& CountNext,
                                            engine::TextAnchor mTextAnchor) {
  ShowAwakenCount(CountOf(CountPrev, CountNext, mTextAnchor), m_ActiveSkillsCountPrev.Get(),
                  m_ActiveSkillsCountNext.Get(), m_SkillGreaterThanImage.Get());
}

void MonsterAwakeController::SetTrainerCard(const std::string& CountPrev, const std::string& CountNext,
                                            engine::TextAnchor mTextAnchor) {
  ShowAwakenCount(CountOf(CountPrev, CountNext, mTextAnchor), m_TrainerCardSlotsCountPrev.Get(),
                  m_TrainerCardSlotsCountNext.Get(), m_TrainerCardGreaterThanImage.Get());
}

// Serves both the first showing (isOpen true) and the refill after an answer (isOpen false). The
// texts are filled alike for both; only the panels and the success screen differ. A null monster
// leaves the screen and the current monster untouched.
void MonsterAwakeController::SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo, bool isOpen) {
  if (!monInfo) return;
  Current() = monInfo;
  MonsterInfo& monster = *monInfo;
  if (CanvasGroupRevealer* hint = HintPanel()) hint->HidePanel(true);
  if (reqController) reqController->ClearReqs();
  ShowText(m_AwakenText.Get(), base::Format("Awaken {0} to unlock Trainer Slot?",
                                            "<color=yellow>" + monster.Nickname() + "</color>"));
  ShowText(m_FaithReqText.Get(), "0");
  if (m_ConfirmBtn) m_ConfirmBtn->SetInteractable(true);
  // After an answer the record already carries the raised level, so this shows the step after the
  // one just made. When there is no unlock for the level, both pairs of counts keep what they
  // showed before.
  if (std::optional<AwakenUnlock> unlock = AwakenUnlockFrom(monster.AwakenLevel())) {
    ShowAwakenCount(unlock->skills, m_ActiveSkillsCountPrev.Get(), m_ActiveSkillsCountNext.Get(),
                    m_SkillGreaterThanImage.Get());
    ShowAwakenCount(unlock->slots, m_TrainerCardSlotsCountPrev.Get(), m_TrainerCardSlotsCountNext.Get(),
                    m_TrainerCardGreaterThanImage.Get());
  }
  const int32_t required = monster.Attributes().AwakenLevelRequirement();
  const bool low = monster.Level() < required;
  ShowText(m_RequirementsLevelText.Get(), "Requires monster level " + std::to_string(required));
  if (m_RequirementsLevelText) m_RequirementsLevelText->SetColor(low ? kRed : engine::Color::White());
  if (low)
    ShowText(m_RequirementsNotMetText.Get(),
             "Monster level should higher than " + std::to_string(required) + ".");
  // Opening ends here, so the success screen below belongs to the refill alone.
  if (isOpen) {
    Reveal(m_NetworkSpinner.Get(), false);
    Reveal(m_UpgradeResponseUI.Get(), true);
    Reveal(m_UpgradePreviewUI.Get(), false);
    Reveal(m_StatsUI.Get(), true);
    SetCloseBtnVisible(true);
    return;
  }
  Reveal(m_UpgradeResponseUI.Get(), false);
  Reveal(m_UpgradePreviewUI.Get(), true);
  // The group starts fully transparent because ShowConfirmBtn fades it up to 1 once the success
  // screen calls back.
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0);
  // The callback may run after this component is gone, so it holds a Ref and tests it rather than
  // capturing this.
  engine::Ref<MonsterAwakeController> self(this);
  if (CommonSuccessfulUI* success = CommonSuccessfulUI::getInstance())
    success->Show(
        [self] {
          if (self) self->ShowConfirmBtn();
        },
        CommonSuccessfulUI::UI_STATE::OTHER, {});
}

// Items are checked before the level, so a player short of both is told about the items. A slot
// that is not bound does not block the awakening.
void MonsterAwakeController::OnClickItemAwake() {
  std::shared_ptr<MonsterInfo> monster = Current();
  if (!monster) return;
  if (m_MonsterAwakeBtnSlotNoraml && !m_MonsterAwakeBtnSlotNoraml->CheckIsEnoughItem()) {
    Toast(Words("Monster_MSG_ItemUnfufilled"));
    return;
  }
  if (!CheckIsEnoughLevel(*monster)) {
    Toast(Words("Monster_MSG_LevelUnfufilled"));
    return;
  }
  AskAwaken(kWithItems);
}

// Unlike the way with items, one message answers both shortfalls: a level that is too low also
// shows the item text here.
void MonsterAwakeController::OnClickItem_AAwake() {
  std::shared_ptr<MonsterInfo> monster = Current();
  if (!monster) return;
  const bool items = !m_MonsterAwakeBtnSlotA || m_MonsterAwakeBtnSlotA->CheckIsEnoughItem();
  if (!items || !CheckIsEnoughLevel(*monster)) {
    Toast(Words("Monster_MSG_ItemUnfufilled"));
    return;
  }
  AskAwaken(kWithShards);
}

// Current() is used without a test, so callers must have made sure there is a monster, as both
// click handlers do. The question names the level to be reached: at awaken level 2 it says 3.
void MonsterAwakeController::AskAwaken(int32_t type) {
  engine::Ref<MonsterAwakeController> self(this);
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, Words("Monster_Title_Awakening"),
      base::Format(Words("General_ConfirmationMSG_Awaken"), Current()->AwakenLevel() + 1),
      [self, type] {
        // The question can stay open longer than the screen, hence the test before the chosen way
        // is started.
        if (!self) return;
        if (type == kWithShards)
          self->ConfirmAwaken_A();
        else
          self->ConfirmAwaken();
      },
      {});
}

// The order matters: the requirements are read first, then the level is raised and the attributes
// rebuilt, and then the command goes out. Reading them after the rebuild would list the cost of
// the following step.
void MonsterAwakeController::Awaken(int32_t type) {
  std::shared_ptr<MonsterInfo> monster = Current();
  if (!monster) return;
  Reveal(m_UpgradeResponseUI.Get(), false);
  Reveal(m_StatsUI.Get(), false);
  Reveal(m_NetworkSpinner.Get(), true);
  Reveal(m_UpgradePreviewUI.Get(), true);
  // The items of the way chosen, at the level the awakening starts from, before the level moves on.
  base::OrderedMap<int32_t, int32_t> items;
  // Faith is kept out of the list because OnAwakeMonster hands every entry to CardManager as
  // cards.
  for (const auto& [id, count] : monster->Attributes().GetAwakenItemRequirements(type == kWithShards))
    if (id != kFaithId) items.emplace(id, count);
  m_SentItems = std::move(items);
  // Starting from awaken level 1, the record moves to 2 and the mission condition below is sent as
  // 3.
  const int32_t level = monster->AwakenLevel() + 1;
  monster->SetAwakenLevel(level);
  monster->Attributes().ConstructWith(monster->Id, monster->Level(), monster->Stars(), level);
  NetworkGame::RequestAwakenMonster(monster->Id, type);
  NetworkGame::RequestMissionSetConds(kMissionAwaken, 0, std::to_string(level + 1));
  engine::LogInfo("{}", type == kWithShards ? "OnClickItem_AAwake" : "OnClickItemAwake");
  // The close button goes away while the answer is awaited; within this class only SetMonsterInfo
  // with isOpen true brings it back.
  SetCloseBtnVisible(false);
}

void MonsterAwakeController::OnAwakeMonster(bool success, const std::string& msg) {
  (void)msg;
  Reveal(m_NetworkSpinner.Get(), false);
  Reveal(m_UpgradeResponseUI.Get(), false);
  Reveal(m_StatsUI.Get(), true);
  Reveal(m_UpgradePreviewUI.Get(), true);
  if (std::shared_ptr<MonsterInfo> monster = Current()) SetMonsterInfo(monster, false);
  // The list is set only by Awaken and cleared after use, so an answer that finds no list takes
  // nothing, and a second answer cannot take the same items again.
  if (m_SentItems) {
    CardManager& cards = CardManager::Instance();
    for (const auto& [id, count] : *m_SentItems) {
      if (cards.GetConsumableCardNum(id) > 0)
        cards.RemoveCards(id, count);
      else
        DebugUtils::Error(std::to_string(id) + " is null");
    }
    m_SentItems.reset();
  }
  // The tutorial step is finished by a successful answer only, not by the tap that sent the
  // command.
  if (success) TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::AwakenEnd, -1);
}

// Sends nothing: this is the confirm button's handler, which closes the panel and unloads the
// success screen once the awakening has been shown.
void MonsterAwakeController::Request_AwakeMonster() {
  if (m_MainCanvas) m_MainCanvas->HidePanel();
  CommonSuccessfulUI::UnLoad();
}

void MonsterAwakeController::SetOpenPanel() {
  Reveal(m_StatsUI.Get(), true);
  Reveal(m_UpgradePreviewUI.Get(), true);
}

void MonsterAwakeController::ShowConfirmBtn() {
  engine::LogInfo("ShowConfirmBtn");
  if (m_CanvasGroup) engine::FadeTo(*m_CanvasGroup, 1, kConfirmFade);
}

void MonsterAwakeController::SetCloseBtnVisible(bool bVisible) {
  if (m_BtnClose) m_BtnClose->SetActive(bVisible);
}

void MonsterAwakeUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AwakePanel", m_AwakePanel).Add("m_AwakeController", m_AwakeController);
}
