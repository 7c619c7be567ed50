// torv-pack: turns the content sources into the client's archives, their list and the packaged resources.

#include <iostream>

#include "base/CommandLine.h"
#include "pack/Pack.h"

// Fills one PackOptions from the command line, passes it to pack::Run and prints a line per
// report, exiting with 2 for a malformed key, 1 for a failed run and 0 on success.
int main(int argc, char** argv) {
  base::CommandLine app{"Packs the content folder into archives and packaged resources."};
  pack::PackOptions options;
  std::string key;
  app.Add("--content", options.content, "the content folder").Required();
  app.Add("--out", options.out, "where archives/ and resources/ are written").Required();
  app.Add("--key", key, "the table cipher key, 32 hex digits (default: the shipped key)");
  app.Add("--list-postfix", options.listPostfix, "postfix of the archive list's name");
  bool quiet = false;
  app.AddFlag("-q,--quiet", quiet, "print only errors");
  // A value here ends the program with that exit code before anything is packed.
  if (std::optional<int> exitCode = app.Parse(argc, argv)) return *exitCode;
  // Without --key, or with an empty one, options.key keeps the default it was constructed with.
  if (!key.empty()) {
    auto parsed = ConfigLib::TEA::ParseKey(key);
    if (!parsed) {
      std::cerr << "torv-pack: --key takes 32 hex digits\n";
      return 2;
    }
    options.key = *parsed;
  }
  try {
    for (const pack::ArchiveReport& report : pack::Run(options)) {
      if (!quiet)
        std::cout << report.type << ": " << report.entries << " entries, " << report.decoded << " bytes, "
                  << report.compressed << " compressed" << (report.rewritten ? "" : " (unchanged)") << "\n";
    }
  } catch (const std::exception& e) {
    // Errors go to stderr even with --quiet, which only silences the report lines.
    std::cerr << "torv-pack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
