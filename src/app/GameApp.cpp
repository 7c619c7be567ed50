/*
 * Builds the template library and the scene, then steps the scene until it asks to quit. Run paces
 * the frames on a clock and passes each one's measured length to Frame, which a caller with its
 * own clock can also call directly.
 */
#include "app/GameApp.h"

#include <algorithm>

#include "engine/graphics/RenderPipeline.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"

GameApp::GameApp(GameAppOptions options)
    : m_Options(std::move(options)),
      m_Templates(std::make_unique<engine::TemplateLibrary>()),
      m_Scene(std::make_unique<engine::Scene>()) {
  if (m_Options.contentRoot) {
    m_Templates->AddContentFolders(*m_Options.contentRoot);
  } else {
    m_Templates->AddResources(engine::Services::GetResources());
  }
  // The scene gets a plain pointer to the library, set before the first scene loads. m_Templates
  // is declared before m_Scene, so the scene is destroyed first and the pointer outlives its use.
  m_Scene->SetTemplates(m_Templates.get());
  m_Scene->LoadScene(m_Options.firstScene);
}

GameApp::~GameApp() = default;

engine::Scene& GameApp::GetScene() {
  return *m_Scene;
}

engine::TemplateLibrary& GameApp::Templates() {
  return *m_Templates;
}

bool GameApp::Frame(float seconds) {
  engine::Input::BeginFrame();
  m_Scene->Frame(seconds);
  if (m_Options.drawEveryFrame) engine::RenderPipeline::Render();
  return !m_Scene->QuitRequested();
}

void GameApp::Run(engine::Clock& clock, const std::function<bool()>& beforeFrame,
                  const std::function<void()>& afterFrame) {
  double last = clock.Seconds();
  double next = last;
  while (!m_Scene->QuitRequested()) {
    int rate = m_Scene->GetTime().TargetFrameRate();
    // A rate of zero or less runs unpaced and leaves next behind; the max below brings it up to
    // the clock when pacing resumes.
    if (rate > 0) {
      next += 1.0 / rate;
      // Running late: start again from now rather than rushing frames to catch up.
      next = std::max(next, clock.Seconds());
      clock.SleepUntil(next);
    }
    if (beforeFrame && !beforeFrame()) break;
    // Read after the sleep and the events, so the frame's length includes both.
    double now = clock.Seconds();
    float length = static_cast<float>(now - last);
    last = now;
    if (!Frame(length)) break;
    if (afterFrame) afterFrame();
  }
}
