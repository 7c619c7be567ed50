/*
 * Moves the client between its scenes and keeps track of the current and the next level. LoadLevel
 * makes the level current at once, the transition path parks the target in m_NextLevel, and the
 * asynchronous path waits for the scene's loaded event. The ground loader stands apart from that
 * state and depends on Bootstrap's current mode.
 */
#include "app/scenes/LevelManager.h"

#include "app/archives/SovoAssetBundleManager.h"
#include "app/modes/Bootstrap.h"
#include "app/sound/SovoSound.h"
#include "city/scene/CityGround.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "render/BatchRenderer.h"
#include "render/GlobalObjs.h"
#include "render/SovoHeightMap.h"

namespace {

// Instance and ReleaseInstance share this one pointer, so the first Instance() after a release
// makes a fresh manager with both levels at None.
LevelManager*& Slot() {
  static LevelManager* instance = nullptr;
  return instance;
}

}  // namespace

LevelManager& LevelManager::Instance() {
  LevelManager*& slot = Slot();
  if (!slot) slot = new LevelManager();
  return *slot;
}

void LevelManager::ReleaseInstance() {
  LevelManager*& slot = Slot();
  // The listener must go before the delete, or a later scene event would call into a deleted
  // manager.
  if (slot && engine::Scene::HasCurrent()) engine::Scene::Current().OnSceneLoaded.RemoveAll(slot);
  delete slot;
  slot = nullptr;
}

std::string LevelManager::GetLevelName(Level level) {
  switch (level) {
    case Level::Launcher:
      return "appLauncher";
    case Level::City:
      return "torv_city";
    case Level::Transition:
      return "torv_transition";
    case Level::None:
      break;
  }
  return "";
}

void LevelManager::LoadLevel(Level level, bool fadeOutCurLevel, bool fadeInNextLevel) {
  if (level == Level::None || level == m_CurLevel) return;
  DebugUtils::Warning("Loading Level " + std::string(base::EnumName(level)));
  m_NextLevel = level;
  m_FadeOut = fadeOutCurLevel;
  m_FadeIn = fadeInNextLevel;
  // The level counts as current from here, before its scene is in place, so a second request for
  // it in the same frame is ignored.
  m_CurLevel = m_NextLevel;
  m_NextLevel = Level::None;
  engine::Scene::Current().LoadScene(GetLevelName(m_CurLevel));
  if (m_CurLevel == Level::Launcher) {
    AccountInfo& info = AccountManager::instance().AccountInfo();
    info.SetSessionId("");
    info.SetUId(0);
  }
}

void LevelManager::LoadLevelWithTransition(Level level) {
  if (level == Level::None) return;
  UIUtility::CreateFadeObj(false, true, false, nullptr);
  // Making Transition current lets the same level load again: from City, LoadLevel(City) is
  // ignored, but after this call it goes through.
  m_CurLevel = Level::Transition;
  m_NextLevel = level;
  SovoSound::Instance().FadeOutBGM();
  engine::Scene::Current().LoadScene(GetLevelName(Level::Transition));
}

std::shared_ptr<const engine::SceneLoad> LevelManager::LoadLevelAsync(Level level) {
  engine::Scene& scene = engine::Scene::Current();
  // Removing first keeps a single listener when a second load is asked for before the first has
  // finished.
  scene.OnSceneLoaded.RemoveAll(this);
  scene.OnSceneLoaded.Add(this, &LevelManager::OnSceneLoaded);
  m_NextLevel = level;
  return scene.LoadSceneAsync(GetLevelName(level));
}

void LevelManager::OnSceneLoaded(const std::string& name) {
  // Another scene's event leaves the listener waiting for the wanted one.
  if (name != GetLevelName(m_NextLevel)) return;
  m_CurLevel = m_NextLevel;
  m_NextLevel = Level::None;
  engine::Scene::Current().OnSceneLoaded.RemoveAll(this);
}

std::shared_ptr<const engine::SceneLoad> LevelManager::LoadSceneAsync(Level level) {
  return engine::Scene::Current().LoadSceneAsync(GetLevelName(level));
}

engine::SceneObject* LevelManager::LoadGroundPrefab(const std::string& name) {
  SovoHeightMap& heights = SovoHeightMap::Instance();
  // The old heights are cleared in every mode, but only battles and replays load new ones.
  heights.ClearHeightMap();
  if (Bootstrap::sCurrentMode == eGameMode::Battle || Bootstrap::sCurrentMode == eGameMode::Replay) {
    heights.InitHeightMapInfo();
    heights.LoadHeightMap(name);
  }
  SovoAssetBundleManager& archives = SovoAssetBundleManager::Instance();
  SovoAssetBundle& sceneArchive = archives.GetBundle(SovoAssetBundleType::Scene);
  engine::SceneObject* ground = nullptr;
  if (sceneArchive.LoadPrefab(name)) {
    ground = &engine::Scene::Current().Instantiate(name);
  } else {
    DebugUtils::Error("The ground model " + name + " is not in the Scene archive");
  }
  // This comes after the instantiation and before the null return, so the archive is given up on a
  // failed load too.
  archives.UnloadAssetBundle(SovoAssetBundleType::Scene, false);
  if (!ground) return nullptr;
  if (name != "Ground") BatchRenderer::PlantBatchRenderer(*ground, 5, 5, true);
  if (!ground->GetComponent<CityGround>()) ground->AddComponent<CityGround>();
  // The building area previews flatten the ground to one colour and give its look back.
  GlobalObjs::AddGround(*ground);
  return ground;
}
