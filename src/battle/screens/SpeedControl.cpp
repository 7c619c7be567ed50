/*
 * Steps the battle speed, hands it to the battle time and shows it on the label. Only battle mode
 * reads or writes the stored value.
 */
#include "battle/screens/SpeedControl.h"

#include "app/modes/Bootstrap.h"
#include "base/Format.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "engine/ui/Label.h"
#include "foundation/PrefsManager.h"

SpeedControl::SpeedControl(engine::Label* text, int32_t maxSpeed) : m_Text(text), m_MaxSpeed(maxSpeed) {
  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    const int32_t stored = PrefsManager::getInst()->GetInt(ScreenHandler_ATBattleUI::SpeedKey());
    // A stored speed outside 1 to the maximum is ignored.
    if (stored > 1 && stored <= m_MaxSpeed) {
      m_Speed = stored;
      SetSpeed();
    }
  }
  ShowCaption();
}

std::string SpeedControl::Caption(int32_t speed) {
  return base::Format("X{0}", speed);
}

void SpeedControl::ShowCaption() {
  if (m_Text) m_Text->SetText(Caption(m_Speed));
}

void SpeedControl::ChangeSpeed() {
  m_Speed *= 2;
  // With a maximum of 2, doubling 2 gives 4, which wraps to 1. A maximum of 3 would also cycle 1,
  // 2, 1.
  if (m_Speed > m_MaxSpeed) m_Speed = 1;
  SetSpeed();
  ShowCaption();
  if (Bootstrap::sCurrentMode == eGameMode::Battle)
    PrefsManager::getInst()->SetInt(ScreenHandler_ATBattleUI::SpeedKey(), m_Speed);
}

void SpeedControl::SetSpeed() {
  ATBattleManager* manager = ATBattleManager::instance();
  // Without a manager or battle time nothing is applied, but m_Speed keeps the choice for a later
  // call.
  if (ATBBattleTime* time = manager ? manager->BattleTime() : nullptr) time->SetATBSpeed(float(m_Speed));
}
