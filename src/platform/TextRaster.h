#pragma once

namespace platform {

// Gives the engine pictures of text lines for text in the world: the game's font (Quicksand Bold), and
// for lines with characters it lacks, a font that fontconfig finds for them.
void InstallTextRaster();

}  // namespace platform
