/*
 * Renders text recipes into samples by adding voices into one float buffer. A recipe that opens
 * with "music" is expanded, together with its chords line, into many generated voices; otherwise
 * each line is one voice. Voices are summed without a limit, so the finished buffer is scaled down
 * if its peak is too high, and only then written as wave bytes. Random numbers come from seeds
 * fixed by the recipe, so the same recipe draws the same noise. Errors carry the recipe's line
 * number and leave naming the file to the caller.
 */
#include "pack/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <sstream>

namespace pack {

namespace {

using Params = std::map<std::string, std::string, std::less<>>;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Loud enough to hear, with room for voices that overlap.
constexpr float kHeadroom = 0.9f;

struct Line {
  int number = 0;
  std::string word;
  std::vector<std::string> rest;
};

// Blank and comment-only lines are dropped but still counted, so a Line's number matches the text.
// Reading by words also swallows a carriage return at the end.
std::vector<Line> Lines(std::string_view recipe) {
  std::vector<Line> lines;
  std::istringstream in{std::string(recipe)};
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Line line{number, {}, {}};
    if (!(words >> line.word)) continue;
    for (std::string word; words >> word;)
      line.rest.push_back(word);
    lines.push_back(std::move(line));
  }
  return lines;
}

// A key given twice keeps its last value.
Params KeyValues(const Line& line) {
  Params params;
  for (const std::string& word : line.rest) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) throw SynthError{line.number, "expected key=value, not " + word};
    params[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return params;
}

std::string Show(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A missing key gives the fallback, which is not held against lo and hi; a given value may equal
// either bound.
float Number(const Params& params, const Line& line, std::string_view key, float fallback, float lo,
             float hi) {
  auto it = params.find(key);
  if (it == params.end()) return fallback;
  float value = 0;
  const std::string& text = it->second;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used, so "0.5s" is refused. The finite check matters because from_chars
  // accepts "nan", which would pass both range comparisons below.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw SynthError{line.number, std::string(key) + " is no number: " + text};
  if (value < lo || value > hi)
    throw SynthError{line.number, std::string(key) + " must lie between " + Show(lo) + " and " + Show(hi)};
  return value;
}

enum class Wave { Sine, Triangle, Square, Saw, Noise };

Wave WaveOf(const Line& line) {
  static const std::map<std::string, Wave, std::less<>> waves = {{"sine", Wave::Sine},
                                                                 {"triangle", Wave::Triangle},
                                                                 {"square", Wave::Square},
                                                                 {"saw", Wave::Saw},
                                                                 {"noise", Wave::Noise}};
  auto it = waves.find(line.word);
  if (it == waves.end()) throw SynthError{line.number, "unknown line: " + line.word};
  return it->second;
}

// The phase counts cycles, not radians, and only its fraction matters. The triangle runs from 1 at
// cycle 0 through 0 at 0.25 to -1 at 0.5 and back. Noise ignores the phase and draws a new value
// each call.
float Oscillator(Wave wave, float phase, std::minstd_rand& noise) {
  float cycle = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * cycle);
    case Wave::Triangle:
      return 4.0f * std::fabs(cycle - 0.5f) - 1.0f;
    case Wave::Square:
      return cycle < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * cycle - 1.0f;
    case Wave::Noise:
      return static_cast<float>(noise() % 20001u) / 10000.0f - 1.0f;
  }
  return 0;
}

// One voice, added into the samples: a glide from f to f2, a linear rise and an exponential fall, and a short
// fade at its end so that no voice stops with a click.
struct Voice {
  // Music fills these fields by position, so changing their order would change its sounds without
  // an error. Times are in seconds, f and f2 in hertz.
  Wave wave = Wave::Sine;
  float at = 0, len = 0.1f, f = 440, f2 = 440, vol = 0.5f, attack = 0.003f, decay = 0;
};

