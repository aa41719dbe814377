/*
 * Finds result columns by name and keeps the cells of the rows in memory blocks. Names are looked
 * up in a case-folding map, with a small table of recent answers in front of it that SetColumn
 * empties. For rows, AppendRow hands out an array of null cells and StoreCell copies texts, both
 * drawing on Take. Blocks are neither moved nor freed while the store lives, so pointers into them
 * hold until it is destroyed.
 */
#include "vkLibraries/vkDatabase/drivers/dataHeader.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/UniversalCore/StringData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace Velkor
{
namespace Database
{
namespace Drivers
{
namespace
{
inline char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
// The same text once case is folded.
bool FoldedEqual(const char* x, const char* y)
{
    if (!y)
        return false;
    for (;; ++x, ++y)
    {
        if (Fold(*x) != Fold(*y))
            return false;
        if (!*x)
            return true;
    }
}
} // namespace

bool stCaseInsensitiveLess::operator()(const XString& a, const XString& b) const
{
    const char* x = a.GetString();
    const char* y = b.GetString();
    for (;; ++x, ++y)
    {
        // Both bytes are compared as signed char, so the order is the same whether plain char is
        // signed or not. Bytes from 0x80 up count as negative and sort before ASCII.
        const signed char cx = static_cast<signed char>(Fold(*x));
        const signed char cy = static_cast<signed char>(Fold(*y));
        if (cx != cy)
            return cx < cy;
        if (!cx)
            return false;
    }
}

void data_header::SetColumnsCount(size_t count)
{
    if (!VK_CHECK(!m_countSet, "SetColumnsCount"))
        return;
    // A flag of its own, because a count of 0 is a valid first call that m_count couldn't tell
    // from no call.
    m_countSet = true;
    m_columns.assign(count, data_column_info());
    for (auto& column : m_columns)
        column.name = XString("");
    m_count = count;
}

void data_header::SetColumn(size_t index, const XString& name, int length, int type)
{
    if (!VK_CHECK(index < m_count, "SetColumn"))
        return;
    data_column_info& column = m_columns[index];
    column.name = name;
    column.length = length;
    column.type = type;
    m_nameIndex[name] = index;
    // A remembered answer could outlive its column's claim to the name: with "id" at 0 remembered
    // and "ID" now stored at 2, the text would still match column 0 while the index says 2.
    for (stFoundName& found : m_found)
        found = stFoundName();
}

const data_column_info& data_header::GetColumn(size_t index) const
{
    if (index >= m_count)
        VK_THROW_EXCEPTION_MSG("Error getting column info from position %d because there is only %d items.", index,
                               m_count);
    return m_columns[index];
}

long data_header::GetColumnPosition(const char* name) const
{
    if (!name)
        return -1;
    // The slot comes from the address: 0x1008 >> 3 is 513, and 513 % 32 gives slot 1. Names that
    // share a slot just displace each other.
    stFoundName& hint = m_found[(reinterpret_cast<uintptr_t>(name) >> 3) % kFoundNames];
    // The same address isn't enough, as a caller's buffer may hold another text by now; the text
    // is compared with the column's name as well.
    if (hint.name == name && FoldedEqual(name, m_columns[hint.position].name.GetString()))
        return long(hint.position);
    auto found = m_nameIndex.find(XString(name));
    if (found == m_nameIndex.end())
        return -1;
    hint.name = name;
    hint.position = found->second;
    return long(found->second);
}

data_rows::~data_rows() = default;

const char*& data_rows::GetCell(size_t row, size_t column) const
{
    if (row >= m_rows.size() || column >= m_columnsCount)
        VK_THROW_EXCEPTION_MSG("Error getting cell [%d, %d] because there are only %d rows of %d columns.", row, column,
                               m_rows.size(), m_columnsCount);
    return m_rows[row][column];
}

void* data_rows::Take(size_t size, size_t align)
{
    // Blocks grow from 1 KiB to 64 KiB as the rows come; a larger text gets a block of its own.
    constexpr size_t kFirstBlock = 1024, kLastBlock = 64 * 1024;
    // The outer modulo turns a full step into none: with align 8, an address ending in 5 needs 3
    // bytes, and one that is already a multiple gives 8 % 8 = 0.
    const size_t padding = (align - reinterpret_cast<uintptr_t>(m_free) % align) % align;
    if (m_free && padding + size <= m_left)
    {
        char* at = m_free + padding;
        m_free = at + size;
        m_left -= padding + size;
        return at;
    }
    // The first block has 1024 bytes, the fourth 8192, the seventh and later ones 65536; a request
    // of 100000 gets exactly 100000. Capping the shift at 6 also keeps it from overflowing with
    // many blocks. What was left of the previous block is not used again.
    const size_t block = std::max(size, std::min(kLastBlock, kFirstBlock << std::min<size_t>(m_blocks.size(), 6)));
    m_blocks.emplace_back(new (std::nothrow) char[block]);
    if (!m_blocks.back())
    {
        // The empty entry is dropped and m_free and m_left are untouched, so the store is as it
        // was before the call.
        m_blocks.pop_back();
        VK_THROW_EXCEPTION_MSG("Out of memory storing a value of %d bytes", size);
    }
    // new[] gives memory aligned for any fundamental type.
    m_free = m_blocks.back().get() + size;
    m_left = block - size;
    return m_blocks.back().get();
}

const char** data_rows::AppendRow()
{
    // A row without columns still takes one slot, though GetCell rejects every column of it.
    const size_t cells = m_columnsCount == 0 ? 1 : m_columnsCount;
    const char** row = static_cast<const char**>(Take(cells * sizeof(const char*), alignof(const char*)));
    std::fill(row, row + cells, nullptr);
    m_rows.push_back(row);
    return row;
}

const char* data_rows::StoreCell(const char* text, size_t length)
{
    if (!text)
        return nullptr;
    // Values are cut at their first NUL.
    const void* nul = std::memchr(text, 0, length);
    if (nul)
        length = static_cast<const char*>(nul) - text;
    // One byte more for the terminator: "ab", NUL, "cd" with length 5 is cut to 2 and takes 3
    // bytes. An empty text takes 1 byte and so stays distinct from a null cell.
    char* cell = static_cast<char*>(Take(length + 1, 1));
    std::memcpy(cell, text, length);
    cell[length] = 0;
    return cell;
}

void data_rows::ReplaceCell(size_t row, size_t column, const char* text)
{
    const char*& cell = GetCell(row, column);
    // The text it held stays in its block until the rows go.
    cell = text ? StoreCell(text, std::strlen(text)) : nullptr;
}

void data_rows::ReorderRows(const std::vector<size_t>& order)
{
    if (!VK_CHECK(order.size() == m_rows.size(), "ReorderRows"))
        return;
    // Only the row pointers are rearranged, no cell is copied. With order {2, 0, 1} the old row 2
    // comes first. The new list is swapped in at the end, so a failed check leaves the old order
    // in place.
    std::vector<const char**> rows;
    rows.reserve(m_rows.size());
    for (size_t from : order)
    {
        if (!VK_CHECK(from < m_rows.size(), "ReorderRows"))
            return;
        rows.push_back(m_rows[from]);
    }
    m_rows.swap(rows);
}
} // namespace Drivers
} // namespace Database
} // namespace Velkor
