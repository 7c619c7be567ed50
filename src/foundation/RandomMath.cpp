/*
 * Supplies random draws, table-based trigonometry and easing curves for presentation code. Four
 * separate generators are seeded from the clock: one inside SovoRandom, one behind RandomUtil's
 * draws, one behind AverageRandom, and one that only hands out seeds through FreshSeed.
 * SovoRandom::seed and random affect the first alone. No lock guards any of them, so draws on a
 * shared generator belong on one thread. SovoMisc offers the SovoLerpUtility curves as instance
 * methods, and Ease picks among them by number.
 */
#include "foundation/RandomMath.h"

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/services/WallClock.h"

namespace {

// The low 32 bits of the device's local clock in 100 ns ticks.
uint32_t ClockSeed(int64_t divisor = 1) {
  // One millisecond is 10000 ticks, so a divisor of 10000 seeds from the plain millisecond count.
  int64_t ticks = engine::WallClock::NowMilliseconds() * 10000;
  return static_cast<uint32_t>(static_cast<uint64_t>(ticks / divisor));
}

std::mt19937_64& Rnd() {
  static std::mt19937_64 generator(ClockSeed());
  return generator;
}

std::mt19937& Aa() {
  static std::mt19937 generator(ClockSeed(10000));
  return generator;
}

double NextDouble(std::mt19937_64& generator) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

double RoundTwoPlaces(double value) {
  // nearbyint follows the current rounding mode: to nearest, halves to even.
  return std::nearbyint(value * 100) / 100;
}

template <size_t N, class F>
std::array<float, N> Table(F f) {
  std::array<float, N> table{};
  // The index is the angle in whole degrees. Rounding to five decimals also turns the tiny
  // remainder that cos(90°) leaves in doubles into 0.
  for (size_t degrees = 0; degrees < N; ++degrees)
    table[degrees] = static_cast<float>(std::round(f(degrees * std::numbers::pi / 180) * 1e5) / 1e5);
  return table;
}

}  // namespace

// --- SovoRandom ---

SovoRandom::SovoRandom() : m_Generator(ClockSeed()) {}

uint32_t RandomUtil::FreshSeed() {
  // Static, so the clock is read once: two calls within the same millisecond still get successive
  // draws instead of the same seed.
  static std::mt19937 source(ClockSeed(3));
  return static_cast<uint32_t>(source());
}

SovoRandom& SovoRandom::instance() {
  static SovoRandom made;
  return made;
}

float SovoRandom::Float(float min, float max) {
  if (!_random) return min;
  // The distribution excludes its upper end, so that end is set one float step above 1 to let 1
  // itself come up; the cap below keeps the result from passing max.
  float t = std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(m_Generator);
  return min + (max - min) * std::min(t, 1.0f);
}

