/*
 * Fills and drives a screen that raises one monster to a chosen level, paid in items and faith or
 * in diamonds. SetMonsterInfo does the filling and must run first: it leaves the target level, the
 * costs and the verdict on the requirements in members that the buttons read later. Stepping the
 * level runs the same fill again with the level one higher or lower. Both ways of paying pass
 * through StartWaiting, which puts the new level on the record before the request goes out. The
 * answer to the item upgrade then removes the items that were noted when it was sent.
 */
#include "collection/ui/upgrade/MonsterUpgradeController.h"

#include <cmath>

#include "app/AnalyticsManager.h"
#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterUpgradeManager.h"
#include "collection/model/MonsterValueType.h"
#include "collection/model/TorvInventory.h"
#include "collection/ui/ItemSlotBase.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "collection/ui/upgrade/SuccessScreens.h"
#include "collection/ui/upgrade/UpgradeScreenParts.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/ShopManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/ScrollList.h"

TORV_COMPONENT(MonsterUpgradeController);
TORV_COMPONENT(MonsterUpgradeUI);
TORV_SCREEN(MonsterUpgradeUI, "MonsterManagement/MonsterUpgradeUI");

using upgradescreen::Reveal;
using upgradescreen::Toast;
using upgradescreen::Words;

namespace {
using upgradescreen::kConfirmFade;
using upgradescreen::kFaithId;
using upgradescreen::kGreen;
using upgradescreen::kRed;
// The tutorial's level-up steps: choose level 3, then close.
constexpr int kTutorialChooseStep = 852;
constexpr int kTutorialCloseStep = 854;
// Shared by the level buttons, the item request and the arrows, so the tutorial lets the player
// reach and confirm the same level that its arrows point to.
constexpr int32_t kTutorialLevel = 3;
constexpr int32_t kMissionMonsterLevel = 201;
constexpr int32_t kShopOrder = 250;
// Where a layout that binds no price slot keeps it.
constexpr const char* kDiamondSlotPath = "YellowBGPanel/PreviewUI/diamondItemSlots";

using Value = UI_MONSTER_VALUE_TYPE;

bool TutorialOver() {
  return TutorialManager::Instance()->AllFinished();
}
int SubStep() {
  return TutorialManager::Instance()->CurSubStep();
}
// Button fields stay null when a layout binds nothing to them, so the callers pass the raw pointer
// and leave the test to this helper. Show does the same for scene objects.
void Enable(engine::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}
void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
MonsterUpgradeManager& Rules() {
  return *MonsterUpgradeManager::getInst();
}
}  // namespace

// Registers the fields and the button actions by name, for a layout to bind to. The strings keep
// the members' exact spelling, odd ones included, so renaming one here also concerns the layouts
// that use it.
void MonsterUpgradeController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_MainCanvas", m_MainCanvas).Add("m_AttrCardReqsController", m_AttrCardReqsController);
  fields.Add("m_UpgradeStatRows", m_UpgradeStatRows).Add("m_UpgradePreviewUI", m_UpgradePreviewUI);
  fields.Add("m_NetworkSpinner", m_NetworkSpinner).Add("m_UpgradeResponseUI", m_UpgradeResponseUI);
  fields.Add("m_StatsUI", m_StatsUI).Add("m_SelectedLevel", m_SelectedLevel);
  fields.Add("m_NextLevelBtn", m_NextLevelBtn).Add("m_PrevLevelBtn", m_PrevLevelBtn);
  fields.Add("m_ConfirmBtn", m_ConfirmBtn).Add("m_DiamlondBtn", m_DiamlondBtn);
  fields.Add("m_RequirementsNotMetText", m_RequirementsNotMetText).Add("m_MonsterDormBtn", m_MonsterDormBtn);
  fields.Add("m_MonsterDormText", m_MonsterDormText).Add("FaithNeededText", FaithNeededText);
  fields.Add("ConfirmBtnGray", ConfirmBtnGray).Add("m_ResponseMessage", m_ResponseMessage);
  fields.Add("m_ResponseTitle", m_ResponseTitle).Add("m_BuyBtn", m_BuyBtn);
  fields.Add("diamondItemSlot", diamondItemSlot).Add("m_ConsumableList", m_ConsumableList);
  fields.Add("TutorArrowAdd", TutorArrowAdd).Add("TutorArrowCfm", TutorArrowCfm);
  fields.Add("TutorArrowClose", TutorArrowClose).Add("m_BtnClose", m_BtnClose);
  fields.Add("m_ImgDaimondUpgrade", m_ImgDaimondUpgrade).Add("m_DisableColor", m_DisableColor);
  fields.Add("m_ConfirmCanvas", m_ConfirmCanvas);
  fields.Action("Request_UpgradeMonster", this, &MonsterUpgradeController::Request_UpgradeMonster);
  fields.Action("OnUpgradeMonsterDomButtonClick", this,
                &MonsterUpgradeController::OnUpgradeMonsterDomButtonClick);
  fields.Action("OnCloseBtnClicked", this, &MonsterUpgradeController::OnCloseBtnClicked);
  fields.Action("OpenConfirmCanvas", this, &MonsterUpgradeController::OpenConfirmCanvas);
  fields.Action("CloseConfirmCanvas", this, &MonsterUpgradeController::CloseConfirmCanvas);
  fields.Action("OnClickConfirm", this, &MonsterUpgradeController::OnClickConfirm);
}

