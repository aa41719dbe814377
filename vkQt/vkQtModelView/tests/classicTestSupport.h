#pragma once

// Datapacks with structure settings for the classic model's tests, and a scoped assertion
// hook that counts failed checks instead of raising.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkDebug/assertHook.h"

#include <initializer_list>
#include <vector>

namespace VkClassicTest
{
struct stColumn
{
    const char* name;
    Velkor::DatapackDataType dataType;
    Velkor::DatapackColumnType columnType;
    long ratio;
    bool stretch;
};

inline stColumn Text(const char* name, Velkor::DatapackColumnType type = Velkor::DatapackColumnType::Editable)
{
    return {name, Velkor::DatapackDataType::String, type, 1, false};
}

// Columns defined in order (caption "<name> caption", tooltip "<name> tip"), one row per list
// of texts; an entry of nullptr leaves the cell without a value.
inline Velkor::XDatapack MakeTyped(std::initializer_list<stColumn> columns,
                                   std::initializer_list<std::vector<const char*>> rows = {})
{
    Velkor::XDatapack datapack = Velkor::NewDatapack();
    for (const stColumn& column : columns)
    {
        datapack->DefineColumn(column.name, column.dataType, column.columnType);
        datapack->VisibleColumnSettings(column.name, XString(column.name) + " caption", XString(column.name) + " tip",
                                        column.ratio, column.stretch);
    }
    for (const auto& texts : rows)
    {
        Velkor::XDatapackRow row = datapack->AddRow();
        size_t i = 0;
        for (const stColumn& column : columns)
        {
            const char* text = i < texts.size() ? texts[i] : nullptr;
            ++i;
            if (text)
                row->SetValue(column.name, text);
        }
    }
    return datapack;
}

class CCountedChecks
{
public:
    CCountedChecks() : m_previous(g_customAssertHandler)
    {
        s_failures = 0;
        g_customAssertHandler = &CCountedChecks::Count;
    }
    ~CCountedChecks() { g_customAssertHandler = m_previous; }
    int Failures() const { return s_failures; }

private:
    static void Count(bool result)
    {
        if (!result)
            ++s_failures;
    }
    static inline int s_failures = 0;
    TCustomAssertHandler m_previous;
};
} // namespace VkClassicTest
