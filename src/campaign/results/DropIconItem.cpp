/*
 * Shows one item of loot and serves two uses. In the reward row, SetLootEffect stores an effect
 * and its delay, and a later PlayLootEffect starts a task that waits, places the effect over the
 * icon and plays a sound. In a scroll list, OnUpdateInfo fills the icon and count by index, first
 * from the result screen's cards and otherwise from the selected battle log entry.
 */
#include "campaign/results/DropIconItem.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/sound/SovoSound.h"
#include "campaign/BattleLogManager.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "collection/model/Cards.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(DropIconItem);

void DropIconItem::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_IconImage", m_IconImage).Add("m_Count", m_Count).Add("intervalTime", intervalTime);
}

// Stores only; nothing is seen until PlayLootEffect. The template is held by a reference that can
// turn null, which is why it is tested again after the wait.
void DropIconItem::SetLootEffect(engine::SceneObject* effectTemplate, float delay) {
  m_EffectTemplate = engine::Ref<engine::SceneObject>(effectTemplate);
  m_LootEffectDelay = delay;
}

void DropIconItem::PlayLootEffect() {
  // A negative delay means that this slot has no effect to play.
  if (m_LootEffectDelay < 0) return;
  StartTask(SpawnLootEffect(m_LootEffectDelay));
}

engine::Task DropIconItem::SpawnLootEffect(float delay) {
  co_await engine::Seconds(delay);
  // Looked up after the wait, not before, because the template may have gone while the task slept.
  engine::SceneObject* effectTemplate = m_EffectTemplate.Get();
  if (!effectTemplate) co_return;
  engine::SceneObject* effect = ClientUtils::AddChild(&Object(), effectTemplate);
  if (!effect) co_return;
  effect->SetLocalScale({1, 1, 1});
  engine::Vec2 iconSize{0, 0};
  if (m_IconImage)
    if (auto* rect = m_IconImage->Object().GetComponent<engine::RectTransform>()) iconSize = rect->Size();
  // Half the icon's width to the right and half its height down: an icon of 80 by 60 gives (40,
  // -30), its middle when measured from the top left corner. Without an icon the offset is zero.
  effect->SetLocalPosition({iconSize.x * 0.5f, iconSize.y * -0.5f, 0});
  effect->SetActive(true);
  m_SpawnedEffect = engine::Ref<engine::SceneObject>(effect);
  SovoSound::Instance().PlaySoundFx(SoundDefine::general_item02);
}

// Later items start later: with an intervalTime of 0.2, index 3 waits 0.6 seconds. The delays are
// set even when no result screen is open.
void DropIconItem::OnUpdateInfo(int index) {
  const float delay = static_cast<float>(index) * intervalTime;
  if (auto* scale = Object().GetComponent<GlissaScale>()) scale->m_DelayTime = delay;
  if (auto* alpha = Object().GetComponent<GlissaAlpha>()) alpha->m_DelayTime = delay;

  auto* result = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BattleResultUI>();
  if (!result) return;
  // The screen's own cards come first, so the log is read only for an index they do not cover, as
  // in a replay.
  if (std::shared_ptr<CardBase> card = result->getCardDataByIndex(index)) {
    if (m_IconImage) m_IconImage->SetSprite(card->Icon());
    if (m_Count) ShowText(m_Count.Get(), "X" + std::to_string(card->Num()));
    return;
  }
  const std::optional<TorvProtocol::BattleLogData>& log = BattleLogManager::Instance()->SelItem();
  if (!log || !log->Drops || index < 0 || static_cast<size_t>(index) >= log->Drops->size()) return;
  const TorvProtocol::GeneralCardData& drop = log->Drops->at(static_cast<size_t>(index));
  const ConfigLib::TableConsumablesData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(drop.Id);
  // A drop without a row in the consumables table keeps the icon it had, but its count is still
  // shown.
  if (m_IconImage && row)
    m_IconImage->SetSprite(
        UIUtility::Sprite(row->m_IconSubpath, static_cast<int>(SovoAssetBundleType::SpriteConsumable)));
  if (m_Count) ShowText(m_Count.Get(), "X" + std::to_string(drop.Num));
}
