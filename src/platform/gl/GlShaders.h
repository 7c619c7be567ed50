#pragma once

#include <string_view>

namespace platform::gl {

// GLSL ES 3.00 sources of the device's programs. Uniforms named like a material property ("_Color",
// "_MainTex") are filled from the material, then from the global values, then from the shader's defaults.
extern const std::string_view kSceneVertex;
extern const std::string_view kSceneFragment;  // with LIT, GRAY or neither defined in front
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kFullScreenVertex;
extern const std::string_view kPostGradeFragment;

}  // namespace platform::gl
