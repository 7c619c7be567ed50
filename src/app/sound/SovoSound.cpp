/*
 * Plays effects and background music through three persistent audio sources, made when first
 * needed. An effect request passes the switch check, then plays at once through PlayNow or waits
 * in a slot until Update finds it due. PlayNow caches clips by name and can duck the music through
 * a mixer snapshot, with m_InnerState telling Update to restore it when the ducking sources fall
 * silent. Music is a track list that PlayBGM or PlayMenuBGMFromLocalResources fills and Update
 * advances, so Update has to run every frame for delays, ducking and track changes to work.
 */
#include "app/sound/SovoSound.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/shell/OptionsPanel.h"
#include "app/sound/TorvBGM.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "foundation/PrefsManager.h"

namespace {

// The stored switches hold 2 for on and 0 for never set; 1 silences effects and pauses music.
constexpr int kSwitchOn = 2;
constexpr int kSwitchUnset = 0;
constexpr float kSnapshotSeconds = 0.2f;
constexpr std::string_view kMenuTrack = "menu_bgm_1";
constexpr std::string_view kLocalMusicFolder = "Sound/Music/";

// The mixer every sound source sends to: the music ducks under the effects that ask for it.
constexpr std::string_view kMixer = R"(<Mixer name="Music">
  <Group name="Music"/> <Group name="Effects"/>
  <Snapshot name="Normal"/>
  <Snapshot name="MuteMusic"><Volume group="Music" db="-12"/></Snapshot>
</Mixer>)";

void RegisterMixer() {
  // Looking the mixer up by name first makes repeated calls harmless.
  if (!engine::AudioMixer::Find("Music")) engine::AudioMixer::Register(engine::AudioMixer::FromXml(kMixer));
}

SovoAssetBundleType ChannelArchive(SovoSound::SoundType type) {
  switch (type) {
    case SovoSound::SoundType::City:
      return SovoAssetBundleType::CitySound;
    case SovoSound::SoundType::Battle:
      return SovoAssetBundleType::BattleSound;
    case SovoSound::SoundType::UI:
      break;
  }
  return SovoAssetBundleType::GeneralSound;
}

// The numbers of a kind's tracks lie strictly between its start and end markers.
std::pair<SoundDefine, SoundDefine> BGMRange(SovoSound::BGMType type) {
  switch (type) {
    case SovoSound::BGMType::Menu:
      return {SoundDefine::start_of_menu_bgm, SoundDefine::end_of_menu_bgm};
    case SovoSound::BGMType::City:
      return {SoundDefine::start_of_city_bgm, SoundDefine::end_of_city_bgm};
    case SovoSound::BGMType::Battle:
      return {SoundDefine::start_of_battle_bgm, SoundDefine::end_of_battle_bgm};
    case SovoSound::BGMType::None:
      break;
  }
  // Equal markers make an empty range, so TableBGMList returns no names.
  return {SoundDefine::None, SoundDefine::None};
}

// The stored switches; with no settings store at all everything stays silent.
int Prefs(std::string_view key) {
  // The stand-by answer is 1 and not 0, because 0 would count as unset and send PlaySound by name
  // on to write the settings.
  return engine::Services::Installed().settings ? PrefsManager::getInst()->GetInt(key) : 1;
}

// A row by table number, or null for a number the table does not have.
const ConfigLib::TableSoundData* RowOf(int id) {
  // Table numbers start at 1 and rows at 0, so number 5 reads row 4. Numbers below 1 return null
  // without a warning, while a lookup that throws is logged.
  if (id < 1) return nullptr;
  try {
    return &ConfigLib::ConfigLibInterface::Instance().GetTableSoundData(id - 1);
  } catch (const std::exception& error) {
    engine::LogWarning("No sound number {}: {}", id, error.what());
    return nullptr;
  }
}

