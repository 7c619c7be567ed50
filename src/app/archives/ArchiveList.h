#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The archive list as the content server sends it: a JSON object with the platform ("P"), a tag ("T") and
// one record per archive ("BundleInfo"). Reading it needs nothing of the client, so the fuzz build takes it
// alone.
struct BundleInfo4Json {
  std::string N;   // the type's member name
  std::string H;   // content hash, part of the cached file's name
  uint32_t S = 0;  // check code of the decoded archive
  int64_t C = 0;   // compressed size
  int64_t U = 0;   // decoded size
};

struct Info4Json {
  std::string T;
  std::string P;
  std::vector<BundleInfo4Json> BundleInfo;

  // The first record of the type's name with a usable hash.
  const BundleInfo4Json* GetBundle(std::string_view name) const;
};

// A hash goes into a file name: only letters, digits, '-' and '_', and at least one.
bool IsUsableArchiveHash(std::string_view hash);

// Throws base::JsonError for text that is not JSON, and std::invalid_argument for JSON that is not a list
// (not an object, records that are not objects, values of the wrong kind, negative sizes).
Info4Json ParseArchiveList(std::string_view text);
