#pragma once

#include "campaign/teams/MonsterTeamController.h"

// A team row whose buttons show their teams' monsters as small icons. The layout holds the first button;
// the others are copied from it, a row below each other, and titled "Team 2" to "Team 5". The icons follow
// the saved teams each time they are saved or loaded, not unsaved edits.
class MonsterTeamControllerWithPreviews : public MonsterTeamControllerBase {
 public:
  void Init() override;
  void OnDestroy() override;

  void RefreshMonsterTeamBtnPreviews(SavedTeamInfo& teams);
};