int SovoRandom::Int(int min, int max) {
  // An empty range returns min, because uniform_int_distribution must not be given a lower bound
  // above its upper one.
  if (!_random || max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(m_Generator);
}

void SovoRandom::Bytes(std::span<uint8_t> data) {
  std::uniform_int_distribution<int32_t> draw(std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max() - 1);
  for (size_t i = 0; i < data.size(); i += 4) {
    auto value = static_cast<uint32_t>(draw(m_Generator));
    // The last draw is cut short when the length is not a multiple of 4: 6 bytes take two draws,
    // four bytes from the first and two from the second.
    for (size_t k = 0; k < 4 && i + k < data.size(); ++k)
      data[i + k] = static_cast<uint8_t>(value >> (8 * k));
  }
}

// --- RandomUtil ---

float RandomUtil::Next() {
  return static_cast<float>(NextDouble(Rnd()));
}

float RandomUtil::Next(float Min, float Max) {
  return static_cast<float>(Min + (static_cast<double>(Max) - Min) * NextDouble(Rnd()));
}

int RandomUtil::Next(int Min, int Max) {
  // The cast drops the fraction, so Next(0, 10) gives 0 to 9. Max - Min is computed as int, so the
  // span must fit one.
  return static_cast<int>(Min + static_cast<double>(Max - Min) * NextDouble(Rnd()));
}

double RandomUtil::GaussAt(double u, double Min, double Max) {
  // The scale and the small addend keep the logarithm's argument above 0 and below 1, so the root
  // is finite and real even for u = 0.
  double s = std::sqrt(-std::log(u * static_cast<double>(0.99999f) + static_cast<double>(0.0000001f)));
  double sign = u > 0.5 ? -1.0 : 1.0;
  // Draws up to 0.5 land above the middle, larger ones below it. With Min 0, Max 6 and u = 0, s is
  // about 4.01 and the value 7.01, which the clamp brings back to 6.
  double value = (Min + Max) * 0.5 + ((Max - Min) / 6) * sign * s;
  return std::clamp(value, Min, Max);
}

double RandomUtil::GaussNext(double Min, double Max) {
  return GaussAt(NextDouble(Rnd()), Min, Max);
}

int RandomUtil::GaussNext(int Min, int Max) {
  return static_cast<int>(GaussNext(static_cast<double>(Min), static_cast<double>(Max)));
}

uint32_t RandomUtil::GaussNext(uint32_t Min, uint32_t Max) {
  return static_cast<uint32_t>(GaussNext(static_cast<double>(Min), static_cast<double>(Max)));
}

// --- NormalDistribution ---

double NormalDistribution::AverageRandom(double min, double max) {
  int low = static_cast<int>(min * 10000);
  // The minus 1 leaves max out: 0 to 1 draws from 0 to 9999, so at most 0.9999. Both scaled bounds
  // must fit an int.
  int high = static_cast<int>(max * 10000) - 1;
  // A range narrower than one grid step gives its lower end: 0.5 to 0.5 makes low 5000 and high
  // 4999.
  if (high < low) return low / 10000.0;
  return std::uniform_int_distribution<int>(low, high)(Aa()) / 10000.0;
}

double NormalDistribution::Normal(double x, double miu, double sigma) {
  // Takes the logarithm of x, so x has to be above 0 for a usable density. The constant in the
  // divisor is the square root of 2 pi.
  double d = std::log(x) - miu;
  return std::exp(-d * d / (2 * sigma * sigma)) / (x * 2.5066282746310002 * sigma);
}

double NormalDistribution::Random_Normal(double miu, double sigma, double min, double max) {
  // Rejection sampling: x is drawn evenly and kept when its density reaches a second even draw
  // between 0 and the density at miu; otherwise both are drawn again. The number of rounds has no
  // fixed limit, and miu must be above 0 because its logarithm is taken.
  while (true) {
    double x = AverageRandom(min, max);
    double y = Normal(x, miu, sigma);
    double r = AverageRandom(0, Normal(miu, miu, sigma));
    if (y >= r) return x;
  }
}

double NormalDistribution::RandExp(double const_a) {
  if (const_a == 0) throw std::logic_error("除数不能为零！不能产生参数为零的指数分布！");
  // No draw in [0, 1) is below a negative rate: the loop below would never end.
  if (!(const_a > 0)) throw std::logic_error("the rate of an exponential draw must be above 0");
  // Two statements fix which draw becomes the high half; within one expression the order would be
  // unspecified.
  uint64_t high = RandomUtil::FreshSeed();
  uint64_t low = RandomUtil::FreshSeed();
  std::mt19937_64 generator((high << 32) | low);
  double u = 0;
  // Redraws until u is below the rate, so that u / const_a stays under 1 and the result is not
  // negative. A rate of 0.5 with u = 0.25 gives -2 * ln(0.5), about 1.39. Small rates need many
  // rounds, about 100 on average for 0.01.
  do {
    u = NextDouble(generator);
  } while (!(u < const_a));
  return -(1 / const_a) * std::log(u / const_a);
}

double NormalDistribution::average(const std::vector<double>& Valist) {
  // Avoids dividing by a count of zero; stdev relies on this too and gives 0 for an empty list.
  if (Valist.empty()) return 0;
  double sum = 0;
  for (double value : Valist)
    sum += value;
  return RoundTwoPlaces(sum / static_cast<double>(Valist.size()));
}

double NormalDistribution::stdev(const std::vector<double>& ValList) {
  double mean = average(ValList);
  double sum = 0;
  for (double value : ValList)
    sum += (value - mean) * (value - mean);
  // For 1, 2 and 3 the mean is 2 and the sum 2, so the result is 1.41.
  return RoundTwoPlaces(std::sqrt(sum));
}

// --- SovoMath ---

const std::array<float, 91> SovoMath::s_sinTable = Table<91>([](double r) { return std::sin(r); });
const std::array<float, 91> SovoMath::s_cosTable = Table<91>([](double r) { return std::cos(r); });
// Ends at 89 degrees, since the tangent has no value at 90.
const std::array<float, 90> SovoMath::s_tanTable = Table<90>([](double r) { return std::tan(r); });

namespace {

// The whole degrees of an angle in [0, 360).
int WholeDegrees(float angle) {
  // Whole turns are added until the angle is no longer negative, so -30 becomes 330. The fraction
  // is then cut, not rounded. The modulo also catches a tiny negative angle whose sum rounds to
  // exactly 360.
  while (angle < 0)
    angle += 360;
  return static_cast<int>(angle) % 360;
}

}  // namespace

float SovoMath::Cos(float _angle) {
  int a = WholeDegrees(_angle);
  // The angle within its quadrant; quadrants two and four read the table backwards. For 120, r is
  // 30 and the result -cos(60) = -0.5. At 90, r is 0 and entry 90 is read, hence tables of 91
  // entries.
  int r = a % 90;
  if (a < 90) return s_cosTable[r];
  if (a < 180) return -s_cosTable[90 - r];
  if (a < 270) return -s_cosTable[r];
  return s_cosTable[90 - r];
}

float SovoMath::Sin(float _angle) {
  int a = WholeDegrees(_angle);
  int r = a % 90;
  // Mirrored like Cos, but the sign turns at 180: 210 gives -sin(30) = -0.5.
  if (a < 90) return s_sinTable[r];
  if (a < 180) return s_sinTable[90 - r];
  if (a < 270) return -s_sinTable[r];
  return -s_sinTable[90 - r];
}

float SovoMath::Tan(float _angle) {
  // No folding or bounds check: the angle itself is the index with its fraction cut, so 45.9 reads
  // entry 45.
  return s_tanTable[static_cast<size_t>(_angle)];
}

float SovoMath::SignedAngleBetween(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n) {
  float lengths = a.Magnitude() * b.Magnitude();
  float angle = 0;
  if (lengths > 0) {
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN. A zero-length
    // vector skips this and leaves the angle at 0.
    float cosine = std::clamp(engine::Dot(a, b) / lengths, -1.0f, 1.0f);
    angle = static_cast<float>(std::acos(cosine) * 180 / std::numbers::pi);
  }
  // A cross product of zero or at right angles to n counts as positive, so opposite vectors give
  // about 180, not -180.
  return engine::Dot(n, engine::Cross(a, b)) < 0 ? -angle : angle;
}

// --- easing ---

float SovoLerpUtility::Lerp(float start, float end, float value) {
  return (end - start) * value + start;
}

float SovoLerpUtility::EaseInQuad(float start, float end, float value) {
  return (end - start) * value * value + start;
}

float SovoLerpUtility::EaseOutQuad(float start, float end, float value) {
  return -(end - start) * value * (value - 2) + start;
}

float SovoLerpUtility::EaseInOutQuad(float start, float end, float value) {
  float c = end - start;
  float u = value * 2;
  // Doubling value gives each half its own curve; both reach the midpoint c / 2 at u = 1, so there
  // is no jump.
  if (u < 1) return c / 2 * u * u + start;
  return -c / 2 * ((u - 1) * (u - 3) - 1) + start;
}

float SovoLerpUtility::EaseInCubic(float start, float end, float value) {
  return (end - start) * value * value * value + start;
}

float SovoLerpUtility::EaseOutCubic(float start, float end, float value) {
  float v = value - 1;
  return (end - start) * (v * v * v + 1) + start;
}

float SovoLerpUtility::EaseInOutCubic(float start, float end, float value) {
  float c = end - start;
  float u = value * 2;
  if (u < 1) return c / 2 * u * u * u + start;
  // Shifts the second half to run from -1 to 0: the cube then gives c / 2 at u = 1, meeting the
  // first half, and c at u = 2.
  float w = u - 2;
  return c / 2 * (w * w * w + 2) + start;
}

float SovoLerpUtility::Ease(float start, float end, float t, AILib::eSovoEaseType easeType) {
  switch (static_cast<int32_t>(easeType)) {
    case 1:
      return EaseInQuad(start, end, t);
    case 2:
      return EaseOutQuad(start, end, t);
    case 3:
      return EaseInOutQuad(start, end, t);
    case 4:
      return EaseInCubic(start, end, t);
    case 5:
      return EaseOutCubic(start, end, t);
    case 6:
      return EaseInOutCubic(start, end, t);
    default:
      return Lerp(start, end, t);
  }
}

SovoMisc& SovoMisc::instance() {
  static SovoMisc made;
  return made;
}

float SovoMisc::easeInQuad(float s, float e, float v) const {
  return SovoLerpUtility::EaseInQuad(s, e, v);
}
float SovoMisc::easeOutQuad(float s, float e, float v) const {
  return SovoLerpUtility::EaseOutQuad(s, e, v);
}
float SovoMisc::easeInOutQuad(float s, float e, float v) const {
  return SovoLerpUtility::EaseInOutQuad(s, e, v);
}
float SovoMisc::easeInCubic(float s, float e, float v) const {
  return SovoLerpUtility::EaseInCubic(s, e, v);
}
float SovoMisc::easeOutCubic(float s, float e, float v) const {
  return SovoLerpUtility::EaseOutCubic(s, e, v);
}
float SovoMisc::easeInOutCubic(float s, float e, float v) const {
  return SovoLerpUtility::EaseInOutCubic(s, e, v);
}

bool SovoMisc::FastCheckInRange(float x1, float z1, float x2, float z2, float range, float rangeSqr) const {
  float dx = x1 - x2;
  float dz = z1 - z2;
  // The edge counts as inside. With range 5 and rangeSqr 25, offsets 3 and 4 pass at exactly 25,
  // while 4 and 4 pass the box but fail at 32. Both limits apply, so a mismatched pair is held to
  // the stricter one.
  return dx <= range && dz >= -range && dx >= -range && dz <= range && dx * dx + dz * dz <= rangeSqr;
}
