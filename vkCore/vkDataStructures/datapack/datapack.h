#pragma once

// The datapack: a table of named columns whose cells hold an initial and a current text, with
// numbered and named child rows that are datapacks again.

#include "vkCore/vkDataStructures/datapack/datapackHeader.h"
#include "vkCore/vkDataStructures/datapack/datapackValue.h"
#include "vkCore/vkDataStructures/datapack/v1DatapackStructureSettings.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace Velkor
{

class CDatapack;
typedef CDatapack CDatapackRow;
typedef boost::shared_ptr<CDatapack> XDatapack;
typedef boost::shared_ptr<CDatapack> XDatapackRow;

class CDatapackColumnIterator;
class CDatapackRowIterator;

class CDatapackCustomData
{
public:
    void SetCustomData(const XString& key, const XString& value) { m_data[key] = value; }
    XString GetCustomData(const XString& key) const
    {
        auto found = m_data.find(key);
        return found == m_data.end() ? XString(XString::GetNullString()) : found->second;
    }
    bool HasCustomData(const XString& key) const { return m_data.find(key) != m_data.end(); }
    void ResetCustomData(const XString& key) { m_data.erase(key); }

private:
    std::map<XString, XString> m_data;
};

// One cell. It shares ownership of its column definition, so clearing the columns of a
// header that other rows still use never leaves a cell pointing to freed memory.
class CDatapackColumn
{
public:
    explicit CDatapackColumn(XDatapackColumnDefinition definition) : m_definition(definition) {}

    const XString& GetName() const { return m_definition->GetName(); }
    const CDatapackColumnDefinition& GetDefinition() const { return *m_definition; }

    CDatapackValue& GetDatapackValue() { return m_value; }
    const CDatapackValue& GetDatapackValue() const { return m_value; }
    void SetValue(const XString& text) { m_value.SetValue(text); }
    void SetInitialValue(const XString& text) { m_value.SetInitialValue(text); }
    const XString& GetValue() const { return m_value.GetValue(); }
    const XString& GetOriginalValue() const { return m_value.GetOriginalValue(); }
    bool IsModified() const { return m_value.IsModified(); }
    bool HasValue() const { return m_value.HasValue(); }
    void ResetValue() { m_value.ResetValue(); }
    void ResetModifiedFlag() { m_value.ResetModifiedFlag(); }

    CDatapackCustomData& GetCustomData() { return m_customData; }
    const CDatapackCustomData& GetCustomData() const { return m_customData; }

private:
    CDatapackValue m_value;
    CDatapackCustomData m_customData;
    XDatapackColumnDefinition m_definition;
};

typedef boost::shared_ptr<CDatapackColumn> XDatapackColumn;

class CDatapack : public CDatapackHeaderDerived, public CDatapackStructureSettings
{
    friend class CDatapackColumnIterator;
    friend class CDatapackRowIterator;
    friend class CDatapackSerialization;

public:
    enum TenmChidRowType
    {
        enmSharedRow = 0,
        enmIndependentRow = 1,
    };

    typedef std::list<std::pair<XString, XString>> TConditions;

    CDatapack();
    CDatapack(XDatapackHeader header, XDatapack parent, size_t rowNumber, XString name);
    CDatapack(const CDatapack& other);
    CDatapack& operator=(const CDatapack&) = delete;
    ~CDatapack();

    // Cells and values by column name; an unknown name creates the column.
    XDatapackColumn GetColumn(const XString& column);
    void SetValueString(const XString& column, const XString& value);
    template <class TText>
    void SetValue(const XString& column, const TText& value)
    {
        SetValueString(column, XString(value));
    }
    void SetInitialValueString(const XString& column, const XString& value);
    XString GetValue(const XString& column);
    XString GetValueWithDefault(const XString& column, XString defaultValue);
    bool IsModified(const XString& column);
    void RemoveValue(const XString& column);
    void SetCustomData(const XString& column, const XString& key, const XString& value);
    XString GetCustomData(const XString& column, const XString& key);
    void ResetCustomData(const XString& column, const XString& key);

    // Tests that create nothing in the header.
    bool HasValue(const XString& column) const;
    XDatapackColumn GetColumn(const XString& column) const;

    // Cells and values by column index.
    XDatapackColumn GetColumn(size_t index);
    XDatapackColumn GetColumn(size_t index) const;
    void SetValueString(size_t index, const XString& value);
    void SetInitialValueString(size_t index, const XString& value);
    void SetCustomData(size_t index, const XString& key, const XString& value);
    XString GetCustomData(size_t index, const XString& key);
    void ResetCustomData(size_t index, const XString& key);
    XString GetValue(size_t index);
    bool HasValue(size_t index) const;

    // Cells by definition (created when missing, also by the const form).
    XDatapackColumn GetColumn(const CDatapackColumnDefinition& definition);
    XDatapackColumn GetColumn(const CDatapackColumnDefinition& definition) const;

    bool HasAnyValue() const { return !m_columns.empty(); }
    bool HasFilledColumns() const { return !m_columns.empty(); }
    bool IsModified() const;
    void SetValues(const CDatapack& other);
    void SetValues(const CDatapack* other);
    void CopyFromDatapack(const CDatapack& source, bool copyHeader);
    void Clear(bool keepColumns);

    boost::shared_ptr<CDatapackColumnIterator> GetColumnIterator() const;
    boost::shared_ptr<CDatapackRowIterator> GetRowIterator(bool recursive);

    const XString& GetRowName() const { return m_name; }
    size_t GetRowNumber() const { return static_cast<size_t>(m_rowNumber); }
    XDatapack GetParent() const { return m_parent; }
    XDatapack GetRootDatapack();
    const XString& GetIdentification() const { return m_identification; }
    void SetIdentification(const XString& text) { m_identification = text; }

    // Child rows.
    XDatapackRow AddRowHelper(XString name, TenmChidRowType kind);
    XDatapackRow AddRow(XString name);
    XDatapackRow AddRow();
    XDatapackRow GetOrCreateSharedRow(XString name);
    XDatapackRow GetOrCreateIndependentRow(XString name);

    XDatapackRow GetRow(size_t index) const;
    XDatapackRow GetRow(XString name, bool mustExist) const;
    bool HasRow(size_t index) const { return index < m_rows.size(); }
    bool HasRow(XString name) const { return m_namedRowIndex.find(name) != m_namedRowIndex.end(); }
    bool HasRows() const { return !m_rows.empty(); }
    size_t GetRowsCount() const { return m_rows.size(); }
    size_t GetNammedRowsCount() const { return m_namedRowIndex.size(); }
    const std::vector<XDatapackRow>& GetNumberedRows() const { return m_rows; }
    const std::vector<XDatapackRow>& GetNamedRows() const { return m_namedRows; }

    void RemoveRow(size_t index);
    void RemoveRow(XDatapackRow row);
    void RemoveRows(const std::list<XDatapackRow>& rows);
    void RecalculateChildRowNumbers();

    XDatapackRow FindRow(const XString& column, const XString& value, bool flag);
    XDatapackRow FindRow(const TConditions& conditions, bool flag);
    bool TestRow(const TConditions& conditions);

    XString GetValue(size_t row, size_t column);
    XString GetValue(size_t row, const XString& column);
    XString GetValue(XString row, size_t column);
    XString GetValue(XString row, const XString& column);
    bool HasValue(size_t row, size_t column) const;
    bool HasValue(size_t row, const XString& column) const;
    bool HasValue(XString row, size_t column) const;
    bool HasValue(XString row, const XString& column) const;

    // Debug text.
    XString DebugGetData(bool asTable) const;
    void DebugShowData() const;

    // The cells of this row by column index (slots may be empty).
    const std::vector<XDatapackColumn>& GetColumnEntries() const { return m_columns; }

private:
    XDatapackColumn ReachColumn(const CDatapackColumnDefinition& definition) const;
    XDatapack MakeSelfHandle();
    void DetachRow(const XDatapackRow& row);
    XDatapackRow FindNamedRow(const XString& name) const;

    XString m_name;
    mutable std::vector<XDatapackColumn> m_columns;
    std::vector<XDatapackRow> m_rows;
    std::vector<XDatapackRow> m_namedRows;
    std::map<XString, XDatapackRow> m_namedRowIndex;
    XDatapack m_parent;
    uint64_t m_rowNumber;
    XString m_identification;
};

// A new empty datapack in a shared pointer.
XDatapack NewDatapack();

class CDatapackColumnIterator
{
public:
    explicit CDatapackColumnIterator(const CDatapack& datapack);
    virtual ~CDatapackColumnIterator() {}
    virtual bool RestartIterator();
    virtual bool HasNextColumn();
    virtual bool HasNextModifiedColumn();
    virtual XDatapackColumn GetNextColumn();
    virtual XDatapackColumn GetNextModifiedColumn();

private:
    size_t Step(size_t from, bool modifiedOnly) const;
    size_t End() const { return m_datapack->m_columns.size(); }

    const CDatapack* m_datapack;
    size_t m_current;
    size_t m_next;
    bool m_hasNext;
};

class CDatapackRowIterator
{
public:
    CDatapackRowIterator(CDatapack& datapack, bool recursive);
    virtual ~CDatapackRowIterator() {}
    virtual bool RestartIterator();
    virtual bool HasNextRow();
    virtual bool HasNextModifiedRow();
    virtual XDatapackRow GetNextRow();
    virtual XDatapackRow GetNextModifiedRow();

private:
    // A position in the walk: one (sequence, index) pair per level, the innermost last; an
    // empty stack is the position before the first row (and after the last).
    typedef std::deque<std::pair<const std::vector<XDatapackRow>*, size_t>> TPosition;

    TPosition Step(const TPosition& from, bool modifiedOnly) const;
    TPosition StepOnce(const TPosition& from) const;
    static XDatapackRow RowAt(const TPosition& position);

    CDatapack* m_datapack;
    bool m_recursive;
    TPosition m_current;
    TPosition m_next;
    bool m_hasNext;
};

} // namespace Velkor
