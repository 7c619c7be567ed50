/*
 * Fills the rows of the level list (levels, story episodes and open events) and answers their
 * taps. A setter stores the level or story pointer, or a copy of the event data, then sets the
 * texts and badges. A level without a pass record or an unread story also notes itself in
 * PVEManager's lastHeighest fields. Stars have to be set before the pass state, which reads them.
 * A tap leaves the choice in BattleStatsManager, then opens the level details, starts the dialogue
 * or has LevelSelectUI list the event's levels. Event rows also count down once a second.
 */
#include "campaign/screens/LevelSlot.h"

#include <cmath>

#include "app/archives/SovoAssetBundleType.h"
#include "app/dialogue/DialogueManager.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/Parse.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/PveListController.h"
#include "datatables/CampaignTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "textidx/CampaignMap.h"
#include "ui/ButtonComponents.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/widgets/Bexo.h"

TORV_COMPONENT(LevelSlot);
TORV_COMPONENT(StorySlot);
TORV_COMPONENT(EventSlot);

namespace {

constexpr const char* kNewStateAnim = "Pve_MapNodeStatus";

// Keeps empty pieces, so the number of parts is one more than the number of separators: "1_1002_3"
// gives "1", "1002" and "3", and an empty text gives one empty part. GetLevelID relies on this
// count to reject malformed ids.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The "new" badge's own animation player, when its template gives it one.
void PlayNewState(const engine::Ref<engine::SceneObject>& badge) {
  auto* animator = badge ? badge->GetComponent<engine::Animator>() : nullptr;
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(kNewStateAnim);
}

// A row without a table item counts as not dragged, so its taps still work.
bool Dragged(const engine::Ref<BexoUITableItem>& item) {
  return item && item->isDragging;
}

void ShowToast(const std::string& text) {
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) pop->Show(text);
}

}  // namespace

// --- event time ------------------------------------------------------------------------------------------

EventTimeData::EventTimeData(const TorvProtocol::OpenEventData& data)
    : Allday(data.OpenTime.value_or("") == "-1"), eventData(data) {}

// Asks PVEManager anew on each call and stores nothing, so two calls some time apart can differ.
int32_t EventTimeData::CurLeftTime() const {
  return static_cast<int32_t>(PVEManager::getInst()->GetEventLeftTime(&eventData));
}

std::string EventTimeData::GetTimeText() {
  const int32_t left = CurLeftTime();
  // Set before the returns below, so each path updates it. The limit is 2, not 0: with 1 second
  // left the text still shows a duration, but EventSlot::OnFrame already treats the event as over.
  TimeOut = left < 2;
  if (Allday) return left < 0 ? std::string() : GameTime::SecondToString(left);
  // A timed event shows the time-out text with 0 when either the computed time or the server's own
  // span is negative.
  if (left < 0 || eventData.LeftTimeSpan < 0)
    return base::Format(TextManager::GetInstance().GetText("Event_Label_TimeOut"), 0);
  return GameTime::SecondToString(left);
}

bool EventTimeData::EventAvalaible() const {
  // An event without an end is judged by its tries alone, because its time left may be -1. In both
  // cases only a LeftTimes of exactly 0 blocks the event; a negative count passes.
  if (Allday) return eventData.LeftTimes != 0;
  return eventData.LeftTimes != 0 && CurLeftTime() > 0;
}

// --- counting text ---------------------------------------------------------------------------------------

TextTweenData::TextTweenData(float initValue, float finalValue, std::string text, std::string format,
                             bool updateSliderExp, bool unused)
    : m_InitValue(initValue),
      m_FinalValue(finalValue),
      m_TweenValue(initValue),
      m_Text(std::move(text)),
      m_strFormat(std::move(format)),
      m_bUpdateSliderExp(updateSliderExp) {
  (void)unused;
}

std::string TextTweenData::GetTweenString() const {
  // An exact zero skips the format, so any words in m_strFormat are missing then. Other values
  // lose their fraction toward zero: 12.9 is formatted as 12.
  if (m_TweenValue == 0) return "0";
  return base::Format(m_strFormat, static_cast<int64_t>(std::trunc(m_TweenValue)));
}

// --- level row -------------------------------------------------------------------------------------------

