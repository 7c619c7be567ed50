#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace TorvProtocol {
struct R_GetUpgradeRewards;
}
namespace engine {
class Animator;
class Label;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class UISound;

// One reward of the level-up popup: an icon and a count.
class PlayerLevelUpReward : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetNum(int num);
  void SetRewardData(const TorvProtocol::GeneralCardData& card);

  engine::Ref<engine::UIImage> ImageIcon;
  engine::Ref<engine::Label> TextNum;
};

// The popup of a player level-up: what the server granted for the new level, shown after a building's own
// completion has played. Its confirm takes up what the level-up interrupted: the star award after a battle,
// the unlock notice after a city hall upgrade, the population check after a house upgrade, or the tutorial
// hook of the building that finished.
class PlayerLevelUpUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kAfterBuildingSeconds = 2.5f;
  static constexpr float kSecondBeatSeconds = 0.34f;

  void Describe(engine::Fields& fields) override;
  bool HandleDeviceBack() override;

  void RefreshUI(const TorvProtocol::R_GetUpgradeRewards& reply);
  void OnClickConfirm();
  void CloseWindow();

  // What the confirm goes on with, also when a level-up granted no currency and so shows no popup.
  static void ContinueAfterLevelUp();

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<PlayerLevelUpReward> RewardGold;
  engine::Ref<PlayerLevelUpReward> RewardFaith;
  engine::Ref<PlayerLevelUpReward> RewardDiamond;
  engine::Ref<PlayerLevelUpReward> RewardMedal;
  std::vector<engine::Ref<PlayerLevelUpReward>> RewardList;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::UIImage> BtnConfirm;
  engine::Ref<UISound> Sound;
  engine::Ref<engine::Label> TxtLevel;

 private:
  engine::Task Reveal(TorvProtocol::ResData gained, std::vector<TorvProtocol::GeneralCardData> cards);
};
