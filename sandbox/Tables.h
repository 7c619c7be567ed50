#pragma once

#include <filesystem>

namespace sandbox {

// Gives the table library the data archive that the sandbox publishes, so that handlers judge by the same
// tables as the client. The archive is read when a handler first asks for a table; without one every table
// reads as missing.
void UseTablesOf(const std::filesystem::path& archiveDir);

}  // namespace sandbox
