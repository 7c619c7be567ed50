/*
 * Holds the one shared skill name banner behind static calls. Show and Hide both go through
 * getInstance, which loads the banner when there is none, so callers need no setup; UnLoad drops
 * it and a later call makes a new one.
 */
#include "battle/screens/BattleSkillNameUI.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(BattleSkillNameUI);
TORV_SCREEN(BattleSkillNameUI, "BattleSkillNameUI");

void BattleSkillNameUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_SkillName", m_SkillName).Add("m_CanvasGroup", m_CanvasGroup);
}

void BattleSkillNameUI::Load() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  // Without a menu manager the reference stays empty, so getInstance returns null and Show and
  // Hide do nothing.
  uiInst = engine::Ref<BattleSkillNameUI>(menus ? menus->CreateMenu<BattleSkillNameUI>(true) : nullptr);
  bDestroyed = false;
}

BattleSkillNameUI* BattleSkillNameUI::getInstance() {
  if (!uiInst) Load();
  return uiInst.Get();
}

void BattleSkillNameUI::UnLoad() {
  if (!uiInst) return;
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) menus->RemoveMenu<BattleSkillNameUI>();
  uiInst = {};
  bDestroyed = true;
}

void BattleSkillNameUI::Show(const std::string& text) {
  BattleSkillNameUI* banner = getInstance();
  if (!banner) return;
  if (!banner->IsVisible()) banner->SetVisible(true);
  // Both parts come from the layout; if either is missing, the name and alpha are left alone.
  if (!banner->m_SkillName || !banner->m_CanvasGroup) return;
  banner->m_SkillName->SetText(text);
  banner->m_CanvasGroup->SetAlpha(1);
}

void BattleSkillNameUI::Hide() {
  if (BattleSkillNameUI* banner = getInstance()) banner->SetVisible(false);
}
