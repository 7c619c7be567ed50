/*
 * Fills and animates the two halves of a battle's opening overlay. RefreshUI assigns the ally and
 * enemy teams to the left and right by banner type, sets the captions and player slots, and leaves
 * the right half shifted out of its place; the tween methods then slide, fade and hide the halves.
 * The start flash and the boss's entrance run apart from that as delayed tasks, whose ids are kept
 * so that a new start replaces a pending one.
 */
#include "battle/screens/CloseUpUI.h"

#include "app/modes/Bootstrap.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/screens/BattleMonsterSlot.h"
#include "battle/screens/PlayerSlotBase.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "net/accounts/AccountManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/SovoGradient.h"

TORV_COMPONENT(CloseUpUI);
TORV_SCREEN(CloseUpUI, "CloseUpUI");

namespace {

// A replay's other side is the player of the battle-log entry it was opened from, with the avatar the
// entry's profile gave; the last raid's opponent has nothing to do with it.
std::optional<TorvProtocol::OpponentData> ReplayedOpponent() {
  // Outside a replay, or with no log entry selected, RefreshUI falls back to the opponent stored
  // in BattleStatsManager.
  if (Bootstrap::sCurrentMode != eGameMode::Replay) return std::nullopt;
  const BattleLogManager& logs = *BattleLogManager::Instance();
  if (!logs.SelItem()) return std::nullopt;
  TorvProtocol::OpponentData opponent;
  opponent.NickName = logs.SelItem()->Name;
  opponent.Avatar = logs.SelItemAvatar;
  return opponent;
}

// The captions are fixed words in every language.
constexpr const char* kAttacker = "Attacker";
constexpr const char* kDefender = "Defender";
constexpr engine::Color kOpaqueBlack{0, 0, 0, 1};

// A missing team counts as an empty one, so RefreshUI can fill its side without a separate check.
std::vector<engine::Ref<ATBMonsterInfo>> TeamOf(const std::shared_ptr<BattleTeam>& team) {
  return team ? team->MonsterInfos() : std::vector<engine::Ref<ATBMonsterInfo>>{};
}

}  // namespace

void CloseUpUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("m_AllyRoot", m_AllyRoot).Add("m_EnemyRoot", m_EnemyRoot);
  fields.Add("m_AllySlotRoot", m_AllySlotRoot).Add("m_EnemySlotRoot", m_EnemySlotRoot);
  fields.Add("m_MonsterSlotBase", m_MonsterSlotBase).Add("m_BlueTarget", m_BlueTarget);
  fields.Add("m_RedTarget", m_RedTarget).Add("m_PlayerSlot", m_PlayerSlot).Add("m_PVPSlot", m_PVPSlot);
  fields.Add("m_Mask", m_Mask).Add("m_TopMask", m_TopMask).Add("m_BottomMask", m_BottomMask);
  fields.Add("m_LeftText", m_LeftText).Add("m_RightText", m_RightText);
  fields.Add("m_LeftSovoGradient", m_LeftSovoGradient).Add("m_RightSovoGradient", m_RightSovoGradient);
  fields.Add("m_BattleStart", m_BattleStart).Add("m_BossAnima", m_BossAnima);
}

void CloseUpUI::StartOpenUp(float seconds) {
  // Drops a flash that is still waiting, so after two calls only the later delay counts.
  StopTask(m_OpenUpTask);
  m_OpenUpTask = StartTask(OpenUpLater(seconds));
}

engine::Task CloseUpUI::OpenUpLater(float seconds) {
  co_await engine::Seconds(seconds);
  SetShown(m_BattleStart, true);
}

void CloseUpUI::StartBossAnima(float seconds) {
  SetShown(m_BattleStart, false);
  StopTask(m_BossTask);
  m_BossTask = StartTask(BossAnimaLater(seconds));
}

engine::Task CloseUpUI::BossAnimaLater(float seconds) {
  co_await engine::Seconds(seconds);
  // The boss template is optional; without one the task ends here and nothing is added to the
  // overlay.
  if (!m_BossAnima.IsSet()) co_return;
  engine::SceneObject& boss = GetScene().Instantiate(m_BossAnima.Name(), &Object());
  boss.SetActive(true);
}

