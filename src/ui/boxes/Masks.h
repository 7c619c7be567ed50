#pragma once

#include <functional>

#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class UIImage;
}
class CanvasGroupRevealer;

// A full-screen colour that fades the view (between the levels of a battle, on leaving a level list).
class MaskUI : public ScreenHandlerUI5 {
 public:
  static MaskUI* getInstance();
  static void Load();
  static bool IsLoaded();
  static void UnLoad();
  static bool Destroyed() { return bDestroyed; }

  void Describe(engine::Fields& fields) override;
  bool HandleDeviceBack() override { return false; }
  // Colours the mask and fades its opacity to `endValue` over `time` seconds after `delay`, then calls back.
  void TweenMask(float endValue, float time, engine::Color color, std::function<void()> callBack,
                 float delay);

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<engine::UIImage> m_MaskImage;

 private:
  static inline engine::Ref<MaskUI> uiInst;
  static inline bool bDestroyed = false;
};

// An invisible full-screen screen that swallows every touch while something must not be interrupted. The
// back key closes it like any screen.
class ClickMaskUI : public ScreenHandlerUI5 {
 public:
  static ClickMaskUI* getInstance();
  static void Load();
  static bool IsLoaded();
  static void UnLoad();
  static bool Destroyed() { return bDestroyed; }

 private:
  static inline engine::Ref<ClickMaskUI> uiInst;
  static inline bool bDestroyed = false;
};
