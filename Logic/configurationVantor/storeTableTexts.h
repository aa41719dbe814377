#pragma once

// The CREATE TABLE texts of the model store, made by the VQL template at build time
// (tableTexts/generateTableTexts.cpp) and keyed as the query cache keys their commands, so a
// store is built without running the template at each start. A table whose command changes
// gets another key and is generated at run time as before.

#include <cstddef>

namespace Configuration
{
struct stStoreTableText
{
    const char* key;
    const char* sql;
};

// The texts, one a table; count receives their number.
const stStoreTableText* GetStoreTableTexts(std::size_t& count);
} // namespace Configuration
