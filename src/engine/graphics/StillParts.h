#pragma once

namespace engine {

class SceneObject;

// Joins the meshes of the parts under `root` that share a material, shadow settings and layer into one mesh
// each, on new children named "Still Parts", and switches the parts' own renderers off: a model of twenty
// boxes becomes a draw or two. Parts that move later must not be merged. Returns how many parts were merged.
int MergeStillParts(SceneObject& root);

}  // namespace engine
