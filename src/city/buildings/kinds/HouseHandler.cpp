/*
 * Keeps a house's needs, received buffs and feedback bubble in step with the city. Two sources of
 * buffs exist side by side: the packed list in Data(), which the needs and bubbles read, and the
 * dictionaries filled through AddBuff and RemoveBuff. Needs and happiness give a status from 0 to
 * 3 or none, the status gives the possible feedback ids, and one of them is drawn for the bubble.
 * A single timer covers both the time a bubble stays and the pause before the next attempt.
 * JudgeOpenFeedback has to run before OpenFeedbackBubbleRandomly, which uses the status it stores.
 */
#include "city/buildings/kinds/HouseHandler.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/AnalyticsManager.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "city/CityCells.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/economy/EconomyQueries.h"
#include "city/scene/PathBuffManager.h"
#include "city/screens/FloatBuildingPanels.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/ProgressTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "foundation/RandomMath.h"
#include "net/facade/NetworkGame.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(HouseHandler);

namespace Lib = CityLib::CityLibUtility;

namespace {

using Aoe = eBuildingAoeType;
// Keys of the two supply lines in m_PathBuffDic; the value under each is the supplier's uid, or 0
// for none.
constexpr int32_t kWaterPath = 256, kPowerPath = 512;
// The feedback bubble: a complaint of the unhappiest status is red; feedback 11 (a fire) lights the house.
constexpr int32_t kUnhappiestStatus = 3;
constexpr const char* kFireEffect = "fx_building_fire";
constexpr float kBubbleCloseSeconds = 1.0f;
constexpr std::string_view kFeedbackGainType = "House_Feedback";
constexpr const char* kBubbleName = "HouseFeedbackUI";
constexpr std::string_view kCollectFeedbackEvent = "Collect_House_Feedback";
// The separators " , " and " | " are both three characters long, so one length cuts either: "Gold:
// 50 , " becomes "Gold: 50".
constexpr size_t kNoteSeparatorLength = 3;
// The area buffs that get an empty entry in ClearBuff.
constexpr Aoe kAreaTypes[] = {Aoe::FireProtection,     Aoe::Safety,         Aoe::Pollution,
                              Aoe::Happiness,          Aoe::Population,     Aoe::Shrine,
                              Aoe::ProductionSupplies, Aoe::ProductionFaith};

int32_t NowSec() {
  return static_cast<int32_t>(GameTime::GetSecTime());
}
BuildingHandlerManager& Registry() {
  return BuildingHandlerManager::instance();
}

}  // namespace

// Seconds, drawn anew on each call, so houses do not all try for a bubble at the same moment.
float HouseHandler::FEEDBACK_COOLDOWN_TIME() {
  return SovoRandom::instance().Float(80, 120);
}
float HouseHandler::FEEDBACK_KEEP_TIME() {
  return SovoRandom::instance().Float(20, 30);
}

// --- what the economy computed
// ------------------------------------------------------------------------------

int32_t HouseHandler::GetBuffValue(eBuildingAoeType type) const {
  // The list is a header holding the record count, followed by records of BUFF_DATA_SIZE ints. A
  // list shorter than its header counts as no buffs.
  const std::vector<int32_t>& list = Data().m_BuffData;
  if (list.size() < size_t(DATA_HEAD_SIZE) || list.at(DATA_BUFF_COUNT) <= 0) return 0;
  // Only these three types add up: Happiness records of 10 and 5 give 15, while two Water records
  // give 1, meaning present.
  const bool summed = type == Aoe::Happiness || type == Aoe::Population || type == Aoe::ProductionFaith;
  int32_t value = 0;
  const int32_t count = list.at(DATA_BUFF_COUNT);
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = size_t(DATA_HEAD_SIZE + i * BUFF_DATA_SIZE);
    // The count may promise more records than the list holds, so a cut-off last record ends the
    // scan instead of being read past the end.
    if (at + BUFF_DATA_SIZE > list.size()) break;
    if (list.at(at + BUFF_TYPE) != static_cast<int32_t>(type)) continue;
    if (!summed) return 1;
    value += list.at(at + BUFF_VALUE);
  }
  return value;
}