void MonsterUpgradeController::OnCreate() {
  FindPart(diamondItemSlot, Object(), kDiamondSlotPath);
  if (m_NextLevelBtn) m_NextLevelBtn->OnClick.Add(this, &MonsterUpgradeController::OnNextLevel);
  if (m_PrevLevelBtn) m_PrevLevelBtn->OnClick.Add(this, &MonsterUpgradeController::OnPrevLevel);
  // This event is static and outlives the component, so the subscription has to be paired with the
  // removal in OnDestroy.
  NetworkGame::OnResponseUpgradeMonster.Add(this, &MonsterUpgradeController::OnUpgradeMonster);
}

// Undoes what OnCreate subscribed. Without the removal from the static network event, a later
// answer would be delivered to a destroyed controller.
void MonsterUpgradeController::OnDestroy() {
  if (m_NextLevelBtn) m_NextLevelBtn->OnClick.RemoveAll(this);
  if (m_PrevLevelBtn) m_PrevLevelBtn->OnClick.RemoveAll(this);
  NetworkGame::OnResponseUpgradeMonster.RemoveAll(this);
}

// Serves the captions and toasts alone. Whether a level is blocked is decided by CheckDormLevel on
// the upgrade manager, not by comparing with this number.
int32_t MonsterUpgradeController::DormCap() const {
  return BuildingHandlerManager::instance().GetMonsterDormLevelCap();
}

// --- filling
// ---------------------------------------------------------------------------------------------------

