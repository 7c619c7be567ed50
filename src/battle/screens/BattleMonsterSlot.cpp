/*
 * Keeps one monster's battle panel in step with its ATBMonsterInfo. Registering fills in the
 * portrait data and subscribes to HP, buff, break and state events; deregistering, which
 * destruction also does, takes the same handlers off again. HP events only set a target and the
 * front bar, and the frame update then moves the shown value towards that target. Buff events edit
 * a list of places from which the icons are redrawn, and a turn change updates the battle manager,
 * the element marks, the countdown and the panel's size. Init must run before the panel can switch
 * between full and mini.
 */
#include "battle/screens/BattleMonsterSlot.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/BattleRemainedUI.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "collection/model/MonBuff.h"
#include "collection/ui/MonsterTipsUI.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/widgets/Sliders.h"

TORV_COMPONENT(BattleMonsterSlot);
TORV_COMPONENT(AllyMonsterInfoUI);
TORV_COMPONENT(EnemyMonsterInfoUI);

BattleMonsterSlot::~BattleMonsterSlot() = default;

void BattleMonsterSlot::Describe(engine::Fields& fields) {
  MonsterSlotBase::Describe(fields);
  fields.Add("m_Revealer", m_Revealer)
      .Add("m_MyTurnRevealer", m_MyTurnRevealer)
      .Add("m_HPUpperSlider", m_HPUpperSlider)
      .Add("m_HPLowerSlider", m_HPLowerSlider)
      .Add("m_BreakSlider", m_BreakSlider)
      .Add("m_BuffImg", m_BuffImg)
      .Add("HpImage", HpImage)
      .Add("HpRedSprite", HpRedSprite)
      .Add("HpGreenSprite", HpGreenSprite)
      .Add("m_AllyBorder", m_AllyBorder)
      .Add("m_EnemyBorder", m_EnemyBorder)
      .Add("m_SelectedEffect", m_SelectedEffect);
}

void BattleMonsterSlot::Init() {
  m_dicBuff.clear();
  m_FreeBuffPlaces.clear();
  if (m_Revealer) m_Revealer->Init(false);
  if (m_Button) {
    // Removing the handler before adding it keeps a repeated Init from leaving two, which would
    // send one tap to the manager twice.
    m_Button->OnClick.Remove(this, &BattleMonsterSlot::OnClicked);
    m_Button->OnClick.Add(this, &BattleMonsterSlot::OnClicked);
  }
  m_Initialized = true;
}

// Deregister the previous monster first: this replaces the reference but leaves the old monster's
// handlers in place, so its events would still reach this panel.
void BattleMonsterSlot::RegisterATBattleMonsterInfo(ATBMonsterInfo& monInfo) {
  m_RegisterdMonInfo = engine::Ref<ATBMonsterInfo>(&monInfo);
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monInfo.Id);
  SetAwakeLevel(monInfo.AwakenLevel);
  SetProfession(int(monInfo.MonsterClass()));
  SetLevel(monInfo.Level);
  SetIcon(monInfo.Icon);
  SetName(monInfo.Name());
  SetAffinity(row.m_Affinity);
  SetRarity(row.m_Rarity);
  SetLevelVisible(false);
  // Speed is in HP per second, so bars of different sizes move at the same relative pace. With
  // 2000 max HP and the default 0.5 it is 1000 a second, and a full bar takes two seconds. A later
  // change to m_fHpLerpPercentPerSec has no effect until the next registration.
  m_fHpLerpSpeed = monInfo.MaxHP() * m_fHpLerpPercentPerSec;
  monInfo.OnHPChanged.Add(this, &BattleMonsterSlot::OnHPChanged);
  monInfo.OnBuffAdded.Add(this, &BattleMonsterSlot::OnBuffAdded);
  monInfo.OnBuffRemoved.Add(this, &BattleMonsterSlot::OnBuffRemoved);
  if (m_BreakSlider && m_BreakSlider->Slider()) m_BreakSlider->Slider()->SetRange(0, monInfo.MaxBreak());
  monInfo.OnBreakChanged.Add(this, &BattleMonsterSlot::OnBreakChanged);
  monInfo.OnStateChanged.Add(this, &BattleMonsterSlot::OnMonInfoStateChanged);
  if (ATBattleManager* manager = ATBattleManager::instance()) {
    // FIRST_BATTLE is tested first because it swaps the sides: there the defenders get the ally
    // border. Types 1 to 5 give defenders the enemy border, and any other type leaves the border
    // as it was.
    const int32_t type = int32_t(manager->GetAttackerDefenseType());
    if (type == int32_t(ATTACK_DEFENSE_TYPE::FIRST_BATTLE))
      SetBorder(!monInfo.Defense());
    else if (type >= 1 && type <= 5)
      SetBorder(monInfo.Defense());
  }
  SetStar(monInfo.Stars);
}

