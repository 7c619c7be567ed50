/*
 * Turns a grid of tile flags into one flat mesh of unit quads and, on the outline layer, a rim of
 * line objects along the sides that belong to a single triangle. Setting flags only stores them;
 * the mesh is built when the effect is next enabled, which also happens through Show. Show resets
 * the colour and starts the clock from which OnFrame works out the stay, the fade and the final
 * hiding. The rim depends on a fixed order: quads are built, equal corners are welded, then
 * boundary edges are searched and drawn.
 */
#include "city/buildings/BuildingAoeEffect.h"

#include <algorithm>
#include <cmath>

#include "app/caches/AssetCaches.h"
#include "city/scene/AoeBuffManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/SovoLayerManager.h"
#include "render/MeshCreator.h"

namespace {

// Tile corners lie a whole unit apart, so two vertices this close can only be the same corner
// brought in by neighbouring quads.
constexpr float kWeldDistance = 0.001f;
constexpr float kOutlineScrollSpeed = 2;  // texture widths a second along the outline lines

// All four channels must be 0, which is the default of EdgeColor and stands for "no rim colour
// given". An opaque black has alpha 1 and counts as a real colour.
bool IsBlack(engine::Color c) {
  return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

}  // namespace

void BuildingAoeEffect::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("AoeMaterial", AoeMaterialName)
      .Add("outlineMaterial", OutlineMaterialName)
      .Add("FadeOutTime", FadeOutTime)
      .Add("StayTime", StayTime)
      .Add("AoeColor", AoeColor)
      .Add("EdgeColor", EdgeColor)
      .Add("outlineWidth", outlineWidth)
      .Add("isDetailed", isDetailed);
}

void BuildingAoeEffect::OnCreate() {
  // A material assigned beforehand wins over the name. With neither, the pointer stays null, and
  // every later use tests for that.
  if (!AoeMaterial && !AoeMaterialName.empty()) AoeMaterial = MaterialCache::GetMaterial(AoeMaterialName);
  if (!outlineMaterial && !OutlineMaterialName.empty())
    outlineMaterial = MaterialCache::GetMaterial(OutlineMaterialName);
  theMeshFilter = &Filter();
  engine::Renderer* renderer = Object().GetComponent<engine::Renderer>();
  // Any kind of renderer already on the object is kept; a mesh renderer is added only when there
  // is none.
  if (!renderer) renderer = &Object().AddComponent<engine::MeshRenderer>();
  renderer->SetShadowCastingMode(engine::ShadowCasting::eOff);
  renderer->SetReceiveShadows(false);
  if (AoeMaterial) renderer->SetSharedMaterial(AoeMaterial);
  m_ColorRealtime = AoeColor;
}

void BuildingAoeEffect::OnDestroy() {
  m_MaterialInstance = nullptr;
  // Looks the filter up directly instead of through Filter(), which would add a component to an
  // object that is being destroyed.
  if (auto* filter = Object().GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
}

engine::MeshFilter& BuildingAoeEffect::Filter() {
  auto* filter = Object().GetComponent<engine::MeshFilter>();
  return filter ? *filter : Object().AddComponent<engine::MeshFilter>();
}

float BuildingAoeEffect::Now() const {
  return GetTime().Now();
}

void BuildingAoeEffect::SetPosition(engine::Vec3 pos) {
  Position = pos;
  Object().SetLocalPosition(pos);
}

// Only stores the grid and marks it changed. Several calls while hidden cost one mesh build, and a
// call while visible shows nothing new until setEnable(true) runs again. The cell list must hold
// xCount * zCount entries, since At() does not check its index.
void BuildingAoeEffect::SetFlags(TileFlags flags) {
  m_TileFlags = std::make_unique<TileFlags>(std::move(flags));
  m_TileFlagsChanged = true;
}

void BuildingAoeEffect::SetFlags(const std::vector<uint8_t>& square) {
  // Rounds the root and then checks it by squaring: 9 cells give side 3, while 10 cells also round
  // to 3 but fail, and the earlier flags stay. An empty list passes as a 0 by 0 grid and leads to
  // a mesh without quads.
  const auto side = static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(square.size()))));
  if (static_cast<size_t>(side * side) != square.size()) return;  // not a square grid: nothing to draw
  SetFlags(TileFlags{side, side, square});
}

