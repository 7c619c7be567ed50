// Scene loading: at the frame's end, or in the background one root element a frame.

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneImpl.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {

// Only stores the name, so a second call before RunQueuedSceneLoad picks it up replaces the first.
void Scene::LoadScene(std::string name) {
  m_Impl->queuedLoad = std::move(name);
}

// The caller's state is the very object StepAsyncLoads updates, so it can be polled. A load that
// can't start comes back already done and failed, and never enters the list.
std::shared_ptr<const SceneLoad> Scene::LoadSceneAsync(std::string name) {
  auto state = std::make_shared<SceneLoad>();
  state->name = name;
  auto load = std::make_shared<Impl::AsyncLoad>();
  load->state = state;
  try {
    if (!m_Templates) throw std::runtime_error("no template library is set");
    load->total = m_Templates->SceneElementCount(name);
  } catch (const std::exception& error) {
    LogError("Cannot load the scene {}: {}", name, error.what());
    state->failed = true;
    state->done = true;
    return state;
  }
  // The new scene is built under an inactive holder, a root element a frame, and wakes when it replaces the
  // current one.
  SceneObject& holder = Create("(loading " + name + ")");
  holder.SetActive(false);
  load->holder = Ref<SceneObject>(&holder);
  m_Impl->asyncLoads.push_back(std::move(load));
  return state;
}

void Scene::StepAsyncLoads() {
  auto& loads = m_Impl->asyncLoads;
  for (size_t i = 0; i < loads.size(); ++i) {
    std::shared_ptr<Impl::AsyncLoad> load = loads[i];
    if (load->state->done) continue;
    SceneObject* holder = load->holder.Get();
    try {
      if (!holder) throw std::runtime_error("its holder was destroyed");
      // One call builds at most one element per load, and the swap waits for the call after the
      // last one. With a total of 4, progress goes 0.225, 0.45, 0.675, 0.9, and the fifth call
      // replaces the scene and sets 1. A total of 0 goes straight to the swap.
      if (load->built < load->total) {
        m_Templates->InstantiateSceneElement(*this, load->state->name, load->built, holder);
        ++load->built;
        load->state->progress = 0.9f * static_cast<float>(load->built) / static_cast<float>(load->total);
        continue;
      }
    } catch (const std::exception& error) {
      LogError("Cannot load the scene {}: {}", load->state->name, error.what());
      // Looked up again through the Ref, because the holder may be the very thing that is gone.
      if (SceneObject* still = load->holder.Get()) DestroyNow(*still);
      load->state->failed = true;
      load->state->done = true;
      continue;
    }
    ReplaceScene(load->state->name, holder);
    // Set after the swap, so OnSceneLoaded handlers still see this load as not done.
    load->state->progress = 1;
    load->state->done = true;
  }
  std::erase_if(loads, [](const auto& load) { return load->state->done; });
}

void Scene::RunQueuedSceneLoad() {
  if (!m_Impl->queuedLoad) return;
  std::string name = std::move(*m_Impl->queuedLoad);
  // Emptied before the swap, so a LoadScene call from a hook during it stays queued instead of
  // being wiped.
  m_Impl->queuedLoad.reset();
  // Checked before anything is destroyed: an unknown name leaves the current scene standing.
  if (!m_Templates || !m_Templates->Has(name)) {
    LogError("Cannot load the scene {}: there is no such template", name);
    return;
  }
  ReplaceScene(name, nullptr);
}

void Scene::ReplaceScene(const std::string& name, SceneObject* built) {
  std::vector<SceneObject*> roots = m_RootList;
  for (SceneObject* root : roots) {
    if (root == built || root->m_Persistent) continue;
    // Holders of other background loads are roots too; sparing them lets those loads go on.
    bool loadingHolder = std::any_of(m_Impl->asyncLoads.begin(), m_Impl->asyncLoads.end(),
                                     [root](const auto& load) { return load->holder.Get() == root; });
    if (!loadingHolder) DestroyNow(*root);
  }
  m_ActiveSceneName = name;
  m_Impl->sceneReplaced = true;
  if (built) {
    // Copied because SetParent takes each child out of the holder's list. The children must move
    // out before the holder is destroyed, or they would go with it.
    std::vector<SceneObject*> children(built->Children().begin(), built->Children().end());
    for (SceneObject* child : children)
      child->SetParent(nullptr, false);
    DestroyNow(*built);
  } else {
    try {
      int count = m_Templates->SceneElementCount(name);
      for (int i = 0; i < count; ++i)
        m_Templates->InstantiateSceneElement(*this, name, i, nullptr);
    } catch (const std::exception& error) {
      // The old roots are already gone here, and elements made before the exception stay.
      LogError("Cannot load the scene {}: {}", name, error.what());
    }
  }
  detail::RaiseGuarded<const std::string&>(OnSceneLoaded, name);
}

}  // namespace engine
