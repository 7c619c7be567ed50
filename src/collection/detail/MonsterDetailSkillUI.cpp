/*
 * Shows a monster's active and passive skill as squares, explains a pressed one in a popup, and
 * lets the player unlock or upgrade the passive skill in a panel of its own. A square hands its
 * skill and itself to the popup, and the popup's button opens the panel, which checks the costs,
 * sends the request and pays. The popup's button state and the panel take the monster from
 * MonsterDetailManager, so they follow its current monster and not the square. The square's bOpen
 * flag ties it to the popup: pressing the square sets it, and the popup's close handler does
 * nothing without it.
 */
#include "collection/detail/MonsterDetailSkillUI.h"

#include "base/Format.h"
#include "collection/detail/DetailCommon.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonActions.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/PassiveSkill.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/texts/TextManager.h"
#include "datatables/texts/TextWithTableValue.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/UpdateGridContent.h"

TORV_COMPONENT(MonsterDetailSkillUI);
TORV_COMPONENT(MonsterDetailSkillDesUI);
TORV_COMPONENT(MonsterPassiveSkillUI);
TORV_SCREEN(MonsterDetailSkillDesUI, "MonsterManagement/MonsterDetailSkillDesUI");
TORV_SCREEN(MonsterPassiveSkillUI, "MonsterManagement/MonsterPassiveSkillUI");

namespace {

using namespace monsterdetail;
using PassiveState = MonsterDetailManager::DETAILUI_PASSIVESKILL_STATE;
constexpr float kPopScale = 1.5f;
constexpr float kPopTime = 0.3f;

// Switches a component's scene object on or off and skips parts that the layout leaves unset, so
// callers need no null check.
template <class T>
void Activate(const engine::Ref<T>& part, bool active) {
  if (part) part->Object().SetActive(active);
}

// For a Ref to a SceneObject both overloads match and this one wins, being no template. It is
// needed because the part is itself the object to switch.
void Activate(const engine::Ref<engine::SceneObject>& part, bool active) {
  if (part) part->SetActive(active);
}

// Returns a borrowed pointer, null when there is no current monster. Use it within the call and do
// not store it, as it does not keep the monster alive.
MonsterInfo* ShownMonster() {
  return MonsterDetailManager::getInst()->CurMonsterInfo().get();
}

// Builds a temporary skill just for its text, so a tier the monster has not reached can be
// described without touching the monster.
std::string PassiveDescription(int32_t id, int32_t tier) {
  return PassiveSkill(id, tier).GetDes();
}

}  // namespace

// --- the skill square ---

void MonsterDetailSkillUI::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("icon", icon)
      .Add("skillName", skillName)
      .Add("nameBG", nameBG)
      .Add("m_LockedRoot", m_LockedRoot);
  fields.Add("UnlockEffect", UnlockEffect).Add("TxtLevel", TxtLevel).Add("m_SkillType", m_SkillType);
  fields.Action("OnClickSkillButton", this, &MonsterDetailSkillUI::OnClickSkillButton);
  fields.Action("OnClickLockedBtn", this, &MonsterDetailSkillUI::OnClickLockedBtn);
}

void MonsterDetailSkillUI::OnFirstFrame() {
  bOpen = false;
  Activate(UnlockEffect, false);
  Activate(TxtLevel, false);
}

void MonsterDetailSkillUI::SetActiveSkill(const std::shared_ptr<MonSkill>& skill) {
  // The type is set before the null check, so a press on an empty square still takes the active
  // path, where the popup ignores a null skill.
  m_SkillType = SKIILL_TYPE::ACTIVE;
  m_Skill = skill;
  if (!skill) {
    Activate(icon, false);
    return;
  }
  Activate(icon, true);
  if (nameBG) nameBG->ShowPanel();
  if (icon) icon->SetSprite(skill->Icon());
  if (skillName) ShowText(skillName.Get(), Texts().GetText(skill->ActionName()));
}

