/*
 * Plays the reveal of one crate result as a small state machine. Init stores the row and its
 * rarity, which the later states read, so it has to come before ShowMonster and ShowCard. SetState
 * switches the objects of a state at once and restarts the timer; OnFrame adds the delayed steps
 * of ShowMonster. The caller decides when to move from one state to the next.
 */
#include "shop/crates/DisplayEffectCtrl.h"

#include <algorithm>
#include <string>

#include "app/sound/SoundDefine.h"
#include "app/sound/SovoSound.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "ui/Shown.h"

TORV_COMPONENT(DisplayEffectCtrl);

namespace {

// Shards of cards (gene and master shards) have the card types from here on and show the shard's shape.
constexpr int32_t kFirstShardType = 7;
constexpr float kFlashAt = 0.1f;
constexpr float kMonsterAt = 1.0f;

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
  for (const auto& object : objects)
    SetShown(object, shown);
}

// The one of three effects for a rarity: rarity 2 and below the first, 4 and above the last.
size_t ByRarity(int32_t rarity) {
  // Rarities 1 and 2 give index 0, 3 gives 1, and 4 and 5 give 2.
  return static_cast<size_t>(std::clamp(rarity - 2, 0, 2));
}

void ShowAt(const std::vector<engine::Ref<engine::SceneObject>>& objects, size_t index) {
  // An index past the end shows nothing, so a shorter effect list is allowed.
  if (index < objects.size()) SetShown(objects[index], true);
}

}  // namespace

void DisplayEffectCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("FlashEffect", FlashEffect).Add("EfcSpheres", EfcSpheres).Add("MonsterRoot", MonsterRoot);
  fields.Add("EfcLightPillar", EfcLightPillar).Add("EfcFlashs", EfcFlashs);
  fields.Add("EfcTransitionMToC", EfcTransitionMToC)
      .Add("RuneComplete", RuneComplete)
      .Add("RuneShard", RuneShard);
  fields.Add("RuneBgEff", RuneBgEff).Add("RuneShardBgEff", RuneShardBgEff);
  fields.Add("TxtCardNum", TxtCardNum).Add("TxtMonsterName", TxtMonsterName).Add("Tiers", Tiers);
}

// RuneBgEff and RuneShardBgEff are not touched here; ShowCard clears the list it uses before
// choosing from it.
void DisplayEffectCtrl::HideAll(bool flashShown) {
  SetShown(FlashEffect, flashShown);
  SetShown(MonsterRoot, false);
  SetShown(EfcLightPillar, false);
  ShowAll(EfcFlashs, false);
  SetShown(EfcTransitionMToC, false);
  SetShown(RuneComplete, false);
  SetShown(RuneShard, false);
  if (TxtCardNum) TxtCardNum->Object().SetActive(false);
  if (TxtMonsterName) TxtMonsterName->Object().SetActive(false);
  ShowAll(Tiers, false);
  ShowAll(EfcSpheres, false);
}

void DisplayEffectCtrl::SetState(eDisEfcState state) {
  m_State = state;
  // Each state change turns the timer on again and starts its steps from zero. ShowMonster must
  // therefore clear m_UseTimer after calling SetState, not before.
  m_UseTimer = true;
  m_Timer = 0;
  m_SubState = 0;
  switch (state) {
    case eDisEfcState::Idle:
      HideAll(false);
      break;
    case eDisEfcState::Init:
      // Hidden first, so the flash's particles start again.
      SetShown(FlashEffect, false);
      HideAll(true);
      // There are two spheres to choose from, not three: rarity 2 and below takes the first, any
      // higher one the second.
      ShowAt(EfcSpheres, m_MonsterRarity <= 2 ? 0 : 1);
      SovoSound::Instance().PlaySound(SoundDefine::gacha_monster_present_01, nullptr,
                                      SovoSound::SoundType::UI, 0);
      break;
    case eDisEfcState::ShowMonster:
      ShowAll(EfcSpheres, false);
      SetShown(EfcLightPillar, true);
      if (TxtMonsterName) TxtMonsterName->Object().SetActive(false);
      break;
    case eDisEfcState::ShowCard: {
      ShowAll(EfcFlashs, false);
      ShowAll(EfcSpheres, false);
      SetShown(MonsterRoot, false);
      if (TxtMonsterName) TxtMonsterName->Object().SetActive(false);
      if (TxtCardNum) {
        TxtCardNum->Object().SetActive(true);
        TxtCardNum->SetText("X" + std::to_string(m_ResultData.Num));
      }
      // Card type 6 still shows the whole card, 7 the shard.
      const bool whole = m_ResultData.CardType < kFirstShardType;
      SetShown(RuneComplete, whole);
      SetShown(RuneShard, !whole);
      const auto& backs = whole ? RuneBgEff : RuneShardBgEff;
      // A background left from an earlier row of another rarity would otherwise stay visible.
      ShowAll(backs, false);
      ShowAt(backs, ByRarity(m_MonsterRarity));
      const engine::Ref<engine::SceneObject>& shape = whole ? RuneComplete : RuneShard;
      if (shape)
        if (auto* picture = shape->GetComponentInChildren<engine::SpriteRenderer>(true))
          picture->SetSprite(m_ResultData.Icon);
      break;
    }
  }
}

void DisplayEffectCtrl::Init(const ShopResultListData& row) {
  m_ResultData = row;
  m_MonsterRarity = MonsterRarityOf(row.MId);
  SetState(eDisEfcState::Init);
}

void DisplayEffectCtrl::ShowMonster(bool isSkip) {
  SetState(eDisEfcState::ShowMonster);
  if (!isSkip) return;
  // Stops OnFrame from running its steps, so neither the flash nor the transition to the card
  // appears.
  m_UseTimer = false;
  SetShown(MonsterRoot, true);
}

void DisplayEffectCtrl::ShowCard(bool isSkip) {
  SetState(eDisEfcState::ShowCard);
  // The transition may still be on from OnFrame, as SetState does not hide it for this state.
  if (isSkip) SetShown(EfcTransitionMToC, false);
}

void DisplayEffectCtrl::ShowTier(bool show, int32_t tier) {
  if (!show) {
    ShowAll(Tiers, false);
    return;
  }
  // Tiers count from 1 and the list from 0: tier 3 shows element 2, and tier 0 shows nothing. A
  // tier shown earlier is not hidden by this call.
  if (tier >= 1) ShowAt(Tiers, static_cast<size_t>(tier - 1));
}

void DisplayEffectCtrl::ToIdle() {
  SetState(eDisEfcState::Idle);
}

void DisplayEffectCtrl::OnFrame() {
  m_Timer += GetTime().DeltaTime();
  if (m_State != eDisEfcState::ShowMonster || !m_UseTimer) return;
  // The sub-state makes each step happen once. Being an else-if, the monster comes a frame after
  // the flash at the earliest, even if one long frame passes both times.
  if (m_SubState == 0 && m_Timer >= kFlashAt) {
    m_SubState = 1;
    ShowAt(EfcFlashs, ByRarity(m_MonsterRarity));
  } else if (m_SubState == 1 && m_Timer >= kMonsterAt) {
    m_SubState = 2;
    SetShown(MonsterRoot, true);
    // A result that is itself a monster has no card to turn into, so the transition is left out.
    if (m_ResultData.ResultType != eShopResultType::Monster) SetShown(EfcTransitionMToC, true);
  }
}
