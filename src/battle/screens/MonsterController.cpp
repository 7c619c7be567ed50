/*
 * Builds and owns the panels for one side's monsters and fills that side's name and avatar.
 * SyncWithATBattleManager destroys the old panels, makes one for each monster that is set, ties
 * the two together and listens for the panel being opened or shrunk. m_MonInfoUiInstances is the
 * list that opening, unlocking and teardown all walk, so a panel has to be in it to be managed.
 * The ally and enemy variants also tell the battle UI which panel was opened, and the ally one
 * flies loot to its info block.
 */
#include "battle/screens/MonsterController.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/SovoPrefabLoader.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/BattleMonsterSlot.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "datatables/CampaignTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"

TORV_COMPONENT(MonsterController);
TORV_COMPONENT(AllyMonsterController);
TORV_COMPONENT(EnemyMonsterController);

namespace {

constexpr const char* kLootTrail = "spoils_trail_effect";
constexpr float kLootFlightSeconds = 1.0f;
constexpr float kLootCornerInset = 15.0f;
constexpr float kCollectedItemLift = 10.0f;
constexpr float kCollectedItemSeconds = 1.0f;

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void MonsterController::Describe(engine::Fields& fields) {
  fields.Add("m_ATBattleUI", m_ATBattleUI)
      .Add("m_MonstersFrame", m_MonstersFrame)
      .Add("m_BattleMonsterSlot", m_BattleMonsterSlot)
      .Add("m_InfoRoot", m_InfoRoot)
      .Add("m_AllianceName", m_AllianceName)
      .Add("m_PlayerName", m_PlayerName)
      .Add("m_PlayerAvatar", m_PlayerAvatar);
}

void MonsterController::OnDestroy() {
  // The panels' handlers are bound to this controller, so they have to come off before it goes.
  DestroyBattleMonsterSlotInstances();
}

// A missing part is only logged; the methods that fill the player info test each ref again before
// using it.
void MonsterController::CheckLayout() const {
  if (!m_InfoRoot) engine::LogError("m_AllianceRoot is missing. Please fix in editor.");
  if (!m_AllianceName) engine::LogError("m_AllianceName is missing. Please fix in editor.");
  if (!m_PlayerAvatar) engine::LogError("m_AllianceIcon is missing. Please fix in editor.");
  if (!m_PlayerName) engine::LogError("m_PlayerName is missing. Please fix in editor.");
}

void MonsterController::Init() {
  CheckLayout();
}

void MonsterController::RefreshPlayerInfo(const std::string& playerName, const std::string& allianceName,
                                          const std::string& icon, bool hasAlliance) {
  (void)hasAlliance;
  SetText(m_AllianceName, allianceName);
  SetText(m_PlayerName, playerName);
  // An avatar without a picture keeps the layout's placeholder rather than showing a blank square.
  if (m_PlayerAvatar) {
    // The icon is only the end of the sprite's name: "3" looks up "avatar_3".
    if (auto sprite = UIUtility::Sprite("avatar_" + icon, int(SovoAssetBundleType::SpriteAvatar)))
      m_PlayerAvatar->SetSprite(std::move(sprite));
  }
}

void MonsterController::SetPlayerInfoVisible(bool visible) {
  if (m_InfoRoot) m_InfoRoot->SetActive(visible);
}

void MonsterController::RefreshNpcInfo(const ConfigLib::PveNpc* npc) {
  if (!npc) return;
  const TextManager& texts = TextManager::GetInstance();
  // The word "null" in the table stands for no alliance and gives an empty label instead of a text
  // lookup.
  SetText(m_AllianceName, npc->NpcAlliance == "null" ? std::string() : texts.GetText(npc->NpcAlliance));
  SetText(m_PlayerName, texts.GetText(npc->NpcName));
  if (m_PlayerAvatar) {
    // Unlike a player's icon, NpcIcon is already the whole sprite name, and it is looked up among
    // the tutorial sprites.
    if (auto sprite = UIUtility::Sprite(npc->NpcIcon, int(SovoAssetBundleType::SpriteTutorial)))
      m_PlayerAvatar->SetSprite(std::move(sprite));
  }
}

// Keeps at most one panel of this side open by shrinking the rest. The opened panel is left out by
// address, or it would be shrunk as well.
void MonsterController::OnMonsterUIShownFull(BattleMonsterSlot& panel) {
  for (const engine::Ref<BattleMonsterSlot>& other : m_MonInfoUiInstances)
    if (other && other.Get() != &panel) other->ShowMini();
}

void MonsterController::SyncWithATBattleManager(const std::vector<engine::Ref<ATBMonsterInfo>>& monsters) {
  // Starting from an empty list makes a repeated sync replace the panels instead of adding a
  // second set.
  DestroyBattleMonsterSlotInstances();
  ATBattleManager* manager = ATBattleManager::instance();
  engine::Scene& scene = Object().GetScene();
  for (const engine::Ref<ATBMonsterInfo>& monster : monsters) {
    if (!monster) continue;
    engine::SceneObject& object = scene.Instantiate(m_BattleMonsterSlot, m_MonstersFrame.Get());
    object.SetLocalScale({1, 1, 1});
    object.SetLocalPosition({0, 0, 0});
    auto* panel = object.GetComponent<BattleMonsterSlot>();
    if (!panel) {
      engine::LogError("{} has no BattleMonsterSlot", m_BattleMonsterSlot);
      // The object isn't in m_MonInfoUiInstances yet, so teardown would never find it; it has to
      // be destroyed here.
      engine::Destroy(object);
      continue;
    }
    m_MonInfoUiInstances.emplace_back(panel);
    panel->Init();
    panel->RegisterATBattleMonsterInfo(*monster);
    panel->ShowPanel();
    // ReleaseRecoverLock later lifts this lock on all panels at once. Without a manager the panel
    // starts unlocked.
    panel->SetLockHpRecover(manager ? manager->HpLockForRecover() : false);
    // The HP recorded before a sub-level's recovery belongs to the player's monsters: an enemy of the same
    // kind starts at its own HP.
    const float recorded = manager && monster->IsAlly() ? manager->GetAllyMonsterInitHp(monster->Id) : 0.0f;
    // A recorded 0 means there is no record: 350 recorded shows 350 of the maximum, while 0 shows
    // the monster's current HP.
    panel->InitHp(recorded > 0 ? recorded : monster->CurrentHP(), monster->MaxHP());
    // Attached after ShowPanel and InitHp, so nothing those two raise reaches this controller
    // while the row is still being built.
    panel->OnShowFull.Add(this, &MonsterController::OnMonsterUIShownFull);
    panel->OnShowMini.Add(this, &MonsterController::OnMonsterUIShownMini);
  }
}

void MonsterController::DestroyBattleMonsterSlotInstances() {
  for (const engine::Ref<BattleMonsterSlot>& panel : m_MonInfoUiInstances) {
    if (!panel) continue;
    // Undoes what the sync set up, before the object is destroyed, so that neither the monster nor
    // the panel calls a handler whose owner is going away.
    panel->DeregisterATBattleMonsterInfo();
    panel->OnShowFull.Remove(this, &MonsterController::OnMonsterUIShownFull);
    panel->OnShowMini.Remove(this, &MonsterController::OnMonsterUIShownMini);
    engine::Destroy(panel->Object());
  }
  m_MonInfoUiInstances.clear();
}

void MonsterController::ReleaseRecoverLock() {
  for (const engine::Ref<BattleMonsterSlot>& panel : m_MonInfoUiInstances)
    if (panel) panel->SetLockHpRecover(false);
}

void AllyMonsterController::Describe(engine::Fields& fields) {
  MonsterController::Describe(fields);
  fields.Add("m_CollectedItemEft", m_CollectedItemEft);
}

void AllyMonsterController::Init() {
  MonsterController::Init();
  if (!m_ATBattleUI) engine::LogError("m_ATBattleUI is missing. Please fix in editor.");
  if (!m_MonstersFrame) engine::LogError("m_MonstersFrame is missing. Please fix in editor.");
  // SpawnLootEffect gives up without this ref, so Init has to run before loot can fly.
  m_RectTransform = engine::Ref<engine::RectTransform>(Object().GetComponent<engine::RectTransform>());
}

void AllyMonsterController::OnMonsterUIShownFull(BattleMonsterSlot& panel) {
  // The other panels shrink first, so the battle UI hears of the selection when this is the only
  // one open.
  MonsterController::OnMonsterUIShownFull(panel);
  if (m_ATBattleUI) m_ATBattleUI->OnAllyMonsterSelected(panel);
}

void AllyMonsterController::OnMonsterUIShownMini(BattleMonsterSlot& panel) {
  MonsterController::OnMonsterUIShownMini(panel);
}

void AllyMonsterController::SpawnLootEffect(engine::Vec2 viewportPos) {
  engine::SceneObject* parent = Object().Parent();
  // Checked before the effect is made, so an early return leaves no stray trail in the scene.
  if (!m_RectTransform || !m_InfoRoot) return;
  engine::SceneObject* trail = SovoPrefabLoader::GetEffect(kLootTrail, {}, engine::Quat::Identity(), parent);
  if (!trail) return;
  const engine::Vec2 size = m_RectTransform->Size();
  // viewportPos is a fraction of this rect's size: {0.5, 0.25} on 800 x 400 places the trail at
  // {400, 100}.
  if (auto* rect = trail->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({viewportPos.x * size.x, viewportPos.y * size.y});
  const engine::Vec3 info = m_InfoRoot->LocalPosition();
  engine::Vec2 infoSize;
  if (auto* infoRect = m_InfoRoot->GetComponent<engine::RectTransform>()) infoSize = infoRect->Size();
  // Goes back half the block's size from its position on both axes, then 15 inward: a 200 x 100
  // block at {0, 0} gives {-85, -35}.
  const engine::Vec3 corner{info.x - 0.5f * infoSize.x + kLootCornerInset,
                            info.y - 0.5f * infoSize.y + kLootCornerInset, 0};
  engine::LocalMoveTo(*trail, corner, kLootFlightSeconds);
  StartTask(
      FinishLoot(engine::Ref<engine::SceneObject>(trail), corner + engine::Vec3{0, kCollectedItemLift, 0}));
}

engine::Task AllyMonsterController::FinishLoot(engine::Ref<engine::SceneObject> trail, engine::Vec3 at) {
  // The same constant times the flight in SpawnLootEffect, so the trail is removed as it arrives;
  // the two have to change together.
  co_await engine::Seconds(kLootFlightSeconds);
  if (trail) engine::Destroy(*trail);
  // The collected effect is optional. The parent is looked up again, since it may have changed
  // during the wait.
  if (m_CollectedItemEft.empty() || !Object().Parent()) co_return;
  // Held as a Ref across the second wait, so the object can be tested again before it is
  // destroyed.
  engine::Ref<engine::SceneObject> collected(
      &Object().GetScene().Instantiate(m_CollectedItemEft, Object().Parent()));
  collected->SetLocalPosition(at);
  co_await engine::Seconds(kCollectedItemSeconds);
  if (collected) engine::Destroy(*collected);
}

void EnemyMonsterController::Init() {
  MonsterController::Init();
  m_RectTransform = engine::Ref<engine::RectTransform>(Object().GetComponent<engine::RectTransform>());
}

void EnemyMonsterController::OnMonsterUIShownFull(BattleMonsterSlot& panel) {
  // Only the enemy side's own panels shrink here, so one ally and one enemy panel can be open
  // together.
  MonsterController::OnMonsterUIShownFull(panel);
  if (m_ATBattleUI) m_ATBattleUI->OnEnemyMonsterSelected(panel);
}