void MonsterUpgradeController::SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo, int32_t nextLevel,
                                              bool isOpen) {
  // A null monster leaves the screen and all members as the last fill set them.
  if (!monInfo) return;
  // The parameter is a copy of the pointer, so the level buttons can pass m_RegisteredMonInfo
  // itself and the monster stays alive while the member is replaced.
  m_RegisteredMonInfo = std::move(monInfo);
  MonsterInfo& monster = *m_RegisteredMonInfo;
  // Keeps the starting level apart from the record, because StartWaiting overwrites the record's
  // level before the diamond path writes its analytics.
  curMonsterLv = monster.Level();
  MonsterUpgradeManager& rules = Rules();

  upgradeCostDiamond = rules.GetDaimondUpgradeCost(monster, nextLevel);
  if (diamondItemSlot) {
    diamondItemSlot->SetCount(upgradeCostDiamond, "{0}");
    // Holding exactly the cost counts as enough: 100 diamonds against a cost of 100 show green, 99
    // show red.
    diamondItemSlot->SetCountColor(CurrencyManager::Instance()->Diamonds() < upgradeCostDiamond ? kRed
                                                                                                : kGreen);
    diamondItemSlot->AddListener(this, &MonsterUpgradeController::OnClickDiamond);
  }

  m_PreviewLevel = rules.GetPreviewLevel(monster, nextLevel);
  // The lowest target is one above the present level. A monster at level 10 with a maximum of 40
  // can step between 11 and 40: at 11 the previous button is off, at 40 the next button is off and
  // the label reads "40 (MAX)".
  const int32_t lowest = monster.Attributes().Level() + 1;
  const int32_t highest = monster.Attributes().MaxLevel();
  const bool atMax = m_PreviewLevel >= highest;
  Enable(m_NextLevelBtn.Get(), !atMax);
  Enable(m_PrevLevelBtn.Get(), m_PreviewLevel > lowest);
  ShowText(m_SelectedLevel.Get(), std::to_string(m_PreviewLevel) + (atMax ? " (MAX)" : ""));

  // Needs m_PreviewLevel and m_RegisteredMonInfo, both set above.
  FillStats();
  bool met = true;
  {
    // The map covers the way up to the preview level and is kept in a member, since
    // Request_UpgradeMonster later copies the items to be taken from it.
    m_UpgradeReq = rules.GetTotalRequirements(monster, m_PreviewLevel);
    // The rows and the faith text are reset before the loop, because a step may ask for no faith
    // or for fewer items than the fill before it.
    if (m_AttrCardReqsController) m_AttrCardReqsController->ClearReqs();
    ShowText(FaithNeededText.Get(), "0");
    upgradeCostItems.clear();
    int32_t entries = 0;
    CurrencyManager& currencies = *CurrencyManager::Instance();
    for (const auto& [id, count] : m_UpgradeReq) {
      // Faith arrives in the same map as the items but is a currency: it has its own label, gets
      // no row in the list and is not counted in entries.
      if (id == kFaithId) {
        FaithNeeded_Diamond = rules.NeedFaithLast;
        FaithNeeded = count;
        ShowText(FaithNeededText.Get(), std::to_string(count));
        if (FaithNeededText) FaithNeededText->SetColor(count > currencies.Faith() ? kRed : kGreen);
        // Both the faith held and the storage limit must reach the count. The colour above looks
        // at the faith held alone, so a green number does not by itself mean that this test
        // passed.
        met = met && currencies.Faith() >= count && currencies.FaithLimit >= count;
        continue;
      }
      // Builds text for analytics only. Three of item 12 and one of item 15 become "12:3 , 15:1 ,
      // ", with the separator left at the end.
      upgradeCostItems += std::to_string(id) + ":" + std::to_string(count) + " , ";
      ++entries;
      // With a controller bound, this one call both adds the row and tells whether the item is
      // held in sufficient number. Without it the inventory count decides.
      const bool held = m_AttrCardReqsController
                            ? m_AttrCardReqsController->AddRequirementForScrollView(id, count)
                            : TorvInventory::instance().GetConsumableCount(id) >= count;
      // The call above stands outside this condition on purpose: written as "met && Add...", it
      // would be skipped after the first shortage and the remaining items would get no row.
      met = met && held;
    }
    if (m_ConsumableList && m_ConsumableList->sampleItem) {
      if (auto* sample = dynamic_cast<ConsumableReqUI*>(m_ConsumableList->sampleItem.Get())) {
        sample->m_Controller = m_AttrCardReqsController;
        // The sample survives from one fill to the next, so the old handler is removed before it
        // is added again. Otherwise one click would be handled once for every level step made so
        // far.
        sample->OnClicked.RemoveAll(this);
        sample->OnClicked.Add(this, &MonsterUpgradeController::OnListEntryClicked);
      }
      // The capacity has to be set before InitTheList, and the old rows cleared, so that the list
      // is built for this level's number of items.
      m_ConsumableList->sampleItem->parentListCapacity = entries;
      m_ConsumableList->ClearTheList();
      m_ConsumableList->InitTheList();
    }
  }
  // Tested before the level check below is folded into met, so a target that raises nothing does
  // not bring up this popup by itself.
  if (!met) {
    if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
      pop->SetText("Requirements not met.");
  }

  // Compares with the level on the record. Once StartWaiting has raised that level, filling again
  // for the same target gives false and both pay buttons go off.
  const bool raises = m_PreviewLevel > monster.Level();
  // The pay buttons follow the level alone. With a requirement unmet the confirm button stays
  // interactable under its gray look, and Request_UpgradeMonster answers the click with a toast.
  Enable(m_ConfirmBtn.Get(), raises);
  Enable(m_DiamlondBtn.Get(), raises);
  met = met && raises;

  // True means that the preview level is more than the monster dorm allows. This blocks both ways
  // of paying, but it does not change met, which is why the request methods test it again.
  const bool blocked = rules.CheckDormLevel(m_PreviewLevel);
  auto* dormPanel =
      m_MonsterDormBtn ? m_MonsterDormBtn->Object().GetComponent<CanvasGroupRevealer>() : nullptr;
  if (dormPanel) dormPanel->Init();  // A panel that has not had its first frame hides then.
  // The caption is set either way, so the shortcut never opens without words.
  ShowText(m_MonsterDormText.Get(), base::Format(Words("Monster_Button_UpgradeMonsterDorm"), DormCap()));
  if (blocked) {
    if (dormPanel && dormPanel->IsHidden()) dormPanel->ShowPanel();
    Toast(base::Format(Words("Monster_DESC_UpgradeDorm"), DormCap()));
    if (m_RequirementsNotMetText)
      if (auto* hint = m_RequirementsNotMetText->Object().GetComponent<CanvasGroupRevealer>())
        hint->HidePanel(true);
    // Overrides the state set from the maximum level above, as every higher target would be
    // blocked by the dorm as well.
    Enable(m_NextLevelBtn.Get(), false);
  } else {
    if (dormPanel) dormPanel->HidePanel(true);
    if (m_PreviewLevel < highest) Enable(m_NextLevelBtn.Get(), true);
  }

  // The verdict is stored for Request_UpgradeMonster, which does not count the items or the faith
  // again.
  m_RequirementsMet = met;
  Show(ConfirmBtnGray.Get(), !met);

  // Opening resets the panels that an earlier upgrade may have left behind: the spinner, the
  // response and the hidden close button. A mere level step leaves them alone.
  if (isOpen) {
    if (m_ConfirmCanvas) m_ConfirmCanvas->SetAlpha(0);
    Reveal(m_NetworkSpinner.Get(), false);
    Reveal(m_UpgradeResponseUI.Get(), false);
    Reveal(m_UpgradePreviewUI.Get(), true);
    Reveal(m_StatsUI.Get(), true);
    SetCloseBtnVisible(true);
  } else {
    Reveal(m_StatsUI.Get(), true);
  }
  if (m_ImgDaimondUpgrade) m_ImgDaimondUpgrade->SetColor(blocked ? m_DisableColor : engine::Color::White());
}

