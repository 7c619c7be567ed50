#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

// The title screen: the game's name over the town, the start button while nobody is logged in, and the bar
// with a status line that the launcher drives while it downloads and prepares the game. A progress of 1 or
// more closes the screen on its next frame.
class ScreenHandler_TitleUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnUpdate() override;

  // The bar, and its closing at 1 or more.
  void SetProgress(float progress);
  // The same bar, without closing.
  void SetDownloadProgress(float progress);
  float Progress() const { return m_Value; }
  // The login buttons, or the bar: one or the other shows.
  void ShowButtons(bool show);
  // Which archive of how many is downloading, for the status line.
  void SetDownloading(int index, int count);
  void Downloading(bool on);
  void Decompressing(bool on);
  const std::string& StatusText() const { return m_StatusText; }

  void OnClickStart();

  engine::Ref<engine::SceneObject> m_Buttons;
  engine::Ref<engine::SceneObject> m_ProgressRoot;
  engine::Ref<engine::UIImage> m_ProgressFill;
  engine::Ref<engine::Label> m_Status;

 private:
  void RefreshStatus();

  float m_Value = 0;
  bool m_CloseRequested = false;
  bool m_Downloading = false;
  bool m_Decompressing = false;
  int m_DownloadIndex = 0;
  int m_DownloadCount = 0;
  std::string m_StatusText;
};
