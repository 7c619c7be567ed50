/*
 * Keeps the enabled renderers in one list and turns them into draw items, and builds the meshes
 * that primitives and models draw. Primitive and ModelMesh shape a mesh from their fields when
 * created, and ShowMesh puts it on the object's filter and renderer. For each camera,
 * MeshRenderer::Collect then reads the mesh back from the filter and pairs its sub-meshes with
 * materials. The live list, the default material, the materials by shader and the shared meshes
 * are static and common to all objects; copies are made only when an owner asks for its own.
 */
#include "engine/graphics/Renderer.h"

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/StillParts.h"
#include "engine/scene/Log.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace engine {
namespace {

// Holds plain pointers that own nothing, so a renderer has to leave the list before it is gone.
std::vector<Renderer*>& LiveList() {
  static std::vector<Renderer*> s_Live;
  return s_Live;
}

}  // namespace

std::shared_ptr<Material> DefaultMaterial() {
  static std::shared_ptr<Material> s_Default = Material::Create(Shader::kLit, "Default-Material");
  return s_Default;
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // Covers a renderer destroyed while still enabled, which would leave a dangling pointer in the
  // live list. After OnDisable this does nothing.
  Unregister();
}

const std::vector<Renderer*>& Renderer::Live() {
  return LiveList();
}

void Renderer::OnEnable() {
  Register();
}

void Renderer::OnDisable() {
  Unregister();
}

void Renderer::Register() {
  // SIZE_MAX means not in the list, so enabling twice does not add the renderer twice.
  if (m_LiveIndex != SIZE_MAX) return;
  m_LiveIndex = LiveList().size();
  LiveList().push_back(this);
}

void Renderer::Unregister() {
  if (m_LiveIndex == SIZE_MAX) return;
  std::vector<Renderer*>& live = LiveList();
  // The last entry fills the gap, so removal needs no search or shifting but changes the order:
  // removing B from A, B, C, D leaves A, D, C, and D's index becomes 1. When this renderer is
  // itself the last, these lines write it onto itself, so its own index may be reset only after
  // them.
  live[m_LiveIndex] = live.back();
  live[m_LiveIndex]->m_LiveIndex = m_LiveIndex;
  live.pop_back();
  m_LiveIndex = SIZE_MAX;
}

