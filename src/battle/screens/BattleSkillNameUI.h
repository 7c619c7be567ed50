#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

// The banner with a skill's name while an area skill plays. It is made on first use and stays, hidden
// between skills.
class BattleSkillNameUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  bool HandleDeviceBack() override { return false; }

  // The banner, made first when there is none.
  static BattleSkillNameUI* getInstance();
  static bool IsLoaded() { return bool(uiInst); }
  static void UnLoad();
  // Shows the banner with that name; the latest call's name is the one shown.
  static void Show(const std::string& text);
  static void Hide();

  engine::Ref<engine::Label> m_SkillName;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;

 private:
  static void Load();

  static inline engine::Ref<BattleSkillNameUI> uiInst;
  static inline bool bDestroyed = false;
};
