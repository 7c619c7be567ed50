/*
 * Pairs a strip that holds the loot data with list items that each show one entry of it. Both
 * sides hold consumables by shared_ptr, so an icon's consumable stays alive even after the strip
 * has cleared its data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/lists/ScrollList.h"

namespace ConfigLib {
struct TableDropGroupData;
}
namespace engine {
class UIImage;
}
class CanvasGroupRevealer;
class Consumable;
class LootDisplayer;

// One icon of a loot strip.
class LootIconObj : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdateInfo(int idx) override;
  void SetConsumable(std::shared_ptr<Consumable> consumable);

  engine::Ref<engine::UIImage> m_IconImage;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  std::shared_ptr<Consumable> m_Consumable;
  // Set by OnUpdateInfo before its range check, so it can lie outside the strip's data.
  int32_t Index = 0;
};

// A small strip of up to four loot icons, shown with its panel and emptied when the panel closes.
class LootDisplayer : public engine::Component {
 public:
  static constexpr int32_t kMaxIcons = 4;
  // Drops with a lower consumable id are passed over: 99 is skipped, 100 is taken.
  static constexpr int32_t kFirstItemId = 100;

  void Describe(engine::Fields& fields) override;
  void AddDropData(const ConfigLib::TableDropGroupData& dropGroup);
  void ClearDropData();
  void OnRevealerOpen(CanvasGroupRevealer& canvasGroupRevealer);
  void OnRevealerClose(CanvasGroupRevealer& canvasGroupRevealer);

  // Gives the live vector, which AddDropData and ClearDropData change.
  const std::vector<std::shared_ptr<Consumable>>& LootData() const { return m_LootData; }

  engine::Ref<ScrollList> m_Lootlist;
  std::vector<engine::Ref<LootIconObj>> m_LootIconInstances;

 private:
  void Rebuild();

  std::vector<std::shared_ptr<Consumable>> m_LootData;
};