void MonsterDetailSkillUI::SetPassiveSkill(const MonsterInfo& monster) {
  const ConfigLib::TableMonsterListData* row = monster.TableMonsterListData();
  // Without a table row there is no passive id to show, and the square stays as it was.
  if (!row) return;
  m_PassiveSkill = std::make_shared<PassiveSkill>(row->PassivesId, 1);
  Activate(icon, true);
  if (icon) icon->SetSprite(m_PassiveSkill->Icon);
  m_SkillType = SKIILL_TYPE::PASSIVE;
  // Level 0 means still locked: the icon stays visible under the lock, while name and level are
  // hidden. From level 1 on the lock goes and the level appears.
  if (monster.Skill2Level() < 1) {
    Activate(m_LockedRoot, true);
    Activate(TxtLevel, false);
    if (nameBG) nameBG->HidePanel();
    return;
  }
  if (nameBG) nameBG->ShowPanel();
  if (skillName) ShowText(skillName.Get(), m_PassiveSkill->Name);
  Activate(m_LockedRoot, false);
  ShowLevel(monster.Skill2Level());
}

void MonsterDetailSkillUI::ShowLevel(int32_t level) {
  Activate(TxtLevel, true);
  if (TxtLevel) ShowText(TxtLevel.Get(), base::Format(Texts().GetText(kLevelText), std::to_string(level)));
}

void MonsterDetailSkillUI::OnClickSkillButton() {
  OnClickSkill(GetComponent<engine::RectTransform>());
}

void MonsterDetailSkillUI::OnClickSkill(engine::RectTransform* slot) {
  // Set before the popup is filled, since OnClickClose refuses to close for a square that is not
  // marked open.
  bOpen = true;
  auto* popup = Menus().CreateMenu<MonsterDetailSkillDesUI>(true);
  if (!popup) return;
  popup->ShowSkillDes(slot);
  if (m_SkillType == SKIILL_TYPE::PASSIVE) {
    // The square passes itself along so that the popup can clear bOpen when it closes.
    popup->SetPassiveSKillData(m_PassiveSkill, this);
  } else {
    popup->SetActiveSKillData(m_Skill, this);
  }
}

void MonsterDetailSkillUI::HideSkillDes() {
  // FindMenu is used here, not CreateMenu, so hiding does not bring up a popup just to close it.
  if (auto* popup = Menus().FindMenu<MonsterDetailSkillDesUI>()) popup->HidePopup();
  bOpen = false;
}

void MonsterDetailSkillUI::OnClickLockedBtn() {
  Toast(Texts().GetText("Monster_MSG_UnlockSkillSlot"));
}

void MonsterDetailSkillUI::PlayUpgradeEffect(int32_t level) {
  Activate(m_LockedRoot, false);
  if (UnlockEffect) {
    // Switching the object off and on again starts the effect from the beginning even when it is
    // still active from an earlier upgrade.
    UnlockEffect->SetActive(false);
    UnlockEffect->SetActive(true);
  }
  StartTask(ShowLevelLater(level));
}

engine::Task MonsterDetailSkillUI::ShowLevelLater(int32_t level) {
  // The new level appears after this delay, once the unlock effect has had time to play.
  co_await engine::Seconds(kEffectDelay);
  ShowLevel(level);
  if (!TxtLevel) co_return;
  engine::SceneObject& text = TxtLevel->Object();
  // Tweens from an earlier upgrade are stopped first, or two of them would pull at the label's
  // scale at once.
  engine::KillTweens(text);
  std::shared_ptr<engine::Sequence> pop = engine::MakeSequence();
  // The label grows to 1.5 times its size in 0.3 seconds and returns to 1 in another 0.3, so the
  // pop lasts 0.6 seconds.
  pop->Append(engine::ScaleTo(text, kPopScale, kPopTime));
  pop->Append(engine::ScaleTo(text, 1.0f, kPopTime));
  engine::LaunchFor(text, pop);
}

