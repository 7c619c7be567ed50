// The sound player: effects by number and by name, one play a name a frame, delayed effects, the music
// ducking under the effects that ask for it, and music lists that loop, end or stay put.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/sound/SovoSound.h"
#include "app/sound/TorvBGM.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/MemoryResources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/play/Player.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/PrefsManager.h"

namespace {

using Type = SovoSound::SoundType;
using Music = SovoSound::BGMType;

// The sound table: ids 1 to 68 with the few names these tests play; the rest keep the numbers.
std::vector<uint8_t> SoundTable() {
  // The second text of each pair is the ducking mark: the monster evolution effect alone has 1,
  // and it is the one the ducking test uses to lower the music.
  std::map<int, std::pair<std::string, std::string>> named = {
      {static_cast<int>(SoundDefine::general_shop_gold), {"general_shop_gold", "0"}},
      {static_cast<int>(SoundDefine::general_dialogue_paging), {"general_dialogue_paging", "0"}},
      {static_cast<int>(SoundDefine::general_monster_evolution), {"general_monster_evolution", "1"}},
      {static_cast<int>(SoundDefine::city_bgm_1), {"city_bgm_1", "0"}},
      {static_cast<int>(SoundDefine::city_bgm_1) + 1, {"city_bgm_2", "0"}},
      {static_cast<int>(SoundDefine::battle_bgm_1), {"battle_bgm_1", "0"}},
  };
  ConfigLib::TableWriter::Rows rows;  // packed tables carry no header row
  // The rows have no id column, so a sound's id is told by its position alone. Unnamed ids need a
  // filler row, or every later sound would move to a lower number.
  for (int id = 1; id <= static_cast<int>(SoundDefine::end_of_battle_bgm); ++id) {
    auto it = named.find(id);
    rows.push_back(it == named.end() ? std::vector<std::string>{"none", "0"}
                                     : std::vector<std::string>{it->second.first, it->second.second});
  }
  return ConfigLib::TableWriter::Enciphered(rows, 2);
}

// 16-bit mono wave of the given length at 8000 frames a second.
std::string WaveOf(float seconds) {
  // Two seconds give 16000 frames, and at two bytes a frame 32000 bytes of sound.
  auto frames = static_cast<uint32_t>(seconds * 8000);
  std::string out = "RIFF";
  // Writes the lowest byte first, as the wave format wants, whatever the byte order of the
  // machine.
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The size counts what follows this field: 36 bytes of header plus the sound, so 32036 for two
  // seconds.
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  // The length is given because the bytes contain zeros; without it the text would end at the
  // first one.
  out += std::string("\x01\x00\x01\x00", 4);
  u32(8000);
  // Bytes a second: 8000 frames of two bytes each.
  u32(16000);
  out += std::string("\x02\x00\x10\x00", 4);
  out += "data";
  u32(frames * 2);
  out.append(frames * 2, '\0');
  return out;
}

// Runs the real sound player against a made-up table, a clip loader that only notes what it was
// asked for, and a scene whose frames are run by hand. Time passes only through Run, so the tests
// can say exactly which effect or track is due.
class SovoSoundTest : public ::testing::Test {
 protected:
  SovoSoundTest() {
    // Only the sound table is served; a request for any other table gets nothing.
    ConfigLib::RawTable::SetBytesHandler([](const std::string& name) -> std::optional<std::vector<uint8_t>> {
      if (name == "tSound") return SoundTable();
      return std::nullopt;
    });
    engine::AudioMixer::ClearAll();
    // The player is a singleton, so it is dropped before the first use here; clips, waiting
    // effects and music of an earlier test would otherwise carry over.
    SovoSound::ReleaseInstance();
    SovoAssetBundleManager::Instance().SetBundleDownloaded(true);
    m_Library.AddSource("UIAudioSource", R"(<Object with="AudioSource" m_Output="Music/Effects"/>)");
    m_Library.AddSource("CityAudioSource", R"(<Object with="AudioSource" m_Output="Music/Effects"/>)");
    m_Library.AddSource("MusicAudioSource", R"(<Object with="AudioSource TorvBGM" m_Output="Music/Music"/>)");
    m_Scene.SetTemplates(&m_Library);
    // Two seconds long on purpose: the loader below gives every music clip three, so the length
    // tells where the menu music came from.
    m_Resources.files["Sound/Music/menu_bgm_1.wav"] = WaveOf(2);
    // Notes each load as archive and name, which lets the tests check both the archive chosen and
    // how often a clip is fetched. Names with bgm in them last 3 seconds, all others 0.5.
    Sound().SetClipLoader([this](SovoAssetBundleType type, const std::string& name) {
      m_Loads.push_back(std::string(base::EnumName(type)) + "/" + name);
      float length = name.find("bgm") != std::string::npos ? 3.0f : 0.5f;
      return std::make_shared<engine::AudioClip>(name, length);
    });
    // The player does not advance by itself: delays, fades and track changes move on only in
    // Update, called here before each frame.
    m_Pump = m_Scene.AddFrameStep(engine::FramePhase::eBeforeFrame, [] { SovoSound::Instance().Update(); });
  }
  ~SovoSoundTest() override {
    // The step goes first because it calls the player, and asking for the instance after the
    // release could bring it back. The player goes next, as its loader points into this fixture.
    m_Scene.RemoveFrameStep(m_Pump);
    SovoSound::ReleaseInstance();
    SovoAssetBundleManager::ReleaseInstance();
    ConfigLib::RawTable::SetBytesHandler(nullptr);
    engine::AudioMixer::ClearAll();
  }

