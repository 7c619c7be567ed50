#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/control/ATBMonsterInfo.h"
#include "collection/ui/MonsterSlotBase.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class Slider;
}
class CanvasGroupRevealer;
class MonBuff;
class SmoothSlider;

// One monster's panel in a column of the battle screen: portrait, name, class, awaken badge, element,
// rarity, stars, a two-layer HP bar, a break bar and buff icons. A hit drops the front bar at once; the back
// bar waits a moment after the last hit and then drains, so the player sees what the hit took. The panel
// turns to its full display while its monster has the turn, and a tap hands the monster to the battle
// manager as a target.
class BattleMonsterSlot : public MonsterSlotBase {
 public:
  using SlotEvent = base::Event<BattleMonsterSlot&>;

  static constexpr float HPBAR_VALUE_CHANGE_DELAY = 0.8f;
  static constexpr float kTipsDelaySeconds = 0.5f;

  ~BattleMonsterSlot() override;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;
  void OnDestroy() override;

  void Init();
  void RegisterATBattleMonsterInfo(ATBMonsterInfo& monInfo);
  void DeregisterATBattleMonsterInfo();
  void InitHp(float current, float max);
  bool LockHpRecover() const { return m_LockHpRecover; }
  void SetLockHpRecover(bool locked);
  void ShowPanel();
  void SetRevealerTime(float seconds);
  void ShowFull();
  void ShowMini();
  void SetBorder(bool bDefense) override;
  void OnClicked();
  void OnPressDownBattle();
  void OnPressUpBattle();
  void OnPressCancelBattle();
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  // An HP change from the previous value: a drop shows on the front bar at once and restarts the back bar's
  // wait; ignored while the recovery lock holds.
  void ApplyHpChange(float neoValue, float prevValue);
  // Moves the bars by a frame of this many seconds of battle time.
  void UpdateHpBars(float dt);

  ATBMonsterInfo* mATBMonsterInfo() const { return m_RegisterdMonInfo.Get(); }
  float CurHpValue() const { return m_fCurHpValue; }
  float TarHpValue() const { return m_fTarHpValue; }
  // The buff kinds that have an icon, in the icons' order.
  std::vector<int32_t> ShownBuffs() const;

  // --- layout ---
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<CanvasGroupRevealer> m_MyTurnRevealer;
  engine::Ref<engine::Slider> m_HPUpperSlider;
  engine::Ref<engine::Slider> m_HPLowerSlider;
  engine::Ref<SmoothSlider> m_BreakSlider;
  std::vector<engine::Ref<engine::UIImage>> m_BuffImg;
  engine::Ref<engine::UIImage> HpImage;
  std::shared_ptr<engine::Sprite> HpRedSprite;
  std::shared_ptr<engine::Sprite> HpGreenSprite;
  engine::Ref<engine::SceneObject> m_AllyBorder;
  engine::Ref<engine::SceneObject> m_EnemyBorder;
  engine::Ref<engine::SceneObject> m_SelectedEffect;

  SlotEvent OnShowFull;
  SlotEvent OnShowMini;

  float m_fHpLerpPercentPerSec = 0.5f;

 private:
  void OnHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);
  void OnBuffAdded(ATBMonsterInfo& monster, MonBuff& buff);
  void OnBuffRemoved(ATBMonsterInfo& monster, MonBuff& buff);
  void OnBreakChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);
  void OnMonInfoStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo, ATBMonsterInfo::eState old);
  // Marks on the defenders' floating statuses how their elements stand against the acting monster's; with
  // no acting monster the marks go.
  void MarkAffinities(const ATBMonsterInfo* acting);
  void RefreshBuffIcons();
  void SetBars(float upper, float lower);
  engine::Task ShowTipsLater();

  engine::Ref<ATBMonsterInfo> m_RegisterdMonInfo;
  bool m_Initialized = false;
  bool m_LockHpRecover = true;
  // One icon a kind of buff, each in a place of its own: a kind takes the place of the kind removed last, or
  // a new place at the end when none is free; the icons show the first places that hold a kind, in order.
  struct ShownBuff {
    int32_t kind = 0;
    std::string iconName;
  };
  std::vector<std::optional<ShownBuff>> m_dicBuff;
  std::vector<size_t> m_FreeBuffPlaces;
  float m_fCurHpValue = 0;
  float m_fTarHpValue = 0;
  float m_fHpBarTimer = 0;
  float m_fHpLerpSpeed = 0;
  engine::TaskId m_TipsTask;
};

// The panel templates of the two columns; they are the panel as it is.
class AllyMonsterInfoUI : public BattleMonsterSlot {};
class EnemyMonsterInfoUI : public BattleMonsterSlot {};
