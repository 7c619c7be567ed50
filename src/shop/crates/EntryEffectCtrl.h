#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "shop/crates/ShopResultListData.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// The portal a crate opens through: the camera flies in as the portal turns, and a ring of lighting balls,
// one a result and coloured by its rarity, lights up late in the flight. A tap jumps it to its end.
class EntryEffectCtrl : public engine::Component {
 public:
  // Balls in the ring: the template and ten copies around it.
  static constexpr int kRingSize = 11;

  void Describe(engine::Fields& fields) override;

  void ShowFancyEffect(const std::vector<ShopResultListData>& rows);
  void HideFancyEffect();
  void SetToFinalStatus();
  void SetAniSpeed(float speed);
  void SetCamToFinalPos();
  void ShowPortal(bool show);
  void ShowBackGround(bool show);
  void HideEntry();
  engine::Task DelayToShow(engine::Ref<engine::SceneObject> obj, float delay);

  engine::Ref<engine::SceneObject> Portal;
  engine::Ref<engine::Animator> Portal_Ani;
  engine::Ref<engine::Animator> Camera_Ani;
  engine::Ref<engine::SceneObject> BackGround;
  std::vector<engine::Ref<engine::SceneObject>> FallingBeam10;
  engine::Ref<engine::SceneObject> LightingEffect;
  engine::Ref<engine::SceneObject> LightingBall;
  std::vector<engine::Ref<engine::SceneObject>> m_LightingBalls;

 private:
  void BuildRing();
  void SetBall(engine::SceneObject& ball, const ShopResultListData& row);
};
