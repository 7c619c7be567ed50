#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Animator;
class BoxCollider;
class SpriteRenderer;
class TextMesh;
struct Sprite;
}  // namespace engine

// The bubble over a house, a monster dorm, the defenders' booth, the gem workshop or a patrolling monster:
// either a short wrapped line (a citizen's words) or an icon, maybe animated (something to collect). A tap
// on it is the owner's to answer.
class ScreenHandler_FeedbackUI : public FloatUIHandler {
 public:
  // Chinese lines break anywhere and hold half as many characters.
  static constexpr int kLineLength = 26;
  static constexpr int kChineseLineLength = 13;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void SetText(const std::string& txt, bool red);
  void SetIcon(const std::string& icon);
  void ClickIcon();
  void PlayEffect();

  static bool IsChinese();
  static int MAX_CHAR_PER_LINE() { return IsChinese() ? kChineseLineLength : kLineLength; }
  // The first line of `input` with its break, and where the rest begins (-1: nothing is left).
  struct Line {
    std::string text;
    int index = -1;
  };
  static Line AutoNewLine(const std::string& input, int maxChars, bool chinese);
  // The whole text wrapped into lines.
  static std::string Wrap(const std::string& txt, int maxChars, bool chinese);
  // How high over its building's model a bubble of that building id floats.
  static float ExtraHeight(int buildingId);

  engine::Ref<engine::SceneObject> BubbleIcon;
  engine::Ref<engine::SceneObject> BubbleText;
  engine::Ref<engine::SpriteRenderer> Icon;
  engine::Ref<engine::TextMesh> TxtMesh;
  bool IsFrameAni = false;
  float FrameAniPeriod = 0.5f;
  engine::Ref<engine::SceneObject> CloseEff;
  float IconScale = 2;

 private:
  std::vector<std::shared_ptr<engine::Sprite>> m_Sprites;
  float m_Timer = 0;
  size_t m_SpriteIdx = 0;
};
