/*
 * Keeps one query result in memory, a column header and a row store, and answers lookups by
 * position or by column name. The named forms turn the name into an index through the header and
 * hand over to the indexed forms, which check both bounds before they touch a cell. The header is
 * there from construction on; the row store comes through SetResultRows, and until then the result
 * counts as having no rows.
 */
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Database
{
CDataResult::CDataResult(Drivers::data_header* header) : m_header(header)
{
    if (!header)
        VK_THROW_EXCEPTION_MSG("Can't create data result without data header");
}

CDataResult::~CDataResult() {}

size_t CDataResult::GetColumnsCount() const
{
    return m_header->GetColumnsCount();
}

long CDataResult::GetColumnPosition(const char* name) const
{
    return m_header->GetColumnPosition(name);
}

XString CDataResult::GetColumnName(size_t index) const
{
    if (!VK_CHECK(index < m_header->GetColumnsCount(), "GetColumnName"))
        return XString::GetNullString();
    return m_header->GetColumn(index).name;
}

int CDataResult::GetColumnType(size_t index) const
{
    if (!VK_CHECK(index < m_header->GetColumnsCount(), "GetColumnType"))
        return 0;
    return m_header->GetColumn(index).type;
}

size_t CDataResult::GetRowsCount() const
{
    // Without a store the count is 0, so the row checks in GetRowData and ChangeRowData fail
    // before m_rows is dereferenced.
    return m_rows ? m_rows->GetRowsCount() : 0;
}

bool CDataResult::IsAllDataRetrieved() const
{
    return m_rows && m_rows->IsComplete();
}

XString CDataResult::GetRowData(size_t row, size_t column) const
{
    if (!VK_CHECK(row < GetRowsCount(), "GetRowData") || !VK_CHECK(column < GetColumnsCount(), "GetRowData"))
        return XString::GetNullString();
    // A null cell gives the null string.
    return XString(m_rows->GetCell(row, column));
}

XString CDataResult::GetRowData(size_t row, const char* name) const
{
    const long column = GetColumnPosition(name);
    // The -1 of an unknown name has to be caught while signed: as a size_t it would be the largest
    // index.
    if (!VK_CHECK(column >= 0, "GetRowData"))
        return XString::GetNullString();
    return GetRowData(row, size_t(column));
}

XString CDataResult::GetRowData(const char* name) const
{
    // An empty result fails no check here, and the name isn't looked up: an unknown column shows
    // only once there is a row.
    if (GetRowsCount() == 0)
        return XString::GetNullString();
    return GetRowData(0, name);
}

void CDataResult::ChangeRowData(size_t row, size_t column, const char* text)
{
    if (!VK_CHECK(row < GetRowsCount(), "ChangeRowData") || !VK_CHECK(column < GetColumnsCount(), "ChangeRowData"))
        return;
    m_rows->ReplaceCell(row, column, text);
}

void CDataResult::ChangeRowData(size_t row, const char* name, const char* text)
{
    const long column = GetColumnPosition(name);
    if (!VK_CHECK(column >= 0, "ChangeRowData"))
        return;
    ChangeRowData(row, size_t(column), text);
}

const Containers::IColumnableContainer<XString>& CDataResult::GetHeaderIterator() const
{
    return *m_header;
}

const Containers::IRowableContainer<const char*>& CDataResult::GetDataRowsIterator() const
{
    if (!m_rows)
        VK_THROW_EXCEPTION_MSG("Can't retrieve rows iterator. Rows are NULL");
    return *m_rows;
}

void CDataResult::SetResultRows(Drivers::data_rows* rows)
{
    // The result owns the store and deletes the one it held. Handing in the held pointer again
    // must do nothing, since reset would delete that store and keep its address.
    if (m_rows.get() != rows)
        m_rows.reset(rows);
}
} // namespace Database
} // namespace Velkor
