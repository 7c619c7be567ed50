/*
 * Tests the way from enciphered bytes to typed table cells, one layer at a time. The Tea tests
 * cover the cipher and its key, the RawTable tests the binary layout and the getters, and the
 * Table test the loading that hands a filled RawTable to ParseData. Files come from TableFiles,
 * which enciphers rows with the key set at that moment, or go through ReadPlain, which skips the
 * cipher. The key and the log handler are shared by the whole program, so a test that changes one
 * puts it back.
 */
#include <gtest/gtest.h>

#include "datatables/DebugUtils.h"
#include "datatables/Table.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/Tea.h"

namespace ConfigLib {
namespace {

using testing::TableFiles;

TEST(Tea, DecipherMatchesPublishedBlockAndInvertsEncipher) {
  std::array<std::uint32_t, TEA::kKeyWords> key{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F};
  std::uint32_t y = 0;
  std::uint32_t z = 0;
  TEA::decode(0x497DF3D0, 0x72612CB5, key, y, z);
  // The two words spell "ABCDEFGH", read high byte first.
  EXPECT_EQ(y, 0x41424344u);
  EXPECT_EQ(z, 0x45464748u);

  // 24 bytes are three whole blocks of 8, so the round trip involves no filling.
  std::vector<std::uint8_t> plain(24);
  for (std::size_t i = 0; i < plain.size(); ++i)
    plain[i] = std::uint8_t(i * 7 + 1);
  std::vector<std::uint8_t> enciphered = TEA::encode(plain);
  EXPECT_NE(enciphered, plain);
  EXPECT_EQ(TEA::decode(enciphered), plain);
}

// 11 bytes are one block and 3 bytes over. Those 3 are deciphered as 9, 10, 11 and five zeros, and
// the result is cut back to 3 bytes.
TEST(Tea, PartialLastBlockIsReadAsZeroFilledAndCutToLength) {
  std::vector<std::uint8_t> input{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<std::uint8_t> output = TEA::decode(input);
  ASSERT_EQ(output.size(), 11u);
  std::vector<std::uint8_t> tail = TEA::decode(std::vector<std::uint8_t>{9, 10, 11, 0, 0, 0, 0, 0});
  EXPECT_TRUE(std::equal(output.begin() + 8, output.end(), tail.begin()));
}

TEST(Tea, KeyIsASettingWithTheShippedDefault) {
  EXPECT_EQ(TEA::ParseKey("e1c47b09a25f6d38c0b7e9142fd58a6b"), TEA::DefaultKey());
  EXPECT_EQ(TEA::KP()[0], 0x097BC4E1u);  // bytes 0 to 3 read little-endian
  EXPECT_EQ(TEA::KP()[4], 0u);
  // Among these are 31 digits, a first digit that is not hexadecimal, and 34 digits: a key needs
  // exactly 32 hexadecimal digits.
  for (const char* bad : {"", "e1c47b09a25f6d38c0b7e9142fd58a6", "g1c47b09a25f6d38c0b7e9142fd58a6b",
                          "e1c47b09a25f6d38c0b7e9142fd58a6b00"}) {
    EXPECT_FALSE(TEA::ParseKey(bad)) << bad;
  }

  TableFiles files;
  TEA::Key other = *TEA::ParseKey("00112233445566778899aabbccddeeff");
  // The key must be set before Put, which enciphers the rows right away.
  TEA::SetKey(other);
  files.Put("tKeyed", {{"written with another key"}});
  RawTable raw;
  raw.readBinary("tKeyed");
  EXPECT_EQ(raw.GetStr(0, 0), "written with another key");

  // Puts the default back for the tests that follow, and doubles as the wrong key for the file
  // written above.
  TEA::SetKey(TEA::DefaultKey());
  RawTable wrongKey;
  bool readBack = false;
  // A wrong key yields arbitrary bytes, which may fail as a damaged table or happen to parse as
  // other text. Both outcomes pass; what must not happen is that the original text comes back.
  try {
    wrongKey.readBinary("tKeyed");
    readBack = wrongKey.GetStr(0, 0) == "written with another key";
  } catch (const TableError&) {
  }
  EXPECT_FALSE(readBack);
}

TEST(RawTable, TextReadsBackExactly) {
  TableFiles files;
  const std::vector<std::string> texts{"plain", "Crème brûlée à la Ærø", "城市建设者", "모험 🐉", ""};
  files.Put("tTexts", {texts});
  RawTable raw;
  raw.readBinary("tTexts");
  ASSERT_EQ(raw._nRows, 1);
  ASSERT_EQ(raw._nColumns, 5);
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(raw.GetStr(0, c), texts[c]);
}

TEST(RawTable, TypedGetters) {
  TableFiles files;
  // Ten cells, so column 10 is the first one past the row.
  files.Put("tCells", {{"", " 12 ", "-7", "+3", "1.5", "-2.25e1", "3,,4,", "a,,b", "12x", "40000"}});
  RawTable raw;
  raw.readBinary("tCells");
  EXPECT_EQ(raw.GetInt(0, 0), 0);
  EXPECT_EQ(raw.GetInt(0, 1), 12);
  EXPECT_EQ(raw.GetInt(0, 2), -7);
  EXPECT_EQ(raw.GetInt(0, 3), 3);
  EXPECT_EQ(raw.GetInt(0, 99), 0);
  EXPECT_EQ(raw.GetFloat(0, 0), 0.0f);
  EXPECT_EQ(raw.GetFloat(0, 4), 1.5f);
  EXPECT_EQ(raw.GetFloat(0, 5), -22.5f);
  EXPECT_EQ(raw.GetShort(0, 2), -7);
  EXPECT_EQ(raw.GetIntArray(0, 6, ','), (std::vector<int>{3, 4}));
  // A blank cell gives an empty list, a column past the row gives no list at all. Code that tells
  // the two apart relies on this.
  EXPECT_EQ(raw.GetIntArray(0, 0, ','), std::vector<int>{});
  EXPECT_EQ(raw.GetIntArray(0, 10, ','), std::nullopt);
  EXPECT_EQ(raw.GetStr(0, 10), "");
  EXPECT_EQ(raw.GetStr(5, 0), "");
  EXPECT_EQ(raw.GetStrArray(0, 7, ','), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(raw.GetFloatArray(0, 6, ','), (std::vector<float>{3, 4}));
  EXPECT_THROW(raw.GetInt(0, 8), TableError);
  EXPECT_THROW(raw.GetFloat(0, 8), TableError);
  // 40000 is a valid integer but above 32767, the largest short, and must throw instead of
  // wrapping round.
  EXPECT_THROW(raw.GetShort(0, 9), TableError);
  EXPECT_THROW(raw.GetIntArray(0, 7, ','), TableError);
  // Rows past the end read as empty, as row 5 does above, but a negative row throws.
  EXPECT_THROW(raw.GetStr(-1, 0), std::out_of_range);
  try {
    raw.GetInt(0, 8);
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "tCells, row 0, column 8: \"12x\" is not an integer");
  }
}

TEST(RawTable, EmptySizesAreLoggedAndRead) {
  std::vector<std::string> logged;
  // The handler refers to the local vector, so it has to be removed before the test returns.
  DebugUtils::LogHandler([&](const std::string& line) { logged.push_back(line); });
  RawTable raw;
  raw.ReadPlain("t", TableWriter::Plain({}, 5));
  EXPECT_EQ(raw._nRows, 0);
  raw.ReadPlain("t", TableWriter::Plain({{}, {}, {}}, 0));
  EXPECT_EQ(raw._nRows, 3);
  EXPECT_EQ(raw._nColumns, 0);
  EXPECT_EQ(raw.GetStr(2, 0), "");
  EXPECT_EQ(raw.GetIntArray(1, 0, ','), std::nullopt);
  EXPECT_EQ(logged, (std::vector<std::string>{"Error reading tablesize Rows is 0 and _nColumns is 5.",
                                              "Error reading tablesize Rows is 3 and _nColumns is 0."}));
  DebugUtils::LogHandler(nullptr);
}

// Counts and lengths come from a downloaded file: any that the bytes cannot back fail the read.
TEST(RawTable, DamagedFilesFail) {
  // Laid out as the row count at byte 0, the column count at byte 4 and the cells from byte 8. A
  // cell is a length byte and two bytes per character here, so 5 bytes each and 28 in all.
  std::vector<std::uint8_t> good = TableWriter::Plain({{"ab", "cd"}, {"ef", "gh"}}, 2);
  auto withInt = [&](std::size_t at, std::int32_t value) {
    std::vector<std::uint8_t> bytes = good;
    for (int b = 0; b < 4; ++b)
      bytes[at + b] = std::uint8_t(std::uint32_t(value) >> (8 * b));
    return bytes;
  };
  std::vector<std::uint8_t> longCell = good;
  // The first cell now claims 127 bytes where 19 are left.
  longCell[8] = 0x7F;
  std::vector<std::uint8_t> endlessLength = good;
  // Keeps the two counts and adds a length whose first five bytes each announce another one: 35
  // bits before the sixth.
  endlessLength.resize(8);
  endlessLength.insert(endlessLength.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  // Taking 1 byte off the end cuts into "gh"; taking 5 removes that cell with its length. The 5000
  // rows without columns have no cell bytes to back them, while three such rows are accepted
  // above.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 6)},
      {"last cell cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"a cell missing", std::vector<std::uint8_t>(good.begin(), good.end() - 5)},
      {"negative rows", withInt(0, -1)},
      {"negative columns", withInt(4, -2)},
      {"rows past the bytes", withInt(0, 0x7FFFFFFF)},
      {"endless rows of no columns", TableWriter::Plain(std::vector<std::vector<std::string>>(5000), 0)},
      {"cell longer than the file", longCell},
      {"length past 32 bits", endlessLength},
  };
  for (const auto& [name, bytes] : cases) {
    RawTable raw;
    EXPECT_THROW(raw.ReadPlain("tBad", bytes), TableError) << name;
  }
  RawTable raw;
  raw.ReadPlain("tGood", good);
  EXPECT_EQ(raw.GetStr(1, 1), "gh");
}

// Counts its parses and keeps the first cell, which shows that m_Raw is already filled when
// ParseData runs.
class CountingTable : public Table {
 public:
  std::string GetFileName() const override { return m_Name; }
  void ParseData() override {
    ++m_Parsed;
    m_Cell = m_Raw->GetStr(0, 0);
  }

  std::string m_Name;
  int m_Parsed = 0;
  std::string m_Cell;
};

TEST(Table, LoadParsesOnceAndSkipsAnEmptyName) {
  TableFiles files;
  files.Put("tOne", {{"x"}});
  CountingTable unnamed;
  unnamed.Load();
  EXPECT_EQ(unnamed.m_Parsed, 0);
  EXPECT_EQ(files.Reads(""), 0);

  CountingTable named;
  named.m_Name = "tOne";
  named.Load();
  EXPECT_EQ(named.m_Parsed, 1);
  EXPECT_EQ(named.m_Cell, "x");

  // The provider has no such file, so Load throws before it gets to ParseData.
  CountingTable missing;
  missing.m_Name = "tMissing";
  EXPECT_THROW(missing.Load(), TableError);
  EXPECT_EQ(missing.m_Parsed, 0);
}

}  // namespace
}  // namespace ConfigLib