void LevelSlot::Describe(engine::Fields& fields) {
  fields.Add("m_LevelName", m_LevelName).Add("m_LevelGoal", m_LevelGoal).Add("m_LevelID", m_LevelID);
  fields.Add("TextLevelNum", TextLevelNum).Add("m_BexoUITableItem", m_BexoUITableItem);
  fields.Add("m_StarImages", m_StarImages).Add("m_StateNew", m_StateNew).Add("m_StateClear", m_StateClear);
  fields.Add("m_StateComplete", m_StateComplete).Add("HintClick", HintClick).Add("ClickSound", ClickSound);
  fields.Action("OnClickItem", this, &LevelSlot::OnClickItem);
}

std::string LevelSlot::GetLevelID(const std::string& levelId, bool isEvent, bool isHard) {
  if (isEvent) return {};
  // Normal ids are not checked for their number of parts: all up to the first underscore is
  // dropped and the other underscores become dashes. 1_2_3 gives "2-3", 1_2 gives "2", and an id
  // without an underscore gives an empty text.
  if (!isHard) {
    const size_t first = levelId.find('_');
    std::string number = first == std::string::npos ? std::string() : levelId.substr(first + 1);
    for (char& c : number)
      if (c == '_') c = '-';
    return number;
  }
  const std::vector<std::string> parts = Split(levelId, '_');
  if (parts.size() != 3) return {};
  const auto section = base::ParseNumber<int32_t>(parts[1]);
  const auto level = base::ParseNumber<int32_t>(parts[2]);
  if (!section || !level) return {};
  // Hard sections are numbered above the gap, which is taken off for display. A section equal to
  // the gap stays as it is, so the subtraction never yields 0.
  const int32_t shown =
      *section > PVEManager::HARD_PVE_MODE_GAP ? *section - PVEManager::HARD_PVE_MODE_GAP : *section;
  return TextManager::GetInstance().GetText(TextIdx::LevelSelect_Label_Hard) + ": " +
         base::Format("{0}-{1}", shown, *level);
}

void LevelSlot::SetData(const ConfigLib::LevelData* level, PveMapNode* node, bool isEvent) {
  // A null level leaves the row as it was, including the level a tap would open.
  if (!level) return;
  const bool hard = PVEManager::IsHardLevel(level->LId);
  m_mapNode = node;
  m_LevelData = level;
  const std::string number = GetLevelID(level->LId, isEvent, hard);
  ShowText(m_LevelID.Get(), number);
  ShowText(m_LevelName.Get(), TextManager::GetInstance().GetText(level->Name));
  ShowText(m_LevelGoal.Get(), UIUtility::GetWinConditionText(level->WinCondition));
  ShowText(TextLevelNum.Get(), base::Format("{0}", PVEManager::getInst()->GetSublevelNum(level->LId)));
  SetShown(HintClick, false);
  // Event rows stop here because their pass record is not looked up by level id: SetEventLevelSlot
  // receives it from its caller and sets stars and state itself.
  if (isEvent) return;
  const TorvProtocol::PassLevelInfo* record = PVEManager::getInst()->GetPassLevelInfobyLevelId(level->LId);
  SetStarCount(record ? record->Star.value_or("") : std::string());
  SetPassLevel(record, false);
  // The id is read as a normal one even for a hard level, so 1_1_2 matches "1-2" while 1_1001_2
  // becomes "1001-2" and gets no hint. The hint stays until the level has a won record.
  SetShown(HintClick, GetLevelID(level->LId, false, false) == "1-2" && (!record || record->Win == 0));
}

void LevelSlot::SetEventLevelSlot(const ConfigLib::LevelData* level,
                                  const TorvProtocol::PassLevelInfo* record, bool flag) {
  (void)flag;
  SetData(level, nullptr, true);
  SetStarCount(record ? record->Star.value_or("") : std::string());
  SetPassLevel(record, true);
}

void LevelSlot::SetStarCount(const std::string& star) {
  // The raw text is kept because OnClickItem hands it on to the level details.
  starString = star;
  if (star.empty()) {
    for (const auto& image : m_StarImages)
      SetShown(image, false);
    return;
  }
  const std::array<int, 3> values = UIUtility::ParseBattleStarData(star);
  for (int32_t i = 0; i < 3; ++i)
    SetStar(values.at(static_cast<size_t>(i)), i);
}

void LevelSlot::SetStar(int32_t value, int32_t index) {
  if (index < 0 || index >= 3) return;
  // The value is stored even if the layout has fewer star images, so SetPassLevel's test for
  // completion does not depend on the images.
  m_Stars.at(static_cast<size_t>(index)) = value;
  if (static_cast<size_t>(index) < m_StarImages.size())
    SetShown(m_StarImages.at(static_cast<size_t>(index)), value != 0);
}

