/*
 * Wraps the text table, the menu manager and a panel's show and hide calls as free functions that
 * keep no state of their own.
 */
#include "collection/ui/upgrade/UpgradeScreenParts.h"

#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace upgradescreen {

std::string Words(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}

void Toast(const std::string& text) {
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) pop->Show(text);
}

void Reveal(CanvasGroupRevealer* panel, bool shown) {
  if (!panel) return;
  if (shown)
    panel->ShowPanel();
  else
    panel->HidePanel();
}

bool FamilyBack(ScreenHandlerUIBase& screen) {
  auto* family = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>();
  if (family && family->UIEnabled()) return family->HandleDeviceBack();
  // The qualified name skips virtual dispatch, so a screen whose own HandleDeviceBack calls this
  // function does not recurse into itself.
  return screen.ScreenHandlerUIBase::HandleDeviceBack();
}

}  // namespace upgradescreen