// Uids come in list order, and a building with two records of the type appears twice.
std::vector<int32_t> HouseHandler::GetAoeGenerators(eBuildingAoeType type) const {
  std::vector<int32_t> uids;
  const std::vector<int32_t>& list = Data().m_BuffData;
  if (list.size() < size_t(DATA_HEAD_SIZE)) return uids;
  const int32_t count = list.at(DATA_BUFF_COUNT);
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = size_t(DATA_HEAD_SIZE + i * BUFF_DATA_SIZE);
    if (at + BUFF_DATA_SIZE > list.size()) break;
    if (list.at(at + BUFF_TYPE) == static_cast<int32_t>(type))
      uids.push_back(list.at(at + BUFF_GENERATOR_UID));
  }
  return uids;
}

// A need that is not unlocked yet counts as met, so an early city gets no complaints about
// services it cannot have. The other service checks follow the same rule.
bool HouseHandler::HasWater() const {
  return !Registry().UnlockNeedForWater() || GetBuffValue(Aoe::Water) > 0;
}
bool HouseHandler::HasPower() const {
  return !Registry().UnlockNeedForPower() || GetBuffValue(Aoe::Electricity) > 0;
}
bool HouseHandler::HasFireProtection() const {
  return !Registry().UnlockNeedForFireProtection() || GetBuffValue(Aoe::FireProtection) > 0;
}
bool HouseHandler::HasSafety() const {
  return !Registry().UnlockNeedForSafety() || GetBuffValue(Aoe::Safety) > 0;
}
// Pollution is a harm and not a service, so the test is turned round: before its unlock the house
// counts as unpolluted.
bool HouseHandler::HasPollution() const {
  return Registry().UnlockNeedForClean() && GetBuffValue(Aoe::Pollution) > 0;
}
bool HouseHandler::HasHealth() const {
  return !Registry().UnlockNeedForHealth() || GetBuffValue(Aoe::Health) > 0;
}
bool HouseHandler::HasEducation() const {
  return !Registry().UnlockNeedForEducation() || GetBuffValue(Aoe::Education) > 0;
}
// Traffic jams have no unlock and count from the start.
bool HouseHandler::HasTrafficJam() const {
  return GetBuffValue(Aoe::TrafficJam) > 0;
}
bool HouseHandler::HasLabBuff() const {
  return GetBuffValue(Aoe::Lab) > 0;
}

// Asked for the current second, so the result can change over time even when Data() does not.
float HouseHandler::Happiness() const {
  return float(Lib::GetHouseHappiness(Data(), NowSec()));
}
int32_t HouseHandler::Population() const {
  return Lib::GetHousePopulation(Data());
}
int32_t HouseHandler::ProductionRateGold() const {
  return Lib::GetHouseGoldProductionRate(Data(), NowSec());
}
int32_t HouseHandler::ProductionRateFaith() const {
  return Lib::GetHouseFaithProductionRate(Data(), NowSec());
}
int32_t HouseHandler::ShrineUID() const {
  return Lib::GetShrineUId(Data());
}

void HouseHandler::UpdateLevelData(int32_t level) {
  // Levels below 1 have no row and leave the values untouched; from level 1 on, a missing row is
  // an error and throws.
  if (level < 1) return;
  const auto* row = dynamic_cast<const ConfigLib::HouseLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), level));
  if (!row) throw std::runtime_error("The house has no level row " + std::to_string(level));
  m_PopulationBase = row->Capacity;
  m_Storage = row->Storage;
}

// --- needs and satisfaction
// ---------------------------------------------------------------------------------

bool HouseHandler::MeetAllBasicNeeds() const {
  // The road and traffic checks have no unlock, so a house off the road fails whatever the city
  // has opened.
  if (!ConnectToRoad()) return false;
  if (GetBuffValue(Aoe::TrafficJam) >= 1) return false;
  return HasPower() && HasWater() && HasFireProtection() && HasSafety() && !HasPollution() && HasHealth() &&
         HasEducation();
}

