/*
 * Shows what a finished upgrade, awakening or evolution has brought. Each of the three screens
 * keeps one live instance in static members, created on demand and dropped by UnLoad. The common
 * overlay plays the success animation, and the awakening and evolution screens bring it up when
 * they are shown and hide it when they are hidden. Its Show either lays out the gained stat values
 * or waits for the animation and then calls back. That wait is a single task, which hiding or
 * disabling the overlay cancels.
 */
#include "collection/ui/upgrade/SuccessScreens.h"

#include "base/Format.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterAwakeManager.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterValueType.h"
#include "collection/ui/MonsterDetailAttributes.h"
#include "collection/ui/upgrade/AwakenUnlocks.h"
#include "collection/ui/upgrade/RankPreview.h"
#include "collection/ui/upgrade/UpgradeScreenParts.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "ui/ButtonComponents.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(CommonSuccessfulUI);
TORV_COMPONENT(AwakenSuccessfulUI);
TORV_COMPONENT(EvolutionsuccessfulUI);
TORV_SCREEN(CommonSuccessfulUI, "MonsterManagement/CommonSuccessfulUI");
TORV_SCREEN(AwakenSuccessfulUI, "MonsterManagement/AwakenSuccessfulUI");
TORV_SCREEN(EvolutionsuccessfulUI, "MonsterManagement/EvolutionsuccessfulUI");

namespace {
// An alpha of 100 on the 0 to 255 scale, about 0.39, so the page behind stays visible through the
// mask.
constexpr float kMaskAlpha = 100.0f / 255.0f;
constexpr float kMaskFade = 0.2f;
// Seconds added to the length of the clip: a clip of 2 seconds gives a wait of 3.5 seconds in all.
constexpr float kAfterAnimation = 1.5f;
using upgradescreen::kConfirmFade;
constexpr const char* kSuccessClip = "success";

// The one live instance of a screen with the statics getInstance, IsLoaded and UnLoad.
template <class T>
T* InstanceOf() {
  // Creates the screen only when none is held. Creation can fail, in which case the result is null
  // and bDestroyed keeps its value, so callers test the pointer.
  if (!T::uiInst) {
    T::uiInst = MenuManagerTorv::Instance()->CreateMenu<T>(true);
    if (T::uiInst) T::bDestroyed = false;
  }
  return T::uiInst.Get();
}
// Does no harm when nothing is loaded: the removal is skipped and the statics are just reset. The
// pointer must be cleared so that the next getInstance creates a new screen.
template <class T>
void UnLoadOf() {
  if (T* screen = T::uiInst.Get()) MenuManagerTorv::Instance()->RemoveMenu(screen);
  T::uiInst = nullptr;
  T::bDestroyed = true;
}
}  // namespace

// --- the shared overlay
// --------------------------------------------------------------------------------------------

CommonSuccessfulUI* CommonSuccessfulUI::getInstance() {
  return InstanceOf<CommonSuccessfulUI>();
}
// Looks without creating, unlike getInstance, so asking does not bring a screen into being.
bool CommonSuccessfulUI::IsLoaded() {
  return static_cast<bool>(uiInst);
}
void CommonSuccessfulUI::UnLoad() {
  UnLoadOf<CommonSuccessfulUI>();
}

void CommonSuccessfulUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel)
      .Add("m_Anim", m_Anim)
      .Add("b_AutoClose", b_AutoClose)
      .Add("Sound", Sound);
  fields.Add("ValueGrid", ValueGrid).Add("m_MonsterAddValueSlot", m_MonsterAddValueSlot);
  fields.Add("stayTime", stayTime).Add("PosTime", PosTime).Add("m_Mask", m_Mask);
}

// A handle value of 0 means that no wait is running. The handle is reset after stopping, so
// calling this repeatedly is harmless.
void CommonSuccessfulUI::CancelFinish() {
  if (m_FinishWait.value != 0) StopTask(m_FinishWait);
  m_FinishWait = {};
}

// Hiding and disabling are separate ways for the overlay to go away, so both cancel the wait;
// otherwise the callback could fire for a screen no longer shown.
void CommonSuccessfulUI::OnDisable() {
  CancelFinish();
}

void CommonSuccessfulUI::OnScreenHide() {
  CancelFinish();
}

engine::Task CommonSuccessfulUI::FinishAfter(float seconds, AimFinish finish) {
  co_await engine::Seconds(seconds);
  // The handle is cleared before the callback runs, because the callback may unload this screen.
  // CancelFinish would otherwise try to stop the very task that is executing it.
  m_FinishWait = {};
  if (finish) finish();
}

