#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace ConfigLib {
struct PveNpc;
}
namespace engine {
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine
class ATBMonsterInfo;
class BattleMonsterSlot;
class ScreenHandler_ATBattleUI;

// One column of monster panels on the battle screen: a panel a monster of a team, at most one of them in
// the full display, and the block that names the player, alliance and avatar the column belongs to.
class MonsterController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnDestroy() override;

  virtual void Init();
  virtual void RefreshPlayerInfo(const std::string& playerName, const std::string& allianceName,
                                 const std::string& icon, bool hasAlliance);
  virtual void SetPlayerInfoVisible(bool visible);
  virtual void RefreshNpcInfo(const ConfigLib::PveNpc* npc);
  virtual void OnMonsterUIShownFull(BattleMonsterSlot& panel);
  virtual void OnMonsterUIShownMini(BattleMonsterSlot& panel) { (void)panel; }

  void SyncWithATBattleManager(const std::vector<engine::Ref<ATBMonsterInfo>>& monsters);
  void DesyncWithATBattleManager() { DestroyBattleMonsterSlotInstances(); }
  void DestroyBattleMonsterSlotInstances();
  void ReleaseRecoverLock();

  const std::vector<engine::Ref<BattleMonsterSlot>>& Panels() const { return m_MonInfoUiInstances; }

  engine::Ref<ScreenHandler_ATBattleUI> m_ATBattleUI;
  engine::Ref<engine::SceneObject> m_MonstersFrame;
  std::vector<engine::Ref<BattleMonsterSlot>> m_MonsterInfoUIs;
  engine::Ref<engine::RectTransform> m_RectTransform;
  // The panel template's name.
  std::string m_BattleMonsterSlot;
  std::vector<engine::Ref<BattleMonsterSlot>> m_MonInfoUiInstances;
  engine::Ref<engine::SceneObject> m_InfoRoot;
  engine::Ref<engine::Label> m_AllianceName;
  engine::Ref<engine::Label> m_PlayerName;
  engine::Ref<engine::UIImage> m_PlayerAvatar;

 protected:
  void CheckLayout() const;
};

// The left column: the player's side. A panel switching to its full display opens the turn controls.
class AllyMonsterController : public MonsterController {
 public:
  void Describe(engine::Fields& fields) override;
  void Init() override;
  void OnMonsterUIShownFull(BattleMonsterSlot& panel) override;
  void OnMonsterUIShownMini(BattleMonsterSlot& panel) override;
  // Plays the trail of a picked-up drop from its viewport position to the player's info block.
  void SpawnLootEffect(engine::Vec2 viewportPos);

  // The template of the flash where a drop lands; none shows no flash.
  std::string m_CollectedItemEft;

 private:
  engine::Task FinishLoot(engine::Ref<engine::SceneObject> trail, engine::Vec3 at);
};

// The right column: the other side.
class EnemyMonsterController : public MonsterController {
 public:
  void Init() override;
  void OnMonsterUIShownFull(BattleMonsterSlot& panel) override;
};