// Requires a registered monster and a preview level. It rebuilds the stat rows and m_AddValueList
// together, so the success screen later shows the gains of the level last previewed.
void MonsterUpgradeController::FillStats() {
  MonsterInfo& monster = *m_RegisteredMonInfo;
  const MonAttributes& now = monster.Attributes();
  // Only the level differs from the real monster. Stars and awaken level are carried over, so the
  // rows show what the levels alone bring.
  const MonAttributes preview(monster.Id, m_PreviewLevel, monster.Stars(), monster.AwakenLevel());
  if (m_UpgradeStatRows) m_UpgradeStatRows->ClearRows();
  m_AddValueList.clear();
  struct Row {
    Value type;
    float before;
    float after;
    bool percent;
  };
  // The order here is the order of the rows and of the values on the success screen. The flag
  // marks the two critical stats, which are shown as percentages.
  const Row rows[] = {
      {Value::Monster_Stats_HitPoint, now.MaxHP(), preview.MaxHP(), false},
      {Value::Monster_Stats_Attack, now.AttackDamage(), preview.AttackDamage(), false},
      {Value::Monster_Stats_PhysicalDefence, now.PhyDef(), preview.PhyDef(), false},
      {Value::Monster_Stats_Agility, now.Agility(), preview.Agility(), false},
      {Value::Monster_Stats_CritalDamage, now.CritDmg(), preview.CritDmg(), true},
      {Value::Monster_Stats_Crital, now.CritRate(), preview.CritRate(), true},
  };
  for (const Row& row : rows) {
    if (m_UpgradeStatRows)
      m_UpgradeStatRows->AddRow(std::string(base::EnumName(row.type)), row.before, row.after, 0,
                                UpgradeStatRowsController::UPGRADE_TYPE::UPGRADE, row.percent, row.percent);
    // The gain that flies onto the page is the one the row shows: both values cut to whole numbers.
    const float before = std::trunc(row.before);
    const float after = std::trunc(row.after);
    // A stat going from 10.9 to 11.2 is listed with a gain of 1, while one going from 10.2 to 10.9
    // is left out because both cut to 10.
    if (after > before) m_AddValueList.push_back({static_cast<int32_t>(row.type), "", after - before, false});
  }
}

void MonsterUpgradeController::OnListEntryClicked(ConsumableReqUI& entry) {
  if (m_AttrCardReqsController) m_AttrCardReqsController->OnConsumableUIClicked(entry);
}

// --- choosing
// --------------------------------------------------------------------------------------------------