void Renderer::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ShadowCasting", m_ShadowCasting).Add("m_ReceiveShadows", m_ReceiveShadows);
  fields.Add("m_SortingOrder", m_SortingOrder);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
  return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // m_Owned runs parallel to m_Materials, one flag a place, so both must grow and change together.
  // Only the first place is replaced; further materials stay.
  if (m_Materials.empty()) {
    m_Materials.push_back(std::move(material));
    m_Owned.push_back(false);
  } else {
    m_Materials[0] = std::move(material);
    m_Owned[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_Materials = std::move(materials);
  m_Owned.assign(m_Materials.size(), false);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // Place 0 exists by now even if the list was empty. A null material is not marked as owned, as
  // there is nothing to own.
  m_Owned[0] = m_Materials[0] != nullptr;
}

void Renderer::OwnMaterial(size_t index) {
  // The index must be within the list; both callers see to that. An owned material is left as it
  // is, so repeated calls to GetMaterial return the same copy and keep changes made to it.
  if (m_Owned[index] || !m_Materials[index]) return;
  auto copy = std::make_shared<Material>(*m_Materials[index]);
  copy->SetName(m_Materials[index]->Name() + " (Instance)");
  m_Materials[index] = std::move(copy);
  m_Owned[index] = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (m_Materials.empty()) return nullptr;
  OwnMaterial(0);
  return m_Materials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  for (size_t i = 0; i < m_Materials.size(); ++i)
    OwnMaterial(i);
  return m_Materials;
}

// The result is cached under the transform version and the local bounds. The local bounds are
// compared as well because a new mesh can change them while the object stands still.
Bounds Renderer::WorldBounds() const {
  const Bounds local = LocalBounds();
  const uint64_t version = Object().TransformVersion();
  if (version != m_BoundsVersion || local.center != m_BoundsLocal.center ||
      local.extents != m_BoundsLocal.extents) {
    m_BoundsWorld = local.Transformed(Object().LocalToWorld());
    m_BoundsLocal = local;
    m_BoundsVersion = version;
  }
  return m_BoundsWorld;
}

bool Renderer::IsVisible() const {
  // 0 means no pass has seen it yet. Without that check, such a renderer would count as visible
  // while the number of lists is still 0.
  return m_VisibleInList != 0 && m_VisibleInList == RenderPipeline::ListsBuilt();
}

DrawItem Renderer::MakeItem(std::shared_ptr<const Mesh> mesh, int subMesh,
                            std::shared_ptr<const Material> material, const glm::mat4& model,
                            const RenderView& view) const {
  DrawItem item;
  item.mesh = std::move(mesh);
  item.subMesh = subMesh;
  item.material = std::move(material);
  item.model = model;
  item.sortOrder = m_SortingOrder;
  item.castShadows = m_ShadowCasting != ShadowCasting::eOff;
  item.shadowsOnly = m_ShadowCasting == ShadowCasting::eShadowsOnly;
  item.receiveShadows = m_ReceiveShadows;
  // The mesh was moved into the item above, so only item.mesh may be read here. Without a mesh,
  // the matrix's translation column serves as the centre.
  glm::vec3 centre =
      item.mesh ? glm::vec3(model * glm::vec4(item.mesh->LocalBounds().center, 1)) : glm::vec3(model[3]);
  // Depth runs along the view direction and is not the distance: from the origin looking along z,
  // a centre at (3, 0, 10) has depth 10. It is negative behind the camera.
  item.viewDepth = glm::dot(centre - view.position, view.forward);
  return item;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
  // Copies once; later calls return the same copy until SetSharedMesh clears the flag. With no
  // mesh it returns null and owns nothing.
  if (m_Mesh && !m_Owned) {
    m_Mesh = std::make_shared<Mesh>(*m_Mesh);
    m_Owned = true;
  }
  return m_Mesh;
}

MeshFilter* MeshRenderer::Filter() const {
  const uint64_t hierarchy = Object().HierarchyVersion();
  // The flag lets a missing filter be remembered too, so an object without one is not searched
  // again until its hierarchy version changes.
  if (!m_FilterKnown || hierarchy != m_FilterHierarchy) {
    m_Filter = GetComponent<MeshFilter>();
    m_FilterHierarchy = hierarchy;
    m_FilterKnown = true;
  }
  return m_Filter.Get();
}

Bounds MeshRenderer::LocalBounds() const {
  auto* filter = Filter();
  return filter && filter->SharedMesh() ? filter->SharedMesh()->LocalBounds() : Bounds{};
}

void MeshRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
  auto* filter = Filter();
  if (!filter || !filter->SharedMesh()) return;
  const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
  const std::vector<std::shared_ptr<Material>>& materials = SharedMaterials();
  const glm::mat4& model = Object().LocalToWorld();
  // The mesh's bounds placed by the object's matrix: what the item would work out again.
  const Bounds bounds = WorldBounds();
  for (int s = 0; s < mesh->SubMeshCount(); ++s) {
    std::shared_ptr<Material> material;
    // With two materials, sub-meshes 0 to 3 take materials 0, 1, 1, 1. An empty list or a null
    // place falls back to the default material.
    if (!materials.empty()) material = materials[std::min(static_cast<size_t>(s), materials.size() - 1)];
    if (!material) material = DefaultMaterial();
    out.push_back(MakeItem(mesh, s, material, model, view));
    // These are the bounds of the whole mesh, so every sub-mesh carries the same ones.
    out.back().knownBounds = bounds;
  }
}