// Has two courses. MONSTER_UPGRADE shows the mask and the gained values and does not use
// mAnimFinish; any other state hides the values and calls mAnimFinish once the animation and a
// short pause are over.
void CommonSuccessfulUI::Show(AimFinish mAnimFinish, UI_STATE state, const AddValues& AddValueList) {
  m_State = state;
  SetVisible(true);
  if (m_PopPanel) m_PopPanel->ShowPanel();
  // Without an animation or a clip of that name the length is 0, which leaves just the pause as
  // the waiting time.
  const float animation = m_Anim ? m_Anim->ClipLength(kSuccessClip).value_or(0) : 0;
  if (m_Anim) m_Anim->Play(kSuccessClip);
  if (state == UI_STATE::MONSTER_UPGRADE) {
    if (m_Mask) {
      // Reset to transparent first, so the fade starts from nothing even when the overlay is shown
      // a second time.
      m_Mask->SetColor(m_Mask->GetColor().WithAlpha(0));
      engine::FadeTo(*m_Mask, kMaskAlpha, kMaskFade);
    }
    // Stays set when there are values to show; the branch for an empty list below takes it back.
    MonsterDetailManager::getInst()->InUpgradeSuccess = true;
    if (ValueGrid) {
      ValueGrid->SetActive(true);
      // The children are copied into a list of their own, because destroying one changes the
      // collection that the loop would be walking.
      std::vector<engine::SceneObject*> children(ValueGrid->Children().begin(), ValueGrid->Children().end());
      for (engine::SceneObject* child : children)
        engine::DestroyImmediate(*child);
    }
    if (AddValueList.empty()) {
      // Nothing flies onto a row to end the overlay: it goes once its animation has played.
      MonsterDetailManager::getInst()->InUpgradeSuccess = false;
      // A wait left from an earlier Show is stopped first, so that it cannot unload the overlay in
      // the middle of this animation.
      CancelFinish();
      m_FinishWait =
          StartTask(FinishAfter(animation + kAfterAnimation, [] { CommonSuccessfulUI::UnLoad(); }));
      return;
    }
    // The old slots were destroyed above, so the index fills the grid from the start, one slot for
    // each raised stat in the order of the list.
    for (size_t i = 0; i < AddValueList.size(); ++i) {
      auto* slot = ClientUtils::GetSlot<MonsterAddValueSlot>(ValueGrid.Get(), m_MonsterAddValueSlot.Get(),
                                                             static_cast<int>(i));
      if (slot)
        slot->SetData(static_cast<UI_MONSTER_VALUE_TYPE>(AddValueList[i].m_ValueType), AddValueList[i].value);
    }
    if (Sound) Sound->PlaySoundDelay();
    return;
  }
  if (ValueGrid) ValueGrid->SetActive(false);
  // The callback depends on the animation: with none bound, no wait is started.
  if (!m_Anim) return;
  CancelFinish();
  // The callback is moved into the task, which keeps it alive after Show has returned.
  m_FinishWait = StartTask(FinishAfter(animation + kAfterAnimation, std::move(mAnimFinish)));
}

// --- the awakening summary
// -----------------------------------------------------------------------------------------

AwakenSuccessfulUI* AwakenSuccessfulUI::getInstance() {
  return InstanceOf<AwakenSuccessfulUI>();
}
bool AwakenSuccessfulUI::IsLoaded() {
  return static_cast<bool>(uiInst);
}
void AwakenSuccessfulUI::UnLoad() {
  UnLoadOf<AwakenSuccessfulUI>();
}

void AwakenSuccessfulUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("m_ActiveSkillsCountPrev", m_ActiveSkillsCountPrev);
  fields.Add("m_ActiveSkillsCountNext", m_ActiveSkillsCountNext);
  fields.Add("m_TrainerCardSlotsCountPrev", m_TrainerCardSlotsCountPrev);
  fields.Add("m_TrainerCardSlotsCountNext", m_TrainerCardSlotsCountNext);
  fields.Add("m_SkillGreaterThanImage", m_SkillGreaterThanImage);
  fields.Add("m_TrainerCardGreaterThanImage", m_TrainerCardGreaterThanImage)
      .Add("m_CanvasGroup", m_CanvasGroup);
  fields.Action("OnClickConfirm", this, &AwakenSuccessfulUI::OnClickConfirm);
}

// Lets the shared overlay play first and fades in the confirm button from its callback, so the
// player cannot be asked to confirm before the animation is over.
void AwakenSuccessfulUI::OnScreenShow() {
  engine::Ref<AwakenSuccessfulUI> self(this);
  if (CommonSuccessfulUI* shared = CommonSuccessfulUI::getInstance())
    shared->Show(
        [self] {
          if (self) self->ShowConfirmBtn();
        },
        CommonSuccessfulUI::UI_STATE::OTHER, {});
}

void AwakenSuccessfulUI::OnScreenHide() {
  // Reads uiInst directly, since getInstance would create an overlay just to hide it.
  if (CommonSuccessfulUI* shared = CommonSuccessfulUI::uiInst.Get()) shared->HideScreen(true);
}

void AwakenSuccessfulUI::ShowConfirmBtn() {
  engine::LogInfo("ShowConfirmBtn");
  if (!m_CanvasGroup) return;
  // The group is made transparent before the fade, so the button appears gradually on each
  // showing.
  m_CanvasGroup->SetAlpha(0);
  engine::FadeTo(*m_CanvasGroup, 1, kConfirmFade);
}

