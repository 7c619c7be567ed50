/*
 * Each late frame points the outline camera at a texture and hands this camera a chain of post
 * steps that blurs the texture, cuts the solid shapes out and lays the rest over the scene.
 * Textures and materials are made on first need and kept between frames. Switching the component
 * off drops them all, and the next use makes them again.
 */
#include "render/AoeOutLine.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "render/RenderShaders.h"

namespace {

// Returns a texture of the asked size, reusing the given one and resizing it only when its size
// differs, so an unchanged size costs no new texture.
std::shared_ptr<engine::RenderTexture> Fit(std::shared_ptr<engine::RenderTexture> texture, int width,
                                           int height, bool depth) {
  if (!texture) return std::make_shared<engine::RenderTexture>(width, height, depth);
  if (texture->Width() != width || texture->Height() != height) texture->Resize(width, height);
  return texture;
}

}  // namespace

// Fills the slot once and returns what it holds from then on, so a shader name changed later has
// no effect until OnDisable empties the slot. An unknown shader name falls back to the unlit one.
std::shared_ptr<engine::Material> AoeOutLine::Make(std::shared_ptr<engine::Material>& slot,
                                                   const std::string& shader, const char* name) {
  if (!slot) {
    std::shared_ptr<engine::Shader> found = engine::Shader::Find(shader);
    if (!found) found = engine::Shader::Find(engine::Shader::kUnlit);
    slot = std::make_shared<engine::Material>(found, name);
  }
  return slot;
}

engine::Material& AoeOutLine::compositeMaterial() {
  return *Make(m_CompositeMaterial, compositeShader, "AoeOutLine Composite");
}
engine::Material& AoeOutLine::blurMaterial() {
  return *Make(m_BlurMaterial, blurShader, "AoeOutLine Blur");
}
engine::Material& AoeOutLine::cutoffMaterial() {
  return *Make(m_cutoffMaterial, cutoffShader, "AoeOutLine Cutoff");
}
engine::Material& AoeOutLine::outterLineMat() {
  return *Make(m_outterLineMat, outlineSolidShader, "AoeOutLine Solid");
}

// One unknown shader name switches the whole effect off, before the fallback in Make could draw
// with the unlit shader instead.
void AoeOutLine::OnFirstFrame() {
  for (const std::string* name : {&compositeShader, &blurShader, &cutoffShader, &outlineSolidShader}) {
    if (!engine::Shader::Find(*name)) {
      SetEnabled(false);
      return;
    }
  }
  EnsureTexture();
}

void AoeOutLine::OnEnable() {
  EnsureTexture();
}

void AoeOutLine::EnsureTexture() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  int width = std::max(1, camera->PixelWidth()), height = std::max(1, camera->PixelHeight());
  if (!outterLineTexture) outterLineTexture = std::make_shared<engine::RenderTexture>(width, height, true);
}

engine::PostStep AoeOutLine::FourTapCone(std::shared_ptr<const engine::RenderTexture> source,
                                         std::shared_ptr<const engine::RenderTexture> dest, int iteration) {
  if (iteration < 0) iteration = 0;
  while (m_BlurPasses.size() <= static_cast<size_t>(iteration)) {
    // Each pass needs its own copy: the steps are only listed here and drawn later, so a shared
    // material would give every pass the offset set last.
    auto pass = std::make_shared<engine::Material>(blurMaterial());
    m_BlurPasses.push_back(std::move(pass));
  }
  engine::Material& material = *m_BlurPasses[static_cast<size_t>(iteration)];
  // With Spread 0.7 the offsets are 0.5, 1.2 and 1.9 for iterations 0, 1 and 2.
  material.SetFloat("_Offset", static_cast<float>(iteration) * Spread + 0.5f);
  return {m_BlurPasses[static_cast<size_t>(iteration)], std::move(source), std::move(dest)};
}

std::vector<engine::PostStep> AoeOutLine::BuildSteps() {
  // The clamped values are written back to the public fields, so out-of-range settings from the
  // scene stay corrected.
  Iterations = std::clamp(Iterations, 0, kMaxIterations);
  Spread = std::clamp(Spread, kMinSpread, kMaxSpread);
  EnsureTexture();
  if (!outterLineTexture) return {};
  int width = outterLineTexture->Width(), height = outterLineTexture->Height();
  m_A = Fit(m_A, width, height, false);
  m_B = Fit(m_B, width, height, false);

  std::vector<engine::PostStep> steps;
  // The blur starts from a copy, because the untouched solid shapes are needed again for the
  // cutoff.
  steps.push_back({nullptr, outterLineTexture, m_A});
  for (int i = 0; i < Iterations; ++i)
    steps.push_back(i % 2 == 0 ? FourTapCone(m_A, m_B, i) : FourTapCone(m_B, m_A, i));
  steps.push_back({nullptr, nullptr, nullptr});  // the scene as it was drawn
  // The passes swap the two textures. Three iterations go A to B, B to A, A to B and end in B;
  // with none, the plain copy is still in A.
  std::shared_ptr<engine::RenderTexture> blurred = Iterations % 2 == 0 ? m_A : m_B;
  // These calls fill the two slots that the steps below read directly; without them the first
  // chain would carry null materials.
  cutoffMaterial();
  compositeMaterial();
  steps.push_back({m_cutoffMaterial, outterLineTexture, blurred});
  steps.push_back({m_CompositeMaterial, blurred, nullptr});
  return steps;
}

void AoeOutLine::OnLateFrame() {
  auto* camera = GetComponent<engine::Camera>();
  engine::Camera* outline = outterLineCamera.Get();
  if (!camera || !outline) return;
  EnsureTexture();
  outline->SetTargetTexture(outterLineTexture);
  outline->SetClear(engine::ClearFlags::eColorAndDepth);
  outline->SetBackgroundColor(engine::Color::Clear());
  outline->SetReplacementShader(outterLineMat().GetShader());
  // A switched-off outline camera is drawn here, once; a live one draws before this camera by its depth.
  if (!outline->IsActiveAndEnabled()) outline->Render();
  // The chain is rebuilt each frame, so changes to Iterations and Spread show at once.
  camera->SetPostSteps(BuildSteps());
}

void AoeOutLine::OnDisable() {
  if (auto* camera = GetComponent<engine::Camera>()) camera->SetPostSteps({});
  if (engine::Camera* outline = outterLineCamera.Get()) {
    // The target is cleared only while it is still this effect's texture, so one that other code
    // has set since is kept.
    if (outline->TargetTexture() == outterLineTexture) outline->SetTargetTexture(nullptr);
  }
  outterLineTexture.reset();
  m_A.reset();
  m_B.reset();
  m_CompositeMaterial.reset();
  m_BlurMaterial.reset();
  m_cutoffMaterial.reset();
  m_outterLineMat.reset();
  m_BlurPasses.clear();
}

void AoeOutLine::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Iterations", Iterations)
      .Add("Spread", Spread)
      .Add("outterLineCamera", outterLineCamera)
      .Add("compositeShader", compositeShader)
      .Add("blurShader", blurShader)
      .Add("cutoffShader", cutoffShader)
      .Add("outlineSolidShader", outlineSolidShader);
}

TORV_COMPONENT(AoeOutLine);
