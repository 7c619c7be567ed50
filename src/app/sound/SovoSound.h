#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/archives/SovoAssetBundleType.h"
#include "app/sound/SoundDefine.h"
#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "simulation/core/SovoSingleton.h"

namespace engine {
class AudioClip;
class AudioMixerSnapshot;
class AudioSource;
}  // namespace engine
namespace ConfigLib {
class TableSoundData;
}

// Plays every sound effect and the background music. Effects are rows of the sound table, found by number
// or name, loaded once from the sound archive of their channel and played one-shot on a source; one name
// plays at most once a frame, however many buildings or hits ask for it, and an effect marked so ducks the
// music while it sounds. Music is a list of tracks per kind (menu, city, battle) played one after another,
// once or round and round. The switches and the music volume live in the settings store.
class SovoSound : public AILib::SovoSingleton<SovoSound> {
 public:
  enum class SoundType { UI = 0, City = 1, Battle = 2 };
  enum class BGMType { None = 0, Menu = 1, City = 2, Battle = 3 };
  enum class InnerState { FadeOutForSFX = 0, Normal = 1 };

  static constexpr float DEFAULT_BGM_VOLUME = 0.5f;
  static constexpr float DEFAULT_SFX_VOLUME = 1.0f;
  static constexpr int kWaitingSlots = 16;
  // The music list is looked at every this many frames.
  static constexpr int kBGMPollFrames = 21;

  // Effects by table number (only when effects are on and the archives are there) or by name (the first
  // play by name switches effects on when they were never set). A delay above 0 plays it that much later.
  void PlaySound(int id, engine::AudioSource* source, SoundType type, float delay);
  void PlaySound(SoundDefine id, engine::AudioSource* source, SoundType type, float delay) {
    PlaySound(static_cast<int>(id), source, type, delay);
  }
  void PlaySound(std::string_view name, engine::AudioSource* source, SoundType type, float delay);
  // Whether effects are switched on; ask before making a source only to play on it.
  bool EffectsOn() const;
  // A menu sound on the UI source.
  void PlaySoundFx(SoundDefine id);

  // The persistent sources, made on first call.
  engine::AudioSource* LoadUIAudioSource();
  engine::AudioSource* LoadCityAudioSource();
  engine::AudioSource* LoadBGMAudioSource();

  // Plays a kind of music: the given tracks from the music archive, or the table's tracks of the kind when
  // none are given. The kind already playing is left alone; menu music only plays from the package.
  void PlayBGM(BGMType type, const std::vector<std::string>* list, bool loop);
  void StopBGM();
  void PlayMenuBGMFromLocalResources();
  // Ducks the music, and brings it back.
  void FadeOutBGM();
  void FadeInBGM();
  void ClearSFX();

  // Plays what is due, brings the music back once the ducking effects have ended, and moves the music on.
  void Update();

  BGMType CurBGMType() const { return m_CurBGMType; }
  int CurBGMIndex() const { return m_CurBGMIndex; }
  InnerState State() const { return m_InnerState; }
  // The tracks of the list now playing, by name.
  std::vector<std::string> BGMNames() const;
  int WaitingSounds() const;

  // Where clips come from: the archive of a type, by name. Tests hand in their own.
  using ClipLoader =
      std::function<std::shared_ptr<engine::AudioClip>(SovoAssetBundleType type, const std::string& name)>;
  void SetClipLoader(ClipLoader loader) { m_ClipLoader = std::move(loader); }

  // The music list of a kind as the sound table gives it.
  static std::vector<std::string> TableBGMList(BGMType type);

 private:
  struct SFXEntry {
    int64_t m_Frame = -1;
    std::shared_ptr<engine::AudioClip> m_AudioClip;
  };
  struct WaitingSound {
    float m_TimeToPlay = 0;
    const ConfigLib::TableSoundData* m_TableSoundData = nullptr;
    std::string m_NameWS;
    engine::Ref<engine::AudioSource> m_AudioSource;
    SoundType m_SoundType = SoundType::UI;
  };
  struct BGMTrack {
    std::string m_Name;
    std::shared_ptr<engine::AudioClip> m_AudioClip;
    bool m_LocalResources = false;
  };

  void PlayNow(const ConfigLib::TableSoundData* row, const std::string& name, engine::AudioSource* source,
               SoundType type);
  void AddWaitingSound(float time, const ConfigLib::TableSoundData* row, const std::string& name,
                       engine::AudioSource* source, SoundType type);
  void PlayBGMTrack(int index);
  engine::AudioSource* MakeSource(engine::Ref<engine::AudioSource>& slot, std::string_view model);
  void ToSnapshot(engine::AudioMixerSnapshot* snapshot);

  std::shared_ptr<engine::AudioClip> LoadClip(SovoAssetBundleType type, const std::string& name);

  ClipLoader m_ClipLoader;
  base::OrderedMap<std::string, SFXEntry> m_SFXTable;
  std::vector<WaitingSound> m_WaitingSoundList;
  engine::Ref<engine::AudioSource> m_UIAudioSource;
  engine::Ref<engine::AudioSource> m_CityAudioSource;
  engine::Ref<engine::AudioSource> m_BGMAudioSource;
  std::vector<BGMTrack> m_BGMList;
  BGMType m_CurBGMType = BGMType::None;
  int m_CurBGMIndex = 0;
  bool m_CurLoop = false;
  int m_FrameCount = 0;
  InnerState m_InnerState = InnerState::Normal;
  std::vector<engine::Ref<engine::AudioSource>> m_AudioSourceWithBGMMuted;
  engine::AudioMixerSnapshot* m_NormalSnapShot = nullptr;
  engine::AudioMixerSnapshot* m_MuteMusicSnapShot = nullptr;
};
