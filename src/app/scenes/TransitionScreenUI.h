#pragma once

#include <string>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "foundation/Singletons.h"

namespace engine {
class Label;
class Slider;
class UIImage;
}  // namespace engine

// The screen of the transition scene between two modes: it resets the simulation host for the new mode,
// frees memory, asks the server for the mode's data, shows a monster's splash picture, a tip and a bar, and
// once the data are ready loads the city scene or hands over to the battle driver. It survives into the city
// scene, so its bar stays over the loading city until something sets it to 1.
class TransitionScreenUI : public MonoSingleton<TransitionScreenUI> {
 public:
  TORV_NESTED_ENUM(InnerState, int, Progress1 = 0, LoadLevel = 1, Progress2 = 2);
  static constexpr float kProgress1Step = 0.05f;
  static constexpr float kProgress1End = 0.6f;
  static constexpr float kPreloadResultAt = 0.74f;
  static constexpr float kDelayedStep = 0.07f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // The bar never goes down except to 0; at 1 the transition ends and the screen goes.
  void SetProgress(float progress);
  float Progress() const;
  // Raises the bar to the end over several frames, once the battle is in step with the simulation.
  void FinishLoadingProgressDelayed();
  void PreloadResultUI();
  void SetSplashBackground();
  void LoadTipText();
  // The attacking team of a battle, from saved team 0.
  void SetMyMonsters();
  // True once the switch to the new mode is done.
  bool LoadLevel();

  engine::Ref<engine::UIImage> m_SplashBackGround;
  engine::Ref<engine::Label> TextTip;
  engine::Ref<engine::Slider> SldProgress;
  bool DataReady = false;
  InnerState m_InnerState = InnerState::Progress1;
  float m_Progress = 0;
  bool resultUI_preloaded = false;

 private:
  void Begin();
  void ResetHost();
  void RequestModeData();
  engine::Task RaiseToEnd();

  engine::TaskId m_Raising{};
};
