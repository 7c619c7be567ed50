#include "drive/FrameMeter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "base/Sanitizers.h"

namespace drive {
namespace {

void PlayFrame(FrameMeter& meter, std::optional<engine::DrawCounts> draws) {
  meter.BeginFrame();
  meter.EndWork();
  meter.EndFrame(draws);
}

// A frame's draws, mostly the scene's, with a few of each other kind.
engine::DrawCounts Draws(int total) {
  return {.shadows = 4, .rims = 3, .scene = total - 10, .canvas = 2, .post = 1};
}

// Burns this thread's processor time, which a loaded machine does not stretch much.
void Spin(std::clock_t ticks) {
  const auto start = std::clock();
  volatile uint64_t sink = 0;
  while (std::clock() - start < ticks)
    sink = sink + 1;
}

TEST(FrameMeter, CountsDrawsAndFindsTheFrameWithTheMost) {
  FrameMeter meter("frame/city");
  for (int draws : {30, 2002, 29, 31, 30})
    PlayFrame(meter, Draws(draws));
  FrameMeter::Figures figures = meter.Result();
  EXPECT_EQ(figures.frames, 5);
  EXPECT_EQ(figures.medianDraws, 30);
  EXPECT_EQ(figures.mostDraws, 2002);
  EXPECT_EQ(figures.mostDrawsFrame, 1);
  EXPECT_DOUBLE_EQ(figures.meanDraws, 2122.0 / 5);
  EXPECT_GE(figures.longestWorkMs, figures.p99WorkMs);
  EXPECT_GE(figures.p99WorkMs, 0);
  EXPECT_NE(meter.Report().find("measure frame/city: 5 frames"), std::string::npos) << meter.Report();
  EXPECT_NE(meter.Report().find("most 2002 in frame 2: shadows 4, rims 3, scene 1992, canvas 2, post 1"),
            std::string::npos)
      << meter.Report();
  // The scene's mean is (20 + 1992 + 19 + 21 + 20) / 5 = 414.4, the others' their constant.
  EXPECT_EQ(figures.meanDrawsBy.scene, 414);
  EXPECT_EQ(figures.meanDrawsBy.shadows, 4);
}

TEST(FrameMeter, NamesTheFrameOfTheLongestWork) {
  FrameMeter meter("frame/city");
  for (int frame = 0; frame < 4; ++frame) {
    meter.BeginFrame();
    if (frame == 2) Spin(CLOCKS_PER_SEC / 100);
    meter.EndWork();
    meter.EndFrame(std::nullopt);
  }
  EXPECT_EQ(meter.Result().longestWorkFrame, 2);
  EXPECT_GE(meter.Result().longestWorkMs, 5);
  EXPECT_NE(meter.Report().find(" in frame 3)"), std::string::npos) << meter.Report();
}

TEST(FrameMeter, TimesTheDevicesWorkApartFromTheClients) {
  FrameMeter meter("frame/city-traffic");
  for (int frame = 0; frame < 2; ++frame) {
    meter.BeginFrame();
    meter.EndWork();
    Spin(CLOCKS_PER_SEC / 50);  // the drawing and the present
    meter.EndFrame(Draws(40));
  }
  FrameMeter::Figures figures = meter.Result();
  EXPECT_GE(figures.meanDeviceMs, 10);
  EXPECT_GE(figures.longestDeviceMs, figures.meanDeviceMs);
  EXPECT_LT(figures.longestWorkMs, 10);
  EXPECT_NE(meter.Report().find("device on the main thread "), std::string::npos) << meter.Report();
}

TEST(FrameMeter, WithoutADeviceDrawsAreNotCounted) {
  FrameMeter meter("frame/battle");
  PlayFrame(meter, std::nullopt);
  EXPECT_EQ(meter.Result().mostDraws, -1);
  EXPECT_NE(meter.Report().find("no device: draws not counted"), std::string::npos);
  FrameMeter empty("none");
  EXPECT_EQ(empty.Result().frames, 0);
}

// The values 1 to count, largest first, so that the value at a rank (in ascending order) is the rank.
std::vector<double> Ranks(int count) {
  std::vector<double> values;
  for (int i = count; i >= 1; --i)
    values.push_back(i);
  return values;
}

TEST(FrameMeter, PercentileIsTheNearestRank) {
  const struct {
    int count;
    int percent;
    double rank;
  } cases[] = {
      {100, 99, 99},  // 99 of 100 is exact: the 99th value, not the longest
      {200, 99, 198}, {300, 99, 297}, {600, 99, 594}, {101, 99, 100},  // 99.99 rounds up
      {50, 99, 50},   {1, 99, 1},     {4, 50, 2},     {5, 50, 3},     {10, 100, 10}, {10, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FrameMeter::Percentile(Ranks(c.count), c.percent), c.rank) << c.percent << "th of " << c.count;
  EXPECT_EQ(FrameMeter::Percentile({}, 99), 0);
}

TEST(FrameMeter, ReadsThisProcessesUsage) {
  // The resident size first, the peak after it: the two calls in one comparison run in either order, and the
  // process may grow between them.
  const double resident = FrameMeter::ResidentMiB();
  const double peak = FrameMeter::PeakResidentMiB();
  EXPECT_GT(resident, 0);
  EXPECT_GE(peak, resident);
  EXPECT_GT(FrameMeter::ProcessCpuMs(), 0);
}

TEST(FrameMeter, HeapInUseFollowsAnAllocationAndItsFree) {
#if TORV_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer's allocator keeps its own books";
#endif
  double before = FrameMeter::HeapInUseMiB();
  auto block = std::make_unique<char[]>(8 << 20);
  block[0] = 1;
  EXPECT_GE(FrameMeter::HeapInUseMiB(), before + 7.9);
  block.reset();
  EXPECT_LT(FrameMeter::HeapInUseMiB(), before + 0.1);
}

}  // namespace
}  // namespace drive