void AddVoice(std::vector<float>& out, const Voice& v, uint32_t seed) {
  std::minstd_rand noise(seed);
  auto start = static_cast<size_t>(v.at * kSynthRate);
  auto count = static_cast<size_t>(v.len * kSynthRate);
  // The buffer grows to fit, so voices may come in any order and overlap.
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  constexpr float kRelease = 0.004f;
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kSynthRate;
    float share = v.len > 0 ? t / v.len : 0;
    float freq = v.f + (v.f2 - v.f) * share;
    // The phase is summed step by step because the frequency changes during a glide; multiplying
    // the current frequency by t would bend the pitch wrongly.
    phase += freq / kSynthRate;
    float envelope = v.attack > 0 && t < v.attack ? t / v.attack : 1.0f;
    // The fall runs from the voice's start, alongside the rise. With decay=30 the level after 0.1
    // s is e^-3, about 0.05.
    envelope *= std::exp(-v.decay * t);
    float left = v.len - t;
    // A voice shorter than the release lies wholly inside the fade: len=0.001 starts at a quarter
    // of its level at most.
    if (left < kRelease) envelope *= left / kRelease;
    out[start + i] += v.vol * envelope * Oscillator(v.wave, phase, noise);
  }
}

Voice ParseVoice(const Line& line) {
  Voice v;
  v.wave = WaveOf(line);
  Params p = KeyValues(line);
  v.at = Number(p, line, "at", 0, 0, 600);
  v.len = Number(p, line, "len", 0.1f, 0.001f, 120);
  v.f = Number(p, line, "f", 440, 1, 20000);
  // Falls back to the f just read, so a voice without f2 holds its pitch; f must be parsed first.
  v.f2 = Number(p, line, "f2", v.f, 1, 20000);
  v.vol = Number(p, line, "vol", 0.5f, 0, 1);
  v.attack = Number(p, line, "attack", 0.003f, 0, 10);
  v.decay = Number(p, line, "decay", 0, 0, 1000);
  return v;
}

// Twelve semitones double the frequency: 12 gives 880 Hz and -9 about 261.6 Hz.
float Pitch(float semitonesAboveA4) {
  return 440.0f * std::pow(2.0f, semitonesAboveA4 / 12.0f);
}

struct Chord {
  int root = 0;
  bool minor = false;
};

// A root without a colon is major: "5" equals "5:maj", while "9:min" is minor on 9.
std::vector<Chord> ParseChords(const Line& line) {
  std::vector<Chord> chords;
  for (const std::string& word : line.rest) {
    size_t colon = word.find(':');
    std::string root = word.substr(0, colon);
    std::string kind = colon == std::string::npos ? "maj" : word.substr(colon + 1);
    int semitones = 0;
    auto [end, error] = std::from_chars(root.data(), root.data() + root.size(), semitones);
    if (error != std::errc() || end != root.data() + root.size() || semitones < -24 || semitones > 24 ||
        (kind != "maj" && kind != "min"))
      throw SynthError{line.number, "a chord is <semitones>:maj or <semitones>:min, not " + word};
    chords.push_back({semitones, kind == "min"});
  }
  if (chords.empty()) throw SynthError{line.number, "chords names none"};
  return chords;
}

