/*
 * Works out what an action is and whom it may hit, using only the virtual getters that the
 * concrete actions supply. Nothing is cached, so each call reads those getters, and for targets
 * the battle manager's teams, afresh.
 */
#include "battle/control/ATBAction.h"

#include "app/caches/AssetCaches.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "collection/model/MonActions.h"
#include "foundation/UIUtility.h"
#include "simulation/battle/SovoBattleEnums.h"

std::shared_ptr<engine::Sprite> ATBAction::Icon() const {
  const std::string name = IconName();
  if (name.empty()) return nullptr;
  return UIUtility::Sprite(name, static_cast<int>(SovoAssetBundleType::SpriteSkills));
}

bool ATBAction::IsCombo() const {
  const int32_t type = ActionType();
  return type == static_cast<int32_t>(AILib::eATBActionType::Combo) ||
         type == static_cast<int32_t>(AILib::eATBActionType::Combo2x);
}

bool ATBAction::IsMoveToLocation() const {
  return ActionType() == static_cast<int32_t>(AILib::eATBActionType::Loot);
}

// Defined by exclusion: Self, the ally types and TargetBuilding count as single-target too, and
// RequiresConfirm holds for them as a result.
bool ATBAction::IsSingleTargetType() const {
  const eTargetType type = TargetType();
  return type != eTargetType::TargetLineEnemy && type != eTargetType::TargetFanShapedEnemy &&
         type != eTargetType::TargetSpotEnemy;
}

// Goes by the runtime type, so a plain action gives null; IsSkill and HasAOE rest on this.
const MonSkill* ATBAction::AsSkill() const {
  return dynamic_cast<const MonSkill*>(this);
}

bool ATBAction::HasAOE() const {
  const MonSkill* skill = AsSkill();
  return skill && skill->AOERange() > 0;
}

std::vector<engine::Ref<ATBMonsterInfo>> ATBAction::GetValidTargets() const {
  ATBattleManager* manager = ATBattleManager::instance();
  ATBMonsterInfo* owner = Owner();
  std::vector<engine::Ref<ATBMonsterInfo>> candidates;
  switch (TargetType()) {
    case eTargetType::Self:
      if (owner) candidates.emplace_back(owner);
      break;
    case eTargetType::Enemy_TargetCentered:
    case eTargetType::Enemy_SelfCentered:
      if (manager && manager->Enemy()) candidates = manager->Enemy()->MonsterInfos();
      break;
    case eTargetType::OtherAlly:
      // An action without an owner compares against null here, so no living ally is left out.
      if (manager && manager->Ally())
        for (const engine::Ref<ATBMonsterInfo>& ally : manager->Ally()->MonsterInfos())
          if (ally.Get() != owner) candidates.push_back(ally);
      break;
    case eTargetType::AnyAlly:
      if (manager && manager->Ally()) candidates = manager->Ally()->MonsterInfos();
      break;
    // The line, fan, spot and building types have no monster candidates and give an empty list.
    default:
      break;
  }
  std::vector<engine::Ref<ATBMonsterInfo>> valid;
  // The null test comes before the HP read because a reference may be empty. Members with HP 0,
  // 250 and 40 leave the last two, in that order.
  for (const engine::Ref<ATBMonsterInfo>& info : candidates)
    if (info && info->CurrentHP() > 0) valid.push_back(info);
  return valid;
}
