#pragma once

#include <string>

#include "base/Event.h"
#include "engine/scene/Ref.h"
#include "protocol/records/PvpRecords.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class GlobeController;

// One opponent on the raid globe: avatar, name and the reputation a win or a loss moves, riding on a
// numbered point of the globe. On the far side of the globe it fades out and drops behind the other
// markers; coming round to the near side it fades in again in front of them. A tap raises OnClicked.
class PlayerInfoUIForGlobe : public FloatUI {
 public:
  static constexpr const char* kFadeOutTween = "PVPTween1";
  static constexpr const char* kFadeInTween = "PVPTween2";
  static constexpr float kFadeSeconds = 0.2f;
  // The tutorial's lesson on the reputation a raid moves.
  static constexpr int32_t kRepLessonSubStep = 9102;

  void Describe(engine::Fields& fields) override;
  void Init() override;
  void DoUpdate() override;
  // The flat globe's points are children of the globe beside the markers: a point's place is where the
  // marker stands.
  engine::Vec3 GetScreenPosition(engine::Vec3 worldPos) override;

  void SetData(const TorvProtocol::OpponentData& opponent);
  // The point the marker rides on and the globe that moves it.
  void Place(GlobeController& globe, engine::SceneObject& point);
  // The opponent's defence team exists and is not empty.
  bool HasMonster() const;
  bool IsBehindGlobe() const { return m_IsBehindGlobe; }
  void OnClickMarker();

  base::Event<PlayerInfoUIForGlobe&> OnClicked;

  engine::Ref<engine::UIImage> m_PlayerIcon;
  engine::Ref<engine::Label> m_PlayerName, m_WinText, m_LoseText;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::SceneObject> HasWon, RepHighlight;
  engine::Ref<engine::SceneObject> m_GlobeTransform;
  bool m_IsBehindGlobe = false;
  TorvProtocol::OpponentData OppInfo;

 private:
  void GoBehind();
  void ComeToFront();

  engine::Ref<GlobeController> m_Globe;
  engine::Ref<engine::Button> m_Button;
  bool m_ClickWired = false;
};