// --- the description popup ---

void MonsterDetailSkillDesUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ShowSkillDes", m_ShowSkillDes).Add("m_Arrow", m_Arrow).Add("m_SkillName", m_SkillName);
  fields.Add("m_SkillDesText", m_SkillDesText).Add("m_SkillAp", m_SkillAp).Add("m_LockedRoot", m_LockedRoot);
  fields.Add("m_btnName", m_btnName).Add("m_MonsterDetailSkillUI", m_MonsterDetailSkillUI);
  fields.Action("OnClickUnLock", this, &MonsterDetailSkillDesUI::OnClickUnLock);
  fields.Action("OnClickClose", this, &MonsterDetailSkillDesUI::OnClickClose);
}

void MonsterDetailSkillDesUI::ShowSkillDes(engine::RectTransform* slot) {
  Object().SetActive(true);
  SetVisible(true);
  // The arrow is hidden until PointAt has moved it a frame later, so it is not seen at its old
  // place.
  Activate(m_Arrow, false);
  StartTask(PointAt(slot));
}

// Takes a Ref and not a raw pointer because the square may be gone after the frame's wait; the
// arrow then shows where it last was.
engine::Task MonsterDetailSkillDesUI::PointAt(engine::Ref<engine::RectTransform> slot) {
  co_await engine::NextFrame();
  if (m_Arrow) {
    m_Arrow->Object().SetActive(true);
    if (slot) {
      engine::Vec3 at = m_Arrow->Object().Position();
      // Only x follows the square: an arrow at (100, 40) and a square at x 320 give (320, 40).
      at.x = slot->Object().Position().x;
      m_Arrow->Object().SetPosition(at);
    }
  }
  if (m_ShowSkillDes) {
    // Stops a fade-out that HidePopup may still be running, which would work against the fade-in.
    engine::KillTweens(*m_ShowSkillDes);
    engine::FadeTo(*m_ShowSkillDes, 1.0f, kFade);
  }
}

void MonsterDetailSkillDesUI::SetActiveSKillData(const std::shared_ptr<MonSkill>& skill,
                                                 MonsterDetailSkillUI* slot) {
  if (!skill) return;
  // The same popup serves both kinds of skill, so the lock and button text that a passive skill
  // may have left are cleared here.
  Activate(m_LockedRoot, false);
  m_MonsterDetailSkillUI = slot;
  ShowText(m_SkillName.Get(), Texts().GetText(skill->ActionName()));
  ShowText(m_SkillDesText.Get(), TextWithTableValue::GetBuffText(Texts().GetText(skill->Detail())));
  ShowText(m_SkillAp.Get(), base::Format("Ap:{0}", skill->ActionPoint()));
  ShowText(m_btnName.Get(), "");
}

void MonsterDetailSkillDesUI::SetPassiveSKillData(const std::shared_ptr<PassiveSkill>& skill,
                                                  MonsterDetailSkillUI* slot) {
  if (!skill) return;
  CheckPassiveBtn();
  m_MonsterDetailSkillUI = slot;
  ShowText(m_SkillName.Get(), skill->Name);
  ShowText(m_SkillDesText.Get(), skill->GetDes());
  // Blanks the action points that an active skill shown earlier may have left, as none are shown
  // for a passive one.
  ShowText(m_SkillAp.Get(), "");
}

void MonsterDetailSkillDesUI::CheckPassiveBtn() {
  // Lock and button text are cleared first, so a missing monster or a state not listed below
  // leaves no lock and no caption.
  Activate(m_LockedRoot, false);
  ShowText(m_btnName.Get(), "");
  MonsterInfo* monster = ShownMonster();
  if (!monster) return;
  switch (MonsterDetailManager::getInst()->CheckPassiveSKillState(*monster)) {
    case PassiveState::CAN_UPGRADE:
      ShowText(m_btnName.Get(), Texts().GetText("BuildUI_Button_Upgrade"));
      break;
    case PassiveState::UNLOCK:
      Activate(m_LockedRoot, true);
      ShowText(m_btnName.Get(), Texts().GetText("Monster_Button_PassiveUnlock"));
      break;
    default:
      break;
  }
}

