/*
 * Turns pointer events into motion of a previewed model. A drag sets the yaw directly and leaves
 * its last movement as a spin, which OnFrame applies and shrinks. A press that ends without a drag
 * picks a random battle state and asks the simulation to play it.
 */
#include "collection/preview/DragUIModer.h"

#include <cmath>
#include <random>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_Monster.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "simulation/facade/SovoAILibInterface.h"

TORV_COMPONENT(DragUIModer);

namespace {

// Fewer choices than this and a tap always plays the getting-ready move.
constexpr size_t kMinimumChoices = 3;

}  // namespace

void DragUIModer::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Model", m_Model).Add("m_RotationSpeed", m_RotationSpeed);
}

SovoAILibOstraAgent_Preview* DragUIModer::ModelAgent() {
  // The agent is looked up once and kept, so whoever assigns another model must also clear
  // m_modelAgent.
  if (!m_modelAgent && m_Model) m_modelAgent = m_Model->GetComponent<SovoAILibOstraAgent_Preview>();
  return m_modelAgent.Get();
}

void DragUIModer::SetYaw(float degrees) {
  if (m_Model) m_Model->SetLocalEulerAngles({0, degrees, 0});
}

void DragUIModer::OnPointerDown(engine::PointerEventData&) {
  isDraged = false;
}

void DragUIModer::OnDrag(engine::PointerEventData& data) {
  isDraged = true;
  // Moving 10 pixels to the right lowers the yaw by 5 degrees.
  if (m_Model) SetYaw(m_Model->LocalEulerAngles().y - data.delta.x * kDegreesPerPixel);
  LastDrag = data.delta;
}

void DragUIModer::OnEndDrag(engine::PointerEventData&) {
  // The spin takes the last movement at one degree a pixel: 10 pixels to the right give turns of
  // -10, -6 and -3.6 degrees in the next three frames.
  m_RotationSpeed = -LastDrag.x;
  LastDrag = {0, 0};
}

void DragUIModer::OnFrame() {
  if (!m_Model) return;
  if (std::fabs(m_RotationSpeed) > kSpinAtRest) {
    SetYaw(m_Model->LocalEulerAngles().y + m_RotationSpeed);
    m_RotationSpeed *= kSpinKept;
  } else {
    m_RotationSpeed = 0;
  }
}

DragUIModer::eSovoAIState DragUIModer::PickState() {
  if (RandomStates.size() < kMinimumChoices) return eSovoAIState::ATB_Prepare_To_Ready;
  const SovoAILibOstraAgent_Preview* agent = ModelAgent();
  const bool noSkillOne = agent && agent->IdForAILib() == kBrainWithoutSkillOne;
  // Drawing among the entries allowed is drawing again until one is allowed, without the chance of a
  // list that allows none turning forever.
  std::vector<eSovoAIState> allowed;
  for (eSovoAIState state : RandomStates) {
    // Skipping the last pick keeps two random picks in a row from being the same.
    if (state == lastState || (noSkillOne && state == eSovoAIState::ATB_Skill1)) continue;
    allowed.push_back(state);
  }
  if (allowed.empty()) return eSovoAIState::ATB_Prepare_To_Ready;
  std::uniform_int_distribution<size_t> pick(0, allowed.size() - 1);
  lastState = allowed[pick(GetScene().Random())];
  return lastState;
}

void DragUIModer::OnPointerUp(engine::PointerEventData&) {
  // The flag is cleared on press and set by a drag, so letting go after turning the model doesn't
  // count as a tap.
  if (isDraged) return;
  const float now = GetTime().UnscaledNow();
  if (now - lastClickTime <= kTapInterval) return;
  // Only an accepted tap moves the time. After one at 1.0 seconds, a tap at 1.4 is ignored and one
  // at 1.6 is accepted.
  lastClickTime = now;
  CurState = PickState();
  SovoAILibOstraAgent_Preview* agent = ModelAgent();
  AILib::SovoContextObject* context = SovoAILibOstraAgent::ContextObj();
  if (!agent || !context) return;
  AILib::SovoAILibInterface::Instance().PreviewState(context, agent->IdForAILib(), CurState,
                                                     eSovoAIState::Idle, eSovoAIState::Idle);
}
