/*
 * On the first frame the stored music preferences are settled first, so that the volume then read
 * from them and applied to the source is never a stale one.
 */
#include "app/sound/TorvBGM.h"

#include "app/sound/SovoSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "foundation/PrefsManager.h"

TORV_COMPONENT(TorvBGM);

namespace {
constexpr int kUnset = 0;
constexpr int kOff = 1;
}  // namespace

void TorvBGM::OnCreate() {
  m_AudioSource = Object().GetComponent<engine::AudioSource>();
}

void TorvBGM::OnFirstFrame() {
  CheckAudioPrefs();
  UpdateVolume(-1);
}

void TorvBGM::CheckAudioPrefs() {
  PrefsManager& prefs = *PrefsManager::getInst();
  int music = prefs.GetInt("isMusic");
  if (music == kUnset) {
    prefs.SetInt("isMusic", 2);
    prefs.SetFloat("musicVolume", SovoSound::DEFAULT_BGM_VOLUME);
  } else if (music == kOff) {
    prefs.SetFloat("musicVolume", 0);
  } else if (prefs.GetFloat("musicVolume") == 0) {
    // Any switch value but 0 and 1 lands here as on; a stored 0.3 would be kept.
    prefs.SetFloat("musicVolume", SovoSound::DEFAULT_BGM_VOLUME);
  }
}

void TorvBGM::UpdateVolume(float volume) {
  if (!m_AudioSource) return;
  // Zero is not negative: 0 silences the source, while -1 reads the preference.
  m_AudioSource->SetVolume(volume < 0 ? PrefsManager::getInst()->GetFloat("musicVolume") : volume);
}
