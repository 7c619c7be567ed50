#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include "engine/ui/Label.h"

namespace engine {
class Button;
class CanvasGroup;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class ConsumableReqsController;
class MonsterAwakeBtnSlot;
class MonsterInfo;

// Awakens one monster a level: the active skills and trainer slots the step unlocks, the level it asks, and
// two ways to pay (items, type 1, or shards, type 2). The awaken level rises on the record at once; the
// answer refills the screen under the success animation.
class MonsterAwakeController : public engine::Component {
 public:
  static constexpr int32_t kWithItems = 1;
  static constexpr int32_t kWithShards = 2;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo, bool isOpen);
  void OnClickItemAwake();
  void OnClickItem_AAwake();
  // The answers of the two questions: awaken with items, or with shards.
  void ConfirmAwaken() { Awaken(kWithItems); }
  void ConfirmAwaken_A() { Awaken(kWithShards); }
  void Request_AwakeMonster();
  void OnAwakeMonster(bool success, const std::string& msg);
  void OnNotMetTheLevelButtonClick();
  void HideRequirementsNotMetText();
  bool CheckIsEnoughLevel(MonsterInfo& monInfo) const;
  // MiddleLeft shows the next count and the greater-than sign beside the count now; MiddleCenter hides both.
  void SetActiveSkill(const std::string& CountPrev, const std::string& CountNext,
                      engine::TextAnchor mTextAnchor);
  void SetTrainerCard(const std::string& CountPrev, const std::string& CountNext,
                      engine::TextAnchor mTextAnchor);
  void SetOpenPanel();
  void ShowConfirmBtn();
  void SetCloseBtnVisible(bool bVisible);

  engine::Ref<engine::Label> m_AwakenText;
  engine::Ref<ConsumableReqsController> reqController;
  engine::Ref<engine::Label> m_MasteryCardReqText;
  engine::Ref<engine::Label> m_FaithReqText;
  engine::Ref<engine::Label> m_ActiveSkillsCountPrev;
  engine::Ref<engine::Label> m_ActiveSkillsCountNext;
  engine::Ref<engine::UIImage> m_SkillGreaterThanImage;
  engine::Ref<engine::Label> m_TrainerCardSlotsCountPrev;
  engine::Ref<engine::Label> m_TrainerCardSlotsCountNext;
  engine::Ref<engine::UIImage> m_TrainerCardGreaterThanImage;
  engine::Ref<engine::Button> BtnAwakenWithCard;
  engine::Ref<engine::Button> BtnAwakenWithShard;
  engine::Ref<engine::Button> m_ConfirmBtn;
  engine::Ref<engine::Button> m_NotMetTheLevelButton;
  engine::Ref<CanvasGroupRevealer> m_UpgradePreviewUI;
  engine::Ref<CanvasGroupRevealer> m_NetworkSpinner;
  engine::Ref<CanvasGroupRevealer> m_UpgradeResponseUI;
  engine::Ref<CanvasGroupRevealer> m_StatsUI;
  engine::Ref<CanvasGroupRevealer> m_MainCanvas;
  engine::Ref<engine::SceneObject> TutorArrow;
  engine::Ref<engine::Label> m_RequirementsNotMetText;
  engine::Ref<engine::Label> m_RequirementsLevelText;
  engine::Ref<MonsterAwakeBtnSlot> m_MonsterAwakeBtnSlotNoraml;
  engine::Ref<MonsterAwakeBtnSlot> m_MonsterAwakeBtnSlotA;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::SceneObject> m_BtnClose;

 private:
  CanvasGroupRevealer* HintPanel() const;
  void AskAwaken(int32_t type);
  void Awaken(int32_t type);
  void OnHintOpened(CanvasGroupRevealer& hint);

  // The items of the awakening last sent (its type, at the level it was sent from), used once by the answer.
  std::optional<base::OrderedMap<int32_t, int32_t>> m_SentItems;
};

// The awaken screen's host.
class MonsterAwakeUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<CanvasGroupRevealer> m_AwakePanel;
  engine::Ref<MonsterAwakeController> m_AwakeController;
};
