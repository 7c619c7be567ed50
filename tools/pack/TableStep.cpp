// Tables: content/tables/<file>.csv for the fixed table files, content/tables/<Kind>/<file>.csv for the
// level files that other tables name. The first row names the columns; each goes to its declared position.

#include <map>
#include <optional>
#include <string_view>

#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/Table.h"
#include "datatables/format/Columns.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "pack/Csv.h"
#include "pack/Pack.h"
#include "pack/Steps.h"

namespace pack {

namespace fs = std::filesystem;
using ConfigLib::Column;
using ConfigLib::TableSchema;

namespace {

struct Placed {
  int position;
  const Column* column;
  std::string header;
};

struct PackedTable {
  const TableSchema* schema;
  std::string file;                    // the table file's name
  std::string source;                  // the CSV, as errors name it
  std::vector<int> lines;              // CSV line of each row
  std::map<int, std::string> headers;  // position -> header
  ConfigLib::TableWriter::Rows rows;
};

// The list tables whose rows name level files, by the column that names them and the files' kind.
struct LevelFileReference {
  std::string_view listFile;
  std::string_view column;
  std::string_view kind;
};
constexpr LevelFileReference kLevelFileReferences[] = {
    {"tATBSkills", "TableName", "ATBSkillLevels"}, {"tBuffs", "TableName", "BuffLevels"},
    {"tMonsters", "TableName", "MonsterLevels"},   {"tTrainerCards", "TableFile", "TrainerCardLevels"},
    {"tDialogues", "TableFile", "DialogueSteps"},
};

// Fails, naming the list's line, on a row that names a level file the content does not have.
void CheckLevelFileReferences(const std::vector<PackedTable>& packed) {
  std::map<std::pair<std::string, std::string>, bool> files;  // (kind, file)
  for (const PackedTable& table : packed) {
    if (table.schema->file.empty()) files[{std::string(table.schema->kind), table.file}] = true;
  }
  for (const LevelFileReference& reference : kLevelFileReferences) {
    for (const PackedTable& table : packed) {
      if (table.schema->file != reference.listFile) continue;
      const Column* column = table.schema->Find(reference.column);
      if (!column) continue;
      for (size_t r = 0; r < table.rows.size(); ++r) {
        std::string name(base::Trim(table.rows[r][static_cast<size_t>(column->index)]));
        if (name.empty() || files.contains({std::string(reference.kind), name})) continue;
        throw PackError(table.source, table.lines[r],
                        "column " + std::string(reference.column) + ": there is no level file tables/" +
                            std::string(reference.kind) + "/" + name + ".csv");
      }
    }
  }
}

const TableSchema& SchemaOf(const Pack& pack, const fs::path& csv, const std::string& source) {
  fs::path relative = fs::relative(csv, pack.Options().content / "tables");
  auto parts = std::distance(relative.begin(), relative.end());
  if (parts == 1) {
    if (const TableSchema* schema = ConfigLib::FindSchemaByFile(csv.stem().string())) return *schema;
    throw PackError(source, 0, "no table file of this name is declared");
  }
  if (parts == 2) {
    if (const TableSchema* schema = ConfigLib::FindSchemaByKind(relative.begin()->string())) return *schema;
    throw PackError(source, 0, "the folder names no declared kind of level file");
  }
  throw PackError(source, 0, "tables lie in tables/ or one folder below it, named by their kind");
}

std::vector<Placed> PlaceHeaders(const TableSchema& schema, const CsvRecord& header,
                                 const std::string& source) {
  std::map<std::string, std::pair<int, const Column*>> byHeader;
  for (const Column& column : schema.columns) {
    for (int i = 0; i < column.count; ++i)
      byHeader[ConfigLib::ColumnHeader(column, i)] = {column.At(i), &column};
  }
  std::vector<Placed> placed;
  std::map<std::string, bool> seen;
  for (const std::string& raw : header.cells) {
    std::string name(base::Trim(raw));
    auto it = byHeader.find(name);
    if (it == byHeader.end())
      throw PackError(source, header.line, "\"" + name + "\" is no column of " + std::string(schema.kind));
    if (seen[name]) throw PackError(source, header.line, "column \"" + name + "\" is named twice");
    seen[name] = true;
    placed.push_back(Placed{it->second.first, it->second.second, name});
  }
  return placed;
}

// Where a load error says it happened: "..., row R, column C: what".
struct ErrorPlace {
  size_t row;
  int column;
  std::string what;
};

std::optional<ErrorPlace> PlaceOf(std::string_view message) {
  constexpr std::string_view kRow = ", row ", kColumn = ", column ", kColon = ": ";
  // The digits at the front of text, taken off it.
  const auto digits = [](std::string_view& text) {
    size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9')
      ++count;
    std::string_view taken = text.substr(0, count);
    text.remove_prefix(count);
    return taken;
  };
  for (size_t at = message.find(kRow); at != std::string_view::npos; at = message.find(kRow, at + 1)) {
    std::string_view rest = message.substr(at + kRow.size());
    std::string_view row = digits(rest);
    if (row.empty() || !rest.starts_with(kColumn)) continue;
    rest.remove_prefix(kColumn.size());
    std::string_view column = digits(rest);
    if (column.empty() || !rest.starts_with(kColon)) continue;
    rest.remove_prefix(kColon.size());
    // What follows is the rest of the line, and the message's last.
    if (rest.find_first_of("\n\r") != std::string_view::npos) continue;
    std::optional<size_t> rowNumber = base::ParseNumber<size_t>(row);
    std::optional<int> columnNumber = base::ParseNumber<int>(column);
    if (!rowNumber || !columnNumber) continue;
    return ErrorPlace{*rowNumber, *columnNumber, std::string(rest)};
  }
  return std::nullopt;
}

// Turns a load error's "row R, column C" into the CSV's line and header.
std::string Locate(const std::string& message, const PackedTable& table) {
  std::optional<ErrorPlace> place = PlaceOf(message);
  if (place && place->row < table.lines.size()) {
    // A column the CSV left out is named as its header would be.
    std::string where;
    if (auto header = table.headers.find(place->column); header != table.headers.end()) {
      where = "column " + header->second + ": ";
    } else {
      for (const Column& declared : table.schema->columns) {
        for (int i = 0; i < declared.count; ++i) {
          if (declared.At(i) == place->column)
            where = "column " + ConfigLib::ColumnHeader(declared, i) + " (left out): ";
        }
      }
    }
    return PackError(table.source, table.lines[place->row], where + place->what).what();
  }
  return PackError(table.source, 0, message).what();
}

void PackTables(Pack& pack) {
  std::vector<PackedTable> packed;
  for (const fs::path& csv : pack.Sources("tables", ".csv")) {
    std::string source = pack.SourceName(csv);
    const TableSchema& schema = SchemaOf(pack, csv, source);
    std::vector<CsvRecord> records = ParseCsv(pack.ReadSource(csv), source);
    if (records.empty()) throw PackError(source, 0, "has no header row");
    std::vector<Placed> placed = PlaceHeaders(schema, records.front(), source);
    PackedTable table{&schema, csv.stem().string(), source, {}, {}, {}};
    for (const Placed& p : placed)
      table.headers[p.position] = p.header;

    int width = schema.Width();
    ConfigLib::TableWriter::Rows rows;
    for (size_t r = 1; r < records.size(); ++r) {
      const CsvRecord& record = records[r];
      if (record.cells.size() > placed.size())
        throw PackError(source, record.line, "the row has more cells than the header names");
      std::vector<std::string> row(static_cast<size_t>(width));
      for (size_t c = 0; c < record.cells.size(); ++c) {
        const Placed& p = placed[c];
        if (auto why = ConfigLib::CheckCell(*p.column, record.cells[c]))
          throw PackError(source, record.line, "column " + p.header + ": " + *why);
        row[static_cast<size_t>(p.position)] = record.cells[c];
      }
      rows.push_back(std::move(row));
      table.lines.push_back(record.line);
    }
    std::vector<uint8_t> bytes;
    try {
      bytes = ConfigLib::TableWriter::Enciphered(rows, width);
    } catch (const std::invalid_argument& e) {
      throw PackError(source, 0, e.what());
    }
    pack.Add(kDataArchive, kBytesKind, table.file, std::string(bytes.begin(), bytes.end()), source);
    table.rows = std::move(rows);
    packed.push_back(std::move(table));
  }

  CheckLevelFileReferences(packed);

  // Every file is read back as the game reads it, so what the game would refuse (a repeated key, a cell
  // the parser takes apart further) fails here, naming the CSV's line.
  const auto& data = pack.Archives();
  ConfigLib::RawTable::SetBytesHandler(
      [&data](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto archive = data.find(std::string(kDataArchive));
        if (archive == data.end()) return std::nullopt;
        auto it = archive->second.find(std::string(kBytesKind) + "/" + name);
        if (it == archive->second.end()) return std::nullopt;
        return std::vector<uint8_t>(it->second.bytes.begin(), it->second.bytes.end());
      });
  for (const PackedTable& table : packed) {
    try {
      ConfigLib::NewTableOf(*table.schema, table.file)->Load();
    } catch (const std::exception& e) {
      ConfigLib::RawTable::SetBytesHandler({});
      throw PackError(Locate(e.what(), table));
    }
  }
  ConfigLib::RawTable::SetBytesHandler({});
}

const RegisterPackStep kTables("tables", 10, PackTables);

}  // namespace

}  // namespace pack
