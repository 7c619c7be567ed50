#pragma once

#include <string_view>

namespace platform::gl {

// How a device keeps the frame's edges clean: the quality follows what draws the frame.
//   - A device that draws in hardware multisamples the frame, as many samples as asked (4) and it can do.
//   - A software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader, a system's fallback renderer) pays
//     for every sample in its fragment work: 4x doubles the starter town's frame there. It draws one sample
//     and smooths the scene's edges afterwards in one full-screen pass, before the overlay canvases are
//     drawn, so text and icons stay sharp.
//   - A device without multisampling smooths its edges the same way.
struct AntiAliasing {
  int samples = 0;           // of the frame's colour and depth; 0 draws one sample a pixel
  bool smoothEdges = false;  // the edge-smoothing pass over the scene

  bool operator==(const AntiAliasing&) const = default;
};

// From the driver's renderer name (GL_RENDERER), the samples asked for (0 asks for no anti-aliasing at all)
// and the most the device offers (GL_MAX_SAMPLES).
AntiAliasing AntiAliasingFor(std::string_view renderer, int wantedSamples, int maxSamples);

// Whether the renderer named draws on the processor.
bool IsSoftwareRenderer(std::string_view renderer);

}  // namespace platform::gl
