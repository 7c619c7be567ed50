/*
 * Keeps the time of each source's voices itself and mirrors them onto the sound device when there
 * is one. Each OnFrame measures the unscaled seconds since the last, moves the main voice and the
 * one-shots on with Advance, then hands the live ones to Push, which starts a device voice the
 * first time and afterwards only sets its volume. That volume is worked out again on every such
 * frame from the source, its distance to the current listener and its mixer. Enabled listeners
 * share one list, and the last live entry is the one heard.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace engine {
namespace {

std::vector<Ref<AudioListener>>& Listeners() {
  static std::vector<Ref<AudioListener>> listeners;
  return listeners;
}

// Splits at the first slash only: "A/B/C" gives "A" and "B/C", and "A" gives "A" and an empty
// group. Both views point into the caller's characters, so they must not outlive that string.
std::pair<std::string_view, std::string_view> SplitOutput(std::string_view output) {
  size_t slash = output.find('/');
  if (slash == std::string_view::npos) return {output, {}};
  return {output.substr(0, slash), output.substr(slash + 1)};
}

}  // namespace

void AudioListener::OnEnable() {
  Listeners().push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
  auto& listeners = Listeners();
  std::erase_if(listeners, [this](const Ref<AudioListener>& ref) { return !ref || ref.Get() == this; });
}

AudioListener* AudioListener::Current() {
  auto& listeners = Listeners();
  std::erase_if(listeners, [](const Ref<AudioListener>& ref) { return !ref; });
  return listeners.empty() ? nullptr : listeners.back().Get();
}

void AudioSource::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Volume", m_Volume)
      .Add("m_Loop", m_Loop)
      .Add("m_Mute", m_Mute)
      .Add("m_SpatialBlend", m_SpatialBlend)
      .Add("m_MinDistance", m_MinDistance)
      .Add("m_MaxDistance", m_MaxDistance)
      .Add("m_Output", m_Output);
}

AudioSource::~AudioSource() {
  // A voice holds its device voice only as a number, so dropping the Voice would leave the sound
  // running; each is stopped by hand.
  Silence(m_Main);
  for (Voice& shot : m_OneShots)
    Silence(shot);
}

void AudioSource::OnEnable() {
  // Restarts the clock, so that the first frame does not count the time spent disabled.
  m_LastNow = GetTime().UnscaledNow();
}

void AudioSource::OnDisable() {
  // A source that goes away stops, as it would on a phone; enabling it again does not resume.
  Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == m_Clip) return;
  Silence(m_Main);
  m_Main = {};
  m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetSpatialBlend(float blend) {
  m_SpatialBlend = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float distance) {
  m_MinDistance = std::max(distance, 0.0f);
}
void AudioSource::SetMaxDistance(float distance) {
  // Kept above zero because DistanceGain divides by it once the distance passes it.
  m_MaxDistance = std::max(distance, 0.01f);
}

AudioMixer* AudioSource::OutputMixer() const {
  if (m_Output.empty()) return nullptr;
  return AudioMixer::Find(SplitOutput(m_Output).first);
}

void AudioSource::Play() {
  PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
  Silence(m_Main);
  m_Paused = false;
  if (!m_Clip) return;  // nothing to play is silence, not a failure
  // The frame number makes Advance count no time for this voice during the current frame.
  m_Main = {m_Clip, 1, std::max(seconds, 0.0f), 0, 0, true, GetTime().FrameCount()};
  // A delayed voice gets no device voice yet; OnFrame pushes it once Advance has used up the
  // delay.
  if (m_Main.delay <= 0) Push(m_Main, HeardVolume(), m_Loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  Voice shot{std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), 0, 0, 0, true, GetTime().FrameCount()};
  Push(shot, HeardVolume() * shot.scale, false);
  m_OneShots.push_back(std::move(shot));
}

void AudioSource::Stop() {
  Silence(m_Main);
  m_Main.active = false;
  m_Main.elapsed = 0;
  m_Paused = false;
  for (Voice& shot : m_OneShots)
    Silence(shot);
  // Comes after the silencing, since clearing loses the device voice numbers.
  m_OneShots.clear();
}

void AudioSource::Pause() {
  if (m_Paused || !m_Main.active) return;
  m_Paused = true;
  if (AudioDevice* device = AudioDevice::Current(); device && m_Main.deviceVoice)
    device->Pause(m_Main.deviceVoice);
}

void AudioSource::UnPause() {
  if (!m_Paused) return;
  m_Paused = false;
  // A clip paused during its delay has no device voice; clearing the flag is enough for OnFrame to
  // count the rest of the delay.
  if (AudioDevice* device = AudioDevice::Current(); device && m_Main.deviceVoice)
    device->Resume(m_Main.deviceVoice);
}

bool AudioSource::IsPlaying() const {
  if (m_Main.active && !m_Paused) return true;
  return !m_OneShots.empty();
}

float AudioSource::DistanceGain() const {
  if (m_SpatialBlend <= 0) return 1;
  AudioListener* listener = AudioListener::Current();
  if (!listener) return 1;
  float distance = Distance(Object().Position(), listener->Object().Position());
  float rolloff = 1;
  // With a minimum of 1 and a maximum of 500, a distance of 4 gives 0.25, and anything past 500
  // stays at 0.002.
  if (distance > m_MinDistance) rolloff = m_MinDistance / std::min(distance, m_MaxDistance);
  // A blend of 0.5 with a rolloff of 0.25 gives 0.5 + 0.125 = 0.625. The clamp matters when the
  // minimum exceeds the maximum, where the quotient can pass 1.
  return 1 - m_SpatialBlend + m_SpatialBlend * std::clamp(rolloff, 0.0f, 1.0f);
}

float AudioSource::HeardVolume() const {
  // Muting only zeroes the volume; OnFrame still moves the voices on, so unmuting lands further
  // into the clip.
  if (m_Mute) return 0;
  float gain = m_Volume * DistanceGain();
  if (AudioMixer* mixer = OutputMixer()) gain *= mixer->Gain(SplitOutput(m_Output).second);
  return std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::Push(Voice& voice, float heard, bool loop) {
  AudioDevice* device = AudioDevice::Current();
  // Without a device or a handle the voice still advances in time. Since deviceVoice stays 0, each
  // later push tries again to start it.
  if (!device || !voice.clip->Handle()) return;
  if (!voice.deviceVoice)
    voice.deviceVoice = device->Play(*voice.clip, heard, loop);
  else
    device->SetVolume(voice.deviceVoice, heard);
}

void AudioSource::Silence(Voice& voice) {
  if (voice.deviceVoice)
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(voice.deviceVoice);
  voice.deviceVoice = 0;
}

// Moves a voice on by the seconds that passed: out of its delay, through its clip, round again when it loops.
void AudioSource::Advance(Voice& voice, float seconds, bool loop) {
  // The measured seconds reach back before this voice was started, so none of them belong to it.
  if (voice.startFrame == GetTime().FrameCount()) seconds = 0;
  if (voice.delay > 0) {
    // Time left over from the delay goes into the clip: a delay of 0.3 and a step of 0.5 leave 0.2
    // seconds played.
    float waited = std::min(voice.delay, seconds);
    voice.delay -= waited;
    seconds -= waited;
    if (voice.delay > 0) return;
  }
  voice.elapsed += seconds;
  float length = voice.clip->Length();
  if (voice.elapsed < length) return;
  if (loop && length > 0) {
    // The remainder keeps the loop in step even over several rounds: 4.5 seconds into a clip of 2
    // becomes 0.5. The length check above keeps fmod from dividing by zero.
    voice.elapsed = std::fmod(voice.elapsed, length);
    return;
  }
  if (loop && voice.deviceVoice) return;  // the device knows a length that the clip does not
  Silence(voice);
  voice.active = false;
  voice.elapsed = 0;
}

void AudioSource::OnFrame() {
  float now = GetTime().UnscaledNow();
  // A negative m_LastNow means no time has been noted yet, and a clock that went back counts as no
  // time.
  float seconds = m_LastNow < 0 ? 0 : std::max(now - m_LastNow, 0.0f);
  m_LastNow = now;
  // Stands before the early return, so that mixers move on even when this source has nothing
  // sounding.
  AudioMixer::AdvanceAll(now);
  // A source with nothing sounding has no volume to keep up.
  if ((!m_Main.active || m_Paused) && m_OneShots.empty()) return;

  float heard = HeardVolume();
  if (m_Main.active && !m_Paused) {
    Advance(m_Main, seconds, m_Loop);
    // Checked again because Advance may just have ended the voice, or left it still waiting.
    if (m_Main.active && m_Main.delay <= 0) Push(m_Main, heard, m_Loop);
  }
  for (Voice& shot : m_OneShots) {
    Advance(shot, seconds, false);
    if (shot.active) Push(shot, heard * shot.scale, false);
  }
  std::erase_if(m_OneShots, [](const Voice& shot) { return !shot.active; });
}

TORV_ENGINE_COMPONENT(AudioListener);
TORV_ENGINE_COMPONENT(AudioSource);

}  // namespace engine
