#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/tween/Ease.h"
#include "protocol/records/PvpRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace ConfigLib {
struct LevelData;
struct StoryData;
}  // namespace ConfigLib
namespace engine {
class Label;
class ScrollRect;
class SceneObject;
}  // namespace engine
class BexoUITable;
class CanvasGroupRevealer;
class LevelSlot;
class PVEManager;
class PveMapNode;

// The levels of one section with the stories before and after them, newest at the top, as far as the
// player has come: the list stops at the first locked level or unread story. A level or story reached
// since the list was last shown slides in. The same screen lists the open events and one event's levels.
class LevelSelectUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kLevelRowShift = 140;
  static constexpr float kStoryRowShift = 102.5f;
  static constexpr float kSlideFromX = 580;

  // One row of a section's list, in the order the rows are added (the section's first level first).
  struct Row {
    const ConfigLib::LevelData* level = nullptr;
    const ConfigLib::StoryData* story = nullptr;  // a story row when set
  };
  // What a section's list holds, and the new item that waits for its unlock animation.
  struct Plan {
    std::vector<Row> rows;
    std::string unlockLvId;
    bool unlockStory = false;
    const ConfigLib::StoryData* unlockData = nullptr;
    bool paused = false;  // the list stopped at a locked level or an unread story
  };
  // The rows of a section's normal or hard list for the progress held by `pve`.
  static Plan PlanNormalList(int32_t sid, bool hard, const PVEManager& pve);

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnDisable() override;
  void SetVisible(bool visible) override;
  void OnUpdate() override;
  bool HandleDeviceBack() override;

  void RefreshNormalUI(PveMapNode* node, bool hard);
  void RefreshEventSectionUI();
  void RefreshEventLevelUI(const TorvProtocol::OpenEventData& event);
  void OpenLevel(const std::string& levelId);
  void OnClickBack();
  void ClickSelectMode();
  void ClickNormalBtn();
  void ClickHardBtn();
  void CloseAll();
  void pAllFinished(int lastStep);

  // Operations the list keeps for its older twin; nothing in the game calls them.
  void SetDefultHighestStoryID(const ConfigLib::StoryData& story);
  static bool CheckLevelStoryReaded(const std::vector<ConfigLib::StoryData>* stories, int32_t highestStoryId);
  static const ConfigLib::StoryData* GetDataByLevelID(const std::string& levelId, int32_t storyType);
  engine::Task ReSetPosition();

  const std::vector<LevelSlot*>& AllLevelSlots() const { return m_AllLevelSlots; }
  int32_t RowCount() const;
  bool IsUnlocking() const { return m_UnlockTask.value != 0 && IsRunning(m_UnlockTask); }

  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::SceneObject> m_SlotGroup, m_SlotEventGroup, m_StorySlot, m_LevelSlot, m_EventSlot;
  engine::Ref<engine::SceneObject> m_btnBackRoot, TutorArrow, ModeSelectBtns, BtnNormal, BtnHard, BtnCurMode;
  engine::Ref<engine::SceneObject> BtnCurMode_Normal, BtnCurMode_Hard;
  // The layout's opener of the mode choices: it belongs to a section's levels and hides over the events.
  engine::Ref<engine::SceneObject> m_ModeToggle;
  engine::Ref<engine::Label> m_SectionName;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Ref<engine::SceneObject> m_Levelcontent;
  std::string unlockLvId;
  bool unlockStory = false;
  const ConfigLib::StoryData* unlockData = nullptr;
  engine::AnimationCurve UnlockLvCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float UnlcokScrollTime = 0.5f;
  float UnlcokScrollWait = 0.2f;
  float UnlcokShowTime = 0.5f;
  int32_t UnlockAnimMode = 2;
  float timeLoop = 0;
  std::vector<std::string> m_LevelIDList;
  bool bPauseAddSlot = false;

 private:
  // While the list shows, a finished story is reported as read; hiding it leaves the events.
  void Shown(bool shown);
  void BeginList();
  void DestroyRows();
  void LayOut();
  engine::SceneObject* AddRow(engine::SceneObject* templ);
  LevelSlot* AddLevelRow(const ConfigLib::LevelData* level, PveMapNode* node);
  void AddStoryRow(const ConfigLib::StoryData* story, const ConfigLib::LevelData* level);
  void HidePreparation();
  // The item that the unlock routine brings into the list: a section's level or story, or an event's level.
  struct NewItem {
    const ConfigLib::LevelData* level = nullptr;
    const ConfigLib::StoryData* story = nullptr;
    bool isStory = false;
    bool isEvent = false;
    PveMapNode* node = nullptr;
  };
  void StartUnlock(engine::Task routine);
  // Ends an unlock routine that is still running, and lets the taps through again.
  void StopUnlock();
  void CutUnlockShort();
  void BringInCutShortItem();
  engine::Task UnlcokNewLevel(PveMapNode* node);
  engine::Task UnlcokNewEvent(const ConfigLib::LevelData* level);
  engine::Task Unlock(NewItem item);
  engine::Task MoveRowsDown(float shift);
  engine::Task ShowNewRow(engine::Ref<engine::SceneObject> row, bool isStory);
  engine::SceneObject* PlaceNewRow(engine::SceneObject* templ, int32_t rowsBefore, bool isStory);

  engine::TaskId m_UnlockTask;
  bool m_HoldsClickMask = false;
  bool m_UnlockCutShort = false;  // hidden while a new item came in
  std::vector<LevelSlot*> m_AllLevelSlots;
};
