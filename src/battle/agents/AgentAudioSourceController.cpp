/*
 * Applies the stored effects volume to the agent's sound source. The source is looked up on
 * creation; on the first frame the stored switch and volume are reconciled before the volume is
 * read.
 */
#include "battle/agents/AgentAudioSourceController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "foundation/PrefsManager.h"

namespace {

constexpr int kSwitchUnset = 0;
constexpr int kSwitchOff = 1;
constexpr int kSwitchOn = 2;

// Without a settings store there is nothing to read or keep.
bool HasPrefs() {
  return engine::Services::Installed().settings != nullptr;
}

}  // namespace

void AgentAudioSourceController::CheckAudioPrefs() {
  if (!HasPrefs()) return;
  PrefsManager& prefs = *PrefsManager::getInst();
  const int sfx = prefs.GetInt("isSFX");
  // A first run turns effects on at full volume.
  if (sfx == kSwitchUnset) {
    prefs.SetInt("isSFX", kSwitchOn);
    prefs.SetFloat("sfxVolume", 1);
  } else if (sfx == kSwitchOff) {
    prefs.SetFloat("sfxVolume", 0);
  } else if (prefs.GetFloat("sfxVolume") == 0) {
    prefs.SetFloat("sfxVolume", 1);
  }
}

void AgentAudioSourceController::UpdateVolume(float v) {
  if (!audioSource) return;
  // A negative v asks for the stored volume, or full volume without a settings store.
  if (v < 0) v = HasPrefs() ? PrefsManager::getInst()->GetFloat("sfxVolume") : 1.0f;
  audioSource->SetVolume(v);
}

void AgentAudioSourceController::OnCreate() {
  audioSource = Object().GetComponent<engine::AudioSource>();
}

void AgentAudioSourceController::OnFirstFrame() {
  CheckAudioPrefs();
  UpdateVolume(-1);
}

TORV_COMPONENT(AgentAudioSourceController);
