#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/ResourceRecords.h"

namespace engine {
class Button;
class GridLayout;
class Label;
class SceneObject;
class Slider;
class UIImage;
}  // namespace engine
class ItemSlotBase;
class MissionSlot;

// The details of one mission on the missions screen: the guide who gives it and what they say, the goal, how
// far it has come, the time to the daily reset and the rewards, with the button that leads to where the task
// is done, or the one that takes the reward once it is finished.
class MissionDetailsRoot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // Shows the mission of the row; a row without a table row leaves the view as it was.
  void Refresh(MissionSlot* row);
  void SetReward(const std::string& rewards);
  // Do it while the mission runs, Collect once it is finished, neither once rewarded.
  void SetBtn(int status);

  void OnClickDoIt();
  void OnClickCancle();
  void OnClickGetReward();

  engine::Ref<engine::Label> m_txtDescription;
  engine::Ref<engine::Label> m_txtStep;
  engine::Ref<engine::Slider> m_Slider;
  engine::Ref<engine::Label> m_LeftTime;
  double recentSec = 0;
  engine::Ref<MissionSlot> m_Slot;
  engine::Ref<engine::GridLayout> m_RewardGridLayoutGroup;
  engine::Ref<ItemSlotBase> m_RewardSlot;
  engine::Ref<engine::Button> m_DoItBtn;
  engine::Ref<engine::Button> m_CancelBtn;
  engine::Ref<engine::Button> m_RewardBtn;
  engine::Ref<engine::Label> m_GoalText;
  engine::Ref<engine::UIImage> m_Image;
  engine::Ref<engine::SceneObject> HintGo;
  engine::Ref<engine::SceneObject> HintCollect;
  std::vector<TorvProtocol::GeneralCardData> Rewards;
};
