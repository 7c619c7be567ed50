#pragma once

#include <memory>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Animator;
class CanvasGroup;
class SceneObject;
}  // namespace engine
class MonsterInfo;
class SovoAILibOstraAgent;

// Celebrates an evolution: the evolved monster as a model in front of the effect scene, its stats counting up
// from the old values to the new ones, and a tap once all has played to go back. The screen is made afresh
// for each evolution and destroys itself at the end.
class EvolutionEffectUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  // Once everything has played the back key ends the screen as a tap does; before, it does nothing.
  bool HandleDeviceBack() override;

  // Shows the already evolved monster.
  void RefreshUI(std::shared_ptr<MonsterInfo> monsterInfo);
  void SetMonster(const MonsterInfo& monsterInfo);

  engine::Ref<engine::CanvasGroup> m_ValueCanvasGroup;
  engine::Ref<engine::SceneObject> m_Group;
  engine::Ref<engine::SceneObject> m_MonsterDetailAttrubuteSlot;
  float valueShowActionTime = 0.6f;
  float ValueShowTime = 1.0f;
  engine::Ref<engine::SceneObject> modelRoot;
  std::string m_EffectTemplate;
  engine::Ref<engine::SceneObject> m_SuccessTextEffect;
  engine::Ref<engine::Animator> m_SuccessTextAnimator;
  engine::Ref<engine::SceneObject> m_AttrIncrementTemplate;
  engine::Ref<engine::SceneObject> goEffect;
  engine::Ref<engine::SceneObject> displayModel;
  engine::Vec3 ModelScale{0.2f, 0.2f, 0.2f};
  engine::Ref<SovoAILibOstraAgent> m_MonsterAgent;
  bool CanOnClickEnd = false;
  engine::Ref<engine::SceneObject> m_cameraTran;

 private:
  engine::Task ShowSequence();
  void End();

  engine::TaskId m_Sequence;
};
