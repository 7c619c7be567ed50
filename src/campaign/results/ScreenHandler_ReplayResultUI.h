#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace AILib {
struct GameResult;
}
namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class MonsterSlotBase;

// The end of a replay from the battle logs: who attacked and who defended, with their names, alliances,
// avatars and teams, under a title that says how it went. The replay can be watched again or left for the
// town. The title is the attacker's outcome: on a defence log a win of the replay is the fall of the city.
class ScreenHandler_ReplayResultUI : public ScreenHandlerUI5 {
 public:
  static constexpr size_t kTeamSlots = 3;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override {}

  void RefreshUI(const AILib::GameResult& gameResult);
  void ClickPlayAgain();
  void ClickExit();

  engine::Ref<engine::Label> TextTitle;
  engine::Ref<engine::UIImage> AvatarAttacker;
  engine::Ref<engine::Label> UserNameAttacker;
  engine::Ref<engine::Label> UserAllianceAttacker;
  std::vector<engine::Ref<MonsterSlotBase>> MonstersAttacker;
  engine::Ref<engine::UIImage> AvatarDefender;
  engine::Ref<engine::Label> UserNameDefender;
  engine::Ref<engine::Label> UserAllianceDefender;
  std::vector<engine::Ref<MonsterSlotBase>> MonstersDefender;
  std::vector<engine::Ref<engine::SceneObject>> TitleBgs;
  std::vector<engine::Ref<engine::SceneObject>> AttackIcons;
  std::vector<engine::Ref<engine::SceneObject>> DefenseIcons;
};