void BuildingAoeEffect::Show(bool visible, bool fadeOut) {
  setEnable(visible);
  m_AutoFadeOut = fadeOut;
  if (visible) {
    SetColor();
    m_Time = Now();
  }
}

void BuildingAoeEffect::setEnable(bool value) {
  m_Activated = value;
  if (value) {
    Object().SetActive(true);
    // The mesh is rebuilt only for new flags, so enabling an area that is already up to date costs
    // no build.
    if (m_TileFlagsChanged) {
      m_TileFlagsChanged = false;
      createMultiQuadsMesh();
    }
  } else {
    Object().SetActive(false);
    DestroyOutline();
  }
}

void BuildingAoeEffect::SetColor() {
  // Starts again from AoeColor, because an earlier fade may have left the running colour almost
  // transparent.
  m_ColorRealtime = AoeColor;
  if (AoeMaterial) {
    if (engine::Renderer* renderer = Object().GetComponent<engine::Renderer>()) {
      m_MaterialInstance = renderer->GetMaterial();
      if (m_MaterialInstance) m_MaterialInstance->SetMainColor(m_ColorRealtime);
    }
  }
  // The fade in OnFrame runs from this alpha down to 0, so it must be the full value and not one
  // already faded.
  m_Alpha = m_ColorRealtime.a;
}

void BuildingAoeEffect::FadeOut() {
  // A fade already under way keeps its clock; restarting it on every call would let repeated calls
  // hold the area on screen. StayTime still passes first: called at second 10 with the default
  // times, the alpha starts to fall at 11 and the area goes after 11.5.
  if (m_AutoFadeOut) return;
  m_AutoFadeOut = true;
  m_Time = Now();
}

void BuildingAoeEffect::OnFrame() {
  const float now = Now();
  if (m_AutoFadeOut && m_Activated) {
    const float t = now - m_Time;
    if (t > StayTime + FadeOutTime) {
      setEnable(false);
    } else if (t > StayTime) {
      // Share of the fade that has passed. With StayTime 1 and FadeOutTime 0.5, t = 1.25 gives k =
      // 0.5, and a starting alpha of 0.5 is down to 0.25.
      const float k = FadeOutTime > 0 ? std::clamp((t - StayTime) / FadeOutTime, 0.0f, 1.0f) : 1.0f;
      m_ColorRealtime.a = m_Alpha + (0 - m_Alpha) * k;
      // SetColor takes the instance only when AoeMaterial is set, so an effect without one fetches
      // the renderer's material here.
      if (!m_MaterialInstance) {
        if (engine::Renderer* renderer = Object().GetComponent<engine::Renderer>())
          m_MaterialInstance = renderer->GetMaterial();
      }
      if (m_MaterialInstance) m_MaterialInstance->SetMainColor(m_ColorRealtime);
    }
  }
  // The offset is computed from the clock and not added up frame by frame, so the speed does not
  // depend on the frame rate: at second 3 it is 6 texture widths.
  if (outlineMaterial) outlineMaterial->SetMainTextureOffset({kOutlineScrollSpeed * now, 0});
}

void BuildingAoeEffect::OwnOutlineMaterial() {
  // The cache hands every effect the same rim material: coloured as it is, the rim colour of one effect
  // would repaint the rims of all the others shown with it. Each effect colours a copy of its own.
  if (!outlineMaterial || outlineMaterial == m_OwnOutlineMaterial) return;
  // From here on outlineMaterial is the copy, so the next call returns early. Assigning another
  // material later makes a new copy of that one.
  m_OwnOutlineMaterial = std::make_shared<engine::Material>(*outlineMaterial);
  outlineMaterial = m_OwnOutlineMaterial;
}

void BuildingAoeEffect::DestroyOutline() {
  // The rim lines are created as children of this outline object, so only the references to them
  // are dropped below.
  if (currentOutline) Object().GetScene().DestroyImmediate(*currentOutline);
  currentOutline = nullptr;
  drawnLines.clear();
}

