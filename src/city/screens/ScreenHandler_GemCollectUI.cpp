/*
 * Shows a small cluster of gem icons above a building and turns a press on any of them into one
 * collection of the whole factory. OnCreate remembers where the first button stood and wires up
 * the buttons; SetIcons later fills them from the slot map and spreads them around that remembered
 * point. OnLateFrame keeps the cluster above the roof.
 */
#include "city/screens/ScreenHandler_GemCollectUI.h"

#include <array>

#include "app/archives/SovoAssetBundleType.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"

TORV_COMPONENT(ScreenHandler_GemCollectUI);

namespace {

constexpr int kMaxIcons = 5;

// The cluster by count: one row of two at the bottom, the rest stacked above it.
constexpr std::array<std::array<engine::Vec2, kMaxIcons>, kMaxIcons> kLayouts{{
    {{{0, 0}}},
    {{{-30, 0}, {30, 0}}},
    {{{0, 53}, {-30, 0}, {30, 0}}},
    {{{-30, 53}, {30, 53}, {-30, 0}, {30, 0}}},
    {{{0, 76}, {-49, 46}, {49, 46}, {-30, 0}, {30, 0}}},
}};

}  // namespace

void ScreenHandler_GemCollectUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("BtnCollect", BtnCollect);
}

// Rows of the table shorter than kMaxIcons are padded with zeros, so the index is checked against
// count and not just against the array size. Icon 0 of 3 gives (0, 53).
engine::Vec2 ScreenHandler_GemCollectUI::IconOffset(int count, int index) {
  if (count < 1 || count > kMaxIcons || index < 0 || index >= count) return {0, 0};
  return kLayouts.at(count - 1).at(index);
}

void ScreenHandler_GemCollectUI::OnCreate() {
  FloatUIHandler::OnCreate();
  // The first button's designed place is the centre of every later layout. It is read once, before
  // SetIcons moves that button; otherwise offsets would pile up from call to call.
  if (!BtnCollect.empty() && BtnCollect.front()) {
    if (auto* rect = BtnCollect.front()->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 at = rect->AnchoredPosition();
      m_BtnLocPos = {at.x, at.y, 0};
    }
  }
  for (auto& button : BtnCollect) {
    if (button) button->OnClick.Add(this, &ScreenHandler_GemCollectUI::Collect);
  }
}

void ScreenHandler_GemCollectUI::SetIcons(const base::OrderedMap<int32_t, int32_t>& data) {
  // An empty map changes nothing: icons already shown stay as they are.
  if (data.empty()) return;
  int shown = 0;
  for (const auto& [slot, gemId] : data) {
    if (shown >= int(BtnCollect.size())) break;
    engine::Button* button = BtnCollect[shown].Get();
    // Counted before the null check, so an empty entry still uses up its gem and its place in the
    // layout.
    ++shown;
    if (!button) continue;
    button->Object().SetActive(true);
    const ConfigLib::TableConsumablesData* row =
        ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(gemId);
    // A gem id without a table row leaves the button active with the picture it had.
    if (auto* image = button->GetComponent<engine::UIImage>(); image && row)
      image->SetSprite(
          UIUtility::Sprite(row->m_IconSubpath + "_nobg", int(SovoAssetBundleType::SpriteConsumable)));
  }
  // Buttons left over from an earlier, larger set are switched off.
  for (int i = shown; i < int(BtnCollect.size()); ++i) {
    if (BtnCollect[i]) BtnCollect[i]->Object().SetActive(false);
  }
  // The table ends at five icons, so buttons beyond that aren't moved.
  const int count = std::min(shown, kMaxIcons);
  for (int i = 0; i < count; ++i) {
    if (!BtnCollect[i]) continue;
    if (auto* rect = BtnCollect[i]->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 offset = IconOffset(count, i);
      // With the centre at (10, 20) and three icons, they land at (10, 73), (-20, 20) and (40,
      // 20).
      rect->SetAnchoredPosition({m_BtnLocPos.x + offset.x, m_BtnLocPos.y + offset.y});
    }
  }
}

// Which button was pressed doesn't matter; a target that isn't a gem factory is ignored.
void ScreenHandler_GemCollectUI::Collect() {
  if (auto* factory = dynamic_cast<GemFactoryHandler*>(m_TargetHandler.Get())) factory->CollectAll();
}

void ScreenHandler_GemCollectUI::OnLateFrame() {
  FloatUIHandler::OnLateFrame();
  if (!m_TargetTransform || !m_UITransform) return;
  // A building 5 high puts the cluster 6.2 above its position; with no handler it floats just
  // kLiftAboveRoof above the target.
  const float height = m_TargetHandler ? m_TargetHandler->Height() : 0.0f;
  m_UITransform->SetPosition(m_TargetTransform->Position() + engine::Vec3{0, height + kLiftAboveRoof, 0});
}
