#pragma once

#include "battle/screens/floating/StatusFloatUI.h"
#include "engine/scene/Ref.h"

class ATBDestructable;

// The HP bar floating over a wall or a wall group, the twin of the monsters' status.
class DestructableStatusFloatUI : public StatusFloatUI {
 public:
  // One wall of one campaign level never shows its status: it stands for scenery there.
  static constexpr const char* kSceneryLevel = "1_6_5_2";
  static constexpr const char* kSceneryWall = "WallGroup3570";

  void OnDestroy() override;

  void Init() override;
  engine::Vec3 GetScreenPosition(engine::Vec3 worldPos) override;
  void ShowForDuration(float duration) override;

  void RegisterDestructableInfo(ATBDestructable& destructable);
  void DeregisterDestructable();

  ATBDestructable* RegisteredDestructable() const;

 private:
  void OnHPChanged(ATBDestructable& destructable, float neoValue, float prevValue);

  engine::Ref<ATBDestructable> m_RegisterdDestructable;
};