void BuildingAoeEffect::createMultiQuadsMesh() {
  if (!m_TileFlags) return;
  DestroyOutline();
  engine::MeshFilter& filter = Filter();
  filter.SetSharedMesh(nullptr);

  // Every flagged tile is drawn, the last row and column included.
  auto mesh = std::make_shared<engine::Mesh>();
  // The MeshCreator calls that follow name no mesh, so the sequence up to EndMesh must not be
  // mixed with another mesh build.
  MeshCreator::BeginMesh(mesh);
  MeshCreator::BeginMultiQuads();
  for (int32_t x = 0; x < m_TileFlags->xCount; ++x) {
    for (int32_t z = 0; z < m_TileFlags->zCount; ++z) {
      // Tile (2, 3) becomes the quad from x 2 to 3 and z 3 to 4 in the effect's own space.
      if (m_TileFlags->At(x, z)) MeshCreator::AddQuad({static_cast<float>(x), static_cast<float>(z), 1, 1});
    }
  }
  MeshCreator::createQuads(engine::Vec3::Up());
  mesh->RecalculateNormals();
  mesh->SetName("Quads");
  filter.SetSharedMesh(mesh);
  MeshCreator::EndMesh();
  ++m_MeshBuilds;

  const SovoLayerManager& layers = SovoLayerManager::Instance();
  const bool outlined = Object().Layer() == layers.AoeOutlineLayer();
  const engine::Vec3 at = Object().Position();
  // Only the height changes: 0.12 for an outlined area and 0.13 for a plain one. The gap keeps
  // overlapping areas of the two kinds from lying in the same plane.
  Object().SetPosition({at.x, kCityFloor + (outlined ? NORMAL_AOE_SHIFT : COMPINED_AOE_SHIFT), at.z});
  if (outlined) {
    // Quads bring their own corners, so neighbouring tiles share no index at first and every inner
    // side would look like a boundary. Welding has to come before StartDrawing for the rim to
    // follow the outside of the area only.
    RemoveDublications(*mesh);
    std::vector<glm::vec2> uvs;
    uvs.reserve(mesh->Vertices().size());
    for (const glm::vec3& v : mesh->Vertices())
      uvs.emplace_back(v.x, v.z);
    // The texture coordinates are the tile coordinates, one texture width per tile. They are set
    // after the weld so that their number matches the remaining vertices.
    mesh->SetUVs(std::move(uvs));

    engine::SceneObject& outline = Object().GetScene().Create("OutlineObject", &Object());
    currentOutline = &outline;
    auto& sprite = outline.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(outlineSprite);
    sprite.SetColor({AoeColor.r, AoeColor.g, AoeColor.b, 1});
    // A detailed area leaves the picture off and shows its rim lines alone.
    sprite.SetEnabled(!isDetailed);
    const engine::Bounds& bounds = mesh->LocalBounds();
    const glm::vec3 size = bounds.Size();
    // The sprite is upright before it is turned, so its height takes the mesh's depth along z; the
    // 90 degree turn about x then lays it flat.
    outline.SetLocalScale({size.x, size.z, size.z});
    engine::Vec3 euler = outline.LocalEulerAngles();
    outline.SetLocalEulerAngles({90, euler.y, euler.z});
    // In the effect's own space, so that the picture lies on the tiles whatever the effect's offset.
    outline.SetLocalPosition(engine::Vec3(bounds.center));
    outline.SetLayer(layers.OverlayUILayer());
    StartDrawing(&filter, &outline);
  }
}

// Merges vertices that lie within the weld distance and points the triangles at the first of each
// group, whose texture coordinate and normal survive. Every vertex is compared with all kept ones,
// so the cost grows with the square of the count.
void BuildingAoeEffect::RemoveDublications(engine::Mesh& mesh) {
  const std::vector<glm::vec3>& vertices = mesh.Vertices();
  const std::vector<glm::vec2>& uvs = mesh.UVs();
  const std::vector<glm::vec3>& normals = mesh.Normals();
  std::vector<glm::vec3> keptVertices;
  std::vector<glm::vec2> keptUVs;
  std::vector<glm::vec3> keptNormals;
  // Maps each old vertex index to its place in the kept list.
  std::vector<uint32_t> remap(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    size_t found = keptVertices.size();
    for (size_t k = 0; k < keptVertices.size(); ++k) {
      if (glm::distance(keptVertices[k], vertices[i]) <= kWeldDistance) {
        found = k;
        break;
      }
    }
    if (found == keptVertices.size()) {
      keptVertices.push_back(vertices[i]);
      if (i < uvs.size()) keptUVs.push_back(uvs[i]);
      if (i < normals.size()) keptNormals.push_back(normals[i]);
    }
    remap[i] = static_cast<uint32_t>(found);
  }
  // Indices and name are read out before Clear empties the mesh, and are put back afterwards.
  std::vector<uint32_t> triangles = mesh.Indices();
  for (uint32_t& index : triangles)
    index = remap[index];
  const std::string name = mesh.Name();
  mesh.Clear();
  mesh.SetName(name);
  mesh.SetVertices(std::move(keptVertices));
  if (!keptUVs.empty()) mesh.SetUVs(std::move(keptUVs));
  if (!keptNormals.empty()) mesh.SetNormals(std::move(keptNormals));
  mesh.SetIndices(std::move(triangles));
  mesh.RecalculateBounds();
}

