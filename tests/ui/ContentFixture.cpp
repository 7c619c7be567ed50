#include "ui/ContentFixture.h"

#include <stdexcept>

#include "datatables/texts/TextManager.h"

namespace uitest {

void ContentFixture::UseEnglishTexts(engine::Resources& texts, engine::ServiceSet set) {
  set.resources = &texts;
  m_WithTexts.emplace(set);
  if (!TextManager::GetInstance().LoadLanguage(TextManager::EN)) throw std::runtime_error("no English texts");
}

}  // namespace uitest
