#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIImage;
struct Sprite;
}  // namespace engine

// The pair of side icons of the battle banner: a sword for the side that attacks, a shield for the one that
// defends, blue for the player and red for the other, chosen by the battle's banner type.
class AttackDefenseController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // The banner for the running mode: the type as given in a battle, the replay's own side in a replay.
  void SetData(int32_t type);
  void SetDataByType(int32_t type);

  engine::Ref<engine::UIImage> m_LeftImg;
  engine::Ref<engine::UIImage> m_RightImg;
  std::shared_ptr<engine::Sprite> m_BlueSword;
  std::shared_ptr<engine::Sprite> m_RedSword;
  std::shared_ptr<engine::Sprite> m_BlueShiled;
  std::shared_ptr<engine::Sprite> m_RedShiled;
  int32_t m_ATTACK_DEFENSE_TYPE = 0;
};