void MonsterDetailSkillDesUI::OnClickUnLock() {
  // RefreshUI makes the panel visible and fills it for the current monster, after which the popup
  // closes itself.
  if (auto* panel = Menus().CreateMenu<MonsterPassiveSkillUI>(true)) panel->RefreshUI();
  OnClickClose();
}

void MonsterDetailSkillDesUI::OnClickClose() {
  // Since the flag is cleared below, a second press during the fade-out does nothing.
  if (!m_MonsterDetailSkillUI || !m_MonsterDetailSkillUI->bOpen) return;
  HidePopup();
  m_MonsterDetailSkillUI->bOpen = false;
}

void MonsterDetailSkillDesUI::HidePopup() {
  // Without the part to fade there is nothing to animate, so the popup is switched off at once.
  if (!m_ShowSkillDes) {
    Object().SetActive(false);
    return;
  }
  engine::KillTweens(*m_ShowSkillDes);
  engine::FadeTo(*m_ShowSkillDes, 0.0f, kFade)
      ->OnComplete([self = engine::Ref<MonsterDetailSkillDesUI>(this)] {
        if (self) self->Object().SetActive(false);
      });
}

void MonsterDetailSkillDesUI::ResponseUnLock() {
  Activate(m_LockedRoot, false);
}

// --- the passive skill panel ---

void MonsterPassiveSkillUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_UpdateGridContent", m_UpdateGridContent).Add("m_ItemSlotBase", m_ItemSlotBase);
  fields.Add("m_FaithText", m_FaithText).Add("m_LockedRoot", m_LockedRoot).Add("m_btnName", m_btnName);
  fields.Add("m_TitleText", m_TitleText).Add("TxtCurDesc", TxtCurDesc).Add("TxtNextDesc", TxtNextDesc);
  fields.Action("OnClickUnLock", this, &MonsterPassiveSkillUI::OnClickUnLock);
  fields.Action("OnClickClose", this, &MonsterPassiveSkillUI::OnClickClose);
}

void MonsterPassiveSkillUI::OnScreenInit() {
  FindPart(m_TitleText, Object(), "TitleBar/Title");
}

void MonsterPassiveSkillUI::RefreshUI() {
  if (!IsVisible()) SetVisible(true);
  MonsterInfo* monster = ShownMonster();
  if (!monster) return;
  CostList = MonsterDetailManager::getInst()->GetPassiveSkillCost(*monster);
  engine::SceneObject* grid = m_UpdateGridContent ? &m_UpdateGridContent->Object() : nullptr;
  if (grid) {
    // The grid's children are hidden before filling, so a shorter cost list does not leave slots
    // from a longer one on show.
    for (engine::SceneObject* child : grid->Children())
      child->SetActive(false);
  }
  int item = 0;
  for (const TorvProtocol::GeneralCardData& cost : CostList) {
    // Faith has a label of its own and takes no grid slot. As item does not advance for it, the
    // costs item, faith, item fill slots 0 and 1 without a gap.
    if (cost.Id == MonsterDetailManager::kFaithId) {
      const int32_t faith = CurrencyManager::Instance()->Faith();
      ShowText(m_FaithText.Get(), UIUtility::SetCountText(std::to_string(faith), std::to_string(cost.Num),
                                                          faith >= cost.Num, true));
      continue;
    }
    auto* slot = ClientUtils::GetSlot<ItemSlotBase>(
        grid, m_ItemSlotBase ? &m_ItemSlotBase->Object() : nullptr, item++);
    if (!slot) continue;
    const int32_t held = CardManager::Instance().GetConsumableCardNum(cost.Id);
    slot->SetBaseData(cost);
    // The bar shows the share held: 3 of 4 gives 0.75. The casts avoid whole-number division, and
    // a cost of 0 shows as full instead of dividing by zero.
    if (slot->m_Slider)
      slot->m_Slider->SetValue(cost.Num > 0 ? static_cast<float>(held) / static_cast<float>(cost.Num) : 1.0f);
    if (slot->m_Count)
      ShowText(slot->m_Count.Get(), ClientUtils::GetStandardDualValueStringWithColor(held, cost.Num));
  }
  CheckPassiveBtn();
}

