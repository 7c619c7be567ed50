#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/ui/EventSystem.h"
#include "ui/ScreenHandlerUIBase.h"

namespace ConfigLib {
struct AreaData;
}
namespace engine {
class Animator;
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class GlobeController;
class MonsterSelectorUI;
class PveMapNode;
class PveMapNodeObj;

// An area tab of the campaign map.
class PveMapTab : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Select();
  void Deselect();
  void OnClickTab();

  const ConfigLib::AreaData* m_AreaData = nullptr;
  std::string m_SelectedImage, m_DeselectedImage;
  engine::Ref<engine::UIImage> m_TabImage;
  base::Event<PveMapTab&> OnMapTabClicked;
};

// The campaign map: the sections of an area stand on the globe; a tap on one turns the globe to it and
// lists its levels beside it. It also opens the event list, plays a new section's arrival, switches an area
// between normal and hard, and can open straight at a level. The map is built each time its panel opens
// and cleared when it closes.
class PveListController : public engine::Component {
 public:
  static inline PveListController* Instants = nullptr;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kTurnSeconds = 1;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void GoToLevel(const std::string& levelId) { m_GotoLevelId = levelId; }
  void UpdateMapContent(const ConfigLib::AreaData& areaData);
  void SetAreaData(const ConfigLib::AreaData& areaData);
  void SetMonsterSelectorPanelVisible(bool isVisible);
  void HideMapDetails();
  void HideMapDetails(engine::PointerEventData& data) {
    (void)data;
    HideMapDetails();
  }
  void OnClickBack();
  void WaitDestroyUI();
  void ClickEvent();
  void ClickEventLv(int32_t curEventId);
  void OnClickSwitchDifficultyBtn();
  void OnMapTabClicked(PveMapTab& mapTabClicked);
  MonsterSelectorUI* GetMonsterSelectorUI();
  void OnClickNextAreaBtn() {}
  void OnClickPrevAreaBtn() {}
  void SetEventBtnVisible(bool visible);

  void OnMapNodeClickedHandler(PveMapNode& mapNode, PveMapNodeObj& mapObj);
  void OnGlobeDragBegan(engine::PointerEventData& data);
  // The angle still to turn, in degrees.
  float RotateEarth(PveMapNodeObj& mapObj);

  const std::vector<PveMapNodeObj*>& Nodes() const { return m_PveMapNodeObjs; }
  int32_t CurrentAreaId() const { return m_CurrentAreaId; }
  bool CanClick() const { return bCanClick; }

  engine::Ref<GlobeController> m_GlobeController;
  engine::Ref<engine::SceneObject> m_NodeTemplate, m_GlobenPanelObject, EventBtn, m_AttackButton;
  engine::Ref<engine::CanvasGroup> m_GlobenPanel;
  engine::Ref<engine::Label> m_difficulty;
  engine::Ref<engine::Animator> EventAnim;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  std::vector<engine::Ref<PveMapTab>> m_PveMapTabInstances;

 private:
  void PopulateMaps();
  void ClearMap();
  void SelectSectionNode(int32_t sid);
  void DeselectOthers(const PveMapNodeObj* keep);
  void ChangeArea();
  void ClearSelection();
  void OnPanelOpen(CanvasGroupRevealer& revealer);
  void OnPanelClose(CanvasGroupRevealer& revealer);
  void OnGlobeClick(engine::PointerEventData& data) { OnGlobeDragBegan(data); }
  // A finger on the globe takes it over from a turn under way.
  void OnGlobeDrag(engine::PointerEventData& data);
  engine::Task TurnGlobe(float from, float to);
  engine::Task SwitchDifficulty();
  engine::Task FinishStoryMask();

  const ConfigLib::AreaData* m_AreaData = nullptr;
  int32_t m_CurrentAreaId = 0;
  int32_t m_CurrentSId = -1;
  std::string m_CurrentLevelId;
  std::vector<PveMapNodeObj*> m_PveMapNodeObjs;
  bool bCanClick = true;
  std::optional<std::string> m_GotoLevelId;
  bool gotoLevel = false;
  engine::TaskId m_TurnTask;
};

// The screen of the campaign map; the battle-mode screen pushes its panel.
class PveUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  DisableMode GetDisableMode() override { return DisableMode::SetActive; }
  bool HandleDeviceBack() override;
  // The next opening of the map opens at this level.
  void GotoLevel(const std::string& levelId);

  engine::Ref<CanvasGroupRevealer> m_PvePanel;
  engine::Ref<PveListController> m_PveListController;
};
