#pragma once

// Shared helpers of the migration tests: fixture files and times in the log's date form.

#include "Logic/migrations/migrationLogSerializer.h"

#include <string>

namespace MigrationTest
{
// The item group priorities of the tests.
const vkListString kPriorities = {"module", "entity", "field"};

inline std::string FixturePath(const char* name)
{
    return std::string(VK_TEST_DATA_DIR) + "/" + name;
}

inline Logic::Migrations::XMigrationLog LoadFixture(const char* name)
{
    return Logic::Migrations::CMigrationLogSerializer().LoadFromFile(Velkor::CFilePath(FixturePath(name).c_str()));
}

inline Velkor::CTime Time(const char* text)
{
    return Velkor::CTime::FromString(text, "%Y-%m-%d %H:%M:%S%F");
}
} // namespace MigrationTest
