/*
 * Fills a strip of loot icons from drop groups and empties it again when its panel closes.
 * AddDropData turns drop rows into consumables in m_LootData, then Rebuild recreates the list
 * items from them. An item told to show an index fetches its own consumable through LootData(), so
 * the data has to be in place before the list is initialised.
 */
#include "campaign/screens/LootDisplayer.h"

#include "campaign/screens/MapDetailUI.h"
#include "collection/model/Cards.h"
#include "datatables/CampaignTables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(LootIconObj);
TORV_COMPONENT(LootDisplayer);

void LootIconObj::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_IconImage", m_IconImage).Add("Index", Index);
}

void LootIconObj::OnCreate() {
  if (m_IconImage) m_Revealer = m_IconImage->GetComponent<CanvasGroupRevealer>();
}

void LootIconObj::SetConsumable(std::shared_ptr<Consumable> consumable) {
  m_Consumable = std::move(consumable);
  // A null consumable, or one without an icon, leaves the image as it was.
  if (m_Consumable && m_IconImage) {
    if (auto icon = m_Consumable->Icon()) m_IconImage->SetSprite(icon);
  }
}

void LootIconObj::OnUpdateInfo(int idx) {
  Index = idx;
  // The strip of the MapDetailUI screen comes first; a LootDisplayer among the parents is used
  // only when that screen or its strip is absent.
  auto* details = MenuManagerTorv::Instance()->FindMenu<MapDetailUI>();
  LootDisplayer* strip = details && details->m_LootDisplayer ? details->m_LootDisplayer.Get() : nullptr;
  if (!strip) strip = ClientUtils::FindInParents<LootDisplayer>(&Object());
  if (!strip || idx < 0 || static_cast<size_t>(idx) >= strip->LootData().size()) return;
  SetConsumable(strip->LootData()[static_cast<size_t>(idx)]);
}

void LootDisplayer::Describe(engine::Fields& fields) {
  fields.Add("m_Lootlist", m_Lootlist);
}

void LootDisplayer::AddDropData(const ConfigLib::TableDropGroupData& dropGroup) {
  for (const ConfigLib::TableDropsData& drop : dropGroup.m_Drops) {
    // The size includes what earlier calls added, so the cap holds across groups: with 3 entries
    // held, a group of two accepted drops adds only one.
    if (static_cast<int32_t>(m_LootData.size()) >= kMaxIcons) break;
    if (drop.m_ConsumableId >= kFirstItemId)
      m_LootData.push_back(std::make_shared<Consumable>(drop.m_ConsumableId));
  }
  Rebuild();
}

void LootDisplayer::Rebuild() {
  if (!m_Lootlist) return;
  if (m_Lootlist->sampleItem)
    m_Lootlist->sampleItem->parentListCapacity = static_cast<int32_t>(m_LootData.size());
  m_Lootlist->ClearTheList();
  m_Lootlist->InitTheList();
  // The old refs belong to items of the list just cleared, so they are gathered again from the new
  // items.
  m_LootIconInstances.clear();
  for (const auto& item : m_Lootlist->itemsList)
    if (auto* icon = item ? item->Object().GetComponent<LootIconObj>() : nullptr)
      m_LootIconInstances.emplace_back(icon);
}

void LootDisplayer::ClearDropData() {
  for (const auto& icon : m_LootIconInstances)
    if (icon) engine::Destroy(icon->Object());
  m_LootIconInstances.clear();
  if (m_Lootlist) m_Lootlist->ClearTheList();
  // Without this the next AddDropData would append to the old loot and run into the cap early.
  m_LootData.clear();
}

void LootDisplayer::OnRevealerOpen(CanvasGroupRevealer& canvasGroupRevealer) {
  (void)canvasGroupRevealer;
  for (const auto& icon : m_LootIconInstances)
    if (icon && icon->m_Revealer) icon->m_Revealer->ShowPanel();
}

void LootDisplayer::OnRevealerClose(CanvasGroupRevealer& canvasGroupRevealer) {
  (void)canvasGroupRevealer;
  ClearDropData();
}
