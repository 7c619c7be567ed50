#pragma once

// The shipped content's tables, packed in memory by the packer's table step and served as the table
// library's files while this lives: the collection's rules are tested on the rows the game ships.

#include <memory>

namespace pack {
class Pack;
}

namespace collectiontest {

class ContentTables {
 public:
  ContentTables();
  ~ContentTables();
  ContentTables(const ContentTables&) = delete;
  ContentTables& operator=(const ContentTables&) = delete;

 private:
  std::unique_ptr<pack::Pack> m_Pack;
};

}  // namespace collectiontest
