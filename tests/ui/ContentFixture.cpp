/*
 * Lets UI tests load the English texts from resources they supply and read back the words of the
 * visible toast.
 */
#include "ui/ContentFixture.h"

#include <stdexcept>

#include "datatables/texts/TextManager.h"
#include "engine/ui/Label.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace uitest {

void ContentFixture::UseEnglishTexts(engine::Resources& texts, engine::ServiceSet set) {
  set.resources = &texts;
  // Installed before LoadLanguage, which reads through the services in force. The set holds a
  // pointer to texts, so texts must outlive m_WithTexts.
  m_WithTexts.emplace(set);
  if (!TextManager::GetInstance().LoadLanguage(TextManager::EN)) throw std::runtime_error("no English texts");
}

std::string ContentFixture::ShownToast() {
  auto* toast = MenuManagerTorv::Instance()->FindMenu<PopUI>();
  if (!toast || !toast->IsVisible()) return {};
  engine::SceneObject* text = toast->Object().Find(PopUI::kTextPath);
  auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
  return label ? label->Text() : std::string{};
}

}  // namespace uitest
