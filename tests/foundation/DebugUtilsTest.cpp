/*
 * Checks which log lines the debug helpers write, at which level and with which decoration, and
 * when the debug component is enabled. The capture is made first, so the lines of the calls after
 * it can be compared with a list in order.
 */
#include <gtest/gtest.h>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugUtils.h"

namespace {

using engine::LogLevel;

TEST(DebugUtilsTest, ChannelsWriteAtTheirLevelsWithTheirDecorations) {
  engine::LogCapture log;
  DebugUtils::Log("plain");
  DebugUtils::LogNetwork("net line");
  DebugUtils::LogTouch("tap");
  DebugUtils::LogWithColor("hot", engine::Color(1, 0, 0, 0.2f));
  // The channel 0.5 gives 127.5 of 255 and is cut to 127, hence 7F in the expected tag.
  DebugUtils::LogWithColor("half", engine::Color(0.5f, 1, 0));
  DebugUtils::Warning("careful");
  DebugUtils::Error(42);
  DebugUtils::Assert(false, "never written");

  std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::eInfo, "plain"},
      {LogLevel::eInfo, "net line"},
      {LogLevel::eInfo, "TOUCH : tap"},
      {LogLevel::eInfo, "<color=#FF0000FF>hot</color>"},
      {LogLevel::eInfo, "<color=#7FFF00FF>half</color>"},
      {LogLevel::eWarning, "careful"},
      {LogLevel::eError, "42"},
  };
  // Fatal on purpose, since the loop indexes the captured lines by the expected count.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].first) << i;
    EXPECT_EQ(log.Lines()[i].text, expected[i].second);
  }
}

TEST(DebugToolTest, StaysOffUntilDebuggingStarts) {
  engine::Scene scene;
  auto& tool = scene.Create("debug").AddComponent<DebugTool>();
  scene.Frame(0.1f);
  EXPECT_FALSE(tool.Enabled()) << "switches itself off when it starts without debugging";
  tool.StartDebug();
  // Starts are not counted: one EndDebug undoes both.
  tool.StartDebug();
  EXPECT_TRUE(tool.DEBUG);
  EXPECT_TRUE(tool.Enabled());
  tool.EndDebug();
  EXPECT_FALSE(tool.DEBUG);
  EXPECT_FALSE(tool.Enabled());
}

}  // namespace
