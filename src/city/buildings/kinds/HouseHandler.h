#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "city/buildings/BuildingHandler.h"
#include "city/buildings/kinds/IBuffReceiver.h"
#include "city/scene/AoeBuffManager.h"
#include "engine/scene/Ref.h"

namespace TorvProtocol {
struct BubbleData;
struct TrainerCardInfo;
}  // namespace TorvProtocol

// A house: where the city's people live and its gold and faith are made. It reads what the economy library
// computed for it (its buffs, happiness, population and production), keeps its level's values, and runs the
// citizens' bubbles: from time to time a house shows what it lacks or, when happy, a bubble that rewards a
// tap. The server's bubbles for the own city run the same way.
class ScreenHandler_FeedbackUI;

class HouseHandler : public BuildingHandler, public IBuffReceiver {
 public:
  static constexpr int32_t HAP_LOW_BOUND = 40, HAP_MID_BOUND = 60, HAP_TOP_BOUND = 80;
  // The happiness a house that meets all its needs must reach to count as happy.
  static constexpr int32_t kHappyBound = 90;
  // The packed buff list: a five-int header (the record count at 3), then three ints a record.
  static constexpr int32_t DATA_HEAD_SIZE = 5, DATA_BUFF_COUNT = 3, BUFF_DATA_SIZE = 3;
  static constexpr int32_t BUFF_GENERATOR_UID = 0, BUFF_TYPE = 1, BUFF_VALUE = 2;
  static constexpr std::array<float, 5> FEEDBACK_SHOW_CHANCE{0.5f, 0.5f, 0.8f, 1.0f, -1.0f};
  // Feedback ids the table lists for the houses; above them only the server's bubbles.
  static constexpr int32_t kLastHouseFeedback = 28;
  static constexpr int32_t kFireFeedback = 11;

  void OnDestroy() override;
  void OnInit() override;
  void RemoveBuilding() override;
  void GoToNormal() override;
  void OnUpdate() override;
  void OnSetNewTransform() override;

  // --- what the economy computed ---
  int32_t GetBuffValue(eBuildingAoeType type) const;
  std::vector<int32_t> GetAoeGenerators(eBuildingAoeType type) const;
  bool HasWater() const;
  bool HasPower() const;
  bool HasFireProtection() const;
  bool HasSafety() const;
  bool HasPollution() const;
  bool HasHealth() const;
  bool HasEducation() const;
  bool HasTrafficJam() const;
  bool HasLabBuff() const;
  float Happiness() const;
  int32_t Population() const;
  int32_t PopulationBase() const { return m_PopulationBase; }
  void SetPopulationBase(int32_t value) { m_PopulationBase = value; }
  int32_t Storage() const { return m_Storage; }
  int32_t ProductionRateGold() const;
  int32_t ProductionRateFaith() const;
  int32_t ShrineUID() const;
  void UpdateLevelData(int32_t level);

  // --- needs and satisfaction ---
  bool MeetAllBasicNeeds() const;
  void RefreshBasicNeeds();
  void RefreshSatisfaction();
  bool MeetsAllBasicNeeds() const { return m_MeetAllBasicNeeds; }
  // 0 happy, 1 to 3 ever less content, -1 no bubble.
  int32_t GetHouseStatusIdx() const;
  std::vector<int32_t> GetFeebackList(int32_t idx) const;

  // --- bubbles ---
  bool JudgeOpenFeedback();
  void OpenFeedbackBubbleRandomly();
  void OpenFeedbackBubble(int32_t happinessIdx);
  void ShowFeedbackBubble();
  void HideFeedbackBubble();
  void CloseFeedbackBubble();
  void CheckCloseFeedBackBubble();
  void UpdateFeddbackBubble();
  void ClickFeedbackBubble();
  void PopupFeedbackRwd(int32_t rwdId, int32_t rwdNum, const TorvProtocol::TrainerCardInfo* tcInfo);
  void SetPvpFeedbackBubble(const TorvProtocol::BubbleData& data);
  bool FeedbackShowing() const { return m_FeedbackShowing; }
  bool FeedbackVisible() const { return m_FeedbackVisible; }
  // The unhappy icon over the house: made when there is none and shown; Hide destroys it. The house itself
  // never shows it.
  void ShowUnhappyIcon();
  void HideUnhappyIcon();
  FloatUIHandlerBase* UnhappyIcon() const;
  // The bubble's panel over the house while a bubble is open.
  ScreenHandler_FeedbackUI* FeedbackPanel() const;
  engine::SceneObject* FireEffect() const { return m_FireEffect.Get(); }
  int32_t CurFeedbackIdx() const { return m_CurFeedbackIdx; }
  float FeedbackTimerMax() const { return m_FeedbackTimerMax; }
  static float FEEDBACK_COOLDOWN_TIME();
  static float FEEDBACK_KEEP_TIME();

  // --- buffs received ---
  const AoeBuffDic& GetAoeBuffDic() const override { return m_AoeBuffDic; }
  const std::map<int32_t, int32_t>& GetPathBuffDic() const { return m_PathBuffDic; }
  int32_t GetAoeBuffValue(eBuildingAoeType type) const;
  void ClearBuff() override;
  void RefreshBuffReceiver() override;
  void AddBuff(eBuildingAoeType type, int32_t uId, int32_t value) override;
  void AddBuff(int32_t pathType, int32_t uId) override;
  void RemoveBuff(eBuildingAoeType type, int32_t uId) override;
  void RemoveBuff(int32_t pathType) override;
  // Takes the house out of the supply lines' receivers and, facing a road, puts it back.
  void RefreshPathBuffReceiver();
  // A diagnostic: writes the house's buff, happiness and gold lists and its happiness and gold at `timeSec`
  // to the error log. The game never calls it; `houseCObjData` is not read.
  void OutputData(const CityObjData& houseCObjData, int32_t timeSec) const;
  void ShowBuffIcon(eBuildingAoeType type, int32_t value) override;
  void HideBuffIcon() override;
  FloatUIHandlerBase* BuffIcon() const;

 private:
  bool IsNew() const;

  int32_t m_PopulationBase = 0;
  AoeBuffDic m_AoeBuffDic;
  std::map<int32_t, int32_t> m_PathBuffDic;
  int32_t m_Storage = 0;
  float m_FeedbackTimerMax = 0;
  float m_FeedbackTimer = 0;
  bool m_FeedbackShowing = false;
  // The bubble is on screen (an open bubble is hidden while the house is selected, and the like).
  bool m_FeedbackVisible = false;
  bool m_MeetAllBasicNeeds = false;
  int32_t m_CurFeedbackIdx = 0;
  int32_t m_HappyStatusIdx = 0;
  int32_t m_FeedbackRwdId = -1;
  int32_t m_FeedbackRwdNum = 0;
  engine::Ref<FloatUIHandlerBase> m_FeedbackUIHandler;
  engine::Ref<FloatUIHandlerBase> m_UnhappyUIHandler;
  BuffIconHolder m_BuffIconUIHandler;
  engine::Ref<engine::SceneObject> m_FireEffect;
  // Counts the bubbles opened, so that the close after a rewarding tap leaves a newer bubble alone.
  int64_t m_FeedbackSerial = 0;
};
