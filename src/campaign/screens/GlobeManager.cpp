/*
 * Keeps a few small idle animations playing at scattered moments. Init collects them into a queue
 * with their water effects off. OnUpdate then has AddHand move them into the play list, starts
 * each when its wait is over, and returns it to the back of the queue when its clip ends. Nothing
 * plays before Init has been given a root.
 */
#include "campaign/screens/GlobeManager.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "foundation/RandomMath.h"

namespace {

constexpr int kMinWaitSeconds = 1;
constexpr int kMaxWaitSeconds = 5;

}  // namespace

void GlobeManager::Init(engine::SceneObject* root) {
  // Without a root, the scenes of an earlier Init stay as they are.
  if (!root) return;
  animRoot = root;
  Clear();
  m_AnimList.clear();
  for (engine::Animation* animation : root->GetComponentsInChildren<engine::Animation>(true))
    m_AnimList.emplace_back(animation);
  for (const auto& ref : m_AnimList) {
    engine::Animation* animation = ref.Get();
    if (!animation) continue;
    animation->SetEnabled(false);
    // OnUpdate learns of the end from IsPlaying turning false. A looping clip would never end and
    // would keep its place in the play list.
    if (const engine::AnimationClip* idle = animation->GetClip(kIdleClip);
        idle && idle->wrap != engine::WrapMode::eOnce) {
      engine::AnimationClip once = *idle;
      once.wrap = engine::WrapMode::eOnce;
      animation->AddClip(std::move(once));
    }
    m_AnimationQuenu.push_back(ref);
    if (engine::SceneObject* water = animation->Object().Find(kWaterChild)) {
      if (auto* effect = water->GetComponent<engine::ParticleSystem>()) {
        m_WaterDic[animation] = effect;
        effect->Stop(true);
        water->SetActive(false);
      }
    }
  }
}

void GlobeManager::StopWater(engine::Animation& animation) {
  auto found = m_WaterDic.find(&animation);
  if (found == m_WaterDic.end() || !found->second) return;
  found->second->Stop(true);
  found->second->Object().SetActive(false);
}

void GlobeManager::Start(Scheduled& entry) {
  entry.started = true;
  engine::Animation* animation = entry.animation.Get();
  if (!animation) return;
  animation->SetEnabled(true);
  animation->Play(kIdleClip);
  auto found = m_WaterDic.find(animation);
  if (found != m_WaterDic.end() && found->second) {
    found->second->Object().SetActive(true);
    found->second->Play();
  }
}

void GlobeManager::OnUpdate(float dt) {
  if (!animRoot) return;
  // Walks backwards so that erasing entry k does not shift the ones still to be visited.
  for (size_t k = m_PlayAnimList.size(); k-- > 0;) {
    Scheduled& entry = m_PlayAnimList[k];
    engine::Animation* animation = entry.animation.Get();
    if (!animation) {
      m_PlayAnimList.erase(m_PlayAnimList.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    if (!entry.started) {
      entry.wait -= dt;
      if (entry.wait <= 0) Start(entry);
      continue;
    }
    if (animation->Enabled() && !animation->IsPlaying(kIdleClip)) {
      animation->SetEnabled(false);
      // entry refers into the vector, so it has to be used before the erase.
      m_AnimationQuenu.push_back(entry.animation);
      StopWater(*animation);
      m_PlayAnimList.erase(m_PlayAnimList.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  // Waiting entries count towards the limit too. One is added a frame at most, so filling an empty
  // list takes five frames.
  if (m_PlayAnimList.size() < MaxCount) AddHand();
}

void GlobeManager::AddHand() {
  if (m_PlayAnimList.size() >= MaxCount || m_AnimationQuenu.empty()) return;
  Scheduled entry;
  entry.animation = m_AnimationQuenu.front();
  m_AnimationQuenu.pop_front();
  entry.wait = static_cast<float>(RandomUtil::GaussNext(kMinWaitSeconds, kMaxWaitSeconds));
  m_PlayAnimList.push_back(std::move(entry));
}

// animRoot stays set: OnUpdate goes on running but finds both lists empty until the next Init.
void GlobeManager::Clear() {
  m_PlayAnimList.clear();
  m_AnimationQuenu.clear();
  m_WaterDic = {};
  m_AnimList.clear();
}
