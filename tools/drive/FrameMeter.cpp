/*
 * Keeps timings and draw counts for each frame and reduces them to figures and a one-line report.
 * A frame is measured by BeginFrame, EndWork and EndFrame, in that order and on one thread,
 * because each later call subtracts a mark an earlier one left and the processor clock belongs to
 * the calling thread. These calls only append samples; Result works the figures out afresh from
 * them each time, and Report words what Result returns. The process's memory and processor
 * readings stand apart and touch no samples.
 */
#include "FrameMeter.h"

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numeric>

#include "base/Format.h"

namespace drive {

namespace {

// This clock runs only while the calling thread does, so time spent asleep or waiting for a
// processor is not in it.
int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A steady clock, so setting the system's time during a frame cannot bend its length.
int64_t WallNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// A field of /proc/self/status in kB, as MiB; 0 where the kernel does not say.
double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon makes the match cover the whole field name. A line "VmRSS: 20480 kB" is then read
    // from its first digit, and 20480 / 1024 gives 20 MiB.
    if (line.rfind(field + ":", 0) != 0) continue;
    size_t digits = line.find_first_of("0123456789");
    if (digits == std::string::npos) return 0;
    return std::stod(line.substr(digits)) / 1024.0;
  }
  return 0;
}

std::string Ms(double value) {
  return base::Format("{0:F2}", value);
}

std::string Breakdown(const engine::DrawCounts& counts) {
  return "shadows " + std::to_string(counts.shadows) + ", rims " + std::to_string(counts.rims) + ", scene " +
         std::to_string(counts.scene) + ", canvas " + std::to_string(counts.canvas) + ", post " +
         std::to_string(counts.post);
}

}  // namespace

FrameMeter::FrameMeter(std::string name) : m_Name(std::move(name)) {}

void FrameMeter::BeginFrame() {
  m_StartCpuNs = ThreadCpuNs();
  m_StartWallNs = WallNs();
}

void FrameMeter::EndWork() {
  // The reading is kept because EndFrame counts the device's time from this same instant.
  m_WorkEndCpuNs = ThreadCpuNs();
  m_WorkMs.push_back(static_cast<double>(m_WorkEndCpuNs - m_StartCpuNs) / 1e6);
}

void FrameMeter::EndFrame(std::optional<engine::DrawCounts> draws) {
  m_FrameMs.push_back(static_cast<double>(WallNs() - m_StartWallNs) / 1e6);
  // A frame without draws still counts in the work and whole-frame samples. Draw counts and device
  // times are added together, so those two lists stay equally long.
  if (!draws) return;
  m_Draws.push_back(*draws);
  m_DeviceMs.push_back(static_cast<double>(ThreadCpuNs() - m_WorkEndCpuNs) / 1e6);
}

