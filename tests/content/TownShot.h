#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/graphics/RenderPipeline.h"
#include "platform/ImageCodec.h"

namespace townshot {

inline std::filesystem::path SourceDir() {
  const char* source = std::getenv("TORV_SOURCE_DIR");
  return source ? source : ".";
}

// Draws the frame and writes it as build/shots/<file> (or into $TORV_SHOT_DIR) for people to look at.
inline engine::Image Take(const std::string& file) {
  engine::RenderPipeline::Render();
  std::optional<engine::Image> picture = engine::RenderPipeline::CaptureScreen();
  if (!picture) throw std::runtime_error("no picture");
  const char* folder = std::getenv("TORV_SHOT_DIR");
  std::filesystem::path out = folder ? std::filesystem::path(folder) : SourceDir() / "build" / "shots";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(engine::WriteImageFile(*picture, out / file));
  return *picture;
}

}  // namespace townshot
