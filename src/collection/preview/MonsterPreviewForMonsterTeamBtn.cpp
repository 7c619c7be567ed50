/*
 * Fills a team button's small picture in one call: icon and tint, level text and star count are
 * each set again whether or not there is a monster, so nothing of the monster shown before stays
 * behind.
 */
#include "collection/preview/MonsterPreviewForMonsterTeamBtn.h"

#include <string>

#include "collection/model/MonsterInfo.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "ui/UIText.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(MonsterPreviewForMonsterTeamBtn);

namespace {

// An empty position is a faint dark square.
constexpr engine::Color kEmptyTint{0, 0, 0, 0.2f};

}  // namespace

void MonsterPreviewForMonsterTeamBtn::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_MonsterImage", m_MonsterImage)
      .Add("m_LevelText", m_LevelText)
      .Add("m_StarQualityController", m_StarQualityController);
}

// Each widget is optional and skipped when unset. Null resets all three: no sprite under the faint
// tint, an empty level and 0 stars.
void MonsterPreviewForMonsterTeamBtn::Show(const MonsterInfo* monster) {
  if (m_MonsterImage) {
    m_MonsterImage->SetSprite(monster ? monster->Sprite() : nullptr);
    m_MonsterImage->SetColor(monster ? engine::Color::White() : kEmptyTint);
  }
  if (m_LevelText) ShowText(m_LevelText.Get(), monster ? std::to_string(monster->Level()) : std::string());
  if (m_StarQualityController) m_StarQualityController->SetStarCount(monster ? monster->Stars() : 0);
}
