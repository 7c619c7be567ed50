/*
 * Turns HP losses of the ally team into a fading tint of one image. SyncWithATBattleManager
 * subscribes to each ally monster, OnHPChanged sets the strength and length of a flash, and
 * OnFrame fades it and then hides the panel. The remaining time and the last alpha are shared
 * between the two, so a new hit is weighed against what is still visible.
 */
#include "battle/screens/PainUIController.h"

#include <algorithm>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(PainUIController);

void PainUIController::Describe(engine::Fields& fields) {
  fields.Add("m_MaxPainColor", m_MaxPainColor);
}

void PainUIController::OnCreate() {
  m_Revealer = engine::Ref<CanvasGroupRevealer>(Object().GetComponent<CanvasGroupRevealer>());
  m_PainImg = engine::Ref<engine::UIImage>(Object().GetComponent<engine::UIImage>());
  if (m_Revealer) m_Revealer->Init(false);
}

void PainUIController::SyncWithATBattleManager() {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager || !manager->Ally()) return;
  for (const engine::Ref<ATBMonsterInfo>& monster : manager->Ally()->MonsterInfos())
    if (monster) monster->OnHPChanged.Add(this, &PainUIController::OnHPChanged);
}

void PainUIController::DesyncWithATBattleManager() {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager || !manager->Ally()) return;
  for (const engine::Ref<ATBMonsterInfo>& monster : manager->Ally()->MonsterInfos())
    if (monster) monster->OnHPChanged.RemoveAll(this);
}

void PainUIController::OnHPChanged(ATBMonsterInfo& monster, float hp, float previous) {
  // Healing and unchanged HP end here; only a real drop flashes.
  if (!(hp < previous)) return;
  const float max = monster.MaxHP();
  // The share is of all HP missing, not of this hit. With 250 of 1000 left it is 0.75, giving
  // alpha 0.6 * 0.75 = 0.45 and 2.5 * 0.75 = 1.875 seconds. A maximum of zero counts as everything
  // lost.
  const float lost = max > 0 ? 1 - monster.CurrentHP() / max : 1;
  const float alpha = m_MaxPainColor.a * lost;
  // m_LastAlpha is the faded value, not the peak: a flash from 0.45 stands at 0.225 halfway, so a
  // hit worth 0.3 then replaces it.
  if (m_TimeLeft > 0 && alpha < m_LastAlpha) {
    engine::LogError("Not overriding pain {}>{}", m_LastAlpha, alpha);
    return;
  }
  m_MaxAlpha = alpha;
  // The minimum keeps small losses visible and also keeps m_Duration above zero for the division
  // in OnFrame.
  m_TimeLeft = m_Duration = std::max(kFullLossSeconds * lost, kMinSeconds);
  m_LastAlpha = alpha;
  if (m_PainImg) m_PainImg->SetColor({m_MaxPainColor.r, m_MaxPainColor.g, m_MaxPainColor.b, alpha});
  if (m_Revealer) m_Revealer->ShowPanel(true, false);
  if (!monster.Defense()) TutorialManager::Instance()->TriggerStart(eTutorialStartCond::HitByEnemy);
}

void PainUIController::OnFrame() {
  if (m_TimeLeft > 0) {
    // Clamped at zero, so the last fading frame draws alpha 0 and the next one hides the panel.
    m_TimeLeft = std::max(0.0f, m_TimeLeft - GetTime().UnscaledDeltaTime());
    m_LastAlpha = m_TimeLeft * m_MaxAlpha / m_Duration;
    if (m_PainImg) m_PainImg->SetColor({m_MaxPainColor.r, m_MaxPainColor.g, m_MaxPainColor.b, m_LastAlpha});
  } else if (m_Revealer && !m_Revealer->IsHidden()) {
    m_Revealer->HidePanel(true);
  }
}
