#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace engine {

// Meshes made anew for each camera (ribbons and billboards turn to face it), kept per camera so that two
// cameras in one frame do not overwrite each other's.
class PerCameraMeshes {
 public:
  std::shared_ptr<Mesh> For(const Camera* camera);
  void Clear() { m_Meshes.clear(); }

 private:
  std::vector<std::pair<const Camera*, std::shared_ptr<Mesh>>> m_Meshes;
};

// A strip through points, as wide as asked and always turned to the camera; colours and widths run from the
// first point to the last. Transparent by default.
class LineRenderer : public Renderer {
 public:
  LineRenderer();

  const std::vector<Vec3>& Positions() const { return m_Positions; }
  void SetPositions(std::vector<Vec3> positions) { m_Positions = std::move(positions); }
  int PositionCount() const { return static_cast<int>(m_Positions.size()); }
  void SetPosition(int index, Vec3 position) { m_Positions.at(static_cast<size_t>(index)) = position; }
  void SetWidth(float start, float end) { m_StartWidth = start, m_EndWidth = end; }
  void SetColors(Color start, Color end) { m_StartColor = start, m_EndColor = end; }
  bool UseWorldSpace() const { return m_UseWorldSpace; }
  void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }

  Bounds LocalBounds() const override;
  void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
  void Describe(Fields& fields) override;

 private:
  std::vector<Vec3> m_Positions;
  float m_StartWidth = 0.1f;
  float m_EndWidth = 0.1f;
  Color m_StartColor = Color::White();
  Color m_EndColor = Color::White();
  bool m_UseWorldSpace = true;
  bool m_Loop = false;
  PerCameraMeshes m_Meshes;
};

// A sprite as a flat quad in the world, facing -z of its object (towards a camera that looks along +z).
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Color GetColor() const { return m_Color; }
  void SetColor(Color color);
  void SetFlip(bool x, bool y);

  Bounds LocalBounds() const override;
  void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
  void Describe(Fields& fields) override;

 private:
  void Rebuild();

  std::shared_ptr<Sprite> m_Sprite;
  Color m_Color = Color::White();
  bool m_FlipX = false, m_FlipY = false;
  std::shared_ptr<Mesh> m_Mesh;
  std::shared_ptr<Material> m_Textured;  // the shared material with the sprite's texture
  bool m_Dirty = true;
};

// Sparks, smoke and glitter: particles born at the object (in a cone or a sphere), moving, falling, growing
// or shrinking and fading, drawn as camera-facing squares. It restarts whenever it is activated; its random
// source is its own, so a run is the same every time.
class ParticleSystem : public Renderer {
 public:
  TORV_NESTED_ENUM(Shape, uint8_t, eCone, eSphere);

  ParticleSystem();

  // Starts from the beginning, or goes on from where a pause held it.
  void Play();
  // Holds emission and the particles where they are until the next Play.
  void Pause();
  bool IsPaused() const { return m_Paused; }
  // Stops emitting; living particles run out. With `clear`, they go at once.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  // Runs the system on by this many seconds (the frame does this with the scene's scaled time).
  void Simulate(float seconds);
  bool IsPlaying() const { return m_Playing; }
  bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
  int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

  // The settings, as templates name them.
  float duration = 5;
  bool looping = true;
  bool playOnEnable = true;
  float startLifetime = 1.5f;
  float startSpeed = 2;
  float startSize = 0.3f;
  float endSizeFactor = 1;  // size at the end of life, times the start size
  Color startColor = Color::White();
  Color endColor = Color(1, 1, 1, 0);
  float gravity = 0;        // times 9.81, downwards
  float emissionRate = 20;  // per second
  int burst = 0;            // at each start
  Shape shape = Shape::eCone;
  float shapeAngle = 25;  // degrees, the cone's half angle
  float shapeRadius = 0.1f;
  int maxParticles = 300;
  bool worldSpace = true;
  uint32_t seed = 1;

  Bounds LocalBounds() const override;
  void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

  // A soft round dot, the default look of particles.
  static std::shared_ptr<Texture> DotTexture();

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };
  void Spawn(int count);

  std::vector<Particle> m_Particles;
  bool m_Playing = false;
  bool m_Paused = false;
  float m_Time = 0;
  float m_EmitDebt = 0;
  std::mt19937 m_Random;
  PerCameraMeshes m_Meshes;
};

// Text standing in the world, facing -z of its object and centred on it: a line, or lines broken at "\n",
// each centred; `CharacterSize` is the height of one line in world units. Its picture is made again only
// when the text changes.
class TextMesh : public Renderer {
 public:
  TextMesh();

  const std::string& Text() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }
  float CharacterSize() const { return m_CharacterSize; }
  void SetCharacterSize(float size) { m_CharacterSize = size; }
  Color GetColor() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }

  Bounds LocalBounds() const override;
  void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
  void Describe(Fields& fields) override;

  // Pixels a line is drawn with, whatever its size in the world.
  static constexpr int kPixelHeight = 64;
  // The picture of the text, its lines one under another; none without a rasterizer or words.
  static std::optional<Image> RasterizeLines(std::string_view text);

 private:
  void Refresh();

  std::string m_Text;
  float m_CharacterSize = 0.5f;
  Color m_Color = Color::White();
  std::string m_Drawn;  // the text and colour the mesh shows
  Color m_DrawnColor = Color::Clear();
  float m_DrawnSize = 0;
  float m_Aspect = 0;  // width over height of the picture
  float m_Lines = 1;   // the picture's height in lines
  std::shared_ptr<Mesh> m_Mesh;
  std::shared_ptr<Material> m_Material;
};

}  // namespace engine
