#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine
class MonsterInfo;
class StarQualityController;

// The small picture of one monster on a team button: its icon, level and stars, or a faint empty square.
class MonsterPreviewForMonsterTeamBtn : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  // Shows the monster, or the empty look for none.
  void Show(const MonsterInfo* monster);

  engine::Ref<engine::UIImage> m_MonsterImage;
  engine::Ref<engine::Label> m_LevelText;
  engine::Ref<StarQualityController> m_StarQualityController;
};
