#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterPreviewSelector;
class MonsterTeamBtn;
class SavedTeamInfo;

// A row of team buttons over a preview selector: a button makes its saved team the one being edited and
// shows its three monsters in the previews. Every controller shares the saved teams and the team being
// edited, so a team chosen in one row is the current team of the others.
class MonsterTeamControllerBase : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  virtual void Init();
  // The teams file, then the settings keys over the current team; the current team follows them.
  virtual void LoadSavedTeamInfo();
  // The previews become the current team, which is written to the file (the settings keys stay).
  virtual void SaveTeamInfo();
  // Shows the current team again, as if its button were tapped.
  virtual void Refresh();
  virtual void OnTeamBtnClicked(MonsterTeamBtn& button);

  // Every opening of the selector's panel shows the current team again.
  void SetMonsterPreviewSelector(MonsterPreviewSelector* selector);
  void RefreshPreviews(int32_t teamIdx);
  void OnPanelOpened();

  std::vector<engine::Ref<MonsterTeamBtn>> m_TeamBtns;
  engine::Ref<MonsterPreviewSelector> m_MonsterPreviewSelector;

  static inline int32_t s_CurrentTeamIdx = 0;
  // The saved teams every controller works on; taken from the client's one object when the first
  // controller wakes (tests hand their own in first).
  static inline SavedTeamInfo* s_SavedTeamInfo = nullptr;

 protected:
  static SavedTeamInfo& Teams();

 private:
  engine::Ref<CanvasGroupRevealer> m_SelectorPanel;
};

// A team row with save and cancel: save asks for a confirmation first, cancel puts the current team's
// saved monsters back into the previews.
class MonsterTeamController : public MonsterTeamControllerBase {
 public:
  void Describe(engine::Fields& fields) override;
  void Init() override;

  void SetConfirmPanelAndButton(CanvasGroupRevealer* panel, engine::Button* button);
  virtual void OnCancelBtnClicked();
  virtual void OnConfirmSaveBtnClicked();
  void OnSaveBtnClicked();
  // The confirmation's close button: nothing is saved.
  void HideConfirmSavePanel();

  engine::Ref<engine::Button> m_SaveBtn, m_CancelBtn;
  engine::Ref<CanvasGroupRevealer> m_ConfirmSavePanel;
  engine::Ref<engine::Button> m_ConfirmSaveBtn;
};

// The team row of the monster management screen's battle-preparation view, with the current team's title;
// saving or cancelling returns to the management screen.
class MonsterTeamControllerBattlePrepMonsterManagement : public MonsterTeamController {
 public:
  void Describe(engine::Fields& fields) override;
  void Refresh() override;
  void OnCancelBtnClicked() override;
  void OnConfirmSaveBtnClicked() override;

  engine::Ref<engine::Label> m_CurrentTeamTitle;

 private:
  static void BackToManagement();
};
