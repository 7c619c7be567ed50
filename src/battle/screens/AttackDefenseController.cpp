/*
 * Picks the two banner icons from the battle type. SetData chooses the type by game mode and
 * passes it to SetDataByType, which stores it, shows both images and then sets their sprites or
 * hides them again.
 */
#include "battle/screens/AttackDefenseController.h"

#include "app/modes/Bootstrap.h"
#include "battle/control/ATBattleManager.h"
#include "campaign/BattleLogManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/UIImage.h"

TORV_COMPONENT(AttackDefenseController);

void AttackDefenseController::Describe(engine::Fields& fields) {
  fields.Add("m_LeftImg", m_LeftImg)
      .Add("m_RightImg", m_RightImg)
      .Add("m_BlueSword", m_BlueSword)
      .Add("m_RedSword", m_RedSword)
      .Add("m_BlueShiled", m_BlueShiled)
      .Add("m_RedShiled", m_RedShiled);
}

// In a replay the given type is ignored and the battle log decides; without a log manager the
// attacker's view is used. In other modes the banner stays as it was.
void AttackDefenseController::SetData(int32_t type) {
  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    SetDataByType(type);
  } else if (Bootstrap::sCurrentMode == eGameMode::Replay) {
    const BattleLogManager* logs = BattleLogManager::Instance();
    SetDataByType(logs && logs->IsDef() ? int32_t(ATTACK_DEFENSE_TYPE::DEFENSER_REPLAY)
                                        : int32_t(ATTACK_DEFENSE_TYPE::ATTACKER_REPLAY));
  }
}

void AttackDefenseController::SetDataByType(int32_t type) {
  m_ATTACK_DEFENSE_TYPE = type;
  auto show = [](const engine::Ref<engine::UIImage>& img, bool on) {
    if (img) img->Object().SetActive(on);
  };
  auto set = [](const engine::Ref<engine::UIImage>& img, const std::shared_ptr<engine::Sprite>& sprite) {
    if (img) img->SetSprite(sprite);
  };
  // Both images are switched on first, since an earlier NOT_CITY_CONQUEST may have hidden them.
  show(m_LeftImg, true);
  show(m_RightImg, true);
  switch (ATTACK_DEFENSE_TYPE(type)) {
    case ATTACK_DEFENSE_TYPE::PLAYER_ATTACK:
    case ATTACK_DEFENSE_TYPE::ATTACKER_REPLAY:
      set(m_LeftImg, m_BlueSword);
      set(m_RightImg, m_RedShiled);
      break;
    case ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE:
    case ATTACK_DEFENSE_TYPE::FIRST_BATTLE:
      set(m_LeftImg, m_BlueShiled);
      set(m_RightImg, m_RedSword);
      break;
    case ATTACK_DEFENSE_TYPE::NOT_CITY_CONQUEST:
      show(m_LeftImg, false);
      show(m_RightImg, false);
      break;
    // The attacker stays on the left in both replay types, so a player who defended sees the blue
    // shield on the right here, unlike in PLAYER_DEFENSE.
    case ATTACK_DEFENSE_TYPE::DEFENSER_REPLAY:
      set(m_LeftImg, m_RedSword);
      set(m_RightImg, m_BlueShiled);
      break;
    // An unlisted type is stored and leaves both images visible with the sprites they had.
    default:
      break;
  }
}