// Takes over the current answer without popping up a face, unlike RefreshSatisfaction.
void HouseHandler::RefreshBasicNeeds() {
  m_MeetAllBasicNeeds = MeetAllBasicNeeds();
}

void HouseHandler::RefreshSatisfaction() {
  const bool meets = MeetAllBasicNeeds();
  // A face pops up only when the overall answer flips, not on every refresh.
  if (meets != m_MeetAllBasicNeeds) {
    // Stored before the bubble check below, which reads it for feedback 1.
    m_MeetAllBasicNeeds = meets;
    FloatUIHandlerBase* panel =
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::HouseFace, &Object());
    if (auto* face = dynamic_cast<ScreenHandler_HouseFaceUI*>(panel)) {
      face->SetFace(meets);
      face->ShowScreen();
    } else if (panel) {
      // A panel of another type cannot show a face, so it is closed rather than left floating.
      panel->CloseScreen();
    }
  }
  // Runs even without a flip: with water and power both missing, getting power back ends a power
  // complaint while the house stays unsatisfied.
  CheckCloseFeedBackBubble();
}

// Returns 0 for a happy house with all needs met, 1 to 3 for growing unhappiness with a need
// unmet, and -1 when there is nothing to say. The bounds are tested from the lowest up, so the
// first match is the worst status that applies.
int32_t HouseHandler::GetHouseStatusIdx() const {
  const float h = Happiness();
  if (MeetAllBasicNeeds()) return h >= kHappyBound ? 0 : -1;
  if (h <= HAP_LOW_BOUND) return 3;
  if (h <= HAP_MID_BOUND) return 2;
  if (h <= HAP_TOP_BOUND) return 1;
  return -1;
}

std::vector<int32_t> HouseHandler::GetFeebackList(int32_t idx) const {
  if (idx == 0) return {1};
  if (idx < 1 || idx > 3) return {};
  // Each need owns three consecutive ids, one per unhappy status, and the number here is the
  // first. Missing water (8) at status 3 gives 8 + 3 - 1 = 10. CheckCloseFeedBackBubble relies on
  // the same ranges, so both must change together.
  const std::pair<bool, int32_t> complaints[] = {{GetBuffValue(Aoe::TrafficJam) > 0, 2},
                                                 {!HasPower(), 5},
                                                 {!HasWater(), 8},
                                                 {!HasFireProtection(), 11},
                                                 {!HasSafety(), 14},
                                                 {HasPollution(), 17},
                                                 {!ConnectToRoad(), 20},
                                                 {!HasHealth(), 23},
                                                 {!HasEducation(), 26}};
  std::vector<int32_t> ids;
  for (const auto& [holds, base] : complaints)
    if (holds) ids.push_back(base + idx - 1);
  return ids;
}

// --- bubbles
// ------------------------------------------------------------------------------------------------

bool HouseHandler::JudgeOpenFeedback() {
  // Stored even when the answer is no; the opening and a later click read it.
  m_HappyStatusIdx = GetHouseStatusIdx();
  if (m_HappyStatusIdx < 0 || m_HappyStatusIdx > 3) return false;
  // The registry limits how many bubbles of one status may be open in the city.
  if (Registry().BubbleReachMaxNum(m_HappyStatusIdx)) return false;
  // The draw lies between 0 and 1, so a chance of 0.25 opens on a draw of up to 0.25.
  return FEEDBACK_SHOW_CHANCE.at(size_t(m_HappyStatusIdx)) >= SovoRandom::instance().Float(0, 1);
}

void HouseHandler::OpenFeedbackBubbleRandomly() {
  if (m_HappyStatusIdx < 0 || m_HappyStatusIdx > 3) return;
  const std::vector<int32_t> ids = GetFeebackList(m_HappyStatusIdx);
  if (ids.empty()) return;
  m_CurFeedbackIdx = ids.at(size_t(SovoRandom::instance().Int(0, int(ids.size()))));
  OpenFeedbackBubble(m_HappyStatusIdx);
  // Opening fails for an id the table does not list, so the house is counted in the registry only
  // if its bubble is really up.
  if (m_FeedbackShowing) Registry().AddFeedbackBubble(m_HappyStatusIdx, UId());
}

