/*
 * Joins still meshes in two passes. The first sorts the renderers that qualify into groups that
 * can share one draw; the second bakes each group into a mesh on a new child of the root and then
 * disables the original renderers.
 */
#include "engine/graphics/StillParts.h"

#include <tuple>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

int MergeStillParts(SceneObject& root) {
  struct Group {
    std::tuple<Material*, ShadowCasting, bool, int> key;
    std::vector<MeshRenderer*> parts;
  };
  std::vector<Group> groups;
  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    auto* filter = renderer->GetComponent<MeshFilter>();
    // A group's key holds a single material, so a renderer with several cannot join one. Disabled
    // renderers and those without a mesh are left as they are.
    if (!renderer->Enabled() || !filter || !filter->SharedMesh() || renderer->SharedMaterials().size() > 1)
      continue;
    // Materials are compared by address: two equal but separate ones make two groups.
    auto key = std::tuple(renderer->SharedMaterial().get(), renderer->ShadowCastingMode(),
                          renderer->ReceiveShadows(), renderer->Object().Layer());
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
    if (it == groups.end()) {
      groups.push_back({key, {}});
      it = groups.end() - 1;
    }
    it->parts.push_back(renderer);
  }

  int merged = 0;
  glm::mat4 toRoot = root.WorldToLocal();
  for (const Group& group : groups) {
    // A part alone in its group gains nothing and keeps its own renderer.
    if (group.parts.size() < 2) continue;
    std::vector<CombineInstance> instances;
    for (MeshRenderer* part : group.parts) {
      // Takes vertices from the part's space through the world into the root's. With neither
      // turned nor scaled, a part at x 12 under a root at x 10 lands at x 2.
      instances.push_back(
          {part->GetComponent<MeshFilter>()->SharedMesh(), toRoot * part->Object().LocalToWorld()});
    }
    std::shared_ptr<Mesh> mesh = CombineMeshes(instances);
    mesh->SetName(root.Name() + " Still Parts");
    MeshRenderer& first = *group.parts.front();
    SceneObject& holder = root.GetScene().Create("Still Parts", &root);
    holder.SetLayer(first.Object().Layer());
    holder.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = holder.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(first.SharedMaterial());
    renderer.SetShadowCastingMode(first.ShadowCastingMode());
    renderer.SetReceiveShadows(first.ReceiveShadows());
    for (MeshRenderer* part : group.parts)
      part->SetEnabled(false);
    // Counts source parts, not new meshes: groups of 5, 1 and 3 return 8.
    merged += static_cast<int>(group.parts.size());
  }
  return merged;
}

}  // namespace engine