// A looping piece: every part is cut to whole bars, so its end meets its start.
std::vector<float> Music(const Line& head, const std::vector<Chord>& chords) {
  Params p = KeyValues(head);
  float tempo = Number(p, head, "tempo", 100, 40, 240);
  int bars = static_cast<int>(Number(p, head, "bars", 16, 1, 256));
  float key = Number(p, head, "key", -9, -36, 12);  // semitones above A4; -9 is C4
  auto seed = static_cast<uint32_t>(Number(p, head, "seed", 1, 0, 1e6f));
  bool drums = Number(p, head, "drums", 0, 0, 1) > 0;
  // Four beats make a bar: tempo 100 gives beats of 0.6 s, bars of 2.4 s and 38.4 s for 16 bars.
  float beat = 60.0f / tempo;
  std::vector<float> out(static_cast<size_t>(bars * 4 * beat * kSynthRate), 0.0f);
  std::mt19937 random(seed);
  // A tune that repeats every four bars gives the piece a shape; the arpeggio's pattern is drawn once.
  std::vector<int> pattern;
  for (int i = 0; i < 8; ++i)
    pattern.push_back(static_cast<int>(random() % 4u));

  for (int bar = 0; bar < bars; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
    float barStart = static_cast<float>(bar) * 4 * beat;
    // With key -9, the chord 9:min has its root at 0, its third at 3 and its fifth at 7, which is
    // A minor.
    float root = key + static_cast<float>(chord.root);
    float third = root + (chord.minor ? 3.0f : 4.0f);
    float tones[4] = {root, third, root + 7, root + 12};
    for (float tone : {root, third, root + 7.0f})
      AddVoice(out,
               {Wave::Triangle, barStart, 4 * beat, Pitch(tone - 12), Pitch(tone - 12), 0.07f, 0.3f, 0.15f},
               0);
    // The bass enters on beats 0 and 2, two octaves below the root, and stops just before its next
    // note.
    for (int b = 0; b < 4; b += 2)
      AddVoice(out,
               {Wave::Sine, barStart + static_cast<float>(b) * beat, 1.9f * beat, Pitch(root - 24),
                Pitch(root - 24), 0.22f, 0.01f, 1.5f},
               0);
    for (int e = 0; e < 8; ++e) {
      // The pattern's starting point moves one step every four bars: bars 0 to 3 begin at entry 0,
      // bars 4 to 7 at entry 1.
      float tone = tones[pattern[static_cast<size_t>((e + bar / 4) % 8)]];
      AddVoice(out,
               {Wave::Square, barStart + static_cast<float>(e) * beat / 2, 0.45f * beat, Pitch(tone),
                Pitch(tone), 0.035f, 0.005f, 6.0f},
               0);
    }
    if (!drums) continue;
    for (int b = 0; b < 4; ++b) {
      float at = barStart + static_cast<float>(b) * beat;
      // Beats 0 and 2 get a falling sine, beats 1 and 3 a noise burst, and every half beat a
      // shorter one. The noise seeds move with bar and beat to vary the bursts.
      if (b % 2 == 0) AddVoice(out, {Wave::Sine, at, 0.18f, 110, 45, 0.45f, 0.002f, 18}, 0);
      if (b % 2 == 1)
        AddVoice(out, {Wave::Noise, at, 0.12f, 1, 1, 0.14f, 0.002f, 30}, seed + uint32_t(bar * 4 + b));
      AddVoice(out, {Wave::Noise, at + beat / 2, 0.04f, 1, 1, 0.05f, 0.001f, 80},
               seed + uint32_t(bar * 8 + b));
    }
  }
  // AddVoice may have grown the buffer if a voice's end rounded past the last bar; extra samples
  // would delay the loop.
  out.resize(static_cast<size_t>(bars * 4 * beat * kSynthRate));
  return out;
}

}  // namespace

std::vector<float> SynthesiseSamples(std::string_view recipe) {
  std::vector<Line> lines = Lines(recipe);
  if (lines.empty()) throw SynthError{0, "the recipe is empty"};
  std::vector<float> out;
  if (lines.front().word == "music") {
    if (lines.size() != 2 || lines[1].word != "chords")
      throw SynthError{lines.front().number, "music takes one chords line after it"};
    out = Music(lines[0], ParseChords(lines[1]));
  } else {
    // Each line has its own seed, so equal noise lines differ; inserting a line changes the noise
    // of those after it.
    uint32_t seed = 1;
    for (const Line& line : lines)
      AddVoice(out, ParseVoice(line), seed++);
  }
  float peak = 0;
  for (float s : out)
    peak = std::max(peak, std::fabs(s));
  // Only loud results are scaled: a peak of 1.8 halves every sample. Quiet ones keep their level,
  // and silence never reaches the division.
  if (peak > kHeadroom)
    for (float& s : out)
      s *= kHeadroom / peak;
  return out;
}

std::string WaveFile(const std::vector<float>& samples) {
  std::string out;
  // Bytes go out lowest first, as the format requires, whatever the machine's own order.
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&out](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header make 36.
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // plain samples
  u16(1);  // mono
  u32(kSynthRate);
  // Bytes a second, then bytes a sample, then bits a sample; all three must change together with
  // the sample width.
  u32(kSynthRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(bytes);
  for (float s : samples) {
    // The clamp keeps samples from another caller within 16 bits. Full scale is 32767 both ways,
    // so -1 becomes -32767.
    auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(value));
  }
  return out;
}

std::string SynthesiseRecipe(std::string_view recipe) {
  return WaveFile(SynthesiseSamples(recipe));
}

}  // namespace pack