void CloseUpUI::SetTextColor(engine::Label* label, SovoGradient* gradient, const std::string& text,
                             bool blue) {
  if (label) label->SetText(text);
  // The gradient is optional too: without it the caption gets its text and keeps its colours.
  if (!gradient) return;
  gradient->SetColors(blue ? kBlueLight : kRedLight, blue ? kBlueDeep : kRedDeep);
}

void CloseUpUI::RefreshUI(int32_t type) {
  if (!IsVisible()) SetVisible(true);
  m_ATTACK_DEFENSE_TYPE = type;
  SetShown(m_PopPanel, true);
  // The flash may still be showing from an earlier use; it stays hidden from here until
  // OpenUpLater shows it.
  SetShown(m_BattleStart, false);

  ATBattleManager* manager = ATBattleManager::instance();
  std::vector<engine::Ref<ATBMonsterInfo>> allies = manager ? TeamOf(manager->Ally()) : decltype(allies){};
  std::vector<engine::Ref<ATBMonsterInfo>> enemies = manager ? TeamOf(manager->Enemy()) : decltype(enemies){};
  std::vector<engine::Ref<ATBMonsterInfo>> left;
  std::vector<engine::Ref<ATBMonsterInfo>> right;
  // The two captions get opposite colours: with leftBlue false the left one is red and the right
  // one blue.
  auto captions = [this](const char* leftText, bool leftBlue, const char* rightText) {
    SetTextColor(m_LeftText.Get(), m_LeftSovoGradient.Get(), leftText, leftBlue);
    SetTextColor(m_RightText.Get(), m_RightSovoGradient.Get(), rightText, !leftBlue);
  };
  switch (static_cast<ATTACK_DEFENSE_TYPE>(type)) {
    case ATTACK_DEFENSE_TYPE::PLAYER_ATTACK:
    case ATTACK_DEFENSE_TYPE::ATTACKER_REPLAY:
      captions(kAttacker, true, kDefender);
      left = allies;
      right = enemies;
      break;
    case ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE:
      captions(kDefender, true, kAttacker);
      left = allies;
      right = enemies;
      break;
    // Returns before the player slots, the monster panels and the right half are touched, so
    // behind the hidden panel these keep their former state.
    case ATTACK_DEFENSE_TYPE::NOT_CITY_CONQUEST:
      SetShown(m_PopPanel, false);
      return;
    // The teams change places here, which keeps the attacker on the left: the enemies stand there
    // in red, and the allies defend on the right in blue.
    case ATTACK_DEFENSE_TYPE::DEFENSER_REPLAY:
      captions(kAttacker, false, kDefender);
      left = enemies;
      right = allies;
      break;
    case ATTACK_DEFENSE_TYPE::FIRST_BATTLE:
      captions(kDefender, true, kAttacker);
      left = enemies;
      right = allies;
      break;
    // A type not listed keeps the former captions and leaves both lists empty, so no monster panel
    // is filled, but the player slots and InitEnemy below still run.
    default:
      break;
  }

  switch (BattleStatsManager::instance().BattleMode()) {
    case eBattleMode::Pvp:
      SetShown(m_PlayerSlot, true);
      SetShown(m_PVPSlot, true);
      if (m_PlayerSlot) m_PlayerSlot->SetAccountData(&AccountManager::instance().AccountInfo());
      if (m_PVPSlot) {
        const std::optional<TorvProtocol::OpponentData> replayed = ReplayedOpponent();
        m_PVPSlot->SetPVPData(replayed ? &*replayed : &BattleStatsManager::instance().PvpOppData());
      }
      break;
    case eBattleMode::Pve:
      SetShown(m_PlayerSlot, false);
      SetShown(m_PVPSlot, false);
      break;
    // Leaves both player slots as they were, shown or hidden.
    case eBattleMode::Event:
      break;
  }

  FillSide(m_AllySlotRoot.Get(), left, false);
  FillSide(m_EnemySlotRoot.Get(), right, true);
  InitEnemy();
}

