#include "battle/control/ATBAction.h"

#include "app/caches/AssetCaches.h"
#include "collection/model/MonActions.h"
#include "simulation/battle/SovoBattleEnums.h"

std::shared_ptr<engine::Sprite> ATBAction::Icon() const {
  const std::string name = IconName();
  if (name.empty()) return nullptr;
  return SpriteCache::GetSprite(name, SovoAssetBundleType::SpriteSkills);
}

bool ATBAction::IsCombo() const {
  const int32_t type = ActionType();
  return type == static_cast<int32_t>(AILib::eATBActionType::Combo) ||
         type == static_cast<int32_t>(AILib::eATBActionType::Combo2x);
}

bool ATBAction::IsMoveToLocation() const {
  return ActionType() == static_cast<int32_t>(AILib::eATBActionType::Loot);
}

bool ATBAction::IsSingleTargetType() const {
  const eTargetType type = TargetType();
  return type != eTargetType::TargetLineEnemy && type != eTargetType::TargetFanShapedEnemy &&
         type != eTargetType::TargetSpotEnemy;
}

const MonSkill* ATBAction::AsSkill() const {
  return dynamic_cast<const MonSkill*>(this);
}

bool ATBAction::HasAOE() const {
  const MonSkill* skill = AsSkill();
  return skill && skill->AOERange() > 0;
}

std::vector<engine::Ref<ATBMonsterInfo>> ATBAction::GetValidTargets() const {
  // PENDING(battle monsters): the owner for Self; the enemy team for Enemy_TargetCentered and
  // Enemy_SelfCentered; the ally team less the owner for OtherAlly; the ally team for AnyAlly; each kept only
  // while its mirrored HP is above 0, in team order
  return {};
}
