#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Something the battle ticks once a frame.
class ATBattleTickable {
 public:
  virtual ~ATBattleTickable() = default;
  virtual void Update() = 0;
};

// Calls every registered tickable once a frame, in the order they were added. The list belongs to the
// class and outlives every ticker object; the game-mode switch empties it.
class ATBattleTicker : public engine::Component {
 public:
  // The live ticker; when there is none, every stray ticker in the scene goes and a new object
  // "ATBattleTicker" carries the new one.
  static ATBattleTicker& instance();
  static void AddTickable(ATBattleTickable& tickable);
  static void ClearTickable();
  static const std::vector<ATBattleTickable*>& Tickables() { return tickables; }

  void OnFrame() override;

 private:
  static inline engine::Ref<ATBattleTicker> _instance;
  static inline std::vector<ATBattleTickable*> tickables;
};