void HouseHandler::ShowUnhappyIcon() {
  if (!m_UnhappyUIHandler)
    m_UnhappyUIHandler =
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Unhappy, &Object());
  if (m_UnhappyUIHandler) m_UnhappyUIHandler->ShowScreen();
}

FloatUIHandlerBase* HouseHandler::UnhappyIcon() const {
  return m_UnhappyUIHandler.Get();
}

// The panel is closed and forgotten, so the next ShowUnhappyIcon asks for a new one.
void HouseHandler::HideUnhappyIcon() {
  if (m_UnhappyUIHandler) m_UnhappyUIHandler->CloseScreen();
  m_UnhappyUIHandler = nullptr;
}

ScreenHandler_FeedbackUI* HouseHandler::FeedbackPanel() const {
  return dynamic_cast<ScreenHandler_FeedbackUI*>(m_FeedbackUIHandler.Get());
}

void HouseHandler::OpenFeedbackBubble(int32_t happinessIdx) {
  // A bubble whose id the table does not list (one of the server's) is not shown.
  const ConfigLib::FeedbackData* row =
      ConfigLib::ConfigLibInterface::Instance().FindCityFeedbackData(m_CurFeedbackIdx);
  if (!row) return;
  // Numbers the openings, so that the delayed close after a click can tell whether its own bubble
  // is still the one showing.
  ++m_FeedbackSerial;
  if (!m_FeedbackUIHandler) {
    FloatUIHandlerBase* panel =
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &Object());
    // The manager may hand back another kind of panel; it is closed and the house goes on without
    // one, which is why bubble is tested below.
    if (panel && !dynamic_cast<ScreenHandler_FeedbackUI*>(panel)) {
      panel->CloseScreen();
      panel = nullptr;
    }
    // The same bubble floats over dorms and workshops; this name tells a house's apart.
    if (panel) panel->Object().SetName(kBubbleName);
    m_FeedbackUIHandler = panel;
  }
  ScreenHandler_FeedbackUI* bubble = FeedbackPanel();
  // Rows of a type other than 0 speak in text, with one key drawn from the row's list; type 0
  // shows an icon.
  if (row->Type != 0) {
    std::string key;
    const std::vector<std::string> keys = citycells::FeedbackKeys(row->Content);
    if (!keys.empty()) key = keys.at(size_t(SovoRandom::instance().Int(0, int(keys.size()))));
    if (bubble) bubble->SetText(TextManager::GetInstance().GetText(key), happinessIdx == kUnhappiestStatus);
    // An effect that is already there is kept, so the house carries one fire at most.
    if (m_CurFeedbackIdx == kFireFeedback && !m_FireEffect) {
      const engine::SceneObject& house = MyTransform();
      if (engine::SceneObject* fire =
              SovoPrefabLoader::GetEffect(kFireEffect, house.Position(), house.Rotation(), &Object())) {
        // An effect back from the stage keeps the place it was parked at.
        fire->SetParent(&Object());
        fire->SetPosition(house.Position());
        fire->SetRotation(house.Rotation());
        m_FireEffect = fire;
      }
    }
  } else if (bubble) {
    bubble->SetIcon(row->Icon);
  }
  // Must be set before the call below, which does nothing while no bubble counts as open.
  m_FeedbackShowing = true;
  ShowFeedbackBubble();
}

// m_FeedbackShowing says that a bubble is open, m_FeedbackVisible that it is on screen now. An
// open bubble can be hidden and brought back without losing its id or its time.
void HouseHandler::ShowFeedbackBubble() {
  if (m_FeedbackVisible || !m_FeedbackShowing) return;
  m_FeedbackVisible = true;
  if (m_FeedbackUIHandler) m_FeedbackUIHandler->ShowScreen();
  if (m_FireEffect && m_CurFeedbackIdx == kFireFeedback) m_FireEffect->SetActive(true);
}

