/*
 * Swaps in the packed texts before clearing and reloading the text manager, and throws if the
 * English ones fail to load.
 */
#include "city/screens/ScreenFixture.h"

#include <stdexcept>

#include "datatables/texts/TextManager.h"

namespace buildingtest {

void ScreenFixture::UseEnglishTexts(engine::ServiceSet set) {
  set.resources = &m_Texts;
  m_WithTexts.emplace(set);
  TextManager::GetInstance().Clear();
  if (!TextManager::GetInstance().LoadLanguage(TextManager::EN)) throw std::runtime_error("no English texts");
}

}  // namespace buildingtest
