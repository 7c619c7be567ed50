/*
 * Holds at most one icon panel at a time: showing again only hands the existing panel the new type
 * and value, while hiding closes it and drops the reference.
 */
#include "city/buildings/kinds/IBuffReceiver.h"

#include "city/screens/FloatBuildingPanels.h"
#include "engine/scene/SceneObject.h"
#include "ui/world/FloatUI.h"

void BuffIconHolder::Show(engine::SceneObject& over, eBuildingAoeType type, int32_t value) {
  if (!m_Panel)
    m_Panel = FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuffIcon, &over);
  auto* icon = dynamic_cast<ScreenHandler_BuffIconUI*>(m_Panel.Get());
  if (!icon) return;
  icon->SetBuff(static_cast<int>(type), value);
  icon->ShowScreen();
}

void BuffIconHolder::Hide() {
  if (m_Panel) m_Panel->CloseScreen();
  m_Panel = nullptr;
}

FloatUIHandlerBase* BuffIconHolder::Panel() const {
  return m_Panel.Get();
}
