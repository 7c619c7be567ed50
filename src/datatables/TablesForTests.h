#pragma once

namespace ConfigLib {

// Tests only: the game's table set (ConfigLibInterface::Instance()) forgets every table it loaded, at the
// same address, so that the next test reads its own files.
void ResetTablesForTests();

}  // namespace ConfigLib
