/*
 * Tests the packer from source files to written archives: CSV tables, texts in several languages,
 * templates, sprites and models go in, and archive entries, packaged resources or a message naming
 * the faulty place come out. Most tests write sources into a scratch folder, collect them in
 * memory and look at single entries; ReadStringFile decodes the text lists for that. The archive
 * test runs the full packer and undoes its output step by step, with DecodeLzmaAlone for the
 * compression and StoredEntries for the ZIP inside.
 */
#include <gtest/gtest.h>
#include <lzma.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Json.h"
#include "base/Utf.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/SampleRows.h"
#include "datatables/format/Columns.h"
#include "pack/Archives.h"
#include "pack/Pack.h"
#include "pack/TextSources.h"

namespace fs = std::filesystem;

namespace {

// A scratch content folder and output folder, removed afterwards.
class PackTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests with different names do not share files. It is
  // removed first because a run that was cut short never reached TearDown and may have left old
  // sources behind.
  void SetUp() override {
    m_Root = fs::temp_directory_path() /
             ("torv-pack-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "content");
  }
  // The bytes handler set by a test captures that test's local variables by reference. It is
  // cleared here, as a table loaded by a later test would otherwise call into variables that no
  // longer exist.
  void TearDown() override {
    ConfigLib::RawTable::SetBytesHandler({});
    fs::remove_all(m_Root);
  }

  void Write(const std::string& path, const std::string& text) {
    base::WriteFileAtomic(m_Root / "content" / path, text);
  }
  pack::PackOptions Options() const {
    pack::PackOptions options;
    options.content = m_Root / "content";
    options.out = m_Root / "out";
    return options;
  }
  pack::Pack Collect() { return pack::Collect(Options()); }
  // Packs without following references, for content whose rows name nothing real.
  pack::Pack CollectAlone() {
    pack::PackOptions options = Options();
    options.followReferences = false;
    return pack::Collect(options);
  }
  // The result refers to bytes inside the pack, so the pack must outlive it. An entry that was not
  // packed makes at() throw, which fails the test.
  static const std::string& Entry(const pack::Pack& p, const std::string& name) {
    return p.Archives().at("Data").at("bytes/" + name).bytes;
  }
  // Collects from scratch on every call, with references followed, so it reflects the files as
  // they are at that moment. Exceptions other than pack::PackError are not caught.
  std::string ErrorOf() {
    try {
      Collect();
    } catch (const pack::PackError& e) {
      return e.what();
    }
    return "no error";
  }

  fs::path m_Root;
};

// Decodes a packed list of strings: a count in four bytes, low byte first, then for each string
// its length in bytes and its UTF-16 units, again low byte first. The position of a string in the
// result is its text id.
std::vector<std::string> ReadStringFile(const std::string& bytes) {
  size_t at = 0;
  // Reading past the end throws, so a truncated list fails the test instead of reading foreign
  // memory.
  auto byte = [&]() -> uint8_t {
    if (at >= bytes.size()) throw std::out_of_range("short");
    return static_cast<uint8_t>(bytes[at++]);
  };
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i)
    n |= static_cast<uint32_t>(byte()) << (8 * i);
  std::vector<std::string> out;
  for (uint32_t s = 0; s < n; ++s) {
    uint32_t length = 0;
    // The length comes in groups of seven bits, lowest group first, and the high bit says that
    // another group follows. The bytes C8 01 give 0x48 + (1 << 7) = 72 + 128 = 200, which is 100
    // units.
    for (int shift = 0;; shift += 7) {
      uint8_t b = byte();
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    std::u16string units;
    for (uint32_t i = 0; i < length / 2; ++i) {
      // The low byte is taken in a statement of its own because C++ does not fix the order in
      // which the two operands of | are evaluated.
      uint16_t lo = byte();
      units += static_cast<char16_t>(lo | (byte() << 8));
    }
    out.push_back(base::Utf16ToUtf8(units));
  }
  // Nothing may be left over after the last string; extra bytes would mean that count and content
  // disagree.
  EXPECT_EQ(at, bytes.size());
  return out;
}

TEST_F(PackTest, AccentedAndCjkCellsReadBackExactlyThroughTheFacade) {
  // The sample puts several CSV rules to work at once: columns in another order than the table's,
  // a CRLF after the header but plain line ends after the rows, doubled quotes, a blank line that
  // is no row, a line break inside a quoted cell, and an empty PlayerLevel that reads back as 0.
  Write("tables/tRegionsCondition.csv",
        "Population,Index,PlayerLevel,Items\r\n"  // any column order: each goes to its position
        "120,1,3,\"Café, naïve \"\"déjà\"\"\"\n"
        "0,2,7,北京の街 한국\n"
        "\n"
        "5,3,,\"two\nlines\"\n");
  pack::Pack p = CollectAlone();  // the item cells hold text, not item lists
  std::string bytes = Entry(p, "tRegionsCondition");
  EXPECT_EQ(bytes.size() % 8, 0u);
  // Hands the packed bytes to the game's own table reader, so the cells are checked through the
  // code that uses them and not through a second parser. Other tables are answered with nullopt.
  ConfigLib::ConfigLibInterface::BytesHandler(
      [&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        if (name != "tRegionsCondition") return std::nullopt;
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
      });
  ConfigLib::ConfigLibInterface tables;
  EXPECT_EQ(tables.GetRegionData(1).Items, "Café, naïve \"déjà\"");
  EXPECT_EQ(tables.GetRegionData(1).Population, 120);
  EXPECT_EQ(tables.GetRegionData(2).Items, "北京の街 한국");
  EXPECT_EQ(tables.GetRegionData(2).PlayerLevel, 7);
  EXPECT_EQ(tables.GetRegionData(3).Items, "two\nlines");
  EXPECT_EQ(tables.GetRegionData(3).PlayerLevel, 0);
}

TEST_F(PackTest, FaultsNameFileLineAndColumn) {
  struct Case {
    std::string csv;
    std::string expected;
  };
  const Case cases[] = {
      {"Index,PlayerLevel\n1,2\n2,x3\n", "tables/tRegionsCondition.csv:3: column PlayerLevel: "},
      {"Index,PlayerLevel\n1,2\n1,4\n", "tables/tRegionsCondition.csv:3: column Index: repeats its key"},
      {"Index,Level\n", "tables/tRegionsCondition.csv:1: \"Level\" is no column of Regions"},
      {"Index,Index\n", "tables/tRegionsCondition.csv:1: column \"Index\" is named twice"},
      {"Index\n1,2\n", "tables/tRegionsCondition.csv:2: the row has more cells than the header names"},
      {"Index,Items\n1,\"open\n", "tables/tRegionsCondition.csv:2: a quoted cell is never closed"},
  };
  for (const Case& c : cases) {
    Write("tables/tRegionsCondition.csv", c.csv);
    EXPECT_NE(ErrorOf().find(c.expected), std::string::npos) << c.csv << " gave " << ErrorOf();
  }
  // Takes the last broken table away, since its fault could be reported in place of the next one.
  fs::remove(m_Root / "content/tables/tRegionsCondition.csv");
  // A column the CSV leaves out is named too, when the game refuses its empty cells.
  Write("tables/ATBSkillLevels/tSkill1.csv", "ActionId,Level\n1,1\n");
  EXPECT_NE(ErrorOf().find("tables/ATBSkillLevels/tSkill1.csv:2: column CastRange (left out): "),
            std::string::npos)
      << ErrorOf();
  fs::remove(m_Root / "content/tables/ATBSkillLevels/tSkill1.csv");
  // A list row that names a level file the content lacks.
  Write("tables/tBuffs.csv", "BuffId,TableName\n1,\n2,tBuff2\n");
  EXPECT_NE(ErrorOf().find(
                "tables/tBuffs.csv:3: column TableName: there is no level file tables/BuffLevels/tBuff2.csv"),
            std::string::npos)
      << ErrorOf();
  // Supplying the named file is enough to clear the fault.
  Write("tables/BuffLevels/tBuff2.csv", "Level\n1\n");
  EXPECT_EQ(ErrorOf(), "no error");
  fs::remove_all(m_Root / "content/tables");
  Write("tables/tNoSuchTable.csv", "Index\n");
  EXPECT_NE(ErrorOf().find("tables/tNoSuchTable.csv: no table file"), std::string::npos);
}

TEST_F(PackTest, EveryDeclaredTableCanBePackedAndLoaded) {
  // Quotes every cell and doubles the quotes inside it, so sample values holding commas or quotes
  // stay in one cell: a"b becomes "a""b".
  auto quoted = [](const std::string& cell) {
    std::string out = "\"";
    for (char c : cell)
      out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  // Counts the two sorts of schema apart: a fixed table has a file name of its own, while one with
  // an empty name describes a kind, whose files lie in a folder called after it.
  int fixed = 0, entity = 0;
  for (const ConfigLib::TableSchema& schema : ConfigLib::AllSchemas()) {
    std::string header, row;
    std::vector<std::string> sample = ConfigLib::testing::SampleRow(schema);
    // The lists name their level files, which are written below as x<kind>.
    const std::map<std::string_view, std::pair<std::string_view, std::string_view>> lists = {
        {"tATBSkills", {"TableName", "ATBSkillLevels"}},
        {"tBuffs", {"TableName", "BuffLevels"}},
        {"tMonsters", {"TableName", "MonsterLevels"}},
        {"tTrainerCards", {"TableFile", "TrainerCardLevels"}},
        {"tDialogues", {"TableFile", "DialogueSteps"}}};
    // Points each list at the one level file this test makes for its kind. For tBuffs the
    // TableName cell becomes xBuffLevels, and the BuffLevels schema is written to
    // tables/BuffLevels/xBuffLevels.csv; without this the packer would refuse the list for naming
    // a file that does not exist.
    if (auto list = lists.find(schema.file); list != lists.end())
      sample[static_cast<size_t>(schema.Find(list->second.first)->index)] =
          "x" + std::string(list->second.second);
    for (const ConfigLib::Column& column : schema.columns) {
      // A column may span several cells, each with its own header, so header and value are added
      // together to keep them in step.
      for (int i = 0; i < column.count; ++i) {
        header += (header.empty() ? "" : ",") + ConfigLib::ColumnHeader(column, i);
        row += (row.empty() ? "" : ",") + quoted(sample[static_cast<size_t>(column.At(i))]);
      }
    }
    std::string path = schema.file.empty() ? std::string(schema.kind) + "/x" + std::string(schema.kind)
                                           : std::string(schema.file);
    Write("tables/" + path + ".csv", header + "\n" + row + "\n");
    ++(schema.file.empty() ? entity : fixed);
  }
  // The settings table needs every one of its keys, as the game does; the fault names the source.
  EXPECT_NE(ErrorOf().find("tables/tProperty.csv: "), std::string::npos) << ErrorOf();
  // A single sample row cannot hold all the keys this table needs, so it is left out from here on;
  // that is the one subtracted from the entry count below.
  fs::remove(m_Root / "content/tables/tProperty.csv");
  // The sample rows name actions, buffs and scripts that are not there.
  EXPECT_NE(ErrorOf().find("tables/tATBActions.csv: action 1: buff 7 is not in tBuffs"), std::string::npos)
      << ErrorOf();
  // Reference checks are switched off, since the sample values were chosen per column and do not
  // lead to real rows.
  pack::Pack p = CollectAlone();
  EXPECT_EQ(p.Archives().at("Data").size(), static_cast<size_t>(fixed + entity - 1));
  // Lower bounds for the schema list itself: the count above would agree just as well if most
  // schemas had dropped out of it.
  EXPECT_GT(fixed, 50);
  EXPECT_GT(entity, 3);
}

TEST_F(PackTest, TextsGetFixedIdsFreeIdsAndFillersInEveryLanguage) {
  // An empty middle field asks for a free id, and only the first two commas separate fields, so
  // "One," keeps its comma. Backslash n in the source stands for a line break and a doubled
  // backslash for a single one.
  Write("texts/General.txt",
        "# shared words\n"
        "General_Button_Cancel, 469, Cancel\n"
        "General_Line, , One,\\ntwo \\\\ three\n");
  Write("texts/Battle.txt", "Battle_Start, 2, Fight!\nBattle_End,, Over\n");
  Write("texts/FR/General.txt", "General_Button_Cancel, Annuler\n");
  Write("texts/CN/x.txt", "Battle_Start, 战斗！\n");
  pack::Pack p = Collect();

  // Sources are read in name order: Battle before General, so Battle_End takes the first free id.
  std::vector<std::string> keys = ReadStringFile(Entry(p, "Text_TEXT_HEAD"));
  // The list runs from id 0 to the highest id in use. Two texts ask for a free id and get 4923 and
  // 4924, which makes 4925 entries.
  ASSERT_EQ(keys.size(), static_cast<size_t>(pack::texts::kFirstFreeId + 2));
  EXPECT_EQ(keys[469], "General_Button_Cancel");
  EXPECT_EQ(keys[2], "Battle_Start");
  EXPECT_EQ(keys[4923], "Battle_End");
  EXPECT_EQ(keys[4924], "General_Line");
  EXPECT_EQ(keys[0], "~0");  // gaps get keys no source can have

  std::vector<std::string> en = ReadStringFile(Entry(p, "TEXT_EN"));
  EXPECT_EQ(en[469], "Cancel");
  EXPECT_EQ(en[4924], "One,\ntwo \\ three");
  EXPECT_EQ(ReadStringFile(Entry(p, "TEXT_FR"))[469], "Annuler");
  EXPECT_EQ(ReadStringFile(Entry(p, "TEXT_FR"))[2], "Fight!");  // English where there is no translation
  EXPECT_EQ(ReadStringFile(Entry(p, "TEXT_CN"))[2], "战斗！");
  // An id is an index into every language's list, so all lists must be as long as the key list,
  // even for languages with no translations at all.
  for (std::string_view language : pack::texts::kLanguages) {
    std::string name = "TEXT_" + std::string(language);
    EXPECT_EQ(ReadStringFile(Entry(p, name)).size(), keys.size()) << name;
    EXPECT_EQ(p.Resources().at("TEXT/" + name), Entry(p, name));  // the packaged copy
  }
  EXPECT_EQ(p.Resources().at("TEXT/Text_TEXT_HEAD"), Entry(p, "Text_TEXT_HEAD"));

  // Index 1 is General, as Battle sorts before it. The numbering still has to see all sources,
  // because the free id of General_Line depends on the one Battle_End took.
  std::string header = pack::texts::HeaderOf(
      pack::texts::ReadSources(m_Root / "content/texts", m_Root / "content")[1],
      pack::texts::Number(pack::texts::ReadSources(m_Root / "content/texts", m_Root / "content")));
  EXPECT_NE(header.find("inline constexpr std::int32_t General_Button_Cancel = 469;"), std::string::npos);
  EXPECT_NE(header.find("General_Line = 4924;"), std::string::npos);
}

TEST_F(PackTest, TextIdHeadersAreRewrittenOnlyWhenTheyChange) {
  using Names = std::vector<std::string>;
  fs::path out = m_Root / "out/textidx";
  Write("texts/Battle.txt", "Battle_Start, 2, Fight!\n");
  Write("texts/General.txt", "General_Button_Cancel, 469, Cancel\n");
  fs::path texts = m_Root / "content/texts";
  // The result lists the headers that were written in this call, so the second, unchanged call
  // returns an empty list.
  EXPECT_EQ(pack::texts::WriteHeaders(texts, out), (Names{"Battle.h", "General.h"}));
  EXPECT_EQ(pack::texts::WriteHeaders(texts, out), Names{});

  // A new English wording changes no id; a new text changes only its own source's header.
  Write("texts/General.txt", "General_Button_Cancel, 469, Abort\n");
  // The header holds keys and ids but no wording, so a changed English text leaves it identical
  // and unwritten.
  EXPECT_EQ(pack::texts::WriteHeaders(texts, out), Names{});
  Write("texts/Battle.txt", "Battle_Start, 2, Fight!\nBattle_End, 3, Over\n");
  EXPECT_EQ(pack::texts::WriteHeaders(texts, out), Names{"Battle.h"});
  EXPECT_NE(base::ReadFile(out / "Battle.h")->find("Battle_End = 3;"), std::string::npos);

  // A removed source takes its header along, and only headers the generator made are touched.
  base::WriteFileAtomic(out / "Handwritten.h", "#pragma once\n");
  // Deleting a header is not reported in the result, which is why the call returns nothing
  // although Battle.h disappears.
  fs::remove(texts / "Battle.txt");
  EXPECT_EQ(pack::texts::WriteHeaders(texts, out), Names{});
  EXPECT_FALSE(fs::exists(out / "Battle.h"));
  EXPECT_TRUE(fs::exists(out / "General.h"));
  EXPECT_TRUE(fs::exists(out / "Handwritten.h"));
}

TEST_F(PackTest, TextFaultsNameFileAndLine) {
  struct Case {
    std::string general, translation, expected;
  };
  const Case cases[] = {
      {"A, 1, a\nB, 1, b\n", "", "texts/General.txt:2: id 1 is also given to A on texts/General.txt:1"},
      {"A, 1, a\n\nA, , b\n", "", "texts/General.txt:3: key A is also on texts/General.txt:1"},
      {"A, one, a\n", "", "texts/General.txt:1: \"one\" is not a text id"},
      {"A-b, 1, a\n", "", "texts/General.txt:1: \"A-b\" is not a key"},
      {"A a\n", "", "texts/General.txt:1: expected"},
      {"A, , a\\q\n", "", "texts/General.txt:1: unknown escape"},
      {"A, , a\n", "B, b\n", "texts/FR/t.txt:1: no text has the key B"},
      {"A, , a\n", "A, b\nA, c\n", "texts/FR/t.txt:2: key A is translated twice"},
  };
  for (const Case& c : cases) {
    // Both files are rewritten for every case, which also removes the previous fault; an empty
    // translation file is valid.
    Write("texts/General.txt", c.general);
    Write("texts/FR/t.txt", c.translation);
    EXPECT_NE(ErrorOf().find(c.expected), std::string::npos) << c.general << " gave " << ErrorOf();
  }
}

// Decodes in one call into a buffer of 1 << 20 = 1048576 bytes, well above the 300000 bytes of the
// largest input used here. Output that does not fit would never reach LZMA_STREAM_END and fail the
// check, so larger test data needs a larger buffer.
std::string DecodeLzmaAlone(const std::string& compressed) {
  lzma_stream stream = LZMA_STREAM_INIT;
  EXPECT_EQ(lzma_alone_decoder(&stream, UINT64_MAX), LZMA_OK);
  std::string out(1 << 20, '\0');
  stream.next_in = reinterpret_cast<const uint8_t*>(compressed.data());
  stream.avail_in = compressed.size();
  stream.next_out = reinterpret_cast<uint8_t*>(out.data());
  stream.avail_out = out.size();
  lzma_ret ret = lzma_code(&stream, LZMA_FINISH);
  EXPECT_EQ(ret, LZMA_STREAM_END);
  // avail_out is the space left unused, so subtracting it leaves just the decoded bytes.
  out.resize(out.size() - stream.avail_out);
  lzma_end(&stream);
  return out;
}

// The names of a ZIP's entries, read from its local headers, with their stored bytes.
std::vector<std::pair<std::string, std::string>> StoredEntries(const std::string& zip) {
  // ZIP numbers are stored low byte first. The casts to uint8_t matter because char may be signed,
  // and a byte such as 0xFF would otherwise spread its sign over the higher bits.
  auto u16 = [&](size_t at) {
    return static_cast<uint8_t>(zip[at]) | static_cast<uint8_t>(zip[at + 1]) << 8;
  };
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16;
  };
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  // Walks from one local header to the next and stops at the first other signature, normally the
  // central directory. A header is 30 fixed bytes followed by the name, an extra field and the
  // data: an entry with a 13-byte name, no extra field and 100 bytes of data puts the next one 143
  // bytes further on. The sizes must stand in the local header for this to work.
  while (u32(at) == 0x04034b50) {
    EXPECT_EQ(u16(at + 8), 0);  // stored
    uint32_t size = u32(at + 18);
    size_t nameLength = u16(at + 26);
    std::string name = zip.substr(at + 30, nameLength);
    out.emplace_back(name, zip.substr(at + 30 + nameLength + u16(at + 28), size));
    at += 30 + nameLength + u16(at + 28) + size;
  }
  return out;
}

TEST_F(PackTest, TemplatesAndSpritesAreFiledByName) {
  Write("theme/Button.xml", "<UIImage/>");
  Write("layouts/MonsterManagement/TrainerUI.xml", "<Screen/>");
  Write("sprites/ui/ui_window.svg", "<svg/>");
  Write("sprites/icons/icon_gold.svg", "<svg>gold</svg>");
  Write("theme/notes.txt", "not a template");
  pack::Pack p = Collect();
  EXPECT_EQ(p.Resources().at("theme/Button.xml"), "<UIImage/>");
  EXPECT_EQ(p.Resources().at("layouts/TrainerUI.xml"), "<Screen/>") << "found by name, so one folder a kind";
  EXPECT_EQ(p.Resources().at("sprites/icon_gold.svg"), "<svg>gold</svg>");
  EXPECT_TRUE(p.Resources().contains("sprites/ui_window.svg"));
  EXPECT_FALSE(p.Resources().contains("theme/notes.txt"));

  // "sprites/other" sorts before "sprites/ui", so the newly added file claims the name and the
  // fault falls on the older one.
  Write("sprites/other/ui_window.svg", "<svg/>");
  EXPECT_EQ(ErrorOf(),
            "sprites/ui/ui_window.svg: another file is called ui_window: sprites/other/ui_window.svg")
      << "sources are read in path order";
  // Removes the sprite clash before the next one is set up, as only one fault is reported at a
  // time.
  fs::remove(m_Root / "content/sprites/other/ui_window.svg");
  Write("theme/TrainerUI.xml", "<Object/>");
  EXPECT_EQ(ErrorOf(),
            "layouts/MonsterManagement/TrainerUI.xml: another file is called TrainerUI: theme/TrainerUI.xml")
      << "templates share one name space";
}

TEST_F(PackTest, ModelsGoToTheArchiveTheirFolderNames) {
  // The first folder under models/ decides where a model goes; deeper ones such as city/ do not
  // show up in its entry name.
  Write("models/Building/city/bld_house_1.xml", "<Object>house</Object>");
  Write("models/Misc/Scaffold_22.xml", "<Object>scaffold</Object>");
  Write("models/Pedestrian/Walker_1.xml", "<Object>walker</Object>");
  Write("models/roads/road_end_1.xml", "<Object>road</Object>");
  Write("models/Loose.xml", "<Object>loose</Object>");
  pack::Pack p = Collect();
  const auto& building = p.Archives().at("Building");
  EXPECT_EQ(building.at("model/bld_house_1").bytes, "<Object>house</Object>");
  EXPECT_EQ(building.at("model/Scaffold_22").bytes, "<Object>scaffold</Object>")
      << "Misc has no archive of its own: it lives in Building's";
  // Pedestrian models share the Ammo archive, so the folder and the archive need not have the same
  // name.
  EXPECT_EQ(p.Archives().at("Ammo").at("model/Walker_1").bytes, "<Object>walker</Object>");
  EXPECT_FALSE(p.Resources().contains("models/bld_house_1.xml")) << "downloaded, so not packaged too";
  EXPECT_EQ(p.Resources().at("models/road_end_1.xml"), "<Object>road</Object>")
      << "other folders are packaged";
  EXPECT_EQ(p.Resources().at("models/Loose.xml"), "<Object>loose</Object>");

  Write("effects/Scaffold_22.xml", "<Object/>");
  EXPECT_EQ(ErrorOf(),
            "effects/Scaffold_22.xml: another file is called Scaffold_22: models/Misc/Scaffold_22.xml")
      << "packaged and downloaded templates share one name space";
}

TEST_F(PackTest, ArchivesAndListAreWrittenOnceAndTheSameEachTime) {
  Write("tables/tRegionsCondition.csv", "Index,PlayerLevel\n1,2\n");
  Write("texts/General.txt", "General_Button_Cancel, 469, Cancel\n");
  std::vector<pack::ArchiveReport> first = pack::Run(Options());
  // Only Data has content here, and archives without entries are not reported. The test stops if
  // that fails, since first[0] is read next.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].rewritten);
  fs::path archives = m_Root / "out/archives";
  base::Json list = base::ParseJson(*base::ReadFile(archives / "android_bundle_info.txt"));
  ASSERT_EQ(list["BundleInfo"].size(), 1u);
  const base::Json& info = list["BundleInfo"][0];
  EXPECT_EQ(info["N"], "Data");
  // The file name is built from the H value in the list, so list and folder have to agree for the
  // file to be found.
  std::string file = "android_data_" + info["H"].get<std::string>() + ".download";
  EXPECT_EQ(first[0].file, file);
  std::string compressed = *base::ReadFile(archives / file);
  // C is the size of the compressed file, while U and S further down describe the ZIP after
  // decompression.
  EXPECT_EQ(info["C"].get<int64_t>(), static_cast<int64_t>(compressed.size()));

  // The header announces the real size, and the stream decodes to exactly that many bytes.
  std::string zip = DecodeLzmaAlone(compressed);
  // An LZMA-alone stream starts with 13 bytes: five of properties, then the decoded size in eight
  // bytes, low byte first.
  uint64_t declared = 0;
  for (int i = 0; i < 8; ++i)
    declared |= static_cast<uint64_t>(static_cast<uint8_t>(compressed[5 + i])) << (8 * i);
  EXPECT_EQ(declared, zip.size());
  EXPECT_EQ(info["U"].get<int64_t>(), static_cast<int64_t>(zip.size()));
  EXPECT_EQ(info["S"].get<uint32_t>(), pack::CheckCode(zip));

  auto entries = StoredEntries(zip);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : entries)
    names.push_back(name);
  // Entries are sorted by byte value, where capitals come before small letters: the TEXT_ lists
  // lead, and the table, starting with a small t, comes last.
  EXPECT_EQ(names.front(), "bytes/TEXT_CN");
  EXPECT_EQ(names.back(), "bytes/tRegionsCondition");
  EXPECT_EQ(names.size(), 13u);  // the table, the key file and eleven languages
  EXPECT_TRUE(fs::exists(m_Root / "out/resources/TEXT/TEXT_TCN"));

