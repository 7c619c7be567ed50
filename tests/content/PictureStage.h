#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/Strings.h"
#include "content/TownShot.h"
#include "datatables/texts/TextLoc.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"
#include "platform/TestTown.h"
#include "ui/MenuManager.h"

namespace townshot {

// The edges of a rectangle on the screen; world corners run bottom left, bottom right, top right, top left.
inline float Top(const engine::SceneObject& object) {
  return object.GetComponent<engine::RectTransform>()->WorldCorners()[2].y;
}
inline float Foot(const engine::SceneObject& object) {
  return object.GetComponent<engine::RectTransform>()->WorldCorners()[0].y;
}
inline float Left(const engine::SceneObject& object) {
  return object.GetComponent<engine::RectTransform>()->WorldCorners()[0].x;
}
inline float Right(const engine::SceneObject& object) {
  return object.GetComponent<engine::RectTransform>()->WorldCorners()[2].x;
}

using Texts = std::map<std::string, std::string, std::less<>>;

// The English words of the content's text files, by key ("key, id, English").
inline Texts EnglishTexts() {
  Texts texts;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "content" / "texts")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      size_t first = line.find(',');
      size_t second = first == std::string::npos ? first : line.find(',', first + 1);
      if (second == std::string::npos) continue;
      texts[std::string(base::Trim(line.substr(0, first)))] =
          std::string(base::Trim(line.substr(second + 1)));
    }
  }
  return texts;
}

// What a picture of the game's screens stands on: a hidden window of a phone's size over the test town with
// its lookout picture off, the content's templates, a settings store, and no screen open yet. The packaged
// texts are not there, so the pictures show the English words of the text files instead of their keys.
class PictureStage {
 public:
  PictureStage(int width, int height) : PictureStage(platform::OpenHidden(width, height)) {}
  // The stage, or null where this machine has no offscreen device to open its window on.
  static std::unique_ptr<PictureStage> Open(int width, int height) {
    auto window = platform::OpenHidden(width, height);
    if (!window) return nullptr;
    return std::unique_ptr<PictureStage>(new PictureStage(std::move(window)));
  }

  platform::Town& Town() { return m_Town; }
  engine::Scene& Scene() { return m_Town.scene; }
  engine::TemplateLibrary& Library() { return m_Library; }
  const Texts& English() const { return m_Texts; }
  // These services beside the stage's settings store, for a test that installs more of them (the packaged
  // texts, analytics) for as long as it runs.
  engine::ServiceSet With(engine::ServiceSet more) {
    more.settings = &m_Store;
    return more;
  }

  // Runs frames of 1/30 s for that long.
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      m_Town.scene.Frame(1.0f / 30);
  }
  // Every localised label that still carries its key shows its English words, from the next frame on.
  void ShowEnglish() {
    for (engine::SceneObject* root : m_Town.scene.Roots()) {
      for (engine::Label* label : root->GetComponentsInChildren<engine::Label>(true)) {
        auto* localised = label->Object().GetComponent<TextLoc>();
        if (!localised || !localised->Enabled()) continue;
        if (auto found = m_Texts.find(label->Text()); found != m_Texts.end()) label->SetText(found->second);
      }
    }
    m_Town.scene.Frame(1.0f / 30);
  }
  // Runs the scene for a while, shows English words and writes the picture under that file name.
  engine::Image Take(const std::string& file, float seconds) {
    Frames(seconds);
    ShowEnglish();
    return townshot::Take(file);
  }

 private:
  explicit PictureStage(std::unique_ptr<platform::Window> window) : m_Window(std::move(window)) {
    engine::UIAtlas::Clear();
    m_Town.canvas->Object().Find("Lookout Picture")->SetActive(false);
    m_Library.AddContentFolders(SourceDir() / "content");
    m_Town.scene.SetTemplates(&m_Library);
    MenuManagerTorv::Instance()->Destroy();
  }

  std::unique_ptr<platform::Window> m_Window;
  platform::Town m_Town;
  engine::TemplateLibrary m_Library;
  engine::SettingsStore m_Store;
  engine::ScopedServices m_Services{{.settings = &m_Store}};
  Texts m_Texts = EnglishTexts();
};

}  // namespace townshot
