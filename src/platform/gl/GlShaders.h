#pragma once

#include <string_view>

namespace platform::gl {

// GLSL ES 3.00 sources of the device's programs. Uniforms named like a material property ("_Color",
// "_MainTex") are filled from the material, then from the global values, then from the shader's defaults.
// In front of every vertex stage: MODEL and NORMAL_MATRIX, a part's (with PARTS defined as their number) or
// the one item's.
extern const std::string_view kPlacement;
extern const std::string_view kSceneVertex;
extern const std::string_view kSceneFragment;  // with LIT (and GLOW), GRAY or neither in front
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kFullScreenVertex;
extern const std::string_view kPostGradeFragment;
extern const std::string_view kPostStepFragment;  // with COPY, BLUR, CUTOFF or COMPOSITE defined in front
extern const std::string_view kSmoothEdgesFragment;
extern const std::string_view kRimVertex;
extern const std::string_view kRimFragment;

}  // namespace platform::gl
