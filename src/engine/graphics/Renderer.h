#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "base/Enum.h"
#include "engine/graphics/Bounds.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;
class MeshBuilder;

TORV_ENUM(ShadowCasting, uint8_t, eOff, eOn, eTwoSided, eShadowsOnly);

// What a renderer needs to know of the camera it is drawn for.
struct RenderView {
  const Camera* camera = nullptr;
  glm::vec3 position{0};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 up{0, 1, 0};
};

// Base of everything that draws in the world. It holds the materials: shared ones by default, and its own
// copy of each once asked for it (`GetMaterial`), named "<name> (Instance)", so a tint on one building leaves
// its neighbours alone. Enabled renderers on active objects are drawn by every camera whose mask has their
// layer.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // The first shared material; null when there is none.
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_Materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The renderer's own copy of the first material, made on first access; null when there is none.
  std::shared_ptr<Material> GetMaterial();
  // Puts a material in place as the renderer's own: later own accesses change it rather than a copy.
  void SetMaterial(std::shared_ptr<Material> material);
  std::vector<std::shared_ptr<Material>> GetMaterials();
  // Whether the material at this place is the renderer's own (a copy, or one put in place by SetMaterial).
  bool OwnsMaterial(size_t index = 0) const { return index < m_Owned.size() && m_Owned[index]; }

  ShadowCasting ShadowCastingMode() const { return m_ShadowCasting; }
  void SetShadowCastingMode(ShadowCasting mode) { m_ShadowCasting = mode; }
  bool ReceiveShadows() const { return m_ReceiveShadows; }
  void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
  int SortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  // In the object's own space, and in the world. The world bounds are worked out again only when the
  // object's placement or the local bounds changed.
  virtual Bounds LocalBounds() const = 0;
  Bounds WorldBounds() const;

  // Whether some camera's pass found it in view, or throwing a shadow into the view, when the last frame's
  // draw list was built. False before any list and for a renderer that a camera does not see.
  bool IsVisible() const;

  // Adds what this renderer draws for one camera.
  virtual void Collect(const RenderView& view, std::vector<DrawItem>& out) = 0;

  // Every renderer that is enabled on an active object, in the order they became so (swapped on removal).
  static const std::vector<Renderer*>& Live();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // One item for a sub-mesh, with the shadow settings and layer of this renderer filled in.
  DrawItem MakeItem(std::shared_ptr<const Mesh> mesh, int subMesh, std::shared_ptr<const Material> material,
                    const glm::mat4& model, const RenderView& view) const;

 private:
  // Replaces a shared material by the renderer's copy of it, once.
  void OwnMaterial(size_t index);
  std::vector<std::shared_ptr<Material>> m_Materials;
  std::vector<bool> m_Owned;
  ShadowCasting m_ShadowCasting = ShadowCasting::eOn;
  bool m_ReceiveShadows = true;
  int m_SortingOrder = 0;
  void Register();
  void Unregister();

  size_t m_LiveIndex = SIZE_MAX;

  friend class RenderPipeline;
  uint64_t m_VisibleInList = 0;  // the number of the list that last saw it
  mutable uint64_t m_BoundsVersion = 0;
  mutable Bounds m_BoundsLocal;
  mutable Bounds m_BoundsWorld;
};

// Holds the mesh of its object. A mesh asked for with `GetMesh` is the filter's own copy from then on.
class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return m_Mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    m_Owned = false;
  }
  std::shared_ptr<Mesh> GetMesh();

 private:
  std::shared_ptr<Mesh> m_Mesh;
  bool m_Owned = false;
};

// Draws the mesh of the object's MeshFilter, one sub-mesh a material (the last material serves the rest).
class MeshRenderer : public Renderer {
 public:
  Bounds LocalBounds() const override;
  void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

 private:
  // The object's filter, looked up again once its components changed.
  MeshFilter* Filter() const;
  mutable Ref<MeshFilter> m_Filter;
  mutable uint64_t m_FilterHierarchy = 0;
  mutable bool m_FilterKnown = false;
};

// The engine's default look for new renderers: lit, white, vertex colours.
std::shared_ptr<Material> DefaultMaterial();
// One material a shader, shared by every part that colours itself by its vertices; null for an unknown
// shader.
std::shared_ptr<Material> SharedMaterialFor(std::string_view shaderName);

TORV_ENUM(PrimitiveShape, uint8_t, eBox, eWedge, eCylinder, eCone, eSphere, eQuad);

// A model's part made from a primitive, as templates describe models:
//   <Primitive m_Shape="eCone" m_Size="2 1.6 2" m_Color="#2A9D8F" position="0 4.8 0"/>
// It fills the object's MeshFilter and MeshRenderer (adding them when missing) once its fields are set.
// Cylinders, cones and spheres take their width from x and z and their height from y.
class Primitive : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  // Builds the mesh anew from the fields.
  void Rebuild();

 private:
  PrimitiveShape m_Shape = PrimitiveShape::eBox;
  Vec3 m_Size = Vec3::One();
  Color m_Color = Color::White();
  int m_Segments = 12;
  int m_Rings = 8;
  std::string m_Shader = "Engine/Lit";
};

// Adds one primitive, centred on its origin and placed by `place`, as Primitive and ModelMesh shape it.
void AddPrimitive(MeshBuilder& builder, PrimitiveShape shape, Vec3 size, Color color, int segments, int rings,
                  const glm::mat4& place = glm::mat4(1));

// One placed shape of a ModelMesh, in the mesh's own space: turned by Euler degrees, then moved to `at`.
struct MeshPart {
  PrimitiveShape shape = PrimitiveShape::eBox;
  Vec3 size = Vec3::One();
  Color color = Color::White();
  Vec3 at;
  Vec3 turn;
  int segments = 8;

  void Describe(Fields& fields);
};

// A whole rigid model as one mesh on its own object, from a list of placed shapes: a building of a dozen
// boxes, wedges and cylinders is one draw, and its bounds are those of the model in its own space.
//   <Object with="ModelMesh">
//     <Field name="m_Parts[]" m_Shape="eBox" m_Size="2 2 1.2" m_Color="#FFF1D6" m_At="0 0 0.6"/>
//   </Object>
// A model made in crowds (the town's cars and walkers) sets m_Shared: every copy built from the same parts
// then draws the one mesh, which is built once, held once and joined with its copies into few draws.
class ModelMesh : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  // Builds the mesh anew from the parts (a shared one is taken from a live copy with the same parts).
  void Rebuild();
  const std::vector<MeshPart>& Parts() const { return m_Parts; }
  bool Shared() const { return m_Shared; }

 private:
  std::shared_ptr<Mesh> Build() const;

  std::vector<MeshPart> m_Parts;
  std::string m_Shader = "Engine/Lit";
  bool m_Shared = false;
};

// Marks a model whose parts never move: at its first frame they are merged into as few meshes as their
// materials allow (see MergeStillParts).
class StillModel : public Component {
 public:
  void OnFirstFrame() override;
  int MergedParts() const { return m_Merged; }

 private:
  int m_Merged = 0;
};

}  // namespace engine