  static SovoSound& Sound() { return SovoSound::Instance(); }
  static PrefsManager& Prefs() { return *PrefsManager::getInst(); }
  engine::AudioSource& NewSource(const char* name) {
    return m_Scene.Create(name).AddComponent<engine::AudioSource>();
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest whole frame; plain truncation could lose one when the
    // division lands just below a whole number.
    m_Player.RunFrames(static_cast<int>(seconds / engine::Player::kFrameSeconds + 0.5f));
  }
  // Needs the mixer to be loaded already, so it is called only after music has started.
  float MusicDb() const { return engine::AudioMixer::Find("Music")->GroupVolumeDb("Music"); }

  engine::SettingsStore m_Store;
  engine::MemoryResources m_Resources;
  engine::ScopedServices m_Services{{.settings = &m_Store, .resources = &m_Resources}};
  engine::Scene m_Scene;
  engine::TemplateLibrary m_Library;
  engine::Player m_Player{m_Scene};
  std::vector<std::string> m_Loads;
  int m_Pump = -1;
};

TEST_F(SovoSoundTest, ByNumberNeedsTheEffectsOnWhileTheFirstPlayByNameSwitchesThemOn) {
  engine::AudioSource& city = NewSource("City");
  // Nothing has been stored for the effects switch yet, and playing by number takes that as off:
  // no sound, and no clip loaded either.
  Sound().PlaySound(SoundDefine::general_shop_gold, &city, Type::City, 0);
  EXPECT_FALSE(city.IsPlaying());
  EXPECT_TRUE(m_Loads.empty());

  // The same effect by name finds the switch unset, stores 2 and plays.
  Sound().PlaySound("general_shop_gold", &city, Type::City, 0);
  EXPECT_EQ(Prefs().GetInt("isSFX"), 2);
  EXPECT_TRUE(city.IsPlaying());
  EXPECT_EQ(m_Loads, std::vector<std::string>{"CitySound/general_shop_gold"});

  // Switched off, neither form plays; "None" and empty names never load anything.
  Prefs().SetInt("isSFX", 1);
  engine::AudioSource& ui = NewSource("UI");
  Sound().PlaySound("general_dialogue_paging", &ui, Type::UI, 0);
  Sound().PlaySound(SoundDefine::general_dialogue_paging, &ui, Type::UI, 0);
  EXPECT_FALSE(ui.IsPlaying());
  Prefs().SetInt("isSFX", 2);
  // The effects are on again here, so the silence comes from the names alone.
  for (const char* nothing : {"", "None", "NULL"})
    Sound().PlaySound(nothing, &ui, Type::UI, 0);
  EXPECT_FALSE(ui.IsPlaying());

  // By number, on the UI channel's own archive.
  Sound().PlaySoundFx(SoundDefine::general_dialogue_paging);
  EXPECT_TRUE(Sound().LoadUIAudioSource()->IsPlaying());
  // The UI channel reads from the general archive, where the city effect above came from the city
  // one.
  EXPECT_EQ(m_Loads.back(), "GeneralSound/general_dialogue_paging");
}

TEST_F(SovoSoundTest, ANamePlaysOnceAFrameAcrossSourcesAndItsClipLoadsOnce) {
  Prefs().SetInt("isSFX", 2);
  engine::AudioSource& a = NewSource("A");
  engine::AudioSource& b = NewSource("B");
  Run(0.1f);
  Sound().PlaySound(SoundDefine::general_shop_gold, &a, Type::City, 0);
  // The limit goes by name, not by source: the second source is free, but the name has already
  // been played in this frame.
  Sound().PlaySound(SoundDefine::general_shop_gold, &b, Type::City, 0);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
  Run(0.1f);
  Sound().PlaySound(SoundDefine::general_shop_gold, &b, Type::City, 0);
  EXPECT_TRUE(b.IsPlaying());
  // Three calls and two plays on different sources have shared one loaded clip.
  EXPECT_EQ(m_Loads.size(), 1u);
  // Clearing forgets the loaded clips, so the next play has to fetch its clip a second time.
  Sound().ClearSFX();
  Run(0.1f);
  Sound().PlaySound(SoundDefine::general_shop_gold, &b, Type::City, 0);
  EXPECT_EQ(m_Loads.size(), 2u);
}

TEST_F(SovoSoundTest, DelayedEffectsWaitTheirTimeAndASeventeenthIsDropped) {
  Prefs().SetInt("isSFX", 2);
  std::vector<engine::AudioSource*> sources;
  // One source for each waiting slot, so that the loop below fills them all without an error.
  for (int i = 0; i < SovoSound::kWaitingSlots; ++i)
    sources.push_back(&NewSource("S"));
  engine::AudioSource& late = NewSource("Late");
  engine::LogCapture log;
  for (engine::AudioSource* source : sources)
    Sound().PlaySound("general_shop_gold", source, Type::City, 0.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 0);
  // Uses another name and a source of its own, so the full slots are the only reason for it to be
  // turned away.
  Sound().PlaySound("general_dialogue_paging", &late, Type::UI, 0.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "should not reach here: SovoSound"), 1);
  EXPECT_EQ(Sound().WaitingSounds(), SovoSound::kWaitingSlots);

