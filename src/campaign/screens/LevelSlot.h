#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/PvpRecords.h"

namespace ConfigLib {
struct LevelData;
struct StoryData;
}  // namespace ConfigLib
namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class BexoUITableItem;
class PveMapNode;
class UISound;

// The time left of one open event, as its rows and the battle start check read it.
struct EventTimeData {
  explicit EventTimeData(const TorvProtocol::OpenEventData& data);
  // Seconds left, -1 when the event has no end or its arrival was never recorded.
  int32_t CurLeftTime() const;
  // The time left as a duration; updates TimeOut.
  std::string GetTimeText();
  bool EventAvalaible() const;

  bool Allday = false;
  bool TimeOut = false;
  TorvProtocol::OpenEventData eventData;
};

// A number counted up inside a text, for the result screen.
struct TextTweenData {
  TextTweenData(float initValue, float finalValue, std::string text, std::string format = "{0}",
                bool updateSliderExp = false, bool unused = false);
  std::string GetTweenString() const;
  float GetTweenValue() const { return m_TweenValue; }

  float m_InitValue = 0;
  float m_FinalValue = 0;
  float m_TweenValue = 0;
  std::string m_Text;
  std::string m_strFormat = "{0}";
  bool m_bUpdateSliderExp = false;
};

// One level of the level list: number, name, goal, sub-level count, stars and whether it is new, cleared
// or completed. A tap opens the level's details.
class LevelSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // The level's number as the list shows it: "2-3" for 1_2_3, "Hard: 2-3" for 1_1002_3, nothing for an
  // event level or an id that is not three parts.
  static std::string GetLevelID(const std::string& levelId, bool isEvent, bool isHard);

  void SetData(const ConfigLib::LevelData* level, PveMapNode* node, bool isEvent);
  void SetEventLevelSlot(const ConfigLib::LevelData* level, const TorvProtocol::PassLevelInfo* record,
                         bool flag);
  void SetPassLevel(const TorvProtocol::PassLevelInfo* record, bool isEvent);
  void SetStarCount(const std::string& star);
  void SetStar(int32_t value, int32_t index);
  void SetNewLevel() {}
  void OnClickItem();

  const ConfigLib::LevelData* LevelData() const { return m_LevelData; }
  const std::string& StarString() const { return starString; }

  engine::Ref<engine::Label> m_LevelName, m_LevelGoal, m_LevelID, TextLevelNum;
  engine::Ref<BexoUITableItem> m_BexoUITableItem;
  std::vector<engine::Ref<engine::SceneObject>> m_StarImages;
  engine::Ref<engine::SceneObject> m_StateNew, m_StateClear, m_StateComplete, HintClick;
  engine::Ref<UISound> ClickSound;
  std::vector<int32_t> m_Stars = {0, 0, 0};
  std::string starString;

 protected:
  PveMapNode* m_mapNode = nullptr;
  const ConfigLib::LevelData* m_LevelData = nullptr;
};

// One story episode of the level list; a tap plays its dialogue.
class StorySlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetData(const ConfigLib::StoryData* story, const ConfigLib::LevelData* level);
  void OnClickItem();
  engine::SceneObject& MRectTransform() { return Object(); }
  const ConfigLib::StoryData* StoryData() const { return m_StoryData; }

  engine::Ref<engine::Label> m_StoryName, m_StoryID;
  engine::Ref<BexoUITableItem> m_BexoUITableItem;
  engine::Ref<engine::SceneObject> m_NewRoot, HintClick;
  engine::Ref<UISound> ClickSound;

 private:
  const ConfigLib::StoryData* m_StoryData = nullptr;
  const ConfigLib::LevelData* m_LevelData = nullptr;
};

// One open event: its picture, name, time left and tries left; a tap lists the event's levels.
class EventSlot : public LevelSlot {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;
  void SetPassLevelData(const TorvProtocol::OpenEventData& data);
  void OnClickSlot();
  const std::optional<EventTimeData>& TimeData() const { return m_EventTimeData; }

  engine::Ref<engine::Label> m_OpenTime, m_EventName, m_ChallengesLeft;
  engine::Ref<engine::UIImage> m_EventImage;
  float timeLoop = 0;
  bool needUpdateData = false;

 private:
  void RefreshTime();

  TorvProtocol::OpenEventData m_OpenEventData;
  std::optional<EventTimeData> m_EventTimeData;
};