// Can be called with no monster registered. The bars and buff places keep their last contents;
// Init is what empties the buff places.
void BattleMonsterSlot::DeregisterATBattleMonsterInfo() {
  if (ATBMonsterInfo* monster = m_RegisterdMonInfo.Get()) {
    monster->OnHPChanged.Remove(this, &BattleMonsterSlot::OnHPChanged);
    monster->OnBuffAdded.Remove(this, &BattleMonsterSlot::OnBuffAdded);
    monster->OnBuffRemoved.Remove(this, &BattleMonsterSlot::OnBuffRemoved);
    monster->OnBreakChanged.Remove(this, &BattleMonsterSlot::OnBreakChanged);
    monster->OnStateChanged.Remove(this, &BattleMonsterSlot::OnMonInfoStateChanged);
  }
  m_RegisterdMonInfo = {};
}

void BattleMonsterSlot::OnDestroy() {
  DeregisterATBattleMonsterInfo();
  MonsterSlotBase::OnDestroy();
}

void BattleMonsterSlot::SetBars(float upper, float lower) {
  if (m_HPUpperSlider) m_HPUpperSlider->SetValue(upper, false);
  if (m_HPLowerSlider) m_HPLowerSlider->SetValue(lower, false);
}

// Sets the shown and target values alike, so nothing animates, and works while the recovery lock
// holds.
void BattleMonsterSlot::InitHp(float current, float max) {
  m_fCurHpValue = current;
  m_fTarHpValue = current;
  for (const engine::Ref<engine::Slider>& bar : {m_HPUpperSlider, m_HPLowerSlider})
    if (bar) bar->SetRange(0, max);
  SetBars(current, current);
}

// The lock starts out on, so HP events are dropped until someone releases it. Releasing catches up
// from the value on screen: if 1000 is shown and the monster now has 700, it plays as a hit of
// 300.
void BattleMonsterSlot::SetLockHpRecover(bool locked) {
  m_LockHpRecover = locked;
  if (!locked && m_RegisterdMonInfo) ApplyHpChange(m_RegisterdMonInfo->CurrentHP(), m_fCurHpValue);
}

void BattleMonsterSlot::OnHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)monster;
  ApplyHpChange(neoValue, prevValue);
}

void BattleMonsterSlot::ApplyHpChange(float neoValue, float prevValue) {
  if (m_LockHpRecover) return;
  if (neoValue < prevValue) {
    if (m_HPUpperSlider) m_HPUpperSlider->SetValue(neoValue, false);
    m_fTarHpValue = neoValue;
    // Each hit restarts the wait, so a series of quick hits drains as one block after the last of
    // them.
    m_fHpBarTimer = 0;
  } else {
    // A rise only moves the target. UpdateHpBars lifts the bars, and the front bar stays put while
    // the shown value is still above the target.
    m_fTarHpValue = neoValue;
  }
}

void BattleMonsterSlot::OnFrame() {
  UpdateHpBars(GetTime().DeltaTime());
}

// m_fCurHpValue is what the back bar shows. After a hit from 1000 to 700 at 1000 HP a second, it
// holds for 0.8 seconds and then drains for about 0.3. The min and max stop a long frame from
// overshooting the target.
void BattleMonsterSlot::UpdateHpBars(float dt) {
  if (m_fCurHpValue <= m_fTarHpValue) {
    // A heal, or nothing to do: both bars rise together.
    m_fCurHpValue = std::min(m_fCurHpValue + dt * m_fHpLerpSpeed, m_fTarHpValue);
    SetBars(m_fCurHpValue, m_fCurHpValue);
  } else if (m_fHpBarTimer < HPBAR_VALUE_CHANGE_DELAY) {
    m_fHpBarTimer += dt;
  } else {
    m_fCurHpValue = std::max(m_fCurHpValue - dt * m_fHpLerpSpeed, m_fTarHpValue);
    if (m_HPLowerSlider) m_HPLowerSlider->SetValue(m_fCurHpValue, false);
  }
}