void LevelSlot::SetPassLevel(const TorvProtocol::PassLevelInfo* record, bool isEvent) {
  // A record without a win means the level was tried but not passed: it is no longer new and not
  // yet cleared, so no badge shows.
  if (record && record->Win == 0) {
    SetShown(m_StateNew, false);
    SetShown(m_StateClear, false);
    SetShown(m_StateComplete, false);
    return;
  }
  if (record) {
    SetShown(m_StateNew, false);
    // One missing star is enough to make the level cleared instead of completed: stars 1, 1, 0
    // show m_StateClear.
    bool complete = true;
    for (int32_t value : m_Stars)
      complete = complete && value > 0;
    SetShown(m_StateComplete, complete);
    SetShown(m_StateClear, !complete);
    return;
  }
  SetShown(m_StateClear, false);
  SetShown(m_StateComplete, false);
  PVEManager& pve = *PVEManager::getInst();
  // Each new row overwrites these fields, so the last one filled wins. The story flag is reset for
  // a normal level because StorySlot::SetData writes a story id into the same lastHeighestLv; the
  // event branch has its own field and leaves the flag alone.
  if (m_LevelData) {
    if (isEvent) {
      pve.lastHeighestEvent = m_LevelData->LId;
    } else {
      pve.lastHeighestLv = m_LevelData->LId;
      pve.lastHeighestStory = false;
    }
  }
  SetShown(m_StateNew, true);
  PlayNewState(m_StateNew);
}

void LevelSlot::OnClickItem() {
  // Letting go after a drag of the list must not count as a tap, and a row that was never filled
  // has nothing to open.
  if (Dragged(m_BexoUITableItem) || !m_LevelData) return;
  if (ClickSound) ClickSound->PlaySound();
  auto* menus = MenuManagerTorv::Instance();
  if (auto* list = menus->FindMenu<LevelSelectUI>()) list->UseDefultPosTween = false;
  BattleStatsManager::instance().m_CurLevelData = m_LevelData;
  if (auto* details = menus->CreateMenu<MapDetailUI>(true)) {
    if (m_LevelData->IsEvent == 1)
      details->RefreshEvent(m_LevelData, starString);
    else
      details->RefreshNormal(m_mapNode, m_LevelData, starString);
  }
  if (PveListController* map = PveListController::Instants) map->SetEventBtnVisible(false);
}

// --- story row -------------------------------------------------------------------------------------------

void StorySlot::Describe(engine::Fields& fields) {
  fields.Add("m_StoryName", m_StoryName)
      .Add("m_StoryID", m_StoryID)
      .Add("m_BexoUITableItem", m_BexoUITableItem);
  fields.Add("m_NewRoot", m_NewRoot).Add("HintClick", HintClick).Add("ClickSound", ClickSound);
  fields.Action("OnClickItem", this, &StorySlot::OnClickItem);
}

void StorySlot::SetData(const ConfigLib::StoryData* story, const ConfigLib::LevelData* level) {
  m_StoryData = story;
  // Both pointers are stored before the null check, so a null story also clears the old one and
  // OnClickItem then does nothing.
  m_LevelData = level;
  if (!story) return;
  ShowText(m_StoryID.Get(), story->SNumber);
  // The table's name is a text key: the list shows its words.
  ShowText(m_StoryName.Get(), TextManager::GetInstance().GetText(story->Name));
  PVEManager& pve = *PVEManager::getInst();
  // Story ids are compared by size: every id above the highest one read counts as unread. With a
  // highest id of 4, story 5 is new and story 4 is not.
  if (story->StoryID > pve.m_HighestStoryID) {
    SetShown(m_NewRoot, true);
    PlayNewState(m_NewRoot);
    // The field holds a story id as text here, not a level id; lastHeighestStory tells the two
    // apart, so they must be set together.
    pve.lastHeighestLv = base::Format("{0}", story->StoryID);
    pve.lastHeighestStory = true;
    if (TutorialManager::Instance()->AllFinished() && (story->StoryID == 1 || story->StoryID == 2)) {
      SetShown(HintClick, true);
      return;
    }
  } else {
    SetShown(m_NewRoot, false);
  }
  SetShown(HintClick, false);
}