void HouseHandler::HideFeedbackBubble() {
  m_FeedbackVisible = false;
  if (m_FeedbackUIHandler) m_FeedbackUIHandler->HideScreen();
  if (m_FireEffect && m_CurFeedbackIdx == kFireFeedback) m_FireEffect->SetActive(false);
}

// Can also be called with no bubble open; it then just resets the fields and starts a new
// cooldown.
void HouseHandler::CloseFeedbackBubble() {
  Registry().DelFeedbackBubble(UId());
  // Hiding comes before the reset, because it still needs the feedback id to know whether the fire
  // has to go out.
  HideFeedbackBubble();
  if (m_FeedbackUIHandler) m_FeedbackUIHandler->CloseScreen();
  m_FeedbackUIHandler = nullptr;
  if (m_FireEffect) engine::Destroy(*m_FireEffect);
  m_FireEffect = nullptr;
  m_FeedbackShowing = false;
  m_FeedbackRwdId = -1;
  m_FeedbackRwdNum = 0;
  m_CurFeedbackIdx = -1;
  m_FeedbackTimer = 0;
  m_FeedbackTimerMax = FEEDBACK_COOLDOWN_TIME();
}

// Ends a bubble early once its reason is gone: a house showing 9 closes it as soon as HasWater
// holds. Ids past kLastHouseFeedback match no range and stay until their time runs out.
void HouseHandler::CheckCloseFeedBackBubble() {
  if (!m_FeedbackShowing) return;
  const int32_t id = m_CurFeedbackIdx;
  bool gone = false;
  if (id == 1) {
    // The thank-you bubble goes when a need is no longer met; a drop in happiness alone does not
    // end it.
    gone = !m_MeetAllBasicNeeds;
  } else if (id >= 2 && id <= 4) {
    gone = GetBuffValue(Aoe::TrafficJam) == 0;
  } else if (id >= 5 && id <= 7) {
    gone = HasPower();
  } else if (id >= 8 && id <= 10) {
    gone = HasWater();
  } else if (id >= 11 && id <= 13) {
    gone = HasFireProtection();
  } else if (id >= 14 && id <= 16) {
    gone = HasSafety();
  } else if (id >= 17 && id <= 19) {
    gone = !HasPollution();
  } else if (id >= 20 && id <= 22) {
    gone = ConnectToRoad();
  } else if (id >= 23 && id <= 25) {
    gone = HasHealth();
  } else if (id >= 26 && id <= kLastHouseFeedback) {
    gone = HasEducation();
  }
  if (gone) CloseFeedbackBubble();
}

void HouseHandler::UpdateFeddbackBubble() {
  // Brings back a bubble that OnUpdate had hidden, for example while the house was selected.
  if (m_FeedbackShowing) ShowFeedbackBubble();
  m_FeedbackTimer += GetScene().GetTime().DeltaTime();
  if (m_FeedbackTimer < m_FeedbackTimerMax) return;
  // The keep time is over. Closing also sets the timer to 0 and draws the cooldown, so the next
  // attempt comes 80 to 120 seconds later.
  if (m_FeedbackShowing) {
    CloseFeedbackBubble();
    return;
  }
  m_FeedbackTimer = 0;
  if (JudgeOpenFeedback()) {
    // Set before the opening. If no bubble comes up, the house tries again after this shorter
    // time.
    m_FeedbackTimerMax = FEEDBACK_KEEP_TIME();
    OpenFeedbackBubbleRandomly();
  } else {
    m_FeedbackTimerMax = FEEDBACK_COOLDOWN_TIME();
  }
}

void HouseHandler::OnUpdate() {
  // Returns without hiding anything, so the bubble and its timer stay as they are until the city
  // is active and the tutorial done.
  if (Bootstrap::sCurrentMode != eGameMode::Building || !TutorialManager::Instance()->AllFinished()) return;
  if (Selected() || BuildingState() != eBuildingState::Normal || Registry().IsSelBuildingBuff() ||
      Registry().IsInEstablishMode()) {
    // The timer is not advanced on this path, so a hidden bubble keeps its remaining time.
    HideFeedbackBubble();
    return;
  }
  UpdateFeddbackBubble();
}

