#pragma once

#include "engine/scene/Component.h"

// The client's mirror of one battle monster, a component on its agent's object: it reads the simulation's
// record each frame and tells the screens and the camera what changed. The battle manager and the active
// monster controller keep it by Ref.
class ATBMonsterInfo : public engine::Component {
  // PENDING(battle monsters): readiness, HP, break, state, buffs, actions and skills, and their ten events
};