float EngineNow() {
  return engine::Scene::HasCurrent() ? engine::Scene::Current().GetTime().Now() : 0.0f;
}
int64_t EngineFrame() {
  return engine::Scene::HasCurrent() ? engine::Scene::Current().GetTime().FrameCount() : 0;
}

}  // namespace

// --- effects -----------------------------------------------------------------------------------------------

void SovoSound::PlaySound(int id, engine::AudioSource* source, SoundType type, float delay) {
  if (Prefs("isSFX") != kSwitchOn) return;
  if (!SovoAssetBundleManager::Instance().BundleDownloaded()) return;
  const ConfigLib::TableSoundData* row = RowOf(id);
  if (!row) return;
  if (delay <= 0) {
    PlayNow(row, row->Name(), source, type);
  } else {
    AddWaitingSound(EngineNow() + delay, row, row->Name(), source, type);
  }
}

void SovoSound::PlaySound(std::string_view name, engine::AudioSource* source, SoundType type, float delay) {
  int sfx = Prefs("isSFX");
  if (sfx != kSwitchOn && sfx != kSwitchUnset) return;
  // Storing the switch matters beyond this call: playing by table number accepts only 2, so it
  // works from here on as well.
  if (sfx == kSwitchUnset) PrefsManager::getInst()->SetInt("isSFX", kSwitchOn);
  if (name.empty() || base::EqualsIgnoringCaseAscii(name, "None") ||
      base::EqualsIgnoringCaseAscii(name, "null"))
    return;
  std::string key(name);
  // The row serves only to decide on ducking. PlayNow accepts a null row and then plays the name
  // without ducking.
  const ConfigLib::TableSoundData* row = ConfigLib::ConfigLibInterface::Instance().GetTableSoundData(key);
  if (delay <= 0) {
    PlayNow(row, key, source, type);
  } else {
    AddWaitingSound(EngineNow() + delay, row, key, source, type);
  }
}

bool SovoSound::EffectsOn() const {
  return Prefs("isSFX") == kSwitchOn;
}

void SovoSound::PlaySoundFx(SoundDefine id) {
  // An open options panel with its effects switch on counts as well.
  const OptionsPanel* options = OptionsPanel::Instance();
  if (!(options && options->isSFX) && Prefs("isSFX") != kSwitchOn) return;
  PlaySound(id, LoadUIAudioSource(), SoundType::UI, 0);
}

// Plays one effect now, loading its clip on the first request for the name, and then sets the
// music's level to match. Both immediate and delayed effects end up here.
void SovoSound::PlayNow(const ConfigLib::TableSoundData* row, const std::string& name,
                        engine::AudioSource* source, SoundType type) {
  bool ducks = row && row->FadeoutMusic();
  int64_t frame = EngineFrame();
  auto found = m_SFXTable.find(name);
  if (found != m_SFXTable.end()) {
    // Ten buildings asking for one name in frame 100 give one play, and frame 101 may play it
    // again. The repeat also leaves before the ducking code, so it cannot change the music.
    if (found->second.m_Frame == frame) return;  // one play a name a frame, on whatever source
    found->second.m_Frame = frame;
  } else {
    SFXEntry entry;
    entry.m_Frame = frame;
    // The entry is stored even when no clip was found, so a missing sound is not looked for again
    // until ClearSFX. The key is the name alone: the first request's channel decides which archive
    // the clip comes from.
    entry.m_AudioClip = LoadClip(ChannelArchive(type), name);
    found = m_SFXTable.insert({name, entry}).first;
  }
  if (source && found->second.m_AudioClip) source->PlayOneShot(found->second.m_AudioClip);
  if (ducks) {
    ToSnapshot(m_MuteMusicSnapShot);
    // Several ducking effects may share a source, so it is listed once; Update watches sources,
    // not single effects.
    if (source && std::find(m_AudioSourceWithBGMMuted.begin(), m_AudioSourceWithBGMMuted.end(), source) ==
                      m_AudioSourceWithBGMMuted.end())
      m_AudioSourceWithBGMMuted.emplace_back(source);
    // This state is what makes Update check the listed sources and bring the music back.
    m_InnerState = InnerState::FadeOutForSFX;
  } else {
    m_InnerState = InnerState::Normal;
    ToSnapshot(m_NormalSnapShot);
  }
}

