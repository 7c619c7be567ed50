#pragma once

#include "engine/scene/Component.h"

// The first scene's driver: it shows the logo screen, 2 s later prepares the screen resolution and loads the
// launcher scene, and counts taps meanwhile: six of them lift the settings' resolution override.
class Entry : public engine::Component {
 public:
  static constexpr float kLogoSeconds = 2.0f;
  static constexpr int kBypassTaps = 6;

  void OnCreate() override;
  void OnFrame() override;
  void checkTapCount();

  bool logoLoaded = false;
  bool beginLoad = false;
  float mLogoTimer = 0;
  int tapCount = 0;
  bool resolutionBypassTriggered = false;

 private:
  void CountTaps();

  float m_SceneStart = 0;
};
