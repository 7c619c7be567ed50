#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/graphics/RenderPipeline.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"

namespace townshot {

using testsupport::SourceDir;

// Writes a picture as build/shots/<file> (or into $TORV_SHOT_DIR) for people to look at.
inline void Save(const engine::Image& picture, const std::string& file) {
  EXPECT_TRUE(engine::WriteImageFile(picture, testsupport::ShotsDir() / file));
}

// Draws the frame and saves it.
inline engine::Image Take(const std::string& file) {
  engine::RenderPipeline::Render();
  std::optional<engine::Image> picture = engine::RenderPipeline::CaptureScreen();
  if (!picture) throw std::runtime_error("no picture");
  Save(*picture, file);
  return *picture;
}

// The screens the pictures are taken at: a common phone, a narrow one and a wide one, and what the names of
// their files end in.
struct ScreenSize {
  int width, height;
  const char* suffix;
};
inline constexpr ScreenSize kScreenSizes[] = {{1280, 720, ""}, {960, 720, "-960"}, {2560, 1080, "-2560"}};

// A test's name for a size, "1280x720".
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace townshot
