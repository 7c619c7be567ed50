#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class ScrollRect;
}  // namespace engine
class MissionDetailsRoot;
class MissionSlot;
class MultitabPanel;
class UpdateGridContent;

// The missions screen: the player's current missions in three tabs (normal, daily, event), each a list of
// rows with the finished ones first, and one mission at a time in a details view. It keeps no mission data
// of its own: the rows show the missions manager's records, and the manager opens the screen when fresh
// lists arrive and refreshes it after a reward.
class MissionsUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  // In the details view the back key returns to the list; in the list it closes the screen.
  bool HandleDeviceBack() override;

  // Shows the screen and the list of the current tab, rebuilt.
  void RefreshUI();
  // The marks on the normal and daily tabs.
  void RefreshStatus();
  void refreshByType(int category);
  void onClickNormalTab();
  void onClickDailyTab();
  void onClickEventTab();

  void OpenMissionDetails(MissionSlot* row);
  void OpenMissionListRoot();
  void CloseAllRoot();
  void SetTitleText(const std::string& text);
  // The details' back button: the list again, as it was.
  void OnClickCancel();
  void OnClickClose();

  int CurCategory() const { return m_curCategory; }
  bool IsListShown() const;

  engine::Ref<UpdateGridContent> m_UpdateGridContent;
  engine::Ref<MissionSlot> m_MissionSlot;
  engine::Ref<engine::SceneObject> m_MissionRoot;
  engine::Ref<engine::SceneObject> m_TaskDetailsRoot;
  engine::Ref<MissionDetailsRoot> m_MissionDetailsRoot;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Ref<engine::Label> m_txtTitle;
  engine::Ref<MultitabPanel> m_tabGroup;
  engine::Ref<engine::Button> m_tabNormal;
  engine::Ref<engine::Button> m_tabDaily;
  engine::Ref<engine::Button> m_tabEvent;
  engine::Ref<engine::SceneObject> m_NormalNewSign;
  engine::Ref<engine::SceneObject> m_DailyNewSign;
  engine::Ref<engine::Label> m_TextNoMissionWarning;

 private:
  void ActivateTab(const engine::Ref<engine::Button>& tab);

  int m_curCategory = 1;
};
