#pragma once

#include <cstdint>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/crates/ShopResultListData.h"

namespace engine {
class SceneObject;
class TextMesh;
}  // namespace engine

// The stage on which a crate's results appear one by one: a flash and a glowing sphere in the rarity's
// colour, a pillar of light the monster rises in, its tier effect, and, for a monster the player already
// had, the card it turns into with its count. The shop's crate presentation drives it row by row.
class DisplayEffectCtrl : public engine::Component {
 public:
  TORV_NESTED_ENUM(eDisEfcState, int32_t, Idle = 0, Init = 1, ShowMonster = 2, ShowCard = 3);

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  // Starts the row's flash and sphere.
  void Init(const ShopResultListData& row);
  // The monster's pillar; with isSkip the monster stands there at once, without the timed flash.
  void ShowMonster(bool isSkip);
  // The row's card and count; with isSkip the monster-to-card transition is left out.
  void ShowCard(bool isSkip);
  // Shows the effect of tier 1 to 4, or with show false hides them all.
  void ShowTier(bool show, int32_t tier);
  void ToIdle();

  eDisEfcState State() const { return m_State; }
  int32_t SubState() const { return m_SubState; }
  const ShopResultListData& ResultData() const { return m_ResultData; }
  int32_t MonsterRarity() const { return m_MonsterRarity; }

  engine::Ref<engine::SceneObject> FlashEffect;
  std::vector<engine::Ref<engine::SceneObject>> EfcSpheres;
  engine::Ref<engine::SceneObject> MonsterRoot;
  engine::Ref<engine::SceneObject> EfcLightPillar;
  std::vector<engine::Ref<engine::SceneObject>> EfcFlashs;
  engine::Ref<engine::SceneObject> EfcTransitionMToC;
  engine::Ref<engine::SceneObject> RuneComplete;
  engine::Ref<engine::SceneObject> RuneShard;
  std::vector<engine::Ref<engine::SceneObject>> RuneBgEff;
  std::vector<engine::Ref<engine::SceneObject>> RuneShardBgEff;
  engine::Ref<engine::TextMesh> TxtCardNum;
  engine::Ref<engine::TextMesh> TxtMonsterName;
  std::vector<engine::Ref<engine::SceneObject>> Tiers;

 private:
  void SetState(eDisEfcState state);
  void HideAll(bool flashShown);

  eDisEfcState m_State = eDisEfcState::Idle;
  int32_t m_SubState = 0;
  float m_Timer = 0;
  bool m_UseTimer = false;
  ShopResultListData m_ResultData;
  int32_t m_MonsterRarity = 1;
};
