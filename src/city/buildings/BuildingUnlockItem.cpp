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

void BuildingUnlockItem::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("ImageIcon", ImageIcon).Add("TextNum", TextNum).Add("NewTip", NewTip).Add("TextName", TextName);
}

void BuildingUnlockItem::SetData(const ConfigLib::BuildingCommonData& data, int newNum, bool isNew) {
  if (ImageIcon) ImageIcon->SetSprite(SpriteCache::GetSprite(data.Icon, SovoAssetBundleType::SpriteBuilding));
  if (TextName) TextName->SetText(TextManager::GetInstance().GetText(data.NameTag));
  if (NewTip) NewTip->SetActive(isNew);
  if (TextNum) {
    TextNum->Object().SetActive(!isNew);
    TextNum->SetText("X" + base::Format("{0}", newNum));
  }
}

TORV_COMPONENT(BuildingUnlockItem);
