#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"

namespace engine {
class SceneObject;
struct SceneLoad;
}  // namespace engine

// The client's three scenes.
TORV_ENUM(Level, int, Launcher = 0, City = 1, Transition = 2, None = 3);

// The scene loader: names the scenes, loads them at once, through the transition scene or in the
// background, and makes the ground model of a city or battle map. Made on first use; a reboot drops it.
class LevelManager {
 public:
  static LevelManager& Instance();
  static void ReleaseInstance();

  Level GetCurLevel() const { return m_CurLevel; }
  Level GetNextLevel() const { return m_NextLevel; }
  bool FadeOut() const { return m_FadeOut; }
  bool FadeIn() const { return m_FadeIn; }

  // Loads a level's scene at the end of this frame. A level already current, or None, is ignored; the
  // launcher also logs the player out of the session.
  void LoadLevel(Level level, bool fadeOutCurLevel, bool fadeInNextLevel);
  // Covers the screen, fades the music and goes to the transition scene, which loads the level.
  void LoadLevelWithTransition(Level level);
  // Starts building the level's scene in the background; the level becomes current once it has loaded.
  std::shared_ptr<const engine::SceneLoad> LoadLevelAsync(Level level);
  // The same without touching the current and next level.
  std::shared_ptr<const engine::SceneLoad> LoadSceneAsync(Level level);
  static std::string GetLevelName(Level level);
  // The ground model of a map from the scene archive, with its ground component.
  engine::SceneObject* LoadGroundPrefab(const std::string& name);

  // No fade runs on the LoadLevel path while this is off, and nothing switches it on.
  static inline bool USE_FADE_IN_OUT = false;

 private:
  LevelManager() = default;
  void OnSceneLoaded(const std::string& name);

  Level m_CurLevel = Level::None;
  Level m_NextLevel = Level::None;
  bool m_FadeOut = false;
  bool m_FadeIn = false;
  int m_LoadedHandler = 0;
};