void HouseHandler::ClickFeedbackBubble() {
  // Only status 0 carries a reward; a click on a complaint selects the house and opens its info
  // instead.
  if (m_HappyStatusIdx != 0) {
    Registry().SetSelectedBuilding(this);
    Registry().ShowBuildingInfo(*this);
    return;
  }
  // The flag marks ids beyond the house's own range, such as those set by SetPvpFeedbackBubble.
  NetworkGame::RequestGetFeedbackReward(UId(), m_CurFeedbackIdx > kLastHouseFeedback);
  // The bubble bursts, and goes a second later; a bubble opened meanwhile stays.
  if (ScreenHandler_FeedbackUI* bubble = FeedbackPanel()) bubble->PlayEffect();
  // If bubble 4 was clicked and bubble 5 opens within the second, the numbers differ and the
  // callback leaves bubble 5 alone. The reference also covers a house that is destroyed in the
  // meantime.
  const int64_t serial = m_FeedbackSerial;
  engine::Ref<HouseHandler> self(this);
  auto closing = engine::MakeSequence();
  closing->AppendInterval(kBubbleCloseSeconds);
  closing->AppendCallback([self, serial] {
    if (self && self->m_FeedbackShowing && self->m_FeedbackSerial == serial) self->CloseFeedbackBubble();
  });
  closing->SetTarget(engine::Ref<engine::Trackable>(&Object()));
}

// A trainer card takes precedence over rwdId and rwdNum. Without a card, a reward id below 1 does
// nothing and sends no event.
void HouseHandler::PopupFeedbackRwd(int32_t rwdId, int32_t rwdNum,
                                    const TorvProtocol::TrainerCardInfo* tcInfo) {
  std::string resNote;
  std::string cardNote;
  std::string trainerNote;
  if (tcInfo) {
    if (MenuManagerTorv* menus = MenuManagerTorv::Instance())
      if (auto* main = menus->FindMenu<ScreenHandler_MainUI>())
        main->CreateTcFlyIcon(MyTransform().Position(), *tcInfo);
    CardManager::Instance().AddTrainerCard(tcInfo, true);
    CardManager::Instance().Analy_AllTrainers();
    trainerNote = base::Format("Id:{0} , Type:{1} , Star:{2}", tcInfo->TrainerId, tcInfo->Type, tcInfo->Star);
  } else if (rwdId >= 1) {
    // The icon credits what it carries when it lands; medals the house adds at once.
    ResFlyIcon::Launch(MyTransform().Position(), rwdId, rwdNum, false);
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    const std::string amount = base::Format("{0}", rwdNum);
    // Each resource reports its own gain; an id that matches none of them is noted as a card id
    // with its number.
    switch (static_cast<eResourceType>(rwdId)) {
      case eResourceType::Diamond:
        analytics.Diamond_Gain(rwdNum, kFeedbackGainType);
        resNote += "Diamond: " + amount + " , ";
        break;
      case eResourceType::Gold:
        analytics.Gold_Gain(rwdNum, kFeedbackGainType);
        resNote += "Gold: " + amount + " , ";
        break;
      case eResourceType::Faith:
        analytics.Faith_Gain(rwdNum, kFeedbackGainType);
        resNote += "Faith: " + amount + " , ";
        break;
      case eResourceType::Stamina:
        analytics.Stamina_Gain(rwdNum, kFeedbackGainType);
        resNote += "Stamina: " + amount + " , ";
        break;
      case eResourceType::Medal:
        CurrencyManager::Instance()->SetMedals(CurrencyManager::Instance()->Medals() + rwdNum);
        analytics.Medal_Gain(rwdNum, kFeedbackGainType);
        resNote += "Medal: " + amount + " , ";
        break;
      case eResourceType::Key:
        analytics.Key_Gain(rwdNum, kFeedbackGainType);
        resNote += "Key: " + amount + " , ";
        break;
      default:
        cardNote += base::Format("CardID: {0} , Num: {1} | ", rwdId, rwdNum);
    }
  } else {
    return;
  }
  for (std::string* note : {&resNote, &cardNote, &trainerNote})
    if (note->size() > kNoteSeparatorLength) note->resize(note->size() - kNoteSeparatorLength);
  AnalyticsManager::Instance().SetEvent(kCollectFeedbackEvent, "ResInfo", resNote, "CardInfo", cardNote,
                                        "TrainerCardInfo", trainerNote);
}