void CloseUpUI::FillSide(engine::SceneObject* root, const std::vector<engine::Ref<ATBMonsterInfo>>& team,
                         bool right) {
  engine::SceneObject* slotTemplate = m_MonsterSlotBase ? &m_MonsterSlotBase->Object() : nullptr;
  int index = 0;
  for (const engine::Ref<ATBMonsterInfo>& monster : team) {
    // Skipped before index moves on, so a null entry leaves no gap among the panels.
    if (!monster) continue;
    BattleMonsterSlot* slot = ClientUtils::GetSlot<BattleMonsterSlot>(root, slotTemplate, index++);
    if (!slot) continue;
    slot->SetData(monster->MonsterInfoData());
    slot->SetBorder(right);
    slot->SetLevelVisible(false);
    slot->ShowPanel();
    // Current and maximum HP are both 1, so the bar is full whatever HP the monster really has.
    slot->InitHp(1, 1);
    slot->Object().SetLocalScale({1, 1, 1});
  }
}

void CloseUpUI::InitEnemy() {
  if (!m_EnemyRoot) return;
  engine::SceneObject& half = m_EnemyRoot->Object();
  // Active first: a half that has never been shown takes its place from the layout when it first wakes.
  half.SetActive(true);
  // The shift starts from where the half stands now, so calls add up: from x 300 the first gives
  // 700 and a second, without a slide in between, 1100.
  half.SetLocalPosition(half.LocalPosition() + engine::Vec3{kSlideOffset, 0, 0});
}

void CloseUpUI::AllyTweenIn() {
  if (!m_AllyRoot) return;
  engine::SceneObject& half = m_AllyRoot->Object();
  half.SetActive(true);
  // Fades from whatever alpha the mask has now, while EnemyTweenIn first sets it to opaque black.
  if (m_Mask) engine::FadeTo(*m_Mask, 0.0f, kAllyMaskSeconds);
  const engine::Vec3 start = half.LocalPosition() - engine::Vec3{kSlideOffset, 0, 0};
  half.SetLocalPosition(start);
  // Without a blue target the half slides back to where it stood: from x 0 it starts at -400 and
  // ends at -400 + 400 = 0.
  const float x = m_BlueTarget ? m_BlueTarget->LocalPosition().x : start.x + kSlideOffset;
  engine::LocalMoveTo(half, {x, start.y, start.z}, kSlideSeconds);
}

void CloseUpUI::EnemyTweenIn() {
  InitEnemy();
  // Comes before the check below, so the mask clears even when there is no half or target to
  // slide.
  TweeMask(0, kEnemyMaskSeconds, kOpaqueBlack, {}, 0);
  if (!m_EnemyRoot || !m_RedTarget) return;
  engine::SceneObject& half = m_EnemyRoot->Object();
  const engine::Vec3 start = half.LocalPosition();
  // The end is the target's own x, not an offset, so the half lands in the same place however far
  // InitEnemy has shifted it. Its y and z stay.
  engine::LocalMoveTo(half, {m_RedTarget->LocalPosition().x, start.y, start.z}, kSlideSeconds);
}

// There is no slide on the way out: the half disappears at once, and AllyTweenIn activates it
// again.
void CloseUpUI::AllyTweenOut() {
  if (m_AllyRoot) m_AllyRoot->Object().SetActive(false);
}

void CloseUpUI::EnemyTweenOut() {
  if (m_EnemyRoot) m_EnemyRoot->Object().SetActive(false);
}

void CloseUpUI::TweeMask(float endAlpha, float seconds, engine::Color color, std::function<void()> onComplete,
                         float delay) {
  if (!m_Mask) return;
  // Set before the fade starts, because the alpha of this colour is the value the fade runs from.
  m_Mask->SetColor(color);
  auto tween = engine::FadeTo(*m_Mask, endAlpha, seconds);
  tween->SetDelay(delay);
  // An empty callback is never attached, so callers may pass {} when nothing follows the fade.
  if (onComplete) tween->OnComplete(std::move(onComplete));
}

void CloseUpUI::CloseTopBottomMask() {
  // Each bar keeps its own x and moves only in y, the top one to 60 and the bottom one to -60.
  if (m_TopMask)
    engine::AnchorMoveTo(*m_TopMask, engine::Vec2{m_TopMask->AnchoredPosition().x, kBarsOpenY}, kBarsSeconds);
  if (m_BottomMask)
    engine::AnchorMoveTo(*m_BottomMask, engine::Vec2{m_BottomMask->AnchoredPosition().x, -kBarsOpenY},
                         kBarsSeconds);
}
