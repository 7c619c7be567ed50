#pragma once

#include <filesystem>

namespace sandbox {

// Gives the table library and the battle host the data archive that the sandbox publishes, so that handlers
// judge by the same tables, step scripts and level files as the client. The archive is read when a handler
// first asks for a file; without one every file reads as missing.
void UseTablesOf(const std::filesystem::path& archiveDir);

}  // namespace sandbox