std::shared_ptr<Material> SharedMaterialFor(std::string_view shaderName) {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> s_ByShader;
  auto it = s_ByShader.find(shaderName);
  if (it != s_ByShader.end()) return it->second;
  std::shared_ptr<Shader> shader = Shader::Find(shaderName);
  // An unknown name is not remembered, so a shader registered later under it is still found.
  if (!shader) return nullptr;
  auto material = std::make_shared<Material>(std::move(shader), std::string(shaderName));
  s_ByShader.emplace(std::string(shaderName), material);
  return material;
}

void Primitive::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Shape", m_Shape).Add("m_Size", m_Size).Add("m_Color", m_Color);
  fields.Add("m_Segments", m_Segments).Add("m_Rings", m_Rings).Add("m_Shader", m_Shader);
}

void Primitive::OnCreate() {
  Rebuild();
}

void AddPrimitive(MeshBuilder& builder, PrimitiveShape shape, Vec3 size, Color color, int segments, int rings,
                  const glm::mat4& place) {
  // Models come from downloaded templates too: a shape's detail stays within what a low-poly model uses.
  constexpr int kMostSegments = 64, kMostRings = 32;
  // Both limits matter: 1 segment becomes 3, the fewest that enclose an area, and 500 becomes 64.
  segments = std::clamp(segments, 3, kMostSegments);
  rings = std::clamp(rings, 2, kMostRings);
  glm::vec3 extent = size.Glm();
  // The wider of x and z sets the radius and the other is squeezed: a size of 2 x 3 x 1 gives
  // radius 1 and a stretch of 1 in x and 0.5 in z. A radius of 0 keeps the stretch at 1 instead of
  // dividing by zero.
  float radius = std::max(extent.x, extent.z) * 0.5f;
  // Round shapes are built round and then stretched to the size.
  glm::mat4 stretch =
      Scale({radius > 0 ? extent.x * 0.5f / radius : 1, 1, radius > 0 ? extent.z * 0.5f / radius : 1});
  switch (shape) {
    case PrimitiveShape::eBox:
      builder.Box(extent, color, place);
      break;
    case PrimitiveShape::eWedge:
      builder.Wedge(extent, color, place);
      break;
    case PrimitiveShape::eCylinder:
      // The stretch stands on the right so that it acts first, along the shape's own axes; after a
      // turn it would skew the shape.
      builder.Cylinder(radius, extent.y, segments, color, place * stretch);
      break;
    case PrimitiveShape::eCone:
      builder.Cone(radius, extent.y, segments, color, place * stretch);
      break;
    case PrimitiveShape::eSphere:
      // A sphere of diameter 1 scaled by the extent gets its full size on all three axes, so the
      // stretch is not used.
      builder.Sphere(0.5f, segments, rings, color, place * Scale(extent));
      break;
    case PrimitiveShape::eQuad:
      // The z size has no effect on a quad.
      builder.Quad({extent.x, extent.y}, color, place);
      break;
  }
}

namespace {

// Puts a built mesh on the object's filter and renderer, adding them when missing.
void ShowMesh(Component& owner, std::shared_ptr<Mesh> mesh, const std::string& shaderName) {
  // A filter or renderer already there is reused, so a rebuild swaps the mesh and the first
  // material and leaves the renderer's other settings alone.
  auto* filter = owner.GetComponent<MeshFilter>();
  if (!filter) filter = &owner.Object().AddComponent<MeshFilter>();
  filter->SetSharedMesh(std::move(mesh));
  auto* renderer = owner.GetComponent<MeshRenderer>();
  if (!renderer) renderer = &owner.Object().AddComponent<MeshRenderer>();
  std::shared_ptr<Material> material = SharedMaterialFor(shaderName);
  if (!material) {
    LogError("{}: no shader named '{}'", owner.Object().Path(), shaderName);
    material = DefaultMaterial();
  }
  renderer->SetSharedMaterial(std::move(material));
}

}  // namespace

