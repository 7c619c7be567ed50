#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// Sounds made from short text recipes, so that no recording is kept in the sources. An effect is a sum of
// voices, each a line:
//
//   sine at=0 len=0.08 f=880 f2=660 vol=0.5 attack=0.004 decay=30
//
// (wave sine, triangle, square, saw or noise; the pitch glides from f to f2; the voice rises over `attack`
// seconds and then falls by e^-decay a second). A piece of music is a line `music tempo=.. bars=.. key=..
// seed=.. drums=0|1` and a line `chords 0:maj 9:min ...` (roots in semitones above the key, one a bar, round
// and round): a pad, a bass, an arpeggio and, when asked, drums, ending exactly on a bar so it loops.
struct SynthError {
  int line = 0;
  std::string what;
};

// 16-bit mono wave file bytes, or throws SynthError.
std::string SynthesiseRecipe(std::string_view recipe);

// Samples a second of every sound made here.
inline constexpr int kSynthRate = 22050;

// The samples of a recipe before they are written as a wave, from -1 to 1.
std::vector<float> SynthesiseSamples(std::string_view recipe);
std::string WaveFile(const std::vector<float>& samples);

}  // namespace pack