// Replaces the rim with one line object for each boundary edge of the filter's mesh. Without a
// filter or mesh it returns early and the existing lines stay.
void BuildingAoeEffect::StartDrawing(engine::MeshFilter* mf, engine::SceneObject* parent) {
  theMeshFilter = mf;
  if (!mf || !mf->SharedMesh()) return;
  const engine::Mesh& mesh = *mf->SharedMesh();
  edges = BuildManifoldEdges(mesh);
  for (engine::Ref<engine::SceneObject>& line : drawnLines) {
    if (line) Object().GetScene().DestroyImmediate(*line);
  }
  drawnLines.clear();

  // The position last given to SetPosition decides this: an effect at the origin uses the vertices
  // as they are, any other has the area manager's offset taken off each point.
  const engine::Vec3 gridOffset =
      Position == engine::Vec3::Zero() ? engine::Vec3::Zero() : AoeBuffManager::AoeCoordOffset;
  // Must run before the material is coloured or handed to a line, because it replaces the
  // outlineMaterial pointer.
  OwnOutlineMaterial();
  if (outlineMaterial) outlineMaterial->SetMainColor(IsBlack(EdgeColor) ? AoeColor * 2 : EdgeColor);
  const int overlay = SovoLayerManager::Instance().OverlayUILayer();
  const engine::Vec3 lift{0, Object().Position().y, 0};  // the rim lies with the tiles
  for (const Edge& edge : edges) {
    engine::SceneObject& member = Object().GetScene().Create("OutlineMember", parent);
    member.SetPosition(Object().Position());
    member.SetLocalScale(Object().LocalScale());
    member.SetLayer(overlay);
    drawnLines.emplace_back(&member);
    auto& line = member.AddComponent<engine::LineRenderer>();
    line.SetShadowCastingMode(engine::ShadowCasting::eOff);
    line.SetReceiveShadows(false);
    line.SetWidth(outlineWidth, outlineWidth);
    if (outlineMaterial) line.SetSharedMaterial(outlineMaterial);
    const auto point = [&](int32_t index) {
      return engine::Vec3(mesh.Vertices()[static_cast<size_t>(index)]) - gridOffset + lift;
    };
    line.SetPositions({point(edge.vertexIndex[0]), point(edge.vertexIndex[1])});
  }
}

// Draws a single line outside the boundary search. It is not entered in drawnLines, so
// StartDrawing does not replace it. It colours the material this effect's other lines share, and
// EdgeColor plays no part.
void BuildingAoeEffect::CreateLine(engine::SceneObject* parent, engine::Vec3 startPoint,
                                   engine::Vec3 endPoint) {
  engine::SceneObject& member = Object().GetScene().Create("OutlineMember", parent);
  member.SetPosition(Object().Position());
  member.SetLocalScale(Object().LocalScale());
  member.SetLayer(SovoLayerManager::Instance().OverlayUILayer());
  auto& line = member.AddComponent<engine::LineRenderer>();
  line.SetWidth(outlineWidth, outlineWidth);
  OwnOutlineMaterial();
  if (outlineMaterial) {
    line.SetSharedMaterial(outlineMaterial);
    outlineMaterial->SetMainColor(AoeColor * 2);
  }
  line.SetPositions({startPoint, endPoint});
}

