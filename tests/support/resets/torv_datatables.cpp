// What the tables keep for the whole process: the game's table set and the reader of table files.
#include "datatables/TablesForTests.h"
#include "datatables/format/RawTable.h"
#include "support/TestIsolation.h"

namespace {
const bool kRegistered = testsupport::ResetBeforeEachTest([] {
  ConfigLib::RawTable::SetBytesHandler(nullptr);
  ConfigLib::ResetTablesForTests();
});
}  // namespace
