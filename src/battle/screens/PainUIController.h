#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIImage;
}
class ATBMonsterInfo;
class CanvasGroupRevealer;

// The full-screen flash when one of the player's monsters loses HP: the more of its HP is gone, the stronger
// and the longer the flash, which fades linearly to nothing on unscaled time (battle speed and pause leave it
// alone). A weaker hit during a flash is logged and ignored; a hit at least as strong restarts it.
class PainUIController : public engine::Component {
 public:
  static constexpr float kFullLossSeconds = 2.5f;
  static constexpr float kMinSeconds = 0.33f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void SyncWithATBattleManager();
  void DesyncWithATBattleManager();

  void OnHPChanged(ATBMonsterInfo& monster, float hp, float previous);

  float TimeLeft() const { return m_TimeLeft; }
  float Duration() const { return m_Duration; }
  float MaxAlpha() const { return m_MaxAlpha; }
  float LastAlpha() const { return m_LastAlpha; }

  engine::Color m_MaxPainColor{0.8f, 0.05f, 0.05f, 0.6f};

 private:
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::UIImage> m_PainImg;
  float m_TimeLeft = 0;
  float m_Duration = 0;
  float m_MaxAlpha = 0;
  float m_LastAlpha = 0;
};