void SovoSound::AddWaitingSound(float time, const ConfigLib::TableSoundData* row, const std::string& name,
                                engine::AudioSource* source, SoundType type) {
  // The slots are made on first use and their number stays at 16. A slot is free while its source
  // is empty, so a delayed sound needs a source to hold its place.
  if (m_WaitingSoundList.empty()) m_WaitingSoundList.resize(kWaitingSlots);
  for (WaitingSound& slot : m_WaitingSoundList) {
    if (slot.m_AudioSource) continue;
    slot.m_TimeToPlay = time;
    // Only the row's address is kept, so the row has to outlive the wait; the name is copied.
    slot.m_TableSoundData = row;
    slot.m_NameWS = name;
    slot.m_AudioSource = source;
    slot.m_SoundType = type;
    return;
  }
  // Reached when all the slots are taken; the new sound is dropped and the waiting ones stay.
  engine::LogError("should not reach here: SovoSound");
}

int SovoSound::WaitingSounds() const {
  return static_cast<int>(std::count_if(m_WaitingSoundList.begin(), m_WaitingSoundList.end(),
                                        [](const WaitingSound& slot) { return bool(slot.m_AudioSource); }));
}

std::shared_ptr<engine::AudioClip> SovoSound::LoadClip(SovoAssetBundleType type, const std::string& name) {
  // A loader that was set replaces the archives for effects and archive music alike. The packaged
  // menu track does not pass through here.
  if (m_ClipLoader) return m_ClipLoader(type, name);
  return SovoAssetBundleManager::Instance().GetBundle(type).LoadWav(name);
}

void SovoSound::ClearSFX() {
  // The frame marks go together with the clips, so the next play of a name loads it again.
  m_SFXTable = {};
}

// --- sources -----------------------------------------------------------------------------------------------

engine::AudioSource* SovoSound::MakeSource(engine::Ref<engine::AudioSource>& slot, std::string_view model) {
  // The slot is one of the source members, so a source made once is handed out again on later
  // calls.
  if (slot) return slot.Get();
  if (!engine::Scene::HasCurrent()) return nullptr;
  // This comes before the model is loaded because LoadBGMAudioSource reads its snapshots from the
  // mixer the new source sends to.
  RegisterMixer();
  engine::SceneObject* object = nullptr;
  if (model == "Sound/UIAudioSource") object = SovoPrefabLoader::LoadUISoundGameObject();
  if (model == "Sound/CityAudioSource") object = SovoPrefabLoader::LoadCitySoundGameObject();
  if (model == "Sound/MusicAudioSource") object = SovoPrefabLoader::LoadMusicSoundGameObject();
  if (!object) return nullptr;
  // The object must survive scene changes, as the source members go on referring to it.
  object->SetPersistent();
  slot = object->GetComponent<engine::AudioSource>();
  if (!slot) engine::LogError("The model {} has no audio source", model);
  return slot.Get();
}

engine::AudioSource* SovoSound::LoadUIAudioSource() {
  return MakeSource(m_UIAudioSource, "Sound/UIAudioSource");
}

engine::AudioSource* SovoSound::LoadCityAudioSource() {
  return MakeSource(m_CityAudioSource, "Sound/CityAudioSource");
}