void MonsterUpgradeController::OnNextLevel() {
  if (!m_RegisteredMonInfo) return;
  // During the tutorial the level moves only in the choosing step and only up to level 3: from a
  // preview of 2 the click passes, from 3 it is ignored.
  if (!TutorialOver() && (SubStep() != kTutorialChooseStep || m_PreviewLevel > kTutorialLevel - 1)) return;
  SetMonsterInfo(m_RegisteredMonInfo, m_PreviewLevel + 1, false);
}

void MonsterUpgradeController::OnPrevLevel() {
  // Stepping down is refused for as long as the tutorial runs, so the player cannot leave the
  // level it asks for.
  if (!m_RegisteredMonInfo || !TutorialOver()) return;
  SetMonsterInfo(m_RegisteredMonInfo, m_PreviewLevel - 1, false);
}

// Checked on every frame, since the tutorial's step can change without any call to this
// controller.
void MonsterUpgradeController::OnFrame() {
  if (TutorialOver()) {
    Show(TutorArrowAdd.Get(), false);
    Show(TutorArrowCfm.Get(), false);
    Show(TutorArrowClose.Get(), false);
    return;
  }
  const int step = SubStep();
  if (step == kTutorialChooseStep) {
    // The two arrows exclude each other: below level 3 the one for adding a level shows, from
    // level 3 on the one for confirming.
    Show(TutorArrowAdd.Get(), m_PreviewLevel < kTutorialLevel);
    Show(TutorArrowCfm.Get(), m_PreviewLevel > kTutorialLevel - 1);
  }
  Show(TutorArrowClose.Get(), step == kTutorialCloseStep);
}

// --- paying
// ----------------------------------------------------------------------------------------------------

std::string MonsterUpgradeController::AnalyticsLabel() const {
  // Takes the starting level from curMonsterLv because the diamond path calls this after
  // StartWaiting. For an upgrade from 5 to 8 the record then already says 8, and reading it would
  // give 8 for both ends. The callers make sure a monster is registered.
  return "Monster_ID:" + std::to_string(m_RegisteredMonInfo->Id) +
         " , From_LV:" + std::to_string(curMonsterLv) + " , To_LV:" + std::to_string(m_PreviewLevel);
}

void MonsterUpgradeController::StartWaiting() {
  Reveal(m_UpgradePreviewUI.Get(), false);
  Reveal(m_UpgradeResponseUI.Get(), false);
  Reveal(m_NetworkSpinner.Get(), true);
  // From here on the record carries the new level, although the answer is still to come. The
  // callers have checked that there is a monster.
  m_RegisteredMonInfo->SetLevel(m_PreviewLevel);
}

void MonsterUpgradeController::Request_UpgradeMonster() {
  if (!m_RegisteredMonInfo) return;
  // Above the dorm's cap the server refuses the level: say why and send nothing.
  if (Rules().CheckDormLevel(m_PreviewLevel)) {
    Toast(base::Format(Words("Monster_DESC_UpgradeDorm"), DormCap()));
    return;
  }
  if (!m_RequirementsMet) {
    Toast(Words("Monster_MSG_UnreachRequirement"));
    return;
  }
  // In the choosing step only the tutorial's own level may be bought; any other choice is dropped
  // without a message.
  if (!TutorialOver() && SubStep() == kTutorialChooseStep && m_PreviewLevel != kTutorialLevel) return;
  // The close button stays hidden until the screen is filled again with isOpen set.
  SetCloseBtnVisible(false);
  // Runs before StartWaiting, which hides the response panel again and shows the spinner. The
  // panel returns when OnUpgradeMonster handles the answer.
  ShowSuccessSetPanel();
  const MonsterInfo& monster = *m_RegisteredMonInfo;
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.SetEvent(AnalyticsManager::MonsterUpgrade, "Monster_ID", monster.Id, "From_LV", curMonsterLv,
                     "To_LV", m_PreviewLevel, "IsCostDiamond", "false", "CostDiamond", 0, "CostResource",
                     "Faith:" + std::to_string(FaithNeeded) + " | Consumable:" + upgradeCostItems);
  analytics.Faith_Cost(FaithNeeded, AnalyticsManager::Economy_MonsterUpgrade, AnalyticsLabel());
  // The answer takes the items of this step, whatever the screen shows by then.
  base::OrderedMap<int32_t, int32_t> items;
  // Faith is left out because the answer removes cards by id, and faith is a currency.
  for (const auto& [id, count] : m_UpgradeReq)
    if (id != kFaithId) items.emplace(id, count);
  // Stored before the request is sent, so the list is in place when the answer arrives. An empty
  // list still counts as set and simply removes nothing.
  m_SentItems = std::move(items);
  StartWaiting();
  NetworkGame::RequestUpgradeMonster(monster.Id, m_PreviewLevel);
  NetworkGame::RequestMissionSetConds(kMissionMonsterLevel, 0, std::to_string(m_PreviewLevel));
  // The detail page may not be loaded or may have no arrow, so each link is tested before its
  // tutorial arrow is switched off.
  auto* detail = MenuManagerTorv::Instance()->FindMenu<MonsterDetailUI>();
  if (detail && detail->m_MonsterDetailController && detail->m_MonsterDetailController->TutorArrowUpgrade)
    detail->m_MonsterDetailController->TutorArrowUpgrade->SetActive(false);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::LevelUpMonster, -1);
}

