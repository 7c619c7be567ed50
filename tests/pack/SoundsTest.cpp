// Sounds from recipes: a bad line is named, music ends on a whole bar so that it loops, and each recipe lands
// in the archive its folder names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pack/Pack.h"
#include "pack/ScratchContent.h"
#include "pack/Synth.h"

namespace {

// Samples are counted rather than timed, so both lengths must come out exact. An off-by-one in the
// rounding fails here.
TEST(Synth, MusicLastsWholeBarsAndEffectsLastTheirLongestVoice) {
  // 120 beats a minute, two bars of four: exactly 4 s.
  std::vector<float> music = pack::SynthesiseSamples("music tempo=120 bars=2 drums=1\nchords 0:maj 7:min\n");
  EXPECT_EQ(music.size(), static_cast<size_t>(4 * pack::kSynthRate));
  float peak = 0;
  for (float s : music)
    peak = std::max(peak, std::fabs(s));
  // The peak must be loud enough to hear yet stay under full scale, so mixing the drums over the
  // chords cannot clip.
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 0.9f);
  // Its end fades to nothing, so the loop does not click.
  EXPECT_LT(std::fabs(music.back()), 0.01f);

  // The second voice starts at 0.2 s and lasts 0.05 s, so it ends at 0.25 s, after the first
  // voice's 0.1 s. The effect's length is the latest end, not the longest len.
  std::vector<float> effect =
      pack::SynthesiseSamples("# two voices\nsine len=0.1 f=440\nnoise at=0.2 len=0.05 vol=0.2 decay=30\n");
  EXPECT_EQ(effect.size(), static_cast<size_t>(0.25f * pack::kSynthRate));
  std::string wave = pack::WaveFile(effect);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  // A wave file here is a 44-byte header followed by two bytes for each sample.
  EXPECT_EQ(wave.size(), 44 + effect.size() * 2);
}

TEST(Synth, ABadRecipeNamesItsLine) {
  struct Case {
    const char* recipe;
    // Line numbers count from 1, comment lines included. 0 means that the fault belongs to the
    // recipe as a whole.
    int line;
    const char* what;
  };
  const Case cases[] = {
      {"", 0, "the recipe is empty"},
      {"# a comment\nbell f=440\n", 2, "unknown line: bell"},
      {"sine f=loud\n", 1, "f is no number: loud"},
      {"sine len=0.1\nsine vol=2\n", 2, "vol must lie between"},
      {"sine 440\n", 1, "expected key=value"},
      {"music tempo=100\n", 1, "music takes one chords line"},
      {"music tempo=100\nchords 0:sus\n", 2, "a chord is"},
  };
  for (const Case& c : cases) {
    try {
      pack::SynthesiseRecipe(c.recipe);
      // Reached only when nothing was thrown, so a recipe that is wrongly accepted fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << c.recipe << " was accepted";
    } catch (const pack::SynthError& error) {
      EXPECT_EQ(error.line, c.line) << c.recipe;
      EXPECT_NE(error.what.find(c.what), std::string::npos) << c.recipe << " gave " << error.what;
    }
  }
}

class SoundsStep : public ScratchContent {};

TEST_F(SoundsStep, ARecipeLandsInItsArchiveAndTheMenuMusicInThePackage) {
  // Clear sets m_Root, so it must run before the first Write.
  Clear();
  Write("sounds/CitySound/hammer.txt", "sine len=0.1 f=180 f2=80 decay=25\n");
  Write("sounds/Music/menu_bgm_1.txt", "music tempo=120 bars=1\nchords 0:maj\n");
  pack::PackOptions options;
  options.content = m_Root / "content";
  options.out = m_Root / "out";
  pack::Pack pack = pack::Collect(options);
  ASSERT_TRUE(pack.Archives().contains("CitySound"));
  EXPECT_TRUE(pack.Archives().at("CitySound").contains("sound/hammer"));
  // The menu music goes under the package's resources with its .wav ending, while the hammer's
  // archive entry has neither the ending nor a capital in its path.
  EXPECT_FALSE(pack.Archives().contains("Music"));
  EXPECT_TRUE(pack.Resources().contains("Sound/Music/menu_bgm_1.wav"));

  Write("sounds/BattleSound/thud.txt", "sine\nsaw f=-3\n");
  EXPECT_EQ(Fault(), "sounds/BattleSound/thud.txt:2: f must lie between 1 and 20000");
}

}  // namespace