// Hides the shared overlay but removes this screen, so the next awakening starts with a new
// instance.
void AwakenSuccessfulUI::OnClickConfirm() {
  if (CommonSuccessfulUI* shared = CommonSuccessfulUI::uiInst.Get()) shared->HideScreen(true);
  UnLoad();
}

void AwakenSuccessfulUI::RefreshUI() {
  SetVisible(true);
  const std::shared_ptr<MonsterInfo>& monster = MonsterAwakeManager::getInst()->m_CurMonsterInfo;
  if (!monster) return;
  // The monster already has its new awaken level, so the step just taken began one below: at level
  // 3 the unlocks shown are those from 2 to 3.
  const std::optional<AwakenUnlock> unlock = AwakenUnlockFrom(monster->AwakenLevel() - 1);
  // Not every level has an entry; without one the screen stays visible and its counts are left as
  // they are.
  if (!unlock) return;
  ShowAwakenCount(unlock->skills, m_ActiveSkillsCountPrev.Get(), m_ActiveSkillsCountNext.Get(),
                  m_SkillGreaterThanImage.Get());
  ShowAwakenCount(unlock->slots, m_TrainerCardSlotsCountPrev.Get(), m_TrainerCardSlotsCountNext.Get(),
                  m_TrainerCardGreaterThanImage.Get());
}

// --- the evolution summary
// -----------------------------------------------------------------------------------------

EvolutionsuccessfulUI* EvolutionsuccessfulUI::getInstance() {
  return InstanceOf<EvolutionsuccessfulUI>();
}
bool EvolutionsuccessfulUI::IsLoaded() {
  return static_cast<bool>(uiInst);
}
void EvolutionsuccessfulUI::UnLoad() {
  UnLoadOf<EvolutionsuccessfulUI>();
}

void EvolutionsuccessfulUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel)
      .Add("m_UpgradeStatRows", m_UpgradeStatRows)
      .Add("m_EvoText", m_EvoText);
  fields.Action("OnClickConfirm", this, &EvolutionsuccessfulUI::OnClickConfirm);
}

void EvolutionsuccessfulUI::OnScreenShow() {
  // Only shows the shared screen and does not call its Show, so no finish callback is set up here.
  if (CommonSuccessfulUI* shared = CommonSuccessfulUI::getInstance()) shared->ShowScreen(true);
}

void EvolutionsuccessfulUI::OnScreenHide() {
  if (CommonSuccessfulUI* shared = CommonSuccessfulUI::uiInst.Get()) shared->HideScreen(true);
}

// Hides this screen in the same way as the confirm button and reports the key as handled.
bool EvolutionsuccessfulUI::HandleDeviceBack() {
  SetVisible(false);
  return true;
}

void EvolutionsuccessfulUI::OnClickConfirm() {
  SetVisible(false);
}

// Becomes visible even for a null monster, but then no rows or text are filled.
void EvolutionsuccessfulUI::SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo) {
  SetVisible(true);
  m_RegisteredMonInfo = std::move(monInfo);
  if (!m_RegisteredMonInfo) return;
  const MonsterInfo& monster = *m_RegisteredMonInfo;
  // Builds a second monster with one star more, so a monster with 3 stars is compared with itself
  // at 4. The real one is not changed, and the copy lives until the end of this method, which
  // covers its use through next.
  const std::shared_ptr<MonsterInfo> evolved = MonsterWithStars(monster, monster.Stars() + 1);
  const MonsterInfo& next = *evolved;
  if (m_UpgradeStatRows) {
    using Value = UI_MONSTER_VALUE_TYPE;
    using Type = UpgradeStatRowsController::UPGRADE_TYPE;
    UpgradeStatRowsController& rows = *m_UpgradeStatRows;
    // The rows are added anew on each call, so the old ones must go first or they would pile up.
    rows.ClearRows();
    rows.AddRow(std::string(base::EnumName(Value::Monster_Stats_HitPoint)), monster.Hp(), next.Hp(), 0,
                Type::EVOLUTION, false, false);
    rows.AddRow(std::string(base::EnumName(Value::Monster_Stats_Attack)), monster.Power(), next.Power(), 0,
                Type::EVOLUTION, false, false);
    rows.AddRow(std::string(base::EnumName(Value::Monster_Stats_PhysicalDefence)), monster.PhyDef(),
                next.PhyDef(), 0, Type::EVOLUTION, false, false);
    // The critical rate is the one row here shown as a percentage, hence the two flags that differ
    // from the rows above.
    rows.AddRow(std::string(base::EnumName(Value::Monster_Stats_Crital)), monster.CritRate(), next.CritRate(),
                0, Type::EVOLUTION, true, true);
  }
  ShowText(m_EvoText.Get(), base::Format(TextManager::GetInstance().GetText("Monster_MSG_EvolutionTier"),
                                         monster.Nickname(), monster.Stars()));
}
