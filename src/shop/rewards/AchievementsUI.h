#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "shop/rewards/AchievementManager.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Slider;
class UIImage;
}  // namespace engine

// The achievements screen: the chains in progress (completed ones first, with their claim button) and the
// levels already rewarded, on two tabs.
class AchievementsUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void RefreshList();
  void ClickTab(int tab);
  // Claims a completed level: the waiting icon until the reply.
  void ClickOneAchievement(const AchData& entry);
  void ClickCloseButton();
  int SelTab() const { return m_SelTab; }

  std::vector<engine::Ref<ScrollList>> AllScrollList;
  engine::Ref<engine::SceneObject> m_Frame;
  engine::Ref<engine::Label> m_Counter;
  std::vector<AchData> AvailableItems;

 private:
  int m_SelTab = 0;
};

// One row of the achievements screen.
class ScrollListItemAchievement : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;

  engine::Ref<engine::UIImage> ImgAchIcon;
  engine::Ref<engine::Label> TxtName;
  engine::Ref<engine::Label> TxtDesc;
  engine::Ref<engine::UIImage> SldProgress;  // the bar's fill, 0 to 1
  engine::Ref<engine::Label> TxtProgress;
  engine::Ref<engine::UIImage> ImgRwdIcon;
  engine::Ref<engine::Label> TxtRwdNum;
  engine::Ref<engine::Button> BtnGetRwd;
};
