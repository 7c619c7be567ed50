#pragma once

#include <array>
#include <memory>
#include <vector>

#include "collection/model/MonsterDetailManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine
class MonsterInfo;
class TrainerCard;

// One of the four trainer-card slots of the detail page's trainer tab: empty, or the card it holds with its
// portrait, stars, level and, at the card's last level, its passive skill. A tap opens the trainer cards
// screen on the cards that fit the slot.
class MonsterDetailTrainerUI : public engine::Component {
 public:
  static constexpr int32_t kLevelText = 689;
  static constexpr size_t kStars = 5;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void Refresh(MonsterDetailManager::TRAINER_STATE state, const MonsterInfo& monster, int32_t slot);
  void SetTrainerCard(const std::shared_ptr<TrainerCard>& card);
  void OnClickOpenTrainerUI();

  const std::shared_ptr<TrainerCard>& Card() const { return m_TrainerCard; }

  int32_t m_SlotIdx = 0;
  engine::Ref<engine::RectTransform> m_OpenEmptyRoot;
  engine::Ref<engine::RectTransform> m_OpenHaveCardRoot;
  engine::Ref<engine::RectTransform> m_LockedRoot;
  engine::Ref<engine::RectTransform> m_TabToUnLockRoot;
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIImage> m_TrainerBg;
  std::vector<engine::Ref<engine::SceneObject>> Stars;
  engine::Ref<engine::Label> TextLv;
  engine::Ref<engine::RectTransform> m_TrainerValueRoot;
  engine::Ref<engine::SceneObject> m_TrainerValueSlot;
  engine::Ref<engine::Label> m_SkillDes;
  engine::Ref<engine::SceneObject> TutorArrow;

 private:
  void ShowForm(const engine::Ref<engine::RectTransform>& form);
  void SetCardData();

  std::shared_ptr<TrainerCard> m_TrainerCard;
};

// The trainer tab: the four slots and the set bonuses that two or four cards of one trainer grant.
class MonsterDetailTrainerUIController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void SetPassiveSkillData(const MonsterInfo* monster);

  std::vector<engine::Ref<MonsterDetailTrainerUI>> Trainers;
  engine::Ref<engine::SceneObject> m_NoPassiveRoot;
  engine::Ref<engine::Label> m_PassiveTwo;
  engine::Ref<engine::SceneObject> m_PassiveFour;
};
