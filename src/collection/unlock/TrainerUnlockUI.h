#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datatables/TrainerCardTables.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class CanvasGroup;
class Label;
class SceneObject;
class Sequence;
class UIImage;
}  // namespace engine
class StarQualityController;
class UISound;

// One trainer of the unlock notice (and of the player details panel): picture, stars, the population it
// needs, and a lock over it while the town is too small.
class ScrollListItemTrainerUnlockSlot : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void RefreshSlot(int32_t trainerId, int32_t miniPop, bool unlocked);

  engine::Ref<engine::Label> m_textMiniPop;
  engine::Ref<engine::UIImage> m_imgIcon;
  engine::Ref<StarQualityController> m_starController;
  engine::Ref<engine::SceneObject> m_lockRoot;
};

// The notice of trainers a bigger population brings: the town dims, the title pops in, the population
// counts up from the old number to the new one with a bounce at each threshold passed, the new trainers pop
// in one by one, and a confirm button closes it.
class TrainerUnlockUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kWaitSeconds = 2.5f;
  static constexpr size_t kStepCount = 5;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override;

  // Starts the reveal of the rules, counting from `current` to `target`; nothing for no rules.
  void RefreshUI(std::vector<ConfigLib::TrainerUnlockInfo> rules, int32_t current, int32_t target,
                 bool needWait);
  void onClickConfirm();
  // Population level first, then the threshold, then the trainer.
  static bool sortTrainerUnlock(const ConfigLib::TrainerUnlockInfo& a, const ConfigLib::TrainerUnlockInfo& b);

  // When each part of a reveal happens, in seconds from the start of its sequence.
  struct Timeline {
    float populationIn = 0;
    std::vector<float> countStarts;  // one per step between neighbouring count nodes; each counts for half
    float countStep = 0;             // a step's length: half counting, half bouncing
    float trainerTitleIn = 0;
    float trainerContentIn = 0;
    std::vector<float> rowsIn;
    float bottomIn = 0;
  };
  Timeline PlanReveal(size_t ruleCount) const;

  engine::Ref<engine::UIImage> Mask;
  engine::Ref<engine::SceneObject> Window;
  engine::Ref<engine::CanvasGroup> m_Title, m_Population, m_TrainerTitle, m_TrainerContent, m_Bottom;
  engine::Ref<engine::SceneObject> m_BtnConfirm;
  engine::Ref<engine::SceneObject> m_TrainerSlotTemplate;
  engine::Ref<engine::SceneObject> m_UnlockedTrainerRoot;
  engine::Ref<engine::Label> m_TextPopNum;
  float m_fTrainerAppearInterval = 0.5f;
  float m_fObjShakeDuration = 0.4f;
  float m_fPopTextTweenDuration = 5;
  std::vector<float> m_listStepInterval;
  engine::Ref<UISound> Sound;
  std::shared_ptr<engine::Sequence> m_Seq;
  std::vector<engine::Ref<ScrollListItemTrainerUnlockSlot>> m_listTrainers;

 private:
  engine::Task Reveal(std::vector<ConfigLib::TrainerUnlockInfo> rules, int32_t current, int32_t target,
                      bool needWait);
  float Step(size_t index) const;
  void PopIn(engine::SceneObject& object, float at);
};
