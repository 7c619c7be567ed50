#pragma once

#include "base/Event.h"
#include "battle/control/ATBMonsterInfo.h"
#include "collection/ui/MonsterSlotBase.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
}
class BuffUIController;
class CanvasGroupRevealer;
class MonBuff;
class SmoothSlider;

// A plainer monster panel than the columns' own: portrait, name, class, level, awaken badge and the star
// count as a number, one gliding HP bar, a break bar and a strip of buff icons. It follows its monster's
// turns like the column panels, full while the monster acts and mini otherwise, and a tap hands the monster
// to the battle manager as a target. It keeps no recovery lock and no delayed back bar.
class MonsterInfoUI : public MonsterSlotBase {
 public:
  using PanelEvent = base::Event<MonsterInfoUI&>;

  void Describe(engine::Fields& fields) override;

  void Init();
  void RegisterATBattleMonsterInfo(ATBMonsterInfo& monInfo);
  void ShowPanel();
  void SetRevealerTime(float seconds);
  void ShowFull();
  void ShowMini();
  void OnClicked();

  ATBMonsterInfo* RegisteredMonsterInfo() const { return m_RegisterdMonInfo.Get(); }

  // --- layout ---
  engine::Ref<BuffUIController> m_BuffUIController;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<CanvasGroupRevealer> m_MyTurnRevealer;
  engine::Ref<SmoothSlider> m_HPSlider;
  engine::Ref<SmoothSlider> m_BreakSlider;
  engine::Ref<engine::SceneObject> m_SelectedEffect;
  engine::Ref<engine::Label> m_StarTxt;

  PanelEvent OnShowFull;
  PanelEvent OnShowMini;

 private:
  void OnHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);
  void OnBreakChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);
  void OnMonInfoStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo, ATBMonsterInfo::eState old);

  engine::Ref<ATBMonsterInfo> m_RegisterdMonInfo;
  bool m_Initialized = false;
};