  // At 0.4 seconds the 0.5 second delay is still running; the further 0.2 takes it past the end.
  Run(0.4f);
  EXPECT_FALSE(sources[0]->IsPlaying());
  Run(0.2f);
  EXPECT_EQ(Sound().WaitingSounds(), 0);
  // All were due in one frame: the name played once, on the first slot's source.
  EXPECT_TRUE(sources[0]->IsPlaying());
  // The others left their slots as well, though they made no sound: an effect refused by the
  // once-a-frame rule is not kept for a later frame.
  EXPECT_FALSE(sources[1]->IsPlaying());
  EXPECT_FALSE(late.IsPlaying());
}

TEST_F(SovoSoundTest, ADuckingEffectLowersTheMusicUntilItEndsAndAPlainOneRestoresIt) {
  Prefs().SetInt("isSFX", 2);
  // Music has to be playing first, as there is otherwise no music group whose level could be read.
  Sound().PlayBGM(Music::City, nullptr, true);
  engine::AudioSource& city = NewSource("City");
  Sound().PlaySound(SoundDefine::general_monster_evolution, &city, Type::City, 0);
  EXPECT_EQ(Sound().State(), SovoSound::InnerState::FadeOutForSFX);
  // The state changes at once but the level only over time, so the fade gets 0.3 seconds before it
  // is measured.
  Run(0.3f);
  EXPECT_LT(MusicDb(), -11.0f);

  // Its 0.5 s end brings the music back.
  Run(0.5f);
  EXPECT_EQ(Sound().State(), SovoSound::InnerState::Normal);
  Run(0.3f);
  EXPECT_NEAR(MusicDb(), 0.0f, 0.01f);

  // A plain effect in the same frame as a ducking one leaves the music restored.
  engine::AudioSource& other = NewSource("Other");
  Sound().PlaySound(SoundDefine::general_monster_evolution, &city, Type::City, 0);
  // The later call decides: the plain effect cancels the ducking that was asked for just before
  // it, though that effect goes on playing.
  Sound().PlaySound(SoundDefine::general_shop_gold, &other, Type::City, 0);
  EXPECT_EQ(Sound().State(), SovoSound::InnerState::Normal);
  Run(0.3f);
  EXPECT_NEAR(MusicDb(), 0.0f, 0.01f);
}