void StorySlot::OnClickItem() {
  if (Dragged(m_BexoUITableItem) || !m_StoryData) return;
  if (ClickSound) ClickSound->PlaySound();
  BattleStatsManager::instance().m_CurLevelData = m_LevelData;
  const std::string& dialogue = m_StoryData->Dialogue;
  if (dialogue.empty()) return;
  // The text is a first and last number joined by an underscore: "101_105" plays 101 to 105.
  // Without an underscore the whole text is both, so "101" plays just 101.
  const size_t cut = dialogue.find('_');
  const auto begin = base::ParseNumber<int32_t>(dialogue.substr(0, cut));
  const auto end = cut == std::string::npos ? begin : base::ParseNumber<int32_t>(dialogue.substr(cut + 1));
  if (!begin || !end) return;
  PVEManager& pve = *PVEManager::getInst();
  // Set only after both numbers were parsed, so an unreadable dialogue does not leave bInReadStory
  // on with nothing playing.
  pve.m_CurStoryData = m_StoryData;
  pve.bInReadStory = true;
  DialogueManager::Instance()->BeginSection(2, *begin, *end, 0);
}

// --- event row -------------------------------------------------------------------------------------------

void EventSlot::Describe(engine::Fields& fields) {
  LevelSlot::Describe(fields);
  fields.Add("m_OpenTime", m_OpenTime)
      .Add("m_EventName", m_EventName)
      .Add("m_ChallengesLeft", m_ChallengesLeft);
  fields.Add("m_EventImage", m_EventImage).Add("timeLoop", timeLoop).Add("needUpdateData", needUpdateData);
  fields.Action("OnClickSlot", this, &EventSlot::OnClickSlot);
}

void EventSlot::SetPassLevelData(const TorvProtocol::OpenEventData& data) {
  m_OpenEventData = data;
  // Built anew for each fill, which clears TimeOut; the RefreshTime call below then works it out
  // for the new event.
  m_EventTimeData.emplace(data);
  // The server may name the event by a text key of its own; other names are shown as they come.
  const std::string& name = data.EventName.value_or("");
  const std::string& words = TextManager::GetInstance().GetText(name);
  ShowText(m_EventName.Get(), words.empty() ? name : words);
  if (m_EventImage && data.ButtonImage) {
    if (auto sprite = UIUtility::Sprite(*data.ButtonImage, static_cast<int>(SovoAssetBundleType::SpriteCity)))
      m_EventImage->SetSprite(sprite);
  }
  RefreshTime();
  const TextManager& texts = TextManager::GetInstance();
  ShowText(m_ChallengesLeft.Get(),
           m_EventTimeData->Allday && data.LeftTimes >= 0
               ? base::Format(texts.GetText("Event_Label_ChallengesLeft"), data.LeftTimes)
               : std::string());
}

void EventSlot::RefreshTime() {
  if (!m_EventTimeData) return;
  ShowText(m_OpenTime.Get(),
           base::Format(TextManager::GetInstance().GetText(TextIdx::LevelSelect_Label_EventTime),
                        m_EventTimeData->GetTimeText()));
}

void EventSlot::OnFrame() {
  if (!m_EventTimeData) return;
  timeLoop += GetTime().DeltaTime();
  // Adds up frame times and goes on about once a second; the surplus over one second is dropped.
  if (timeLoop < 1) return;
  timeLoop = 0;
  // Each tick before the end arms needUpdateData, and the first tick after it sends one request
  // and disarms it. If a refresh finds 1 second left, TimeOut turns true, the next tick asks for
  // the list, and later ticks stay silent until the row is filled again with a running event.
  if (!m_EventTimeData->TimeOut) {
    needUpdateData = true;
    RefreshTime();
  } else if (needUpdateData) {
    needUpdateData = false;
    NetworkGame::RequestUpdateEventList();
  }
}

void EventSlot::OnClickSlot() {
  if (ClickSound) ClickSound->PlaySound();
  if (!m_EventTimeData) return;
  const TextManager& texts = TextManager::GetInstance();
  if (m_EventTimeData->Allday && m_OpenEventData.LeftTimes == 0) {
    ShowToast(texts.GetText("Event_MSG_ZeroChallenge"));
    return;
  }
  // Reads the clock again instead of TimeOut, which turns true earlier: with 1 second left the
  // event can still be opened.
  if (!m_EventTimeData->Allday && m_EventTimeData->CurLeftTime() < 1) {
    ShowToast(base::Format(texts.GetText("Event_Label_TimeOut"), 0));
    return;
  }
  BattleStatsManager::instance().CurEventId = m_OpenEventData.EventId;
  if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>())
    list->RefreshEventLevelUI(m_OpenEventData);
}
