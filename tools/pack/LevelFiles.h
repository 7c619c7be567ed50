#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// A campaign level file as written in content/levels/<file>.txt: one record a line, its header ("l:",
// "b:", "s:", "m:", "t:", "u:", "te:", "w:") followed by a JSON object whose keys are the record's fields.
// Blank lines and lines starting with '#' are skipped. The packed file joins the records with "|", without
// white space, as the level reader wants it.
struct LevelRecord {
  std::string header;
  int line = 0;
  int id = 0;  // the record's editor id, given or, for 0, the one the reader will give it
  std::map<std::string, int> ints;           // its whole-number fields, as written
  std::map<std::string, std::string> texts;  // its text fields

  int Int(const std::string& key, int absent = 0) const {
    auto it = ints.find(key);
    return it == ints.end() ? absent : it->second;
  }
  std::string Text(const std::string& key) const {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  }
};

struct LevelFile {
  std::string packed;
  std::vector<LevelRecord> records;

  // The records of one header, in file order.
  std::vector<const LevelRecord*> Of(std::string_view header) const;
};

// Reads and checks a level source. Throws PackError naming the source and line on an unknown header, JSON
// that does not parse or is no object, a key that names no field of the record's kind, a value of the wrong
// kind, an id given twice within a kind, a text holding "|", and a reference to a spawn area, wake-up area
// or monster of the file that no record has.
LevelFile ReadLevelFile(std::string_view text, const std::string& source);

}  // namespace pack
