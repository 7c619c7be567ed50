#pragma once

#include <cstdint>
#include <vector>

#include "app/modes/eGameMode.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "foundation/Singletons.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

// The driver of the city scene, which serves every game mode. When the scene starts it prepares the road
// grid and the managers, builds the city of the current mode and runs the preload routine that opens the
// first screens while the loading bar fills. Then, every frame, it pumps the network engine and the
// dialogue, tutorial and screen managers, ticks the simulation in the city modes, refreshes the city's
// statistics every 30 s and rolls the server day. Other city parts run their waiting tasks on it.
class CityManager : public MonoSingleton<CityManager> {
 public:
  static constexpr float kStatsRefreshSeconds = 30.0f;
  static constexpr int32_t kFrameCountLimit = 500;
  static constexpr int32_t kCityCells = 50;  // the road grid of a city is 50 x 50 cells
  static constexpr int32_t kAirshipFrame = 60;
  static constexpr int32_t kTrafficFrame = 150;
  static constexpr float kPreloadWait = 0.1f;

  // Set up with the scene, read by many parts.
  engine::Ref<engine::Camera> SceneCam;
  engine::Ref<engine::Camera> OverlayUICam;
  engine::Ref<engine::Camera> HighlightCam;
  engine::Ref<engine::Light> MainLight;
  engine::Ref<engine::Light> HighLight;

  bool Preloaded() const { return m_Preload; }
  // The mode this scene was made for. The game's mode changes as soon as the player leaves for another one,
  // while this scene still runs to the end of the frame: its own work follows the mode it was made for.
  eGameMode SceneMode() const { return m_SceneMode; }
  int32_t FrameCountAfterLoading() const { return m_FrameCountAfterLoading; }
  // Off from the driver's wake until the Battle or Replay start; the battle's spawn step waits for it.
  static inline bool sInitReady = false;
  // The new account whose saved teams were forgotten this run.
  static inline int32_t s_TeamsClearedForUid = -1;

  void SetLoadingProgress(float progress);
  bool LoadPveMap();
  void CheckNewsFeed();
  void checkRewardAndNews();
  void Load_AD_Airship();
  void UpdateDayRefresh();

  // The roads of a large own city, made across frames.
  engine::Task DelayedCreateRoads(std::vector<int32_t> uids);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Load();
  // A fresh road grid bound to the city's object records.
  void InitRoads();
  void StartBuildingMode();
  void StartVisitMode();
  void StartBattleMode();
  void StartReplayMode();
  engine::Task PreloadRoutine(bool withMainUI);
  bool TitleScreenOpen() const;
  void OnFocusChanged(bool focused);

  eGameMode m_SceneMode = eGameMode::Building;
  float m_UIUpdateTimer = 0;
  bool m_Preload = false;
  int32_t m_FrameCountAfterLoading = 0;
};
