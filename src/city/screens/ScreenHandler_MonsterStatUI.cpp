/*
 * Keeps a bubble above a monster and fills in its level and stars; the place is worked out again
 * in each late frame, so the bubble follows a target that moves or changes size.
 */
#include "city/screens/ScreenHandler_MonsterStatUI.h"

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "textidx/BuildingScreens.h"

void ScreenHandler_MonsterStatUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("TxtLv", TxtLv).Add("Stars", Stars);
}
TORV_COMPONENT(ScreenHandler_MonsterStatUI);

void ScreenHandler_MonsterStatUI::OnLateFrame() {
  FloatUIHandler::OnLateFrame();
  if (!m_TargetTransform || !m_UITransform) return;
  // With a world scale of 2 and a radius of 0.5 the lift is 2 * 0.5 * 1.8 = 1.8; without a
  // collider it is 0.
  const float head = m_SphereCollider
                         ? m_SphereCollider->Object().LossyScale().y * m_SphereCollider->Radius() * kHeadRadii
                         : 0;
  m_UITransform->SetPosition(m_TargetTransform->Position() + engine::Vec3{0, head, 0});
}

void ScreenHandler_MonsterStatUI::ShowScreen() {
  FloatUIHandler::ShowScreen();
}

void ScreenHandler_MonsterStatUI::SetData(int32_t level, int32_t starsNum) {
  if (TxtLv)
    TxtLv->SetText(base::Format(TextManager::GetInstance().GetText(TextIdx::BLDG_Level_Name), level));
  for (size_t i = 0; i < Stars.size(); ++i)
    if (Stars[i]) Stars[i]->SetActive(static_cast<int32_t>(i) < starsNum);
}
