// torv-textidx: writes the `TextIdx` header of each text source, rewriting only those whose contents change,
// so that a new text recompiles only the code that includes its source's header.

#include <filesystem>
#include <iostream>

#include "pack/TextSources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: torv-textidx CONTENT_TEXTS_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path folder = argv[1];
  fs::path out = argv[2];
  try {
    pack::texts::WriteHeaders(folder, out);
  } catch (const std::exception& e) {
    std::cerr << "torv-textidx: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