engine::AudioSource* SovoSound::LoadBGMAudioSource() {
  // The snapshots below are looked up only when the source is newly made. Until then they are null
  // and ducking has no effect.
  if (m_BGMAudioSource) return m_BGMAudioSource.Get();
  engine::AudioSource* music = MakeSource(m_BGMAudioSource, "Sound/MusicAudioSource");
  if (!music) return nullptr;
  engine::AudioMixer* mixer = music->OutputMixer();
  m_NormalSnapShot = mixer ? mixer->FindSnapshot("Normal") : nullptr;
  m_MuteMusicSnapShot = mixer ? mixer->FindSnapshot("MuteMusic") : nullptr;
  TorvBGM::CheckAudioPrefs();
  if (Prefs("isMusic") == 1) music->Pause();
  if (!m_NormalSnapShot || !m_MuteMusicSnapShot) engine::LogError("audio snap shot problem");
  return music;
}

void SovoSound::ToSnapshot(engine::AudioMixerSnapshot* snapshot) {
  // A null snapshot is ignored, so callers need not check whether the music source exists yet.
  if (snapshot) snapshot->TransitionTo(kSnapshotSeconds);
}

void SovoSound::FadeOutBGM() {
  // The state is left as it is: from Normal, Update does not undo this ducking, and the music
  // comes back through FadeInBGM or the next effect that does not duck.
  ToSnapshot(m_MuteMusicSnapShot);
}

void SovoSound::FadeInBGM() {
  m_InnerState = InnerState::Normal;
  ToSnapshot(m_NormalSnapShot);
}

// --- music -------------------------------------------------------------------------------------------------

std::vector<std::string> SovoSound::TableBGMList(BGMType type) {
  auto [start, end] = BGMRange(type);
  std::vector<std::string> names;
  // Both markers are left out: markers at 10 and 14 would give tracks 11, 12 and 13. Rows named
  // "none" are skipped as placeholders.
  for (int id = static_cast<int>(start) + 1; id < static_cast<int>(end); ++id) {
    const ConfigLib::TableSoundData* row = RowOf(id);
    if (row && !base::EqualsIgnoringCaseAscii(row->Name(), "none")) names.push_back(row->Name());
  }
  return names;
}

void SovoSound::PlayBGM(BGMType type, const std::vector<std::string>* list, bool loop) {
  if (type == BGMType::Menu) {
    engine::LogError("Don't play menu bgm from here");
    return;
  }
  // For the kind already set, a different list or loop choice is ignored too; call StopBGM first
  // to change them.
  if (type == m_CurBGMType) return;
  // Stopping has to come before the fields are set, since it resets the kind to None and empties
  // the list filled below.
  StopBGM();
  m_CurBGMType = type;
  m_CurBGMIndex = 0;
  m_CurLoop = loop;
  std::vector<std::string> names = list && !list->empty() ? *list : TableBGMList(type);
  for (std::string& name : names)
    m_BGMList.push_back(BGMTrack{std::move(name), nullptr, false});
  // Playing comes before the fade because the first track may create the music source, and with it
  // the snapshot that FadeInBGM uses.
  PlayBGMTrack(0);
  FadeInBGM();
}

void SovoSound::StopBGM() {
  // With the kind at None, Update no longer polls the music, and PlayBGM will accept the same kind
  // again.
  m_CurBGMType = BGMType::None;
  if (m_BGMAudioSource) m_BGMAudioSource->Stop();
  m_BGMList.clear();
}

void SovoSound::PlayMenuBGMFromLocalResources() {
  StopBGM();
  m_CurBGMType = BGMType::Menu;
  m_CurBGMIndex = 0;
  m_CurLoop = true;
  // The last value marks the track as packaged, so PlayBGMTrack reads it from the resources and
  // not from the music archive.
  m_BGMList.push_back(BGMTrack{std::string(kMenuTrack), nullptr, true});
  PlayBGMTrack(0);
  FadeInBGM();
}

