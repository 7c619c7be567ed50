#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsDevice.h"

namespace drive {

// Measures the frames of a running launch. The client's own work in a frame is the main thread's processor
// time from the replies handed over, through the scene's frame, to the frame's draw list built; the device's
// drawing of the list and its present are left out of it (on a software rasteriser they are most of a frame
// and say nothing of the client). The whole frame, drawing and present included, is timed on the wall clock
// beside it, and the device's draw calls are counted when there is a device. With a device, the main thread's
// processor time from the list built to the frame shown is the device's work on it (a software rasteriser
// shades vertices and sets up triangles on the calling thread): it stays near its value under load, where
// the whole frame does not.
class FrameMeter {
 public:
  explicit FrameMeter(std::string name);

  void BeginFrame();
  // The client's work is done; what follows is the device's.
  void EndWork();
  // The frame is drawn and shown, with the device's draw calls (none without a device).
  void EndFrame(std::optional<engine::DrawCounts> draws);

  struct Figures {
    int64_t frames = 0;
    double meanWorkMs = 0;  // processor time of the client's own work, a frame
    double p99WorkMs = 0;
    double longestWorkMs = 0;
    int64_t longestWorkFrame = -1;  // from 0, the first frame measured
    double meanFrameMs = 0;         // wall time of the whole frame, drawing included
    double longestFrameMs = 0;
    double meanDeviceMs = 0;  // the main thread's processor time drawing and presenting, a frame
    double longestDeviceMs = 0;
    double meanDraws = -1;  // negative without a device
    int medianDraws = -1;
    int mostDraws = -1;
    int64_t mostDrawsFrame = -1;     // from 0, the first frame measured
    engine::DrawCounts mostDrawsBy;  // what that frame's draws were for
    engine::DrawCounts meanDrawsBy;  // the same, a frame on average (rounded)
  };
  Figures Result() const;
  // One line: "measure NAME: ..." with the figures.
  std::string Report() const;

  // The nearest-rank percentile of values: the smallest value that at least percent of them do not exceed
  // (the value at rank ceil(percent / 100 x count), counted from 1 in ascending order); 0 for no values.
  static double Percentile(std::vector<double> values, int percent);

  // The process's processor time so far, every thread, user and system, in milliseconds.
  static double ProcessCpuMs();
  // The process's resident memory now and at its highest, in MiB (from the kernel's status of it).
  static double ResidentMiB();
  static double PeakResidentMiB();
  // What the program's allocations hold now, in MiB: blocks handed out and not yet freed. Resident memory
  // also counts pages the allocator keeps after a free, so a leak shows here and a cache of freed pages
  // does not.
  static double HeapInUseMiB();

 private:
  std::string m_Name;
  int64_t m_StartCpuNs = 0;
  int64_t m_StartWallNs = 0;
  int64_t m_WorkEndCpuNs = 0;
  std::vector<double> m_WorkMs;
  std::vector<double> m_FrameMs;
  std::vector<double> m_DeviceMs;
  std::vector<engine::DrawCounts> m_Draws;
};

}  // namespace drive
