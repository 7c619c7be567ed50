#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class CanvasGroup;
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class ItemSlotBase;
class MonSkill;
class MonsterInfo;
class PassiveSkill;
class UpdateGridContent;

// One skill square of the detail page: the monster's active skill, or its passive skill with its level or,
// before it is unlocked, a lock over it. A tap opens the skill's description.
class MonsterDetailSkillUI : public engine::Component {
 public:
  TORV_NESTED_ENUM(SKIILL_TYPE, int32_t, ACTIVE, PASSIVE);

  static constexpr int32_t kLevelText = 0;
  static constexpr float kEffectDelay = 0.4f;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void SetActiveSkill(const std::shared_ptr<MonSkill>& skill);
  void SetPassiveSkill(const MonsterInfo& monster);
  void OnClickSkill(engine::RectTransform* slot);
  void OnClickSkillButton();
  void OnClickLockedBtn();
  void HideSkillDes();
  // The unlock or the next level, as the passive skill's answer brings it.
  void PlayUpgradeEffect(int32_t level);

  SKIILL_TYPE SkillType() const { return m_SkillType; }
  const std::shared_ptr<PassiveSkill>& Passive() const { return m_PassiveSkill; }

  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::Label> skillName;
  engine::Ref<CanvasGroupRevealer> nameBG;
  engine::Ref<engine::RectTransform> m_LockedRoot;
  engine::Ref<engine::SceneObject> UnlockEffect;
  engine::Ref<engine::Label> TxtLevel;
  bool bOpen = false;

 private:
  engine::Task ShowLevelLater(int32_t level);
  void ShowLevel(int32_t level);

  SKIILL_TYPE m_SkillType = SKIILL_TYPE::ACTIVE;
  std::shared_ptr<MonSkill> m_Skill;
  std::shared_ptr<PassiveSkill> m_PassiveSkill;
};

// The description popup of a skill square, pointing at the square that opened it; for a passive skill its
// button leads to unlocking or levelling it.
class MonsterDetailSkillDesUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kFade = 0.2f;

  void Describe(engine::Fields& fields) override;

  void ShowSkillDes(engine::RectTransform* slot);
  void SetActiveSKillData(const std::shared_ptr<MonSkill>& skill, MonsterDetailSkillUI* slot);
  void SetPassiveSKillData(const std::shared_ptr<PassiveSkill>& skill, MonsterDetailSkillUI* slot);
  void CheckPassiveBtn();
  void OnClickUnLock();
  void OnClickClose();
  void ResponseUnLock();
  void HidePopup();

  engine::Ref<engine::CanvasGroup> m_ShowSkillDes;
  engine::Ref<engine::RectTransform> m_Arrow;
  engine::Ref<engine::Label> m_SkillName;
  engine::Ref<engine::Label> m_SkillDesText;
  engine::Ref<engine::Label> m_SkillAp;
  engine::Ref<engine::SceneObject> m_LockedRoot;
  engine::Ref<engine::Label> m_btnName;
  engine::Ref<MonsterDetailSkillUI> m_MonsterDetailSkillUI;

 private:
  engine::Task PointAt(engine::Ref<engine::RectTransform> slot);
};

// Unlocks or levels the current monster's passive skill against the items and faith of its next step.
class MonsterPassiveSkillUI : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kUnlockButtonText = 633;
  static constexpr int32_t kUpgradeButtonText = 366;
  static constexpr int32_t kUnlockTitleText = 701;
  static constexpr int32_t kUpgradeTitleText = 702;

  void Describe(engine::Fields& fields) override;
  // The title is the window's own, unless the layout binds another.
  void OnScreenInit() override;

  void RefreshUI();
  void CheckPassiveBtn();
  void OnClickUnLock();
  void OnClickClose();

  engine::Ref<UpdateGridContent> m_UpdateGridContent;
  engine::Ref<ItemSlotBase> m_ItemSlotBase;
  engine::Ref<engine::Label> m_FaithText;
  engine::Ref<engine::SceneObject> m_LockedRoot;
  engine::Ref<engine::Label> m_btnName;
  engine::Ref<engine::Label> m_TitleText;
  engine::Ref<engine::Label> TxtCurDesc;
  engine::Ref<engine::Label> TxtNextDesc;
  std::vector<TorvProtocol::GeneralCardData> CostList;
};
