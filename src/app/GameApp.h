#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Clock;
class Scene;
class TemplateLibrary;
}  // namespace engine

// How the caller wants the game run.
struct GameAppOptions {
  // Templates from a content tree (the source tree's content/) instead of the packaged resources.
  std::optional<std::filesystem::path> contentRoot;
  // Draws every frame. The scripted player leaves it off and draws only when it takes a picture.
  bool drawEveryFrame = true;
  // The scene the game opens with: the logo scene, whose Entry loads the launcher.
  std::string firstScene = "Entry";
};

// The whole client above the platform: the scene, its templates and the first scene. The desktop program and
// the scripted player each make one once the platform services are installed, and either run it on a clock
// (Run) or step it themselves, one frame at a time, on a clock of their own (Frame).
class GameApp {
 public:
  explicit GameApp(GameAppOptions options = {});
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::Scene& GetScene();
  engine::TemplateLibrary& Templates();
  const GameAppOptions& Options() const { return m_Options; }

  // Runs one frame that took `seconds`: the input gathered since the last one, the scene's frame and, when
  // drawing every frame, the picture. False once the game asked to quit.
  bool Frame(float seconds);

  // Runs frames at the scene's target frame rate on the clock until the game quits or `beforeFrame` (the
  // window's events) returns false; `afterFrame` shows the picture.
  void Run(engine::Clock& clock, const std::function<bool()>& beforeFrame,
           const std::function<void()>& afterFrame);

 private:
  GameAppOptions m_Options;
  std::unique_ptr<engine::TemplateLibrary> m_Templates;
  std::unique_ptr<engine::Scene> m_Scene;
};
