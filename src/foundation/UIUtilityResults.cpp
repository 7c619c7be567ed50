// Cells of the crate results list.

#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "shop/crates/ShopResultListData.h"

namespace {

// Gives null both when the path finds no child and when the child lacks the component, so callers
// test one pointer and a cell layout may leave parts out.
template <class T>
T* Part(engine::SceneObject& cell, const char* path) {
  engine::SceneObject* child = cell.Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

void Show(engine::SceneObject& cell, const char* path, bool shown) {
  if (engine::SceneObject* child = cell.Find(path)) child->SetActive(shown);
}

}  // namespace

void UIUtility::SetOneResultPanel(engine::SceneObject* cell, const ShopResultListData* row) {
  if (!cell) return;
  // The cell is switched on again for a row, so one hidden earlier can be reused.
  cell->SetActive(row != nullptr);
  if (!row) return;
  const bool monster = row->ResultType == eShopResultType::Monster;
  if (auto* name = Part<engine::Label>(*cell, "name/text"))
    name->SetText(TextManager::GetInstance().GetText(row->Name));
  // Each part is set for both kinds of result; otherwise a cell reused after a monster would keep
  // its item parts hidden.
  Show(*cell, "Newanm", monster);
  Show(*cell, "item/img", !monster);
  Show(*cell, "item/number", !monster);
  if (auto* icon = Part<engine::UIImage>(*cell, "item/img")) icon->SetSprite(row->Icon);
  if (auto* number = Part<engine::Label>(*cell, "item/number"))
    number->SetText("X" + std::to_string(row->Num));
  // Ids below 1 skip the rarity lookup and take rarity 1, which sets both the head background and
  // the tier tag.
  const int32_t rarity = row->MId >= 1 ? MonsterRarityOf(row->MId) : 1;
  if (auto* head = Part<engine::UIImage>(*cell, "head/img")) head->SetSprite(MonsterIconOf(row->MId));
  if (auto* back = Part<engine::UIImage>(*cell, "head/bg")) SetMonsterRraity(back, rarity);
  Show(*cell, "tag/class", false);
  Show(*cell, "tag/element", false);
  if (auto* tier = Part<engine::UIImage>(*cell, "tag/tier")) tier->SetSprite(GetMonsterTierSpt(rarity));
}
