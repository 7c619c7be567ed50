#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace ConfigLib {
struct LevelData;
}
namespace engine {
class Label;
class SceneObject;
class ScrollRect;
struct Sprite;
class UIImage;
}  // namespace engine
class LootDisplayer;
class MonsterInfo;
class PveMapNode;

// A level before its battle: its name, the three star conditions with the stars already earned, up to
// three of its enemies (by their icon order) and what it can drop. It stands beside battle preparation.
class MapDetailUI : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kShownEnemies = 3;
  // Consumable ids up to this are currencies and experience, which the drop grid leaves out.
  static constexpr int32_t kLastCurrencyId = 99;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenHide() override;
  void OnUpdate() override;
  void SetVisible(bool visible) override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  DisableMode GetDisableMode() override { return DisableMode::SetScale; }
  bool HandleDeviceBack() override;

  void RefreshNormal(PveMapNode* mapNode, const ConfigLib::LevelData* levelData, const std::string& star);
  void RefreshEvent(const ConfigLib::LevelData* levelData, const std::string& star);

  // The enemies of a level file; sets the level the battle will play unless it is a later wave.
  static std::vector<std::shared_ptr<MonsterInfo>> LoadLevel(const std::string& monstersJson,
                                                             const std::string& levelFile,
                                                             const std::string& levelId, bool sublevel);
  // Every enemy of a level and its waves, sorted by icon; the list the slots show from.
  static std::vector<std::shared_ptr<MonsterInfo>> CollectEnemies(const ConfigLib::LevelData& levelData);
  static bool CompareEnemyIcon(const std::shared_ptr<MonsterInfo>& info1,
                               const std::shared_ptr<MonsterInfo>& info2);
  // Which of the sorted enemies the three slots show: indices into the list, -1 for an empty slot.
  static std::vector<int32_t> ShownEnemySlots(const std::vector<std::shared_ptr<MonsterInfo>>& sorted);
  // The drop ids above 0 of the enemies, each once, in list order.
  static std::vector<int32_t> DistinctDropIds(const std::vector<std::shared_ptr<MonsterInfo>>& sorted);

  std::vector<std::shared_ptr<MonsterInfo>> SetEnemyMonster(const ConfigLib::LevelData& levelData);
  void SetDropRewardData(const ConfigLib::LevelData& levelData);
  void SetStar(const ConfigLib::LevelData& levelData);
  void SetStarCount(const std::string& star);
  void SetLevelName(const ConfigLib::LevelData& levelData);
  void SetButton(const ConfigLib::LevelData& levelData);
  void CheckAttackBtn();
  void SetAttackEffect(bool on);
  void OnClickBack();

  engine::Ref<engine::Label> m_LevelName;
  std::vector<engine::Ref<engine::Label>> m_StarsText;
  std::vector<engine::Ref<engine::UIImage>> StarIcons;
  std::vector<std::shared_ptr<engine::Sprite>> StarSprites;
  engine::Ref<engine::SceneObject> m_SlotGroup, m_MonsterSlotBase, m_GridLayoutGroup, m_ItemSlotBase;
  engine::Ref<engine::ScrollRect> ScrollRectParent;
  engine::Ref<engine::SceneObject> btnBack, m_AttackEffect, TutorArrow;
  engine::Ref<LootDisplayer> m_LootDisplayer;
  std::vector<int32_t> MonsterDropIds;

 private:
  void Show(const ConfigLib::LevelData& levelData);
};