  // Same sources, same bytes, and nothing rewritten; a change makes a new archive and drops the old one.
  auto second = pack::Run(Options());
  EXPECT_FALSE(second[0].rewritten);
  EXPECT_EQ(*base::ReadFile(archives / file), compressed);
  // A damaged copy under the same name, its header intact, is made again rather than listed as it is.
  base::WriteFileAtomic(archives / file, compressed.substr(0, compressed.size() - 4));
  EXPECT_TRUE(pack::Run(Options())[0].rewritten);
  EXPECT_EQ(*base::ReadFile(archives / file), compressed);
  Write("texts/General.txt", "General_Button_Cancel, 469, Abort\n");
  auto third = pack::Run(Options());
  EXPECT_TRUE(third[0].rewritten);
  // Changed content gives another H and so another file name; the old archive has to go, or
  // outdated files would pile up beside the listed one.
  EXPECT_NE(third[0].file, file);
  EXPECT_FALSE(fs::exists(archives / file));
}

TEST(PackArchives, CheckCodeAndEmptyLzmaStream) {
  // Byte i is weighted with 31 to the power i: 97 + 98 * 31 + 99 * 961 = 98274.
  EXPECT_EQ(pack::CheckCode("abc"), 98274u);
  // Bytes count as unsigned: 255 + 1 * 31 = 286, whereas a signed 0xFF would give -1 + 31 = 30.
  EXPECT_EQ(pack::CheckCode(std::string("\xFF\x01", 2)), 286u);
  EXPECT_EQ(DecodeLzmaAlone(pack::CompressLzmaAlone("")), "");
  // Long runs of x broken at every seventh byte, so the data compresses well without being one
  // uniform run.
  std::string big(300000, 'x');
  for (size_t i = 0; i < big.size(); i += 7)
    big[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(DecodeLzmaAlone(pack::CompressLzmaAlone(big)), big);

  std::string good = pack::CompressLzmaAlone(big);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x40;
  struct Case {
    std::string compressed, decoded;
    bool same;
  };
  // The match has to be exact in both directions. Dropping the first byte of big leaves 299999
  // bytes against an announced 300000, while "ab" against "ac" agrees in size and differs only in
  // content. An empty file is no stream, so it does not even stand for empty data, which has a
  // proper stream of its own as shown above.
  const Case cases[] = {
      {good, big, true},
      {good + "x", big, false},                       // something after the data
      {good.substr(0, good.size() - 1), big, false},  // cut short
      {flipped, big, false},
      {good, big.substr(1), false},  // announces another size
      {pack::CompressLzmaAlone("ab"), "ac", false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pack::DecodesTo(c.compressed, c.decoded), c.same)
        << c.compressed.size() << " " << c.decoded.size();
}

}  // namespace
