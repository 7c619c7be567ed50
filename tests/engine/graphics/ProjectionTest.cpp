#include <limits>

#include <gtest/gtest.h>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Projection.h"
#include "engine/graphics/Screen.h"

namespace engine {
namespace {

Projection CameraAt(glm::vec3 position, bool ortho) {
  Projection p;
  p.cameraToWorld = Translate(position);
  p.orthographic = ortho;
  p.fieldOfView = 60;
  p.orthographicSize = 5;
  p.targetWidth = 1280;
  p.targetHeight = 720;
  return p;
}

TEST(Projection, WorldAndScreenPointsRoundTripFromTheBottomLeft) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Projection p = CameraAt({0, 0, -10}, ortho);
    glm::vec3 centre = p.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640, 0.01f);
    EXPECT_NEAR(centre.y, 360, 0.01f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // Up in the world is up on the screen, right is right.
    glm::vec3 upRight = p.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 640);
    EXPECT_GT(upRight.y, 360);
    glm::vec3 back = p.ScreenToWorldPoint(p.WorldToScreenPoint({2, -1, 3}));
    EXPECT_NEAR(back.x, 2, 1e-3f);
    EXPECT_NEAR(back.y, -1, 1e-3f);
    EXPECT_NEAR(back.z, 3, 1e-3f);

    Ray ray = p.ScreenPointToRay({upRight.x, upRight.y});
    float t = -ray.origin.z / ray.direction.z;
    EXPECT_NEAR(ray.At(t).x, 1, 1e-3f);
    EXPECT_NEAR(ray.At(t).y, 1, 1e-3f);
  }
}

TEST(Projection, PointsBehindTheCameraHaveNegativeDepthAndViewportsOffsetPixels) {
  Projection p = CameraAt({0, 0, 0}, false);
  EXPECT_LT(p.WorldToScreenPoint({0, 0, -5}).z, 0);
  p.viewportRect = {0.5f, 0, 0.5f, 1};
  glm::vec3 centre = p.WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 960, 0.01f);
}

TEST(Frustum, CullsBoxesOutsideAndKeepsThoseInside) {
  Projection p = CameraAt({0, 0, -10}, false);
  Frustum frustum(p.Matrix() * p.View());
  EXPECT_TRUE(frustum.Intersects(Bounds{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_TRUE(frustum.Intersects(Bounds{{0, 0, -9}, {0.5f, 0.5f, 2}}));  // crosses the near plane
  EXPECT_FALSE(frustum.Intersects(Bounds{{0, 0, -20}, {1, 1, 1}}));      // behind
  EXPECT_FALSE(frustum.Intersects(Bounds{{100, 0, 0}, {1, 1, 1}}));      // far right
  EXPECT_FALSE(frustum.Intersects(Bounds{{0, 0, 2000}, {1, 1, 1}}));     // past the far plane
  EXPECT_FALSE(frustum.Intersects(Bounds{}));
}

TEST(Screen, AFullScreenRequestScalesTheDrawnSizeAndNeverZeroDpi) {
  Screen::SetWindowPixels(1920, 1080);
  Screen::SetResolution(1440, 810, true);
  EXPECT_EQ(Screen::Width(), 1440);
  EXPECT_EQ(Screen::Height(), 810);
  EXPECT_EQ(Screen::WindowWidth(), 1920);
  Screen::SetResolution(4000, 2000, true);  // larger than the window: drawn at its size
  EXPECT_EQ(Screen::Height(), 1080);
  Screen::SetDpi(0);
  EXPECT_GT(Screen::Dpi(), 0);
}

// A screen that reports no density is taken for a phone: a quarter inch is the same share of its shorter side
// at every size, so a finger's lift or a tap's slack covers as much of the city as on the screen it was
// tuned on.
TEST(Screen, WithoutAReportedDensityAQuarterInchKeepsItsShareOfTheScreen) {
  Screen::SetResolution(100000, 100000, false);  // no render scale
  Screen::SetDpi(0);
  const struct {
    int width, height;
    float dpi;
  } cases[] = {{1280, 720, 96}, {960, 720, 96}, {2560, 1080, 144}, {720, 1280, 96}, {640, 360, 48}};
  for (const auto& c : cases) {
    Screen::SetWindowPixels(c.width, c.height);
    EXPECT_FLOAT_EQ(Screen::Dpi(), c.dpi) << c.width << " x " << c.height;
  }
  Screen::SetWindowPixels(2560, 1080);
  Screen::SetDpi(401);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 401) << "a reported density stands";
  Screen::SetDpi(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Screen::Dpi(), 144);
  Screen::SetWindowPixels(1280, 720);
}

}  // namespace
}  // namespace engine
