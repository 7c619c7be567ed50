/*
 * Binds one monster to its floating status. Registration fills in the name, side, HP bar and
 * element and subscribes to the monster's HP event, which from then on glides the bar.
 * Deregistration drops the subscription and releases the buff row, and it also runs on
 * destruction.
 */
#include "battle/screens/floating/MonStatusFloatUI.h"

#include "app/archives/SovoAssetBundleType.h"
#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/BuffUIController.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"

TORV_COMPONENT(MonStatusFloatUI);

void MonStatusFloatUI::Describe(engine::Fields& fields) {
  StatusFloatUI::Describe(fields);
  fields.Add("m_BuffUIController", m_BuffUIController)
      .Add("m_MonName", m_MonName)
      .Add("m_ImageAffinity", m_ImageAffinity)
      .Add("AdvantageRoot", AdvantageRoot)
      .Add("DisadvantageRoot", DisadvantageRoot);
}

ATBMonsterInfo* MonStatusFloatUI::RegisteredMonsterInfo() const {
  return m_RegisterdMonInfo.Get();
}

void MonStatusFloatUI::OnDestroy() {
  DeregisterMonsterInfo();
}

void MonStatusFloatUI::Init() {
  // Passing both flags makes InitStatus log a missing buff row or name; the walls' status passes
  // none, so those two checks are skipped there.
  InitStatus(bool(m_BuffUIController), bool(m_MonName));
}

engine::Vec3 MonStatusFloatUI::GetScreenPosition(engine::Vec3 worldPos) {
  ModelStateController* model = m_RegisterdMonInfo ? m_RegisterdMonInfo->ModelController() : nullptr;
  // The top of the model's bounds replaces only the height of the point. Without a model, or with
  // empty bounds, the point is used as given.
  if (model && !model->InitialBounds().Empty()) worldPos.y = model->InitialBounds().Max().y;
  return FloatUI::GetScreenPosition(worldPos);
}

void MonStatusFloatUI::RegisterMonsterInfo(ATBMonsterInfo& monInfo) {
  m_RegisterdMonInfo = &monInfo;
  if (m_MonName) m_MonName->SetText(monInfo.Name());
  ATBattleManager* manager = ATBattleManager::instance();
  // Without a manager the banner counts as PLAYER_ATTACK. FIRST_BATTLE is tested first and flips
  // the side, so an ally there is not on the player's side; values 1 to 5 take IsAlly as it is,
  // and any other value gives false.
  const ATTACK_DEFENSE_TYPE banner =
      manager ? manager->GetAttackerDefenseType() : ATTACK_DEFENSE_TYPE::PLAYER_ATTACK;
  // In the first battle the player commands the team the simulation calls the enemy.
  m_OwnSide = banner == ATTACK_DEFENSE_TYPE::FIRST_BATTLE    ? !monInfo.IsAlly()
              : int32_t(banner) >= 1 && int32_t(banner) <= 5 ? monInfo.IsAlly()
                                                             : false;
  if (m_OwnSide && m_HpFill) {
    if (auto sprite = UIUtility::Sprite(kOwnFillSprite, static_cast<int>(SovoAssetBundleType::SpriteBattle)))
      m_HpFill->SetSprite(sprite);
  }
  // The bar is set before the subscription, so it starts at the current HP and glides only for
  // later changes.
  ResetBar(monInfo.MaxHP(), monInfo.CurrentHP());
  monInfo.OnHPChanged.Add(this, &MonStatusFloatUI::OnHPChanged);
  // A monster without a list row keeps the template's element icon.
  try {
    // This lookup comes last, so if it throws, the name, fill, bar and HP subscription are already
    // in place.
    const int affinity = ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monInfo.Id).m_Affinity;
    UIUtility::SetMonsterAffinity(m_ImageAffinity.Get(), affinity);
  } catch (const std::exception& error) {
    engine::LogWarning("No element for the status of monster {}: {}", monInfo.Id, error.what());
  }
}

void MonStatusFloatUI::DeregisterMonsterInfo() {
  // The event is reached through the reference, so the reference is cleared after the removal. A
  // second call, as when a cleared status is then destroyed, skips this step.
  if (m_RegisterdMonInfo) m_RegisterdMonInfo->OnHPChanged.Remove(this, &MonStatusFloatUI::OnHPChanged);
  m_RegisterdMonInfo = nullptr;
  if (m_BuffUIController) m_BuffUIController->DeregisterMonsterInfo();
}

void MonStatusFloatUI::OnHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)monster;
  (void)prevValue;
  MoveBar(neoValue);
}

void MonStatusFloatUI::CloseAll() {
  if (AdvantageRoot) AdvantageRoot->SetActive(false);
  if (DisadvantageRoot) DisadvantageRoot->SetActive(false);
}

// Exactly one of the two marks is active after this call; showing neither takes CloseAll.
void MonStatusFloatUI::Advantage(bool bAdvantage) {
  if (AdvantageRoot) AdvantageRoot->SetActive(bAdvantage);
  if (DisadvantageRoot) DisadvantageRoot->SetActive(!bAdvantage);
}