void Primitive::Rebuild() {
  MeshBuilder builder(Object().Name());
  AddPrimitive(builder, m_Shape, m_Size, m_Color, m_Segments, m_Rings);
  ShowMesh(*this, builder.Build(), m_Shader);
}

void MeshPart::Describe(Fields& fields) {
  fields.Add("m_Shape", shape).Add("m_Size", size).Add("m_Color", color);
  fields.Add("m_At", at).Add("m_Turn", turn).Add("m_Segments", segments);
}

void ModelMesh::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Parts", m_Parts).Add("m_Shader", m_Shader).Add("m_Shared", m_Shared);
}

void ModelMesh::OnCreate() {
  Rebuild();
}

std::shared_ptr<Mesh> ModelMesh::Build() const {
  constexpr int kSphereRings = 6;
  MeshBuilder builder(Object().Name());
  for (const MeshPart& part : m_Parts) {
    // The matrix on the right acts first: a part is turned about its own origin, then moved. Both
    // are baked into the mesh, so the parts need no objects of their own.
    AddPrimitive(builder, part.shape, part.size, part.color, part.segments, kSphereRings,
                 Translate(part.at.Glm()) * RotateEuler(part.turn.Glm()));
  }
  return builder.Build();
}

namespace {

// What a shared model's mesh is made of, as bytes: two models with the same key build the same mesh.
std::string SharedMeshKey(const std::string& name, const std::string& shader,
                          const std::vector<MeshPart>& parts) {
  // The name is in the key because Build names the mesh after the object, so models with equal
  // parts but different names do not share.
  std::string key = name + '\n' + shader + '\n';
  // Values go in one by one, since a whole MeshPart could bring padding bytes with it. Floats are
  // compared by their bits, so the slightest difference makes another key.
  auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
  for (const MeshPart& part : parts) {
    add(part.shape);
    add(part.size.x), add(part.size.y), add(part.size.z);
    add(part.color.r), add(part.color.g), add(part.color.b), add(part.color.a);
    add(part.at.x), add(part.at.y), add(part.at.z);
    add(part.turn.x), add(part.turn.y), add(part.turn.z);
    add(part.segments);
  }
  return key;
}

// The live shared meshes by their key; a mesh goes once the last model drawing it has.
std::map<std::string, std::weak_ptr<Mesh>>& SharedMeshes() {
  static std::map<std::string, std::weak_ptr<Mesh>> s_Meshes;
  return s_Meshes;
}

}  // namespace

void ModelMesh::Rebuild() {
  if (!m_Shared) {
    ShowMesh(*this, Build(), m_Shader);
    return;
  }
  auto& meshes = SharedMeshes();
  // A new key gets an empty weak pointer, which locks to null just as an expired one does, so both
  // cases build the mesh below.
  std::weak_ptr<Mesh>& kept = meshes[SharedMeshKey(Object().Name(), m_Shader, m_Parts)];
  std::shared_ptr<Mesh> mesh = kept.lock();
  if (!mesh) {
    mesh = Build();
    kept = mesh;
    // The sweep must follow the assignment: before it, the entry just added would count as expired
    // and be erased, leaving `kept` dangling. The local `mesh` keeps the new one alive until the
    // filter holds it.
    std::erase_if(meshes, [](const auto& entry) { return entry.second.expired(); });
  }
  ShowMesh(*this, std::move(mesh), m_Shader);
}

void StillModel::OnFirstFrame() {
  m_Merged = MergeStillParts(Object());
}

TORV_ENGINE_COMPONENT(MeshFilter);
TORV_ENGINE_COMPONENT(MeshRenderer);
TORV_ENGINE_COMPONENT(Primitive);
TORV_ENGINE_COMPONENT(StillModel);
TORV_ENGINE_COMPONENT(ModelMesh);

}  // namespace engine