void BattleMonsterSlot::OnBreakChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)monster;
  (void)prevValue;
  if (m_BreakSlider) m_BreakSlider->Value = neoValue;
}

// A kind already shown keeps its entry and icon name, so adding it again changes nothing.
void BattleMonsterSlot::OnBuffAdded(ATBMonsterInfo& monster, MonBuff& buff) {
  (void)monster;
  const int32_t kind = int32_t(buff.Id);
  const auto shown = std::find_if(m_dicBuff.begin(), m_dicBuff.end(),
                                  [kind](const std::optional<ShownBuff>& b) { return b && b->kind == kind; });
  if (shown == m_dicBuff.end()) {
    ShownBuff entry{kind, buff.IconName()};
    if (m_FreeBuffPlaces.empty()) {
      m_dicBuff.emplace_back(std::move(entry));
    } else {
      // Free places are reused last in, first out. With kinds 7, 9, 4 in places 0, 1, 2, removing
      // 7 and then 4 leaves 0 and 2 free; a new kind 5 goes to place 2 and the one after it to
      // place 0.
      m_dicBuff.at(m_FreeBuffPlaces.back()) = std::move(entry);
      m_FreeBuffPlaces.pop_back();
    }
  }
  RefreshBuffIcons();
}

void BattleMonsterSlot::OnBuffRemoved(ATBMonsterInfo& monster, MonBuff& buff) {
  (void)monster;
  const int32_t kind = int32_t(buff.Id);
  for (size_t place = 0; place < m_dicBuff.size(); ++place) {
    if (m_dicBuff[place] && m_dicBuff[place]->kind == kind) {
      // The place is emptied, not erased, because erasing would shift the later places and make
      // the indexes in m_FreeBuffPlaces point at the wrong ones.
      m_dicBuff[place].reset();
      m_FreeBuffPlaces.push_back(place);
      break;
    }
  }
  RefreshBuffIcons();
}

std::vector<int32_t> BattleMonsterSlot::ShownBuffs() const {
  std::vector<int32_t> kinds;
  for (const std::optional<ShownBuff>& shown : m_dicBuff)
    if (shown) kinds.push_back(shown->kind);
  return kinds;
}

// Empty places are skipped, so the icons close up without gaps. Kinds beyond the number of images
// stay in the list and appear once an earlier one goes.
void BattleMonsterSlot::RefreshBuffIcons() {
  size_t i = 0;
  for (const std::optional<ShownBuff>& shown : m_dicBuff) {
    if (!shown) continue;
    if (i >= m_BuffImg.size()) break;
    if (const engine::Ref<engine::UIImage>& img = m_BuffImg[i]) {
      img->Object().SetActive(true);
      img->SetSprite(UIUtility::Sprite(shown->iconName, int(SovoAssetBundleType::SpriteBuff)));
    }
    ++i;
  }
  for (; i < m_BuffImg.size(); ++i)
    if (m_BuffImg[i]) m_BuffImg[i]->Object().SetActive(false);
}

// Only entering or leaving MyTurn matters here. Leaving clears the manager's current monster
// whoever it is, so the old monster must leave its turn before the next one enters.
void BattleMonsterSlot::OnMonInfoStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo,
                                              ATBMonsterInfo::eState old) {
  ATBattleManager* manager = ATBattleManager::instance();
  if (neo == ATBMonsterInfo::eState::MyTurn) {
    // Must be set before the countdown is shown, because the countdown reads the acting monster
    // from the manager and ends when there is none.
    if (manager) manager->SetCurTurnATBMonsterInfo(engine::Ref<ATBMonsterInfo>(&monster));
    MarkAffinities(&monster);
    if (BattleRemainedUI* countdown = BattleRemainedUI::getInstance()) countdown->Show();
    ShowFull();
  } else if (old == ATBMonsterInfo::eState::MyTurn) {
    if (manager) manager->SetCurTurnATBMonsterInfo({});
    ShowMini();
    MarkAffinities(nullptr);
  }
}