void HouseHandler::SetPvpFeedbackBubble(const TorvProtocol::BubbleData& data) {
  // Has to come first, since closing resets the id, the reward and the timer that are set below.
  CloseFeedbackBubble();
  // Status 0 makes a click ask for the reward rather than open the building info.
  m_HappyStatusIdx = 0;
  m_FeedbackTimer = 0;
  // The time left in the data replaces the random keep time.
  m_FeedbackTimerMax = float(data.LeftTime);
  m_CurFeedbackIdx = data.FeedbackId;
  m_FeedbackRwdId = data.RwdId;
  m_FeedbackRwdNum = data.RwdNum;
  if (BuildingState() == eBuildingState::Normal) {
    OpenFeedbackBubble(0);
    if (m_FeedbackShowing) Registry().AddFeedbackBubble(0, UId());
  }
}

// --- buffs received
// -----------------------------------------------------------------------------------------

int32_t HouseHandler::GetAoeBuffValue(eBuildingAoeType type) const {
  auto found = m_AoeBuffDic.find(type);
  if (found == m_AoeBuffDic.end() || found->second.empty()) return 0;
  // Depends on the order of the enum: types up to Pollution only tell whether a source exists,
  // later ones add up their sources. Moving or inserting a type before Pollution changes which
  // rule it gets.
  if (static_cast<int32_t>(type) <= static_cast<int32_t>(Aoe::Pollution)) return 1;
  int32_t sum = 0;
  for (const auto& [uid, value] : found->second)
    sum += value;
  return sum;
}

// Leaves each area type with an empty entry and both supply lines without a supplier.
void HouseHandler::ClearBuff() {
  m_AoeBuffDic.clear();
  for (Aoe type : kAreaTypes)
    m_AoeBuffDic[type];
  m_PathBuffDic = {{kWaterPath, 0}, {kPowerPath, 0}};
}

void HouseHandler::RefreshBuffReceiver() {
  if (Level() >= 1) RefreshPathBuffReceiver();
}

void HouseHandler::RefreshPathBuffReceiver() {
  // Removing first drops a house that has lost its road, and one that still has it is entered
  // afresh.
  PathBuffManager::Instance().RemoveReceiver(UId());
  if (ConnectToRoad()) PathBuffManager::Instance().AddReceiver(UId());
}

// Writes the raw lists and the values worked out for timeSec to the error log. It uses the house's
// own Data(), not the first argument.
void HouseHandler::OutputData(const CityObjData& /*houseCObjData*/, int32_t timeSec) const {
  const CityObjData& data = Data();
  const auto list = [](const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t value : values)
      text += std::to_string(value) + " ";
    return text + "\n";
  };
  DebugUtils::Error("buffinfo: \n" + list(data.m_BuffData) + "happiness: \n" + list(data.m_HappinessData) +
                    "gold: \n" + list(data.m_GoldData));
  DebugUtils::Error("current Happiness: " + std::to_string(Lib::GetHouseHappiness(data, timeSec)) + "\n" +
                    "current Gold: " + std::to_string(Lib::GetHouseGold(data, timeSec)) + "\n");
}

void HouseHandler::AddBuff(eBuildingAoeType type, int32_t uId, int32_t value) {
  // Kept per source, so a second call from the same building replaces its value instead of adding
  // to it.
  m_AoeBuffDic[type][uId] = value;
}
void HouseHandler::AddBuff(int32_t pathType, int32_t uId) {
  m_PathBuffDic[pathType] = uId;
}
void HouseHandler::RemoveBuff(eBuildingAoeType type, int32_t uId) {
  // Removing an unknown uid changes no value; a type left without sources reads as 0 in
  // GetAoeBuffValue.
  m_AoeBuffDic[type].erase(uId);
}
void HouseHandler::RemoveBuff(int32_t pathType) {
  m_PathBuffDic[pathType] = 0;
}