// Keeps the edges used by one triangle. A lone quad of two triangles has five edges; the diagonal
// carries both triangles and drops out, which leaves the four sides.
std::vector<BuildingAoeEffect::Edge> BuildingAoeEffect::BuildManifoldEdges(const engine::Mesh& theMesh) {
  std::vector<Edge> all = CalculateEdges(theMesh.VertexCount(), theMesh.Indices());
  std::vector<Edge> boundary;
  for (const Edge& edge : all) {
    if (edge.faceIndex[0] == edge.faceIndex[1]) boundary.push_back(edge);
  }
  return boundary;
}

// Every edge of a triangle mesh once, with the two triangles that share it: the first pass files each edge
// whose first index is the lower under that vertex, the second finds the opposite half of each.
std::vector<BuildingAoeEffect::Edge> BuildingAoeEffect::CalculateEdges(
    int32_t vertexCount, const std::vector<uint32_t>& triangleArray) {
  const size_t indexCount = triangleArray.size();
  const size_t triangles = indexCount / 3;
  const auto vertices = static_cast<size_t>(std::max(vertexCount, 0));
  // Two tables in one: the first part holds the first edge filed under each vertex, the rest holds
  // the next edge after each edge, and -1 ends a list.
  std::vector<int32_t> link(vertices + indexCount, -1);
  // Each triangle side adds at most one edge, so the index count is an upper bound; the array is
  // cut to size at the end.
  std::vector<Edge> edgeArray(indexCount);
  size_t edgeCount = 0;
  const auto valid = [&](uint32_t index) { return index < vertices; };

  for (size_t a = 0; a < triangles; ++a) {
    // Starting from the last corner includes the closing side: triangle (0, 1, 2) is walked as
    // 2-0, 0-1, 1-2.
    uint32_t i1 = triangleArray[a * 3 + 2];
    for (size_t b = 0; b < 3; ++b) {
      const uint32_t i2 = triangleArray[a * 3 + b];
      if (i1 < i2 && valid(i2) && edgeCount < edgeArray.size()) {
        Edge& edge = edgeArray[edgeCount];
        edge.vertexIndex = {static_cast<int32_t>(i1), static_cast<int32_t>(i2)};
        // The same triangle twice means that no second one has been found yet.
        edge.faceIndex = {static_cast<int32_t>(a), static_cast<int32_t>(a)};
        int32_t& first = link[i1];
        if (first == -1) {
          first = static_cast<int32_t>(edgeCount);
        } else {
          int32_t e = first;
          while (link[vertices + static_cast<size_t>(e)] != -1)
            e = link[vertices + static_cast<size_t>(e)];
          link[vertices + static_cast<size_t>(e)] = static_cast<int32_t>(edgeCount);
        }
        link[vertices + edgeCount] = -1;
        ++edgeCount;
      }
      i1 = i2;
    }
  }

  // Neighbours wound the same way walk a shared side in opposite directions. For triangles (0, 1,
  // 2) and (0, 2, 3) the first pass files 0-1, 1-2, 0-2 and 2-3; here 2-0 pairs with 0-2, and 3-0
  // finds no partner.
  for (size_t a = 0; a < triangles; ++a) {
    uint32_t i1 = triangleArray[a * 3 + 2];
    for (size_t b = 0; b < 3; ++b) {
      const uint32_t i2 = triangleArray[a * 3 + b];
      if (i1 > i2 && valid(i1)) {
        bool paired = false;
        for (int32_t e = link[i2]; e != -1; e = link[vertices + static_cast<size_t>(e)]) {
          Edge& edge = edgeArray[static_cast<size_t>(e)];
          // An edge that already has two triangles is passed over, so a third triangle on the same
          // side gets an edge of its own.
          if (edge.vertexIndex[1] == static_cast<int32_t>(i1) && edge.faceIndex[0] == edge.faceIndex[1]) {
            edge.faceIndex[1] = static_cast<int32_t>(a);
            paired = true;
            break;
          }
        }
        // A falling side without a partner is a boundary too and would be missing from the rim if
        // it were not added here.
        if (!paired && edgeCount < edgeArray.size()) {
          Edge& edge = edgeArray[edgeCount++];
          edge.vertexIndex = {static_cast<int32_t>(i1), static_cast<int32_t>(i2)};
          edge.faceIndex = {static_cast<int32_t>(a), static_cast<int32_t>(a)};
        }
      }
      i1 = i2;
    }
  }
  edgeArray.resize(edgeCount);
  return edgeArray;
}

TORV_COMPONENT(BuildingAoeEffect);