void BattleMonsterSlot::MarkAffinities(const ATBMonsterInfo* acting) {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return;
  constexpr int32_t kFirstElement = 1;  // water
  constexpr int32_t kLastElement = 5;   // lightning
  // A monster without a list row has no element and marks nothing.
  auto element = [](const ATBMonsterInfo& monster) {
    try {
      return int32_t(ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monster.Id).m_Affinity);
    } catch (const std::exception&) {
      return int32_t(0);
    }
  };
  const int32_t a = acting ? element(*acting) : 0;
  for (const engine::Ref<ATBMonsterInfo>& info : manager->AllMonInfos()) {
    if (!info || !info->Defense()) continue;
    SovoAILibOstraAgent* agent = info->SovoAgent();
    MonStatusFloatUI* status = agent ? manager->GetMonHpUIById(agent->IdForAILib()) : nullptr;
    if (!status) continue;
    // Old marks go first, so a defender whose element is neither next to nor before the acting one
    // ends up with none.
    status->CloseAll();
    if (!acting) continue;
    // Each element beats the next round the cycle Water, Fire, Air, Earth, Lightning.
    const int32_t b = element(*info);
    // Neighbours in the cycle differ by one, and the two ends are matched by hand. Acting 2
    // against 1 gives Advantage(false), 2 against 3 gives Advantage(true), and 5 against 1 wraps
    // round to Advantage(true).
    if ((a == kFirstElement && b == kLastElement) || b == a - 1)
      status->Advantage(false);
    else if ((a == kLastElement && b == kFirstElement) || b == a + 1)
      status->Advantage(true);
  }
}

void BattleMonsterSlot::ShowPanel() {
  if (m_Revealer) m_Revealer->ShowPanel();
}

void BattleMonsterSlot::SetRevealerTime(float seconds) {
  if (m_Revealer) m_Revealer->m_RevealTime = seconds;
}

void BattleMonsterSlot::ShowFull() {
  if (!m_Initialized) return;
  if (m_MyTurnRevealer) m_MyTurnRevealer->ShowPanel();
  if (m_SelectedEffect) m_SelectedEffect->SetActive(true);
  // Raised last, so listeners find the panel already switched.
  OnShowFull.Raise(*this);
}

void BattleMonsterSlot::ShowMini() {
  if (!m_Initialized) return;
  if (m_MyTurnRevealer) m_MyTurnRevealer->HidePanel();
  if (m_SelectedEffect) m_SelectedEffect->SetActive(false);
  OnShowMini.Raise(*this);
}

void BattleMonsterSlot::SetBorder(bool bDefense) {
  if (m_AllyBorder) m_AllyBorder->SetActive(!bDefense);
  if (m_EnemyBorder) m_EnemyBorder->SetActive(bDefense);
  if (HpImage) HpImage->SetSprite(bDefense ? HpRedSprite : HpGreenSprite);
}

void BattleMonsterSlot::OnClicked() {
  ATBattleManager* manager = ATBattleManager::instance();
  if (manager && m_RegisterdMonInfo) manager->OnMonsterClicked(m_RegisterdMonInfo, false, false);
}

void BattleMonsterSlot::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  OnPressDownBattle();
}

void BattleMonsterSlot::OnPointerUp(engine::PointerEventData& data) {
  (void)data;
  OnPressUpBattle();
}

void BattleMonsterSlot::OnPressDownBattle() {
  if (bPress) {
    // Stopping the earlier task makes a second press restart the half second instead of opening
    // the tips twice.
    StopTask(m_TipsTask);
    m_TipsTask = StartTask(ShowTipsLater());
  }
  bInPress = false;
}

engine::Task BattleMonsterSlot::ShowTipsLater() {
  co_await engine::Seconds(kTipsDelaySeconds);
  bInPress = true;
  // Checked after the wait, since the monster may have been deregistered in the meantime.
  if (!m_RegisterdMonInfo) co_return;
  if (auto* tips = MenuManagerTorv::Instance()->CreateMenu<MonsterTipsUI>(true))
    tips->Show(m_RegisterdMonInfo->MonsterInfoData(), *this);
}

// Stopping the task means a press shorter than kTipsDelaySeconds never opens the tips. Tips
// already open are hidden, not removed.
void BattleMonsterSlot::OnPressUpBattle() {
  StopTask(m_TipsTask);
  if (!bPress || !m_RegisterdMonInfo) return;
  auto* tips = MenuManagerTorv::Instance()->FindMenu<MonsterTipsUI>();
  if (tips && tips->Object().ActiveSelf()) tips->SetVisible(false);
}

// Only calls off tips still waiting to open; open ones stay until the press ends.
void BattleMonsterSlot::OnPressCancelBattle() {
  StopTask(m_TipsTask);
}
