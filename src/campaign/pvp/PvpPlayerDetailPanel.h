#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/PvpRecords.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Counters.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterSlotBase;
class PlayerInfoUIForGlobe;
class ScrollListItemPvpDefMon;
class StarQualityController;

// What is known of the opponent selected on the raid globe: name, avatar, level and title, alliance, the
// loot a raid can take, its reputation with the medals a win brings in its league, the rewards of a win and
// the three defenders. Refilled at every selection; it keeps the last opponent while it is hidden.
class PvpPlayerDetailPanel : public engine::Component {
 public:
  static constexpr int32_t kMedalLessonSubStep = 9103;
  // Card ids up to this are resources, which the reward amounts show.
  static constexpr int32_t kLastResourceId = 99;
  static constexpr size_t kDefenceSlots = 3;

  // The panel that woke last; the opponent search refreshes through it.
  static inline PvpPlayerDetailPanel* Instance = nullptr;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  void RefreshPanel();
  // The reward cards of the opponent shown.
  std::vector<TorvProtocol::GeneralCardData> GetLootList() const;
  void OnOpen() {}

  engine::Ref<engine::Label> TxtName, TxtLevel, TxtAName, TxtGoldLoot, TxtSuppliesLoot, TxtFaithLoot;
  engine::Ref<engine::Label> TxtTotalRep, TextWinMedal, m_PlayerTitle;
  engine::Ref<engine::UIImage> ImgIcon, ImgAIcon;
  engine::Ref<engine::SceneObject> m_AllianceRoot, MedalHighLight, m_ItemsGroup, m_ItemSlotBase, m_SlotGroup;
  engine::Ref<engine::SceneObject> m_MonsterSlotBase, BtnAttack;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<PlayerInfoUIForGlobe> m_CurInfo;
  // Layout parts the panel carries but does not fill: the defence list items and the monster cells found
  // among its children when it wakes.
  std::vector<engine::Ref<ScrollListItemPvpDefMon>> DefMonsters;
  std::vector<MonsterSlotBase*> m_MonsterUIs;

 private:
  void ShowAlliance(const TorvProtocol::OpponentData& opponent);
  void ShowRewards(const TorvProtocol::OpponentData& opponent);
  void ShowDefence(const TorvProtocol::OpponentData& opponent);
};

// One defending monster in a list: icon, level, stars and class.
class ScrollListItemPvpDefMon : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void SetData(const TorvProtocol::MonsterDataSimple& monster);

  engine::Ref<engine::UIImage> ImgIcon, m_ClassImg;
  engine::Ref<engine::Label> TxtLevel;
  engine::Ref<StarQualityController> m_StarQualityController;
};

// The time left on the player's own shield, counting down; text 603 once there is none.
class ShieldTimerCountDisplayer : public TimerCountDisplayer {
 public:
  static constexpr int32_t kNoShieldText = 603;

  void OnCreate() override;
  void OnDestroy() override;
  void UpdateDisplayText() override;

 private:
  int32_t m_LastShown = -1;
};
