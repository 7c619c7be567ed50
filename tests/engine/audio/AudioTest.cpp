/*
 * Checks sounds without speakers: how long a wave file lasts, how a source's play time runs from
 * frame to frame, and how distance and mixer groups scale what is heard. Clips are made from wave
 * bytes built on the spot. Where a test sets a device, it is a fake that records its voices;
 * otherwise sources just keep time. The current device and the registered mixers outlive a single
 * test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A wave file of `seconds` of 8-bit mono silence at 1000 frames a second.
std::vector<uint8_t> Wave(float seconds, uint16_t channels = 1) {
  auto u32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(uint8_t(v >> (8 * i)));
  };
  auto tag = [](std::vector<uint8_t>& out, const char* t) { out.insert(out.end(), t, t + 4); };
  // A sample is one byte, so 1.5 s in mono makes 1500 data bytes. The header takes 44 bytes, and
  // the size written after RIFF leaves out the first 8, hence 36 + dataBytes.
  uint32_t dataBytes = static_cast<uint32_t>(seconds * 1000) * channels;
  std::vector<uint8_t> out;
  tag(out, "RIFF");
  u32(out, 36 + dataBytes);
  tag(out, "WAVE");
  tag(out, "fmt ");
  u32(out, 16);
  out.insert(out.end(), {1, 0, uint8_t(channels), 0});
  u32(out, 1000);             // frames a second
  u32(out, 1000 * channels);  // bytes a second
  out.insert(out.end(), {uint8_t(channels), 0, 8, 0});
  tag(out, "data");
  u32(out, dataBytes);
  // Unsigned 8-bit samples rest at 128; filling with 0 would be the lowest level, not silence.
  out.resize(out.size() + dataBytes, 128);
  return out;
}

// Remembers what the sources asked of the speakers.
class FakeDevice : public AudioDevice {
 public:
  std::shared_ptr<AudioClip> Decode(const std::string& name, std::span<const uint8_t> bytes) override {
    float length = AudioClip::WaveLength(bytes);
    if (length < 0) return nullptr;
    return std::make_shared<AudioClip>(name, length, std::make_shared<int>(0));
  }
  uint64_t Play(const AudioClip& clip, float volume, bool loop) override {
    // Ids count up from 1 in the order of starting, which lets a test name voices 1, 2 and 3
    // directly.
    uint64_t id = ++m_Next;
    voices[id] = {clip.Name(), volume, loop, false};
    return id;
  }
  // Looking up with at throws for an unknown id, so changing a voice that was already stopped
  // fails the test.
  void SetVolume(uint64_t voice, float volume) override { voices.at(voice).volume = volume; }
  void Pause(uint64_t voice) override { voices.at(voice).paused = true; }
  void Resume(uint64_t voice) override { voices.at(voice).paused = false; }
  void Stop(uint64_t voice) override { voices.erase(voice); }

  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    bool paused;
  };
  std::map<uint64_t, Voice> voices;

 private:
  uint64_t m_Next = 0;
};

// Starts a source from its own frame hook, before the source's frame hook runs.
class Starter : public Component {
 public:
  void OnFrame() override {
    if (source && !source->IsPlaying()) source->Play();
  }
  AudioSource* source = nullptr;
};

class AudioTest : public ::testing::Test {
 protected:
  // A test's FakeDevice is a local and already gone here, while m_Scene is destroyed later, with
  // the fixture. Without the reset, sources going down with the scene could still call the dead
  // device.
  void TearDown() override {
    AudioDevice::SetCurrent(nullptr);
    AudioMixer::ClearAll();
  }
  AudioSource& Source(Vec3 at = {}) {
    SceneObject& object = m_Scene.Create("Speaker");
    object.SetPosition(at);
    return object.AddComponent<AudioSource>();
  }
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i)
      m_Scene.Frame(seconds);
  }
  static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    std::vector<uint8_t> bytes = Wave(seconds);
    return AudioClip::Load(name, bytes);
  }

  Scene m_Scene;
};

TEST_F(AudioTest, WaveLengthReadsTheHeaderAndRefusesWhatIsNoWave) {
  EXPECT_NEAR(AudioClip::WaveLength(Wave(1.5f)), 1.5f, 1e-4f);
  EXPECT_NEAR(AudioClip::WaveLength(Wave(2, 2)), 2, 1e-4f);
  std::vector<uint8_t> cut = Wave(1);
  cut.resize(cut.size() - 500);  // a truncated file plays what it has
  EXPECT_NEAR(AudioClip::WaveLength(cut), 0.5f, 1e-4f);

  std::vector<uint8_t> noChannels = Wave(1);
  // Offset 22 holds the low byte of the channel count, after 12 bytes of file header, 8 of chunk
  // header and 2 of format code.
  noChannels[22] = 0;
  std::vector<uint8_t> hugeChunk = Wave(1);
  hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;  // fmt size that wraps the walk
  for (const auto& bad :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{'R', 'I', 'F', 'F'}, noChannels, hugeChunk})
    EXPECT_LT(AudioClip::WaveLength(bad), 0);

  // Damaged headers read as no wave or as a length the bytes hold, never past the end.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::vector<uint8_t> damaged = Wave(0.05f);
    // Leaves 0 to 93 of the 94 bytes, then overwrites up to four in the header. An empty file is
    // left alone, since the remainder by its size would divide by zero. A second of sound takes at
    // least one byte, so no valid length exceeds the byte count.
    damaged.resize(random() % damaged.size());
    for (int flips = 0; flips < 4 && !damaged.empty(); ++flips)
      damaged[random() % std::min<size_t>(damaged.size(), 44)] = static_cast<uint8_t>(random());
    float length = AudioClip::WaveLength(damaged);
    EXPECT_TRUE(length < 0 || length <= static_cast<float>(damaged.size())) << i;
  }

  std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(AudioClip::Load("text", text), nullptr);
  std::vector<uint8_t> ogg{'O', 'g', 'g', 'S', 0, 0};
  ASSERT_NE(AudioClip::Load("music", ogg), nullptr);  // without a decoder it is known only to be music
}

// The half-second bell waits 0.2 s, then plays three frames to 0.3. Ten paused frames add nothing,
// and two more bring it to its end at 0.5. Looping, twelve frames make 1.2 s, which wraps to 0.2.
TEST_F(AudioTest, WithoutADeviceASourcePlaysItsCourseInSilence) {
  AudioSource& source = Source();
  source.Play();  // no clip: nothing, and no failure
  EXPECT_FALSE(source.IsPlaying());

  source.SetClip(Clip("bell", 0.5f));
  source.PlayDelayed(0.2f);
  EXPECT_TRUE(source.IsPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(source.PlayTime(), 0);  // still waiting out the delay
  Frames(3);
  EXPECT_NEAR(source.PlayTime(), 0.3f, 1e-4f);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  Frames(10);
  source.UnPause();
  EXPECT_NEAR(source.PlayTime(), 0.3f, 1e-4f);
  Frames(1);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());

  // Time scale 0 pauses the game, not the sound.
  m_Scene.GetTime().SetTimeScale(0);
  source.SetLoop(true);
  source.Play();
  Frames(12);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlayTime(), 0.2f, 1e-3f);
}

TEST_F(AudioTest, ASoundStartedDuringAFramePlaysFromTheNextOne) {
  auto& starter = m_Scene.Create("Starter").AddComponent<Starter>();
  AudioSource& source = Source();
  source.SetClip(Clip("bell", 0.3f));
  starter.source = &source;
  Frames(1);
  EXPECT_FLOAT_EQ(source.PlayTime(), 0);
  // If the starting frame counted as well, three frames would reach 0.3 and end the bell instead
  // of standing at 0.2.
  Frames(2);
  EXPECT_NEAR(source.PlayTime(), 0.2f, 1e-4f);
}

// A one-shot's volume is multiplied by the source's: 0.5 * 0.5 = 0.25 for the first, 0.5 * 1 for
// the second. IsPlaying stays true while they sound, even with the clip paused, and turns false
// once three frames have outlasted their 0.25 s.
TEST_F(AudioTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  FakeDevice device;
  AudioDevice::SetCurrent(&device);
  AudioSource& source = Source();
  source.SetVolume(0.5f);
  source.SetClip(Clip("theme", 10));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(Clip("click", 0.25f), 0.5f);
  source.PlayOneShot(Clip("click", 0.25f));
  ASSERT_EQ(device.voices.size(), 3u);
  EXPECT_TRUE(device.voices.at(1).loop);
  EXPECT_FLOAT_EQ(device.voices.at(2).volume, 0.25f);
  EXPECT_FLOAT_EQ(device.voices.at(3).volume, 0.5f);

  source.Pause();  // holds the own clip only
  EXPECT_TRUE(device.voices.at(1).paused);
  EXPECT_TRUE(source.IsPlaying());  // the one-shots sound on
  Frames(3);
  EXPECT_EQ(device.voices.size(), 1u);  // the one-shots ended and were let go
  EXPECT_FALSE(source.IsPlaying());
  source.UnPause();
  EXPECT_FALSE(device.voices.at(1).paused);

  source.SetVolume(0.2f);
  Frames(1);
  EXPECT_FLOAT_EQ(device.voices.at(1).volume, 0.2f);
  source.Object().SetActive(false);  // a source that goes away falls silent
  EXPECT_TRUE(device.voices.empty());
}

TEST_F(AudioTest, DistanceToTheListenerLowersTheVolume) {
  m_Scene.Create("Ears").AddComponent<AudioListener>();
  struct Case {
    float distance, blend, heard;
  };
  // Volume falls as minimum distance over distance: 2 / 4 = 0.5 and 2 / 8 = 0.25. It is full
  // inside the minimum and stops falling at the maximum, 2 / 20 = 0.1. The blend mixes this with
  // full volume: 0.5 * 1 + 0.5 * 0.25 = 0.625.
  for (Case c : {Case{0.5f, 1, 1}, Case{4, 1, 0.5f}, Case{8, 1, 0.25f}, Case{100, 1, 0.1f},
                 Case{8, 0.5f, 0.625f}, Case{8, 0, 1}}) {
    AudioSource& source = Source({0, 0, c.distance});
    source.SetMinDistance(2);
    source.SetMaxDistance(20);
    source.SetSpatialBlend(c.blend);
    EXPECT_NEAR(source.HeardVolume(), c.heard, 1e-5f) << c.distance << " at blend " << c.blend;
  }
}

// Normal is in force from the start, and its -6.0206 dB on Effects is a gain of 10^(-6.0206 / 20)
// = 0.5, which Voices inherits. A group that the target snapshot does not list goes back to 0 dB,
// so Effects ends at gain 1 under MuteMusic.
TEST_F(AudioTest, SnapshotsBlendTheGroupsOverTime) {
  auto mixer = AudioMixer::FromXml(R"(
    <Mixer name="Main">
      <Group name="Music"/><Group name="Effects"/><Group name="Voices" parent="Effects"/>
      <Snapshot name="Normal"><Volume group="Effects" db="-6.0206"/></Snapshot>
      <Snapshot name="MuteMusic"><Volume group="Music" db="-80"/></Snapshot>
    </Mixer>)");
  AudioMixer& main = AudioMixer::Register(std::move(mixer));
  EXPECT_EQ(main.Target()->Name(), "Normal");
  EXPECT_NEAR(main.Gain("Voices"), 0.5f, 1e-4f);  // the parent's volume carries down
  EXPECT_NEAR(main.Gain("Music"), 1, 1e-6f);

  AudioSource& music = Source();
  music.SetOutput("Main/Music");
  EXPECT_EQ(music.OutputMixer(), &main);
  Frames(1);
  main.FindSnapshot("MuteMusic")->TransitionTo(0.2f);
  Frames(1);
  EXPECT_NEAR(main.GroupVolumeDb("Music"), -40, 1e-3f);  // halfway, in decibels
  Frames(1);
  // At -80 dB the source is heard as exactly 0, where the plain formula would leave 0.0001.
  EXPECT_FLOAT_EQ(music.HeardVolume(), 0);
  EXPECT_NEAR(main.Gain("Effects"), 1, 1e-5f);

  // A transition of 0 seconds takes effect at once, with no frame in between.
  main.FindSnapshot("Normal")->TransitionTo(0);
  EXPECT_NEAR(music.HeardVolume(), 1, 1e-6f);

  // One defect apiece: no name, an undeclared parent, a repeated group, a volume for an undeclared
  // group, a level that is no number, an unknown element and XML that breaks off.
  for (const char* bad :
       {"<Mixer/>", "<Mixer name='M'><Group name='A' parent='B'/></Mixer>",
        "<Mixer name='M'><Group name='A'/><Group name='A'/></Mixer>",
        "<Mixer name='M'><Snapshot name='S'><Volume group='X' db='0'/></Snapshot></Mixer>",
        "<Mixer name='M'><Snapshot name='S'><Volume group='Master' db='loud'/></Snapshot></Mixer>",
        "<Mixer name='M'><Knob/></Mixer>", "<Mixer"})
    EXPECT_THROW(AudioMixer::FromXml(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace engine
