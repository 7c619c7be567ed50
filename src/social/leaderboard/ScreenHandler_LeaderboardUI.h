#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/scene/Ref.h"
#include "simulation/core/SovoStateMachine.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
}  // namespace engine

class LeaderboardData;
class ScreenHandler_LeaderboardUI;
class ScrollItemList;
class SovoScrollRect;

enum class eItemConstruct { Idle = 0, TopPlayer = 1, TopPlayerRewards = 2 };

// Builds the rows of one list a few a frame. A kind asked for while another is built waits in a queue; the
// kind being built, asked for again (its data changed), starts again from its first row.
class ItemConstructFSM : public AILib::SovoStateMachine<eItemConstruct> {
 public:
  void ConstructItemList(eItemConstruct kind);
  void ConstructNextItemList();

  std::deque<eItemConstruct> m_ItemToConstruct;
};

class ItemConstruct_Idle : public ItemConstructFSM::SovoState {};

// The loop that builds a list's rows: GetStepsEachLoop rows a frame up to GetItemMax, then the rows past
// them are hidden and the content sized to the rows.
class ItemConstruct_ItemLoopBase : public ItemConstructFSM::SovoState {
 public:
  explicit ItemConstruct_ItemLoopBase(ScreenHandler_LeaderboardUI* screen) : m_Screen(screen) {}
  void EnterState() override;
  void UpdateState() override;
  // Starts the list again from its first row.
  void Restart();

  virtual int GetItemMax() const = 0;
  virtual int GetStepsEachLoop() const = 0;
  virtual ScrollItemList* GetScrollList() const = 0;
  virtual void ProcessItem(int index) = 0;

  int m_ItemIndex = 0;

 protected:
  ScreenHandler_LeaderboardUI* m_Screen;
};

class ItemConstruct_ItemLoop_TopPlayer : public ItemConstruct_ItemLoopBase {
 public:
  using ItemConstruct_ItemLoopBase::ItemConstruct_ItemLoopBase;
  int GetItemMax() const override;
  int GetStepsEachLoop() const override { return 6; }
  ScrollItemList* GetScrollList() const override;
  void ProcessItem(int index) override;
};

class ItemConstruct_ItemLoop_TopPlayerReward : public ItemConstruct_ItemLoopBase {
 public:
  using ItemConstruct_ItemLoopBase::ItemConstruct_ItemLoopBase;
  int GetItemMax() const override;
  int GetStepsEachLoop() const override { return 20; }
  ScrollItemList* GetScrollList() const override;
  void ProcessItem(int index) override;
};

// The ranking: the top players page by page with the prizes of each place beside them, and the player's
// league with the ladder of leagues. The alliance tab is hidden. Dragging a list past its end turns its page.
class ScreenHandler_LeaderboardUI : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kLastPlayerPage = 2;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnUpdate() override;
  bool HandleDeviceBack() override;

  int32_t CurPageAlliance() const { return m_CurPageAlliance; }
  int32_t CurPagePlayer() const { return m_CurPagePlayer; }

  void OnClick_BtnTopPlayerTab();
  void OnClick_BtnTopAllianceTab();
  void OnClick_BtnMyLeagueTab();
  void ConstructTopPlayerList(int32_t pageIndex);
  void ConstructTopPlayerRewardList();
  void ConstructTopAllianceRewardList() {}
  void OnDragEnd_TopPlayer(SovoScrollRect& view);
  void OnDragEnd_TopPlayerReward(SovoScrollRect& view);
  void OnDragEnd_TopAlliance(SovoScrollRect& view);
  void OnClickBackBtn();
  // The friends button beside the tabs.
  void OnClickFriendsBtn();

  ItemConstructFSM& Fsm() { return m_Fsm; }
  ItemConstructFSM& RewardFsm() { return m_RewardFsm; }

  engine::Ref<LeaderboardData> m_LeaderboardData;
  engine::Ref<engine::Button> m_BtnTopAllianceTab;
  engine::Ref<engine::Button> m_BtnTopPlayerTab;
  engine::Ref<engine::Button> m_BtnMyLeagueTab;
  engine::Ref<SovoScrollRect> m_TopPlayerScroll;
  engine::Ref<SovoScrollRect> m_TopPlayerRewardScroll;

 private:
  void ConstructFSM();
  void ConstructRewardFSM();
  void ActivateTab(size_t index);

  int32_t m_CurPageAlliance = 1;
  int32_t m_CurPagePlayer = 1;
  ItemConstructFSM m_Fsm;
  ItemConstructFSM m_RewardFsm;
  bool m_TopPlayerRewardConstructed = false;
};