TEST_F(SovoSoundTest, MusicListsLoopEndOrStayPut) {
  engine::LogCapture log;
  // Without a list the names come from the sound table, here the two city tracks.
  Sound().PlayBGM(Music::City, nullptr, true);
  EXPECT_EQ(Sound().BGMNames(), (std::vector<std::string>{"city_bgm_1", "city_bgm_2"}));
  EXPECT_EQ(m_Loads.back(), "Music/city_bgm_1");
  engine::AudioSource* music = Sound().LoadBGMAudioSource();
  ASSERT_NE(music, nullptr);
  Run(1);
  Sound().PlayBGM(Music::City, nullptr, true);  // the same kind: not restarted
  // A restart would have put the play time back to zero; a second of music must still be on the
  // clock.
  EXPECT_GT(music->PlayTime(), 0.9f);
  // 3.5 seconds in all, so the first 3 second track is over and the second is playing.
  Run(2.5f);
  EXPECT_EQ(Sound().CurBGMIndex(), 1);
  // 7.5 seconds in all, past both tracks at 6, so the looping list is back at its first one.
  Run(4);
  EXPECT_EQ(Sound().CurBGMIndex(), 0);  // round again
  EXPECT_EQ(Sound().CurBGMType(), Music::City);

  // These names have no bgm in them, so the loader makes each 0.5 seconds long and four seconds
  // are ample to reach the second.
  std::vector<std::string> stings = {"snd_victory", "snd_defeat"};
  Sound().PlayBGM(Music::Battle, &stings, false);
  Run(4);
  EXPECT_EQ(music->Clip()->Name(), "snd_defeat");
  Run(4);
  // The list was started without looping, so once its last track is over the player returns to no
  // music at all.
  EXPECT_EQ(Sound().CurBGMType(), Music::None);
  EXPECT_FALSE(music->IsPlaying());

  // Menu music is refused on this path: the call logs an error and leaves the current kind as it
  // was. The call below is the one that starts it.
  Sound().PlayBGM(Music::Menu, nullptr, true);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Don't play menu bgm from here"), 1);
  EXPECT_EQ(Sound().CurBGMType(), Music::None);
  Sound().PlayMenuBGMFromLocalResources();
  EXPECT_EQ(Sound().CurBGMType(), Music::Menu);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Clip()->Length(), 2.0f);  // the packaged wave, not the archive
}

TEST_F(SovoSoundTest, TheMusicSwitchAndVolumeAreRepairedWhenTheMusicSourceIsMade) {
  // A pair of stored settings and what the check must turn them into. An unset switch becomes on
  // at 0.5; off forces the volume to 0; on with volume 0 is lifted to 0.5; on at 0.3 is consistent
  // and stays.
  struct Case {
    int isMusic;
    float volume;
    int wantMusic;
    float wantVolume;
  };
  for (Case c :
       {Case{0, 0.8f, 2, 0.5f}, Case{1, 0.8f, 1, 0.0f}, Case{2, 0.0f, 2, 0.5f}, Case{2, 0.3f, 2, 0.3f}}) {
    Prefs().SetInt("isMusic", c.isMusic);
    Prefs().SetFloat("musicVolume", c.volume);
    TorvBGM::CheckAudioPrefs();
    EXPECT_EQ(Prefs().GetInt("isMusic"), c.wantMusic) << c.isMusic;
    EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolume"), c.wantVolume) << c.isMusic;
  }

  // Off when the source is made: it stays paused, silent, and the list does not move on.
  Prefs().SetInt("isMusic", 1);
  // The music is still accepted and its source made although the switch is off, so there is
  // something to examine.
  Sound().PlayBGM(Music::City, nullptr, true);
  engine::AudioSource* music = Sound().LoadBGMAudioSource();
  Run(0.2f);
  EXPECT_TRUE(music->IsPaused());
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  // Longer than the 3 second track: had the music been running silently, the index would be 1 by
  // now.
  Run(4);
  EXPECT_EQ(Sound().CurBGMIndex(), 0);
}

}  // namespace