// Checks in order the dorm, the faith storage and the diamonds, and stops at the first that fails.
// Nothing is paid here: the player is asked first, either to confirm the upgrade or to visit the
// shop.
void MonsterUpgradeController::OnClickDiamond() {
  if (!m_RegisteredMonInfo || !TutorialOver()) return;
  CurrencyManager& currencies = *CurrencyManager::Instance();
  if (Rules().CheckDormLevel(m_PreviewLevel)) {
    Toast(base::Format(Words("Monster_DESC_UpgradeDorm"), DormCap()));
    return;
  }
  // Compares with the storage limit, not with the faith held. With a limit of 1000 and a need of
  // 1200 the upgrade is refused, however many diamonds the player has.
  if (currencies.FaithLimit < FaithNeeded_Diamond) {
    Toast(Words("Warning_IncreaseStorageFaith"));
    return;
  }
  if (Rules().CheckEnoughDaimondUpgrade(*m_RegisteredMonInfo, m_PreviewLevel)) {
    // The dialog may be answered after this component is gone, so the callback holds a Ref and
    // tests it instead of capturing this.
    engine::Ref<MonsterUpgradeController> self(this);
    MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, Words("BuildUI_Button_Upgrade"),
                                  base::Format(Words("Monster_MSG_UpgradeConfirmation"), m_PreviewLevel),
                                  [self] {
                                    if (self) self->OnClickCostDiamondUpgrade();
                                  },
                                  {});
    return;
  }
  // Reached when the diamonds do not suffice. This callback uses nothing of the controller and
  // therefore needs no Ref.
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, Words("Shop_Title_IapSuccessful"),
                                Words("General_ConfirmationMSG_BuyDiamonds"),
                                [] { ShopManager::Instance()->OpenShopUI(kShopOrder); }, {});
}

void MonsterUpgradeController::OnClickCostDiamondUpgrade() {
  MonsterUpgradeManager& rules = Rules();
  MonsterSlotBase* slot = rules.m_CurScrollviewContentItem_Monster.Get();
  // Tested again because time passes while the dialog is open: the selected slot may have gone or
  // lost its monster by then.
  if (!slot || !slot->mMonsterInfo() || !m_RegisteredMonInfo) return;
  if (CurrencyManager::Instance()->FaithLimit < FaithNeeded_Diamond) return;
  StartWaiting();
  // An upgrade that costs no diamonds is still requested below, but it is not reported as
  // spending.
  if (upgradeCostDiamond > 0 && curMonsterLv > 0) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.Diamond_Cost(upgradeCostDiamond, AnalyticsManager::Economy_MonsterUpgrade, AnalyticsLabel());
    analytics.SetEvent(AnalyticsManager::MonsterUpgrade, "Monster_ID", m_RegisteredMonInfo->Id, "From_LV",
                       curMonsterLv, "To_LV", m_PreviewLevel, "IsCostDiamond", "true", "CostDiamond",
                       upgradeCostDiamond, "CostResource", "");
  }
  // m_SentItems is not filled on this path, since the diamonds pay in place of the items.
  NetworkGame::RequestDiamonedUpgrade(m_RegisteredMonInfo->Id, m_PreviewLevel);
  NetworkGame::RequestMissionSetConds(kMissionMonsterLevel, 0, std::to_string(m_PreviewLevel));
  SetCloseBtnVisible(false);
}

// --- answers
// ---------------------------------------------------------------------------------------------------

