/*
 * Keeps one icon object for each buff Id under this component's object and sizes the strip to fit
 * them. RegisterMonsterInfo hooks the two handlers to a monster's buff events; these change
 * m_BuffIcons, and UpdateWidth works out the width from the size of that map. OnCreate has to run
 * before buffs arrive, because it looks up the icon template and without it no icon is made.
 */
#include "battle/screens/BuffUIController.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/SovoPrefabLoader.h"
#include "battle/control/ATBMonsterInfo.h"
#include "collection/model/MonBuff.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"

TORV_COMPONENT(BuffUIController);

namespace {

constexpr int kHorizontal = 0;
constexpr const char* kIconTemplateName = "BuffIcon";

}  // namespace

void BuffUIController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
}

void BuffUIController::OnCreate() {
  engine::TemplateLibrary* templates = GetScene().Templates();
  m_HasIconTemplate = templates && templates->Has(kIconTemplateName);
  if (!m_HasIconTemplate) engine::LogError("Unabled to load {}", kIconTemplate);
  m_Rect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  if (!m_Rect) engine::LogError("Missing RectTransform. Please fix in editor.");
}

void BuffUIController::OnDestroy() {
  DeregisterMonsterInfo();
}

void BuffUIController::RegisterMonsterInfo(ATBMonsterInfo& monInfo) {
  // Unhooks the former monster first, so the strip follows one monster at a time and registering
  // the same one again doesn't double its handlers.
  DeregisterMonsterInfo();
  m_MonInfo = engine::Ref<ATBMonsterInfo>(&monInfo);
  monInfo.OnBuffAdded.Add(this, &BuffUIController::OnBuffAdded);
  monInfo.OnBuffRemoved.Add(this, &BuffUIController::OnBuffRemoved);
}

void BuffUIController::DeregisterMonsterInfo() {
  if (ATBMonsterInfo* monster = m_MonInfo.Get()) {
    monster->OnBuffAdded.Remove(this, &BuffUIController::OnBuffAdded);
    monster->OnBuffRemoved.Remove(this, &BuffUIController::OnBuffRemoved);
  }
  m_MonInfo = {};
}

void BuffUIController::OnBuffAdded(ATBMonsterInfo& monster, MonBuff& buff) {
  (void)monster;
  const std::string iconName = buff.IconName();
  // A second add of an Id already shown keeps the first icon, and a buff without an icon name
  // takes no place in the strip.
  if (!m_BuffIcons.contains(buff.Id) && !iconName.empty() && m_HasIconTemplate) {
    engine::SceneObject* object =
        SovoPrefabLoader::GetPrefab(kIconTemplate, {}, engine::Quat::Identity(), &Object());
    if (object) {
      object->SetLocalScale({1, 1, 1});
      object->SetLocalPosition({0, 0, 0});
      auto* image = object->GetComponent<engine::UIImage>();
      if (image) {
        if (std::shared_ptr<engine::Sprite> sprite =
                UIUtility::Sprite(iconName, int(SovoAssetBundleType::SpriteBuff)))
          image->SetSprite(sprite);
        // Recorded even if no sprite was found, so the icon counts in the width and OnBuffRemoved
        // can find and destroy it.
        m_BuffIcons.insert_or_assign(buff.Id, engine::Ref<engine::UIImage>(image));
      } else {
        engine::LogError("{} has no image", kIconTemplate);
        engine::Destroy(*object);
      }
    }
  }
  UpdateWidth();
}

void BuffUIController::OnBuffRemoved(ATBMonsterInfo& monster, MonBuff& buff) {
  (void)monster;
  auto found = m_BuffIcons.find(buff.Id);
  if (found != m_BuffIcons.end()) {
    if (engine::UIImage* icon = found->second.Get()) engine::Destroy(icon->Object());
    // The entry goes even when its icon object is already gone, so the width doesn't count it.
    m_BuffIcons.erase(found);
  }
  UpdateWidth();
}

void BuffUIController::UpdateWidth() {
  if (!m_Rect) return;
  const float height = m_Rect->Size().y;
  // Three icons in a strip 40 high make it 120 wide; with no icons the width is 0.
  m_Rect->SetSizeWithCurrentAnchors(kHorizontal, height * static_cast<float>(m_BuffIcons.size()));
}
