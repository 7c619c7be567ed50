/*
 * Fills one entry of a building list from a table row, a count and a new flag, skipping each
 * widget that the template leaves unbound.
 */
#include "city/buildings/BuildingUnlockItem.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/AssetCaches.h"
#include "base/Format.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"

void BuildingUnlockItem::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("ImageIcon", ImageIcon).Add("TextNum", TextNum).Add("NewTip", NewTip).Add("TextName", TextName);
}

void BuildingUnlockItem::SetData(const ConfigLib::BuildingCommonData& data, int newNum, bool isNew) {
  // The building archive serves the icon; before the archive list is read, the packaged picture does.
  if (ImageIcon)
    ImageIcon->SetSprite(UIUtility::Sprite(data.Icon, static_cast<int>(SovoAssetBundleType::SpriteBuilding)));
  if (TextName) TextName->SetText(TextManager::GetInstance().GetText(data.NameTag));
  if (NewTip) NewTip->SetActive(isNew);
  if (TextNum) {
    // The count and the tag exclude each other: a new building shows the tag and hides the number.
    // The text is written even while hidden, so it matches the latest call.
    TextNum->Object().SetActive(!isNew);
    TextNum->SetText("X" + base::Format("{0}", newNum));
  }
}

TORV_COMPONENT(BuildingUnlockItem);