void MonsterUpgradeController::OnDiamondUpgradeMonster() {
  // The success overlay opens here, with the answer, whereas the item upgrade opens it at the
  // moment of sending.
  if (!m_RegisteredMonInfo) return;
  ShowText(m_ResponseTitle.Get(), "Success!");
  ShowText(m_ResponseMessage.Get(),
           m_RegisteredMonInfo->Nickname() + " upgraded to level " + std::to_string(m_PreviewLevel));
  Reveal(m_NetworkSpinner.Get(), false);
  ShowSuccessSetPanel();
}

void MonsterUpgradeController::OnUpgradeMonster(bool success, const std::string& msg) {
  (void)success;
  (void)msg;
  // The event is static and can fire while no monster has been registered here.
  if (!m_RegisteredMonInfo) return;
  ShowText(m_ResponseTitle.Get(), "Success!");
  ShowText(m_ResponseMessage.Get(), base::Format(Words("BuildUI_Label_UpgradeToLevel"),
                                                 m_RegisteredMonInfo->Nickname(), m_PreviewLevel));
  Reveal(m_NetworkSpinner.Get(), false);
  Reveal(m_UpgradeResponseUI.Get(), true);
  Reveal(m_StatsUI.Get(), true);
  // Only the item upgrade takes items, and only those of the step it sent, once.
  if (!m_SentItems) return;
  CardManager& cards = CardManager::Instance();
  // An id of which no card is left is skipped; otherwise the full count of the sent step is
  // removed.
  for (const auto& [id, count] : *m_SentItems)
    if (cards.GetConsumableCardNum(id) > 0) cards.RemoveCards(id, count);
  // Emptied so that the next firing of the event does not remove the same items again.
  m_SentItems.reset();
}

void MonsterUpgradeController::ShowSuccessSetPanel() {
  Reveal(m_UpgradePreviewUI.Get(), false);
  Reveal(m_UpgradeResponseUI.Get(), true);
  // The upgrade screen is hidden before the overlay appears, so the two do not lie on top of each
  // other.
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<MonsterUpgradeUI>()) screen->HideScreen();
  if (CommonSuccessfulUI* success = CommonSuccessfulUI::getInstance()) {
    // The overlay is a screen of its own and can outlive this controller, hence the tested Ref in
    // the callback.
    engine::Ref<MonsterUpgradeController> self(this);
    success->Show(
        [self] {
          if (self) self->OnClickConfirm();
        },
        CommonSuccessfulUI::UI_STATE::MONSTER_UPGRADE, m_AddValueList);
  }
}

// Removes the shared success overlay altogether; the next upgrade creates a new one through
// getInstance.
void MonsterUpgradeController::OnClickConfirm() {
  CommonSuccessfulUI::UnLoad();
}

// --- other controls
// --------------------------------------------------------------------------------------------

void MonsterUpgradeController::OnUpgradeMonsterDomButtonClick() {
  // Clears the way to the city first, by hiding this canvas and closing the management screen if
  // it is showing, and only then moves the focus to the dorm.
  if (m_MainCanvas) m_MainCanvas->HidePanel(true);
  auto* management = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>();
  if (management && management->UIEnabled()) management->CloseScreen();
  BuildingHandlerManager::instance().FocusOnMonsterDormForUpgradeUI();
}

void MonsterUpgradeController::OnCloseBtnClicked() {
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<MonsterUpgradeUI>()) screen->HideScreen();
}

void MonsterUpgradeController::OpenConfirmCanvas() {
  if (!m_ConfirmCanvas) return;
  // Starts from fully transparent, so opening twice in a row plays the whole fade again.
  m_ConfirmCanvas->SetAlpha(0);
  engine::FadeTo(*m_ConfirmCanvas, 1, kConfirmFade);
}

void MonsterUpgradeController::CloseConfirmCanvas() {
  if (m_ConfirmCanvas) m_ConfirmCanvas->SetAlpha(0);
}

void MonsterUpgradeController::SetCloseBtnVisible(bool bVisible) {
  Show(m_BtnClose.Get(), bVisible);
}

void MonsterUpgradeUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_UpgradePanel", m_UpgradePanel).Add("m_UpgradeController", m_UpgradeController);
}

// Leaves the decision to the helper shared by the upgrade screens, so the back key acts the same
// way on them.
bool MonsterUpgradeUI::HandleDeviceBack() {
  return upgradescreen::FamilyBack(*this);
}