void SovoSound::PlayBGMTrack(int index) {
  // This also covers an empty list, where index 0 is already out of range and nothing starts.
  if (index < 0 || index >= static_cast<int>(m_BGMList.size())) return;
  BGMTrack& track = m_BGMList[static_cast<size_t>(index)];
  // The clip stays with its track, so a looping list loads each found track once and reuses it on
  // later rounds.
  if (!track.m_AudioClip) {
    if (track.m_LocalResources) {
      // The packaged menu track becomes "Sound/Music/menu_bgm_1.wav". Without a resource service
      // or the file, the clip stays null and the warning below follows.
      std::string path = std::string(kLocalMusicFolder) + track.m_Name + ".wav";
      const engine::Resources* resources = engine::Services::Installed().resources;
      if (auto bytes = resources ? resources->Read(path) : std::nullopt) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
        track.m_AudioClip = engine::AudioClip::Load(track.m_Name, {data, bytes->size()});
      }
    } else {
      track.m_AudioClip = LoadClip(SovoAssetBundleType::Music, track.m_Name);
    }
    if (!track.m_AudioClip) {
      engine::LogWarning("No music named {}", track.m_Name);
      return;
    }
  }
  engine::AudioSource* music = LoadBGMAudioSource();
  if (!music) return;
  music->SetClip(track.m_AudioClip);
  music->Play();
  // With the music switched off the track waits, paused, for the switch.
  if (Prefs("isMusic") == 1) music->Pause();
}

std::vector<std::string> SovoSound::BGMNames() const {
  std::vector<std::string> names;
  for (const BGMTrack& track : m_BGMList)
    names.push_back(track.m_Name);
  return names;
}

// --- the frame ---------------------------------------------------------------------------------------------

void SovoSound::Update() {
  float now = EngineNow();
  for (WaitingSound& slot : m_WaitingSoundList) {
    // The comparison is strict: a sound due at 10.5 still waits in a frame at exactly 10.5 and
    // plays in the next later one.
    if (!slot.m_AudioSource || now <= slot.m_TimeToPlay) continue;
    engine::AudioSource* source = slot.m_AudioSource.Get();
    // The source is taken out first, then the slot is freed, so the sound plays once and its place
    // can be used again.
    slot.m_AudioSource = nullptr;
    PlayNow(slot.m_TableSoundData, slot.m_NameWS, source, slot.m_SoundType);
  }

  if (m_InnerState == InnerState::FadeOutForSFX) {
    // Walking backwards keeps the indices still to be visited valid: erasing entry 2 moves only
    // those behind it, which have been checked.
    for (size_t i = m_AudioSourceWithBGMMuted.size(); i-- > 0;) {
      const auto& source = m_AudioSourceWithBGMMuted[i];
      if (!source || !source->IsPlaying())
        m_AudioSourceWithBGMMuted.erase(m_AudioSourceWithBGMMuted.begin() + long(i));
    }
    // The music returns only when the last listed source has ended, so overlapping ducking effects
    // keep it low.
    if (m_AudioSourceWithBGMMuted.empty()) FadeInBGM();
  }

  if (m_CurBGMType == BGMType::None) return;
  // The counter runs only while a kind of music is set. Every 21st frame gets past this line, so a
  // finished track may be followed by up to 20 frames without a check.
  if (++m_FrameCount % kBGMPollFrames != 0) return;
  // A source neither playing nor paused counts as finished. The pause check keeps music that is
  // switched off on its track instead of running through the list.
  if (!m_BGMAudioSource || m_BGMAudioSource->IsPlaying() || m_BGMAudioSource->IsPaused()) return;
  if (m_BGMList.empty()) return;
  ++m_CurBGMIndex;
  // With three tracks the index goes 0, 1, 2 and then 3, which is past the end: a looping list
  // starts again at 0, any other stops and is cleared.
  if (m_CurBGMIndex >= static_cast<int>(m_BGMList.size())) {
    if (!m_CurLoop) {
      StopBGM();
      return;
    }
    m_CurBGMIndex = 0;
  }
  PlayBGMTrack(m_CurBGMIndex);
}