void HouseHandler::ShowBuffIcon(eBuildingAoeType type, int32_t value) {
  m_BuffIconUIHandler.Show(Object(), type, value);
}

void HouseHandler::HideBuffIcon() {
  m_BuffIconUIHandler.Hide();
}

// --- life
// ---------------------------------------------------------------------------------------------------

bool HouseHandler::IsNew() const {
  // True until the first construction has been unveiled. A level 1 house being upgraded is in
  // Building as well, but its level is above 0, so it is not new.
  const eBuildingState state = BuildingState();
  return state == eBuildingState::Init || (state == eBuildingState::Building && Level() == 0) ||
         (state == eBuildingState::ReadyToNormal && Level() == 1);
}

void HouseHandler::OnInit() {
  BuildingHandler::OnInit();
  ClearBuff();
  // A new house has no working level yet; GoToNormal loads its data and registers it for the
  // supply lines.
  if (!IsNew()) {
    // A finished upgrade that waits to be unveiled works at the level before: a level 3 house in
    // ReadyToNormal reads row 2.
    const bool upgraded = BuildingState() == eBuildingState::ReadyToNormal && Level() >= 2;
    UpdateLevelData(upgraded ? Level() - 1 : Level());
    if (ConnectToRoad()) PathBuffManager::Instance().AddReceiver(UId());
  }
  m_FeedbackShowing = false;
  // Timer and limit get the same value, so the first active update already counts as expired and
  // may open a bubble without a cooldown.
  m_FeedbackTimerMax = m_FeedbackTimer = FEEDBACK_COOLDOWN_TIME();
  // Sets the starting point for RefreshSatisfaction, so loading the city does not pop up a face
  // over every house.
  m_MeetAllBasicNeeds = MeetAllBasicNeeds();
}

void HouseHandler::GoToNormal() {
  BuildingHandler::GoToNormal();
  // Level 1 means the first construction has just ended, and OnInit did not register such a house.
  // Upgraded houses are already receivers.
  if (Level() == 1) RefreshBuffReceiver();
  UpdateLevelData(Level());
}

void HouseHandler::RemoveBuilding() {
  BuildingHandler::RemoveBuilding();
  PathBuffManager::Instance().RemoveReceiver(UId());
}

void HouseHandler::OnSetNewTransform() {
  BuildingHandler::OnSetNewTransform();
  // A move can gain or lose the road, so the registration is renewed even when the house is not in
  // its normal state.
  if (Level() >= 1) RefreshBuffReceiver();
  if (BuildingState() != eBuildingState::Normal) return;
  const Dimension2D size = CurSize();
  const engine::Vec3 at = Object().LocalPosition();
  // The object stands at the centre of its footprint, while Pos() is compared as a corner: a 2 by
  // 2 house centred at 5, 7 has its corner at 4, 6.
  const int32_t cornerX = int32_t(at.x - float(size.x) * 0.5f);
  const int32_t cornerY = int32_t(at.z - float(size.y) * 0.5f);
  // Put back on the same spot with the same orientation, the house keeps its bubble.
  if (m_CurOri == Ori() && cornerX == Pos().x && cornerY == Pos().y) return;
  CloseFeedbackBubble();
  // A real move gets an immediate chance of a new bubble; if the draw fails, the cooldown set by
  // the close above applies.
  if (JudgeOpenFeedback()) {
    m_FeedbackTimer = 0;
    m_FeedbackTimerMax = FEEDBACK_KEEP_TIME();
    OpenFeedbackBubbleRandomly();
  }
}

void HouseHandler::OnDestroy() {
  // Taken out of the path network while the uid can still be read, before the base class clean-up.
  PathBuffManager::Instance().RemoveReceiver(UId());
  HideUnhappyIcon();
  HideBuffIcon();
  if (Initialized()) CloseFeedbackBubble();
  BuildingHandler::OnDestroy();
}

FloatUIHandlerBase* HouseHandler::BuffIcon() const {
  return m_BuffIconUIHandler.Panel();
}
