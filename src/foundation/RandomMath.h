#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/scene/Math.h"
#include "simulation/facade/SovoForward.h"

// Randomness and small maths for how things look on this device. None of it is replayable; the battle
// simulation has its own seeded generator and fixed-point maths.

// The presentation generator, made on first use and seeded from the clock. With random off, every draw gives
// its lower bound.
class SovoRandom {
 public:
  static SovoRandom& instance();

  // Uniform between min and max, both ends possible.
  float Float(float min, float max);
  // From min up to max - 1.
  int Int(int min, int max);
  // Fills the bytes with the bytes (least significant first) of successive random ints.
  void Bytes(std::span<uint8_t> data);
  void seed(uint32_t value) { m_Generator.seed(value); }
  void random(bool on) { _random = on; }

 private:
  SovoRandom();
  std::mt19937 m_Generator;
  bool _random = true;
};

class RandomUtil {
 public:
  static float Next();
  static float Next(float Min, float Max);
  static int Next(int Min, int Max);
  // A bell-shaped draw around the middle of [Min, Max], clamped to it.
  static double GaussNext(double Min, double Max);
  static int GaussNext(int Min, int Max);
  static uint32_t GaussNext(uint32_t Min, uint32_t Max);
  // The bell-shaped value for a given uniform draw u in [0, 1).
  static double GaussAt(double u, double Min, double Max);
  // A seed for a generator of a caller's own: successive draws of one source that is seeded from the clock
  // once, so each caller gets another sequence, and a run on a driven clock repeats.
  static uint32_t FreshSeed();
};

class NormalDistribution {
 public:
  // On a grid of 0.0001, max excluded.
  static double AverageRandom(double min, double max);
  // The log-normal density.
  static double Normal(double x, double miu, double sigma);
  static double Random_Normal(double miu, double sigma, double min, double max);
  // An exponential draw; throws std::logic_error for a rate that is not above 0.
  static double RandExp(double const_a);
  // Rounded to two places, halves to even.
  static double average(const std::vector<double>& Valist);
  // The root of the summed squared differences from the rounded mean, not divided by the count; two places.
  static double stdev(const std::vector<double>& ValList);
};

// Sine, cosine and tangent by whole degrees from tables of five decimals.
class SovoMath {
 public:
  static float Cos(float _angle);
  static float Sin(float _angle);
  // For 0 <= angle < 90 only.
  static float Tan(float _angle);
  // The angle from a to b in degrees, negative when a x b points away from n.
  static float SignedAngleBetween(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n);

  static const std::array<float, 91> s_sinTable;
  static const std::array<float, 91> s_cosTable;
  static const std::array<float, 90> s_tanTable;
};

// Easing curves from start to end at t; none clamps t.
class SovoLerpUtility {
 public:
  static float Lerp(float start, float end, float value);
  static float EaseInQuad(float start, float end, float value);
  static float EaseOutQuad(float start, float end, float value);
  static float EaseInOutQuad(float start, float end, float value);
  static float EaseInCubic(float start, float end, float value);
  static float EaseOutCubic(float start, float end, float value);
  static float EaseInOutCubic(float start, float end, float value);
  // An ease type outside 0 to 6 is linear.
  static float Ease(float start, float end, float t, AILib::eSovoEaseType easeType);
};

class SovoMisc {
 public:
  static SovoMisc& instance();

  float easeInQuad(float start, float end, float value) const;
  float easeOutQuad(float start, float end, float value) const;
  float easeInOutQuad(float start, float end, float value) const;
  float easeInCubic(float start, float end, float value) const;
  float easeOutCubic(float start, float end, float value) const;
  float easeInOutCubic(float start, float end, float value) const;
  // The box test first, the squared distance last; rangeSqr is range squared.
  bool FastCheckInRange(float x1, float z1, float x2, float z2, float range, float rangeSqr) const;
};