FrameMeter::Figures FrameMeter::Result() const {
  Figures figures;
  figures.frames = static_cast<int64_t>(m_WorkMs.size());
  // With nothing measured the defaults stand, and the negative mostDraws makes Report say that
  // draws were not counted.
  if (m_WorkMs.empty()) return figures;
  figures.meanWorkMs = Mean(m_WorkMs);
  figures.p99WorkMs = Percentile(m_WorkMs, 99);
  figures.longestWorkMs = *std::max_element(m_WorkMs.begin(), m_WorkMs.end());
  // Of several equally long frames, max_element gives the first.
  figures.longestWorkFrame = std::max_element(m_WorkMs.begin(), m_WorkMs.end()) - m_WorkMs.begin();
  figures.meanFrameMs = Mean(m_FrameMs);
  if (!m_FrameMs.empty()) figures.longestFrameMs = *std::max_element(m_FrameMs.begin(), m_FrameMs.end());
  if (!m_DeviceMs.empty()) {
    figures.meanDeviceMs = Mean(m_DeviceMs);
    figures.longestDeviceMs = *std::max_element(m_DeviceMs.begin(), m_DeviceMs.end());
  }
  if (!m_Draws.empty()) {
    std::vector<int> draws;
    engine::DrawCounts sum;
    for (const engine::DrawCounts& counts : m_Draws) {
      draws.push_back(counts.Total());
      sum.shadows += counts.shadows, sum.rims += counts.rims, sum.scene += counts.scene;
      sum.canvas += counts.canvas, sum.post += counts.post;
    }
    // The busiest frame must be found before the sort below, which loses the order of frames. The
    // index is into m_Draws, so it is the frame's number when every frame came with draws.
    figures.mostDrawsFrame = std::max_element(draws.begin(), draws.end()) - draws.begin();
    figures.mostDrawsBy = m_Draws[static_cast<size_t>(figures.mostDrawsFrame)];
    const double n = static_cast<double>(m_Draws.size());
    // Rounds to the nearest whole number, halves upwards: 7 draws over 2 frames become 4. Each
    // kind is rounded by itself, so the parts need not add up to meanDraws.
    auto mean = [n](int total) { return static_cast<int>(std::lround(total / n)); };
    figures.meanDrawsBy = {mean(sum.shadows), mean(sum.rims), mean(sum.scene), mean(sum.canvas),
                           mean(sum.post)};
    figures.meanDraws = std::accumulate(draws.begin(), draws.end(), 0.0) / n;
    std::sort(draws.begin(), draws.end());
    // For an even count this is the upper of the two middle values: of 10, 12, 14 and 20 it takes
    // 14.
    figures.medianDraws = draws.at(draws.size() / 2);
    figures.mostDraws = draws.back();
  }
  return figures;
}

std::string FrameMeter::Report() const {
  Figures f = Result();
  std::string line = "measure " + m_Name + ": " + std::to_string(f.frames) + " frames, client work " +
                     Ms(f.meanWorkMs) + " ms a frame (99th " + Ms(f.p99WorkMs) + ", longest " +
                     Ms(f.longestWorkMs) + " in frame " + std::to_string(f.longestWorkFrame + 1) +
                     "), whole frame " + Ms(f.meanFrameMs) + " ms (longest " + Ms(f.longestFrameMs) + ")";
  // Frames are counted from 0 in the figures and from 1 in the text, hence the added ones.
  if (f.mostDraws >= 0) {
    line += ", draws " + base::Format("{0:F1}", f.meanDraws) + " (median " + std::to_string(f.medianDraws) +
            ", most " + std::to_string(f.mostDraws) + " in frame " + std::to_string(f.mostDrawsFrame + 1) +
            ": " + Breakdown(f.mostDrawsBy) + "; a frame on average: " + Breakdown(f.meanDrawsBy) +
            "), device on the main thread " + Ms(f.meanDeviceMs) + " ms a frame (longest " +
            Ms(f.longestDeviceMs) + ")";
  } else {
    line += ", no device: draws not counted";
  }
  return line;
}

double FrameMeter::Percentile(std::vector<double> values, int percent) {
  if (values.empty()) return 0;
  // The values came in as a copy, so sorting leaves the caller's samples in frame order.
  std::sort(values.begin(), values.end());
  const size_t count = values.size();
  const size_t share = static_cast<size_t>(std::clamp(percent, 0, 100));
  // ceil(share x count / 100) in whole numbers, and at least the first rank.
  const size_t rank = std::max<size_t>(1, (share * count + 99) / 100);
  // Ranks count from 1 and the vector from 0. For 200 values and 99 percent the rank is (19800 +
  // 99) / 100 = 198, read at index 197; for 0 percent the rank is raised to 1, the smallest value.
  return values.at(rank - 1);
}

double FrameMeter::ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // A timeval holds whole seconds and microseconds: 2 s and 500000 us make 2500 ms.
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double FrameMeter::ResidentMiB() {
  return StatusMiB("VmRSS");
}

double FrameMeter::PeakResidentMiB() {
  return StatusMiB("VmHWM");
}

double FrameMeter::HeapInUseMiB() {
  struct mallinfo2 heap = mallinfo2();
  // Large blocks get mappings of their own, which uordblks leaves out and hblkhd counts, so both
  // are needed for the total.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace drive
