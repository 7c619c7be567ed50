#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "simulation/brain/SovoAIEnums.h"

namespace engine {
class SceneObject;
}  // namespace engine
class SovoAILibOstraAgent_Preview;

// The drag area over a monster preview: a sideways drag turns the model about its upright axis, a flick
// leaves it spinning with a speed that dies away, and a tap plays one of the model's battle moves before it
// goes back to idle. The preview hands it the model once the model has loaded.
class DragUIModer : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
 public:
  using eSovoAIState = AILib::eSovoAIState;

  // Degrees of turn for each pixel the finger moves sideways.
  static constexpr float kDegreesPerPixel = 0.5f;
  // The share of the spin kept from one frame to the next, and the spin below which it stops.
  static constexpr float kSpinKept = 0.6f;
  static constexpr float kSpinAtRest = 0.001f;
  // Taps closer together than this are one tap.
  static constexpr float kTapInterval = 0.5f;
  // The one monster whose preview never plays its first skill on a tap.
  static constexpr int32_t kBrainWithoutSkillOne = 2000025;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  // The state a tap plays: a random entry of RandomStates that differs from the last one picked.
  eSovoAIState PickState();
  // The model's preview agent, looked up on the model on first use; null without a model or agent.
  SovoAILibOstraAgent_Preview* ModelAgent();

  engine::Ref<engine::SceneObject> m_Model;
  engine::Ref<SovoAILibOstraAgent_Preview> m_modelAgent;
  // Degrees a frame left over from the last drag.
  float m_RotationSpeed = 0;
  // The last drag movement, in screen pixels.
  engine::Vec2 LastDrag;
  bool isDraged = false;
  // Unscaled seconds of the last tap that played a move.
  float lastClickTime = 0;
  eSovoAIState CurState = eSovoAIState::ATB_Prepare_To_Ready;
  eSovoAIState lastState = eSovoAIState::None;
  std::vector<eSovoAIState> RandomStates = {
      eSovoAIState::ATB_Prepare_To_Ready,
      eSovoAIState::ATB_Ready_Movement,
      eSovoAIState::ATB_Ready_Interlude_Interrupt,
      eSovoAIState::ATB_Ready_Interlude_Combo,
      eSovoAIState::ATB_Retreat_After_Ready_Action,
      eSovoAIState::ATB_Ready_Interlude_Combo2x_2ndAttack,
      eSovoAIState::ATB_Skill1,
      eSovoAIState::ATB_Skill2,
      eSovoAIState::ATB_Being_Tired_After_Movement,
  };

 private:
  // Turns the model to `degrees` about its upright axis, with no tilt.
  void SetYaw(float degrees);
};
