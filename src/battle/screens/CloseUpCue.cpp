/*
 * Passes named clip actions on to the open CloseUpUI. Describe ties each action name to a method,
 * and each of these looks the overlay up again through Overlay, so if it closes in the middle of a
 * clip the remaining actions do nothing.
 */
#include "battle/screens/CloseUpCue.h"

#include "battle/control/ATBattleManager.h"
#include "battle/screens/CloseUpUI.h"
#include "engine/templates/Fields.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(CloseUpCue);

void CloseUpCue::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  // The clip's calls arrive by these strings, so renaming a method must leave its string as it is.
  fields.Action("RefreshUI", this, &CloseUpCue::RefreshUI);
  fields.Action("AllyTweenIn", this, &CloseUpCue::AllyTweenIn);
  fields.Action("EnemyTweenIn", this, &CloseUpCue::EnemyTweenIn);
  fields.Action("AllyTweenOut", this, &CloseUpCue::AllyTweenOut);
  fields.Action("EnemyTweenOut", this, &CloseUpCue::EnemyTweenOut);
  fields.Action("CloseTopBottomMask", this, &CloseUpCue::CloseTopBottomMask);
}

CloseUpUI* CloseUpCue::Overlay() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  CloseUpUI* overlay = menus ? menus->FindMenu<CloseUpUI>() : nullptr;
  // A menu that exists but isn't enabled counts as closed, which leaves callers only null to
  // check.
  return overlay && overlay->UIEnabled() ? overlay : nullptr;
}

void CloseUpCue::RefreshUI() {
  ATBattleManager* manager = ATBattleManager::instance();
  CloseUpUI* overlay = Overlay();
  if (manager && overlay) overlay->RefreshUI(int32_t(manager->GetAttackerDefenseType()));
}

void CloseUpCue::AllyTweenIn() {
  if (CloseUpUI* overlay = Overlay()) overlay->AllyTweenIn();
}

void CloseUpCue::EnemyTweenIn() {
  if (CloseUpUI* overlay = Overlay()) overlay->EnemyTweenIn();
}

void CloseUpCue::AllyTweenOut() {
  if (CloseUpUI* overlay = Overlay()) overlay->AllyTweenOut();
}

void CloseUpCue::EnemyTweenOut() {
  if (CloseUpUI* overlay = Overlay()) overlay->EnemyTweenOut();
}

void CloseUpCue::CloseTopBottomMask() {
  if (CloseUpUI* overlay = Overlay()) overlay->CloseTopBottomMask();
}
