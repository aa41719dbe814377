#pragma once

// A query's result: its column header and the rows read, as texts.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkDatabase/drivers/dataHeader.h"

#include <memory>

namespace Velkor
{
namespace Database
{
class CDataResult
{
public:
    // Takes the header; a null header throws.
    explicit CDataResult(Drivers::data_header* header);
    virtual ~CDataResult();
    VK_NO_COPY(CDataResult);

    size_t GetColumnsCount() const;
    long GetColumnPosition(const char* name) const;
    XString GetColumnName(size_t index) const;
    int GetColumnType(size_t index) const;

    size_t GetRowsCount() const;
    bool IsAllDataRetrieved() const;

    XString GetRowData(size_t row, size_t column) const;
    XString GetRowData(size_t row, const char* name) const;
    // The named column of row 0; the null string when there is no row.
    XString GetRowData(const char* name) const;

    void ChangeRowData(size_t row, size_t column, const char* text);
    void ChangeRowData(size_t row, const char* name, const char* text);

    const Containers::IColumnableContainer<XString>& GetHeaderIterator() const;
    const Containers::IRowableContainer<const char*>& GetDataRowsIterator() const;

    Drivers::data_header& GetHeader() const { return *m_header; }
    Drivers::data_rows* GetResultRows() const { return m_rows.get(); }
    // Gives the result its row store, when it has none.
    void SetResultRows(Drivers::data_rows* rows);

    void DebugShowData(XString* output) const {}

private:
    std::unique_ptr<Drivers::data_header> m_header;
    std::unique_ptr<Drivers::data_rows> m_rows;
};
} // namespace Database
} // namespace Velkor
