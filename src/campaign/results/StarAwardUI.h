#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace AILib {
struct GameResult;
}
namespace engine {
class SceneObject;
}
namespace TorvProtocol {
struct BattleRewardReply;
struct PveStarData;
struct R_EventPveResult;
struct R_PveResult;
}  // namespace TorvProtocol
class StarAwardSlot;

// The pop-up after a campaign or event battle whose reply carries star rewards: one row for each star
// whose reward is earned now, with the star's condition and the reward items. It is made on demand and
// removed after each close, so a new result always starts with fresh rows.
class StarAwardUI : public ScreenHandlerUI5 {
 public:
  // The open instance, opened and recorded when there is none.
  static StarAwardUI* getInstance();
  static bool IsLoaded();
  static void UnLoad();

  static inline engine::Ref<StarAwardUI> uiInst;
  static inline bool bDestroyed = false;

  void Describe(engine::Fields& fields) override;
  void OnDisable() override;
  void OnDestroy() override;
  bool HandleDeviceBack() override;

  void RefreshUI(const TorvProtocol::R_PveResult& result, const AILib::GameResult& gameResult);
  void RefreshUI(const TorvProtocol::R_EventPveResult& result, const AILib::GameResult& gameResult);
  // Reports one star's reward; nothing without a block.
  void Analytics_StarAward(bool isEvent, int star, const TorvProtocol::PveStarData* starData);
  void OnClickClose();

  std::string levelId;
  engine::Ref<engine::SceneObject> m_starAwardSlotListTr;
  std::vector<engine::Ref<StarAwardSlot>> m_starAwardSlotList;

 private:
  void Refresh(const TorvProtocol::BattleRewardReply& reply, const std::string& level,
               const AILib::GameResult& gameResult, bool isEvent);
  // The rows below their parent, found on first use: row k for star k + 1.
  const std::vector<engine::Ref<StarAwardSlot>>& Rows();
  // Fits the rows' area, and the window round it, to the rows shown: the layout holds room for three.
  void FitToRows();

  bool m_Closing = false;
};
