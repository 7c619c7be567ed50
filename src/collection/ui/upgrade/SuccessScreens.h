#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Animation;
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterInfo;
class UISound;
class UpgradeStatRowsController;

// The shared success overlay. After a level-up it lists the stats gained, which then fly onto the detail
// screen's rows; for anything else it plays its animation and calls back the screen that opened it. One
// live instance at a time, made through the registry on demand.
class CommonSuccessfulUI : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(UI_STATE, int32_t, OTHER = 0, MONSTER_UPGRADE = 1);
  using AimFinish = std::function<void()>;
  using AddValues = std::vector<MonsterUpgradeController::UpgradeAddValue>;

  static CommonSuccessfulUI* getInstance();
  static bool IsLoaded();
  static void UnLoad();

  void Describe(engine::Fields& fields) override;
  void OnDisable() override;
  bool HandleDeviceBack() override { return false; }
  void OnScreenHide() override;

  void Show(AimFinish mAnimFinish, UI_STATE state, const AddValues& AddValueList);
  void PlayValueAnim() {}

  static inline engine::Ref<CommonSuccessfulUI> uiInst;
  static inline bool bDestroyed = true;

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<engine::Animation> m_Anim;
  bool b_AutoClose = false;
  engine::Ref<UISound> Sound;
  UI_STATE m_State = UI_STATE::OTHER;
  engine::Ref<engine::SceneObject> ValueGrid;
  engine::Ref<engine::SceneObject> m_MonsterAddValueSlot;
  float stayTime = 0.8f;
  float PosTime = 0.5f;
  engine::Ref<engine::UIImage> m_Mask;

 private:
  engine::Task FinishAfter(float seconds, AimFinish finish);
  void CancelFinish();

  engine::TaskId m_FinishWait;
};

// The summary of an awakening: the active skills and trainer slots it unlocked.
class AwakenSuccessfulUI : public ScreenHandlerUI5 {
 public:
  static AwakenSuccessfulUI* getInstance();
  static bool IsLoaded();
  static void UnLoad();

  void Describe(engine::Fields& fields) override;
  void OnScreenShow() override;
  void OnScreenHide() override;

  void RefreshUI();
  void OnClickConfirm();
  void ShowConfirmBtn();

  static inline engine::Ref<AwakenSuccessfulUI> uiInst;
  static inline bool bDestroyed = true;

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<engine::Label> m_ActiveSkillsCountPrev;
  engine::Ref<engine::Label> m_ActiveSkillsCountNext;
  engine::Ref<engine::Label> m_TrainerCardSlotsCountPrev;
  engine::Ref<engine::Label> m_TrainerCardSlotsCountNext;
  engine::Ref<engine::UIImage> m_SkillGreaterThanImage;
  engine::Ref<engine::UIImage> m_TrainerCardGreaterThanImage;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
};

// The summary of an evolution: the stats at the new star count.
class EvolutionsuccessfulUI : public ScreenHandlerUI5 {
 public:
  static EvolutionsuccessfulUI* getInstance();
  static bool IsLoaded();
  static void UnLoad();

  void Describe(engine::Fields& fields) override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  bool HandleDeviceBack() override;

  void SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo);
  void OnClickConfirm();

  static inline engine::Ref<EvolutionsuccessfulUI> uiInst;
  static inline bool bDestroyed = true;

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<UpgradeStatRowsController> m_UpgradeStatRows;
  std::shared_ptr<MonsterInfo> m_RegisteredMonInfo;
  engine::Ref<engine::Label> m_EvoText;
};
