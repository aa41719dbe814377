#pragma once

// The column header of a query result and the row store of its values.

#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <map>
#include <memory>
#include <vector>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
struct data_column_info
{
    int length = 0; // the engine's declared size of the column
    XString name;   // as the engine reports it
    int type = 0;   // the engine's type code, mapped by the driver
};

// Orders names with ASCII letters folded to lower case.
struct stCaseInsensitiveLess
{
    bool operator()(const XString& a, const XString& b) const;
};

class data_header : public Containers::IColumnableContainer<XString>
{
public:
    data_header() {}
    VK_NO_COPY(data_header);

    // Creates n empty columns; a second call fails the check "SetColumnsCount".
    void SetColumnsCount(size_t count);
    // Stores a column and points the name index at it (a later column of the same
    // name replaces an earlier one in the index).
    void SetColumn(size_t index, const XString& name, int length, int type);
    const data_column_info& GetColumn(size_t index) const;
    // The index of the named column (case folded), -1 when there is none.
    long GetColumnPosition(const char* name) const;
    size_t GetColumnsCount() const { return m_count; }

    const XString& GetValue(size_t position) const override { return GetColumn(position).name; }
    size_t GetCount() const override { return m_count; }

private:
    std::vector<data_column_info> m_columns;
    std::map<XString, size_t, stCaseInsensitiveLess> m_nameIndex;
    // Names found lately, by the address of the text asked with: a caller asking row after row
    // with the same literal is answered once its text still folds to the column's name.
    struct stFoundName
    {
        const char* name = nullptr;
        size_t position = 0;
    };
    static constexpr size_t kFoundNames = 32;
    mutable stFoundName m_found[kFoundNames];
    size_t m_count = 0;
    bool m_countSet = false;
};

// Rows of cells in delivery order. A cell is a NUL-terminated copy of the value's
// text owned by the store, or null for a database NULL. The rows' cell arrays and texts are
// kept in blocks of the store, given back all at once when the store goes.
class data_rows : public Containers::VirtualMatrixHolder<const char*>
{
public:
    explicit data_rows(size_t columnsCount) : m_columnsCount(columnsCount) {}
    ~data_rows() override;
    VK_NO_COPY(data_rows);

    size_t GetRowsCount() const override { return m_rows.size(); }
    size_t GetColumnsCount() const override { return m_columnsCount; }
    const char*& GetCell(size_t row, size_t column) const override;

    bool IsComplete() const { return m_complete; }
    void SetComplete(bool complete) { m_complete = complete; }

    // A new row of null cells, appended; returns its cells.
    const char** AppendRow();
    // A copy of a text (up to its first NUL, at most length bytes) for a cell of these rows;
    // null gives null.
    const char* StoreCell(const char* text, size_t length);
    // Replaces a cell's text with a copy (null: a null cell).
    void ReplaceCell(size_t row, size_t column, const char* text);
    // The rows in another order: row i becomes the row that was at order[i] (a permutation of all rows).
    void ReorderRows(const std::vector<size_t>& order);

private:
    // size bytes at a multiple of align (a power of two up to a pointer's), from the last block or
    // a new one.
    void* Take(size_t size, size_t align);

    size_t m_columnsCount;
    bool m_complete = false;
    std::vector<const char**> m_rows;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_left = 0;
};
} // namespace Drivers
} // namespace Database
} // namespace Velkor