void MonsterPassiveSkillUI::CheckPassiveBtn() {
  Activate(m_LockedRoot, false);
  ShowText(m_btnName.Get(), "");
  ShowText(m_TitleText.Get(), "");
  MonsterInfo* monster = ShownMonster();
  if (!monster || !monster->TableMonsterListData()) return;
  const int32_t passive = monster->TableMonsterListData()->PassivesId;
  const int32_t level = monster->Skill2Level();
  switch (MonsterDetailManager::getInst()->CheckPassiveSKillState(*monster)) {
    // A locked skill has no current effect, so the panel sets "--" beside the text of tier 1.
    case PassiveState::UNLOCK:
      Activate(m_LockedRoot, true);
      ShowText(m_btnName.Get(), Texts().GetText(kUnlockButtonText));
      ShowText(m_TitleText.Get(), Texts().GetText(kUnlockTitleText));
      ShowText(TxtCurDesc.Get(), "--");
      ShowText(TxtNextDesc.Get(), PassiveDescription(passive, 1));
      break;
    // Sets the present tier beside the next one: at level 2 the texts are those of tiers 2 and 3.
    // Unlike the popup, the panel shows m_LockedRoot for an upgrade too.
    case PassiveState::CAN_UPGRADE:
      Activate(m_LockedRoot, true);
      ShowText(m_btnName.Get(), Texts().GetText(kUpgradeButtonText));
      ShowText(m_TitleText.Get(), Texts().GetText(kUpgradeTitleText));
      ShowText(TxtCurDesc.Get(), PassiveDescription(passive, level));
      ShowText(TxtNextDesc.Get(), PassiveDescription(passive, level + 1));
      break;
    default:
      break;
  }
}

void MonsterPassiveSkillUI::OnClickUnLock() {
  MonsterInfo* monster = ShownMonster();
  MonsterDetailManager& manager = *MonsterDetailManager::getInst();
  // While an earlier unlock or upgrade is still on its way, a further press must not send and pay
  // for another.
  if (manager.PassiveStepOnItsWay()) return;
  if (!manager.CheckPassiveSKillEnoughCost(monster)) {
    Toast(Texts().GetText("Warning_ResourcesDeficient"));
    return;
  }
  // The state picks the request. In any other state the method returns before the payment below,
  // so nothing is taken without a request sent.
  const PassiveState state = manager.CheckPassiveSKillState(*monster);
  if (state == PassiveState::CAN_UPGRADE) {
    MsgBox::Instance().OpenWaitingHint();
    NetworkGame::RequestUpgradeSkill(monster->Id);
  } else if (state == PassiveState::UNLOCK) {
    MsgBox::Instance().OpenWaitingHint();
    NetworkGame::RequestUnLockSkill(monster->Id);
  } else {
    return;
  }
  // The costs are paid locally right after sending. They are asked for again from the manager, and
  // as the monster's level is not changed here, they are still those of the requested step.
  for (const TorvProtocol::GeneralCardData& cost : manager.GetPassiveSkillCost(*monster)) {
    if (cost.Id == MonsterDetailManager::kFaithId) {
      CurrencyManager::Instance()->SetFaith(CurrencyManager::Instance()->Faith() - cost.Num);
    } else {
      CardManager::Instance().RemoveCards(cost.Id, cost.Num);
    }
  }
  SetVisible(false);
}

void MonsterPassiveSkillUI::OnClickClose() {
  SetVisible(false);
}
