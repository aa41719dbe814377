/*
 * Implements a datapack as a node in a tree: cells for the columns of a header, plus numbered and
 * named child rows that are datapacks themselves. Cell access by name or index goes through
 * ReachColumn, which creates cells on first use, so a column can be defined while its slot in
 * m_columns is empty or absent. Shared rows use their parent's header, so a column defined through
 * one of them exists for the whole family. Parent links don't own the parent, which is why code
 * that drops rows cuts the links first. The iterators walk the cell and row vectors in place.
 */
#include "vkCore/vkDataStructures/datapack/datapack.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <algorithm>

namespace Velkor
{

XDatapack NewDatapack()
{
    return XDatapack(new CDatapack());
}

CDatapack::CDatapack()
    : CDatapackHeaderDerived(), CDatapackStructureSettings(this), m_name(""), m_rowNumber(0), m_identification("")
{
}

CDatapack::CDatapack(XDatapackHeader header, XDatapack parent, size_t rowNumber, XString name)
    : CDatapackHeaderDerived(header), CDatapackStructureSettings(this), m_name(name), m_parent(parent),
      m_rowNumber(rowNumber), m_identification("")
{
}

// The copy stands alone: it takes no name, parent or row number from the source. CopyFromDatapack
// rebuilds its cells and numbered rows.
CDatapack::CDatapack(const CDatapack& other)
    : CDatapackHeaderDerived(other), CDatapackStructureSettings(this), m_name(""), m_rowNumber(0), m_identification("")
{
    CopyFromDatapack(other, true);
}

CDatapack::~CDatapack()
{
    // A row with a single handle dies with the vector. A row held elsewhere lives on, and its
    // parent link would then point to a destroyed datapack.
    for (const XDatapackRow& row : m_rows)
        if (row.use_count() > 1)
            row->m_parent.reset();
    // The index holds a second handle on named rows. It must be emptied first, or use_count()
    // would exceed 1 even for rows that nobody outside holds.
    m_namedRowIndex.clear();
    for (const XDatapackRow& row : m_namedRows)
        if (row.use_count() > 1)
            row->m_parent.reset();
}

// ---------------------------------------------------------------------------------------------
// Cells

XDatapackColumn CDatapack::ReachColumn(const CDatapackColumnDefinition& definition) const
{
    const size_t index = definition.GetIndex();
    XDatapackColumnDefinition handle = m_header->GetColumnDefinitionHandle(index);
    // An equal index or name isn't enough: the definition must be the very object this header
    // holds. Two headers that both have "id" at index 0 still refuse each other's definition.
    if (!handle || handle.get() != &definition)
        VK_THROW_EXCEPTION_MSG("Unknown column [%s]", definition.GetName().GetString());
    // The vector lags behind the header when another row of the family defines columns. With 2
    // slots and a definition at index 4 of 5 columns it grows to 5, and the slots not asked for
    // stay empty. This happens through const calls too.
    if (index >= m_columns.size())
        m_columns.resize(m_header->GetColumnsCount());
    XDatapackColumn& slot = m_columns[index];
    // A cell left from columns that were cleared in a shared header starts over.
    if (slot && &slot->GetDefinition() != &definition)
        slot.reset();
    if (!slot)
        slot.reset(new CDatapackColumn(handle));
    return slot;
}

XDatapackColumn CDatapack::GetColumn(const CDatapackColumnDefinition& definition)
{
    return ReachColumn(definition);
}

XDatapackColumn CDatapack::GetColumn(const CDatapackColumnDefinition& definition) const
{
    return ReachColumn(definition);
}

// The non-const lookup by name goes through GetOrCreateColumnDefinition, so reads such as GetValue
// or IsModified can define the column as well. In a shared header the whole family then has it.
// Ask HasValue first where that matters.
XDatapackColumn CDatapack::GetColumn(const XString& column)
{
    return ReachColumn(GetOrCreateColumnDefinition(column));
}

XDatapackColumn CDatapack::GetColumn(const XString& column) const
{
    return ReachColumn(GetColumnDefinition(column));
}

XDatapackColumn CDatapack::GetColumn(size_t index)
{
    return ReachColumn(GetColumnDefinition(index));
}

XDatapackColumn CDatapack::GetColumn(size_t index) const
{
    return ReachColumn(GetColumnDefinition(index));
}

void CDatapack::SetValueString(const XString& column, const XString& value)
{
    GetColumn(column)->SetValue(value);
}

void CDatapack::SetInitialValueString(const XString& column, const XString& value)
{
    GetColumn(column)->SetInitialValue(value);
}

XString CDatapack::GetValue(const XString& column)
{
    return GetColumn(column)->GetValue();
}

XString CDatapack::GetValueWithDefault(const XString& column, XString defaultValue)
{
    XString value = GetValue(column);
    // An empty stored text counts as no value, so the default replaces it too.
    return value.IsNullOrEmpty() ? defaultValue : value;
}

bool CDatapack::IsModified(const XString& column)
{
    return GetColumn(column)->IsModified();
}

void CDatapack::RemoveValue(const XString& column)
{
    // Only the cell is reset. The column stays defined, so HasValue still answers true.
    GetColumn(column)->ResetValue();
}

void CDatapack::SetCustomData(const XString& column, const XString& key, const XString& value)
{
    GetColumn(column)->GetCustomData().SetCustomData(key, value);
}

XString CDatapack::GetCustomData(const XString& column, const XString& key)
{
    return GetColumn(column)->GetCustomData().GetCustomData(key);
}

void CDatapack::ResetCustomData(const XString& column, const XString& key)
{
    GetColumn(column)->GetCustomData().ResetCustomData(key);
}

// Tells whether the column is defined, not whether this row was given a value: once one shared row
// defines "b", its siblings answer true for "b" while their own value is still unset.
bool CDatapack::HasValue(const XString& column) const
{
    return ExistsColumn(column);
}

void CDatapack::SetValueString(size_t index, const XString& value)
{
    GetColumn(index)->SetValue(value);
}

void CDatapack::SetInitialValueString(size_t index, const XString& value)
{
    GetColumn(index)->SetInitialValue(value);
}

void CDatapack::SetCustomData(size_t index, const XString& key, const XString& value)
{
    GetColumn(index)->GetCustomData().SetCustomData(key, value);
}

XString CDatapack::GetCustomData(size_t index, const XString& key)
{
    return GetColumn(index)->GetCustomData().GetCustomData(key);
}

void CDatapack::ResetCustomData(size_t index, const XString& key)
{
    GetColumn(index)->GetCustomData().ResetCustomData(key);
}

XString CDatapack::GetValue(size_t index)
{
    // An index past the last column gives a null string, so callers may probe without checking the
    // count.
    if (index >= GetColumnsCount())
        return String::NullString();
    return GetColumn(index)->GetValue();
}

bool CDatapack::HasValue(size_t index) const
{
    return index < GetColumnsCount();
}

// ---------------------------------------------------------------------------------------------
// The whole datapack

bool CDatapack::IsModified() const
{
    // An empty slot is a cell nobody has reached yet and counts as unmodified. Rows are asked
    // recursively, so one changed cell deep in the numbered rows makes each ancestor modified.
    for (const XDatapackColumn& cell : m_columns)
        if (cell && cell->IsModified())
            return true;
    for (const XDatapackRow& row : m_rows)
        if (row->IsModified())
            return true;
    return false;
}

void CDatapack::SetValues(const CDatapack& other)
{
    const IDatapackHeader& header = other;
    const size_t count = header.GetColumnsCount();
    // Walks the columns of the other header, not its existing cells, so a column without a cell
    // there still overwrites the value here. CopyFromDatapack differs: it skips empty slots and
    // leaves those values alone.
    for (size_t i = 0; i < count; ++i)
    {
        const CDatapackColumnDefinition& definition = header.GetColumnDefinition(i);
        XString value = other.GetColumn(definition)->GetValue();
        SetValueString(definition.GetName(), value);
    }
}

void CDatapack::SetValues(const CDatapack* other)
{
    if (other)
        SetValues(*other);
}

void CDatapack::CopyFromDatapack(const CDatapack& source, bool copyHeader)
{
    if (&source == this)
        return;
    const bool sourceHasOwnColumns = !source.m_parent || source.m_header != source.m_parent->m_header;
    // A row that shares its header with this datapack's family keeps it: copying the
    // source's header over it would rename the family's columns.
    if (copyHeader && sourceHasOwnColumns && !m_sharedHeader)
    {
        // Cells are bound to definition objects, so they are dropped before the header's columns
        // change.
        m_columns.clear();
        m_header->CopyFromHeader(*source.m_header);
    }
    for (const XDatapackColumn& cell : source.m_columns)
        if (cell)
            SetValueString(cell->GetName(), cell->GetValue());
    // Copies are appended after the rows already here; call Clear first for an exact replacement.
    // The null name makes each copy a numbered row, and the recursion brings nested rows along.
    for (const XDatapackRow& sourceRow : source.m_rows)
    {
        XDatapackRow row = AddRow(String::NullString());
        row->CopyFromDatapack(*sourceRow, copyHeader);
    }
}

void CDatapack::Clear(bool keepColumns)
{
    // The links are cut while the vectors still hold the rows; after the clears below there would
    // be nothing left to walk.
    for (const XDatapackRow& row : m_rows)
        DetachRow(row);
    for (const XDatapackRow& row : m_namedRows)
        DetachRow(row);
    m_rows.clear();
    m_namedRows.clear();
    m_namedRowIndex.clear();
    // Cells of this datapack stay together with the columns, values included; only the rows are
    // gone.
    if (keepColumns)
        return;
    m_columns.clear();
    ClearColumns();
    ClearVisualSettings();
}

// The row comes by reference so that the call adds no handle of its own; a copy would make each
// row look as if it were held elsewhere. A row that meanwhile has another parent keeps that link.
void CDatapack::DetachRow(const XDatapackRow& row)
{
    // A row still held elsewhere must not keep a link to a parent that may go away.
    if (row && row.use_count() > 1 && row->m_parent.get() == this)
        row->m_parent.reset();
}

boost::shared_ptr<CDatapackColumnIterator> CDatapack::GetColumnIterator() const
{
    return boost::shared_ptr<CDatapackColumnIterator>(new CDatapackColumnIterator(*this));
}

boost::shared_ptr<CDatapackRowIterator> CDatapack::GetRowIterator(bool recursive)
{
    return boost::shared_ptr<CDatapackRowIterator>(new CDatapackRowIterator(*this, recursive));
}

// The handle starts a count of its own, apart from the handles that own this datapack, so it
// doesn't prolong its life. An owning parent link would form a cycle with m_rows, and neither side
// would ever be freed.
XDatapack CDatapack::MakeSelfHandle()
{
    return XDatapack(this, KeepAliveDeallocator());
}

// Climbs the parent links; a datapack without a parent is its own root. The result doesn't own the
// root, so the caller must keep the tree alive by another handle.
XDatapack CDatapack::GetRootDatapack()
{
    CDatapack* root = this;
    while (root->m_parent)
        root = root->m_parent.get();
    return root->MakeSelfHandle();
}

// ---------------------------------------------------------------------------------------------
// Child rows

XDatapackRow CDatapack::AddRowHelper(XString name, TenmChidRowType kind)
{
    // A shared row gets this datapack's header; an independent one gets an empty handle, so its
    // columns are separate from the family's.
    XDatapackHeader header = kind == enmSharedRow ? m_header : XDatapackHeader();
    XDatapack parent = MakeSelfHandle();
    if (name.IsNullOrEmpty())
    {
        // The number is the size before the push, so it equals the row's index: the third row gets
        // 2.
        XDatapackRow row(new CDatapack(header, parent, m_rows.size(), String::NullString()));
        m_rows.push_back(row);
        return row;
    }
    XDatapackRow row(new CDatapack(header, parent, 0, name));
    m_namedRows.push_back(row);
    // A name used again through AddRow points the index to the newest row; the earlier one remains
    // in m_namedRows but is no longer found by name.
    m_namedRowIndex[name] = row;
    return row;
}

XDatapackRow CDatapack::AddRow(XString name)
{
    return AddRowHelper(name, enmSharedRow);
}

XDatapackRow CDatapack::AddRow()
{
    return AddRowHelper(String::NullString(), enmSharedRow);
}

XDatapackRow CDatapack::FindNamedRow(const XString& name) const
{
    auto found = m_namedRowIndex.find(name);
    return found == m_namedRowIndex.end() ? XDatapackRow() : found->second;
}

// AddRowHelper never indexes a null or empty name, so such a call finds nothing and adds another
// numbered row each time.
XDatapackRow CDatapack::GetOrCreateSharedRow(XString name)
{
    if (XDatapackRow row = FindNamedRow(name))
        return row;
    return AddRowHelper(name, enmSharedRow);
}

XDatapackRow CDatapack::GetOrCreateIndependentRow(XString name)
{
    // An existing row is returned whichever way it was created, so a name first used for a shared
    // row yields that shared row here.
    if (XDatapackRow row = FindNamedRow(name))
        return row;
    return AddRowHelper(name, enmIndependentRow);
}

XDatapackRow CDatapack::GetRow(size_t index) const
{
    if (index >= m_rows.size())
        VK_THROW_EXCEPTION_MSG("Can't get row [%d], only [%d] available", index, m_rows.size());
    return m_rows[index];
}

XDatapackRow CDatapack::GetRow(XString name, bool mustExist) const
{
    XDatapackRow row = FindNamedRow(name);
    if (!row && mustExist)
        VK_THROW_EXCEPTION_MSG("Row with name [%s] doesn't exist", name.GetString());
    return row;
}

void CDatapack::RemoveRow(size_t index)
{
    if (index >= m_rows.size())
        return;
    // Must come before the erase, which drops the vector's handle and may destroy the row.
    DetachRow(m_rows[index]);
    m_rows.erase(m_rows.begin() + index);
    RecalculateChildRowNumbers();
}

// Searches the numbered rows by identity, so an equal but different row is left alone and an
// unknown one is ignored. The parameter is itself a handle, so the count is at least 2 and the
// parent link is cut every time.
void CDatapack::RemoveRow(XDatapackRow row)
{
    auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const XDatapackRow& r) { return r.get() == row.get(); });
    if (found == m_rows.end())
        return;
    DetachRow(*found);
    m_rows.erase(found);
    RecalculateChildRowNumbers();
}

void CDatapack::RemoveRows(const std::list<XDatapackRow>& rows)
{
    for (const XDatapackRow& row : rows)
    {
        auto found =
            std::find_if(m_rows.begin(), m_rows.end(), [&](const XDatapackRow& r) { return r.get() == row.get(); });
        if (found == m_rows.end())
            continue;
        DetachRow(*found);
        m_rows.erase(found);
    }
    // Renumbering once after the loop is enough because rows are found by pointer and not by
    // number.
    RecalculateChildRowNumbers();
}

void CDatapack::RecalculateChildRowNumbers()
{
    // Keeps a row's number equal to its index: after row 1 of four is removed, the former rows 2
    // and 3 become 1 and 2.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->m_rowNumber = i;
}

XDatapackRow CDatapack::FindRow(const XString& column, const XString& value, bool flag)
{
    TConditions conditions;
    conditions.push_back(std::make_pair(column, value));
    return FindRow(conditions, flag);
}

// Searches depth first: a row is tested before its own children, and those before the next
// sibling. This datapack itself isn't tested. Without conditions the first row matches, and no
// match gives an empty handle.
XDatapackRow CDatapack::FindRow(const TConditions& conditions, bool flag)
{
    for (const XDatapackRow& row : m_rows)
    {
        if (row->TestRow(conditions))
            return row;
        if (row->HasRows())
            if (XDatapackRow found = row->FindRow(conditions, flag))
                return found;
    }
    return XDatapackRow();
}

bool CDatapack::TestRow(const TConditions& conditions)
{
    for (const auto& condition : conditions)
    {
        const XString value = GetValue(condition.first);
        // The lengths are compared first, so memcmp never runs past the shorter text: "ab" and
        // "abc" already differ by 2 against 3. Comparing bytes also covers texts with embedded
        // zero bytes.
        if (value.GetLength() != condition.second.GetLength() ||
            std::memcmp(value.GetString(), condition.second.GetString(), value.GetLength()) != 0)
            return false;
    }
    return true;
}

XString CDatapack::GetValue(size_t row, size_t column)
{
    // A row number out of range raises in GetRow, whereas the overloads taking a row name return a
    // null string for an unknown row.
    return GetRow(row)->GetValue(column);
}

XString CDatapack::GetValue(size_t row, const XString& column)
{
    return GetRow(row)->GetValue(column);
}

XString CDatapack::GetValue(XString row, size_t column)
{
    XDatapackRow found = FindNamedRow(row);
    return found ? found->GetValue(column) : String::NullString();
}

XString CDatapack::GetValue(XString row, const XString& column)
{
    XDatapackRow found = FindNamedRow(row);
    return found ? found->GetValue(column) : String::NullString();
}

bool CDatapack::HasValue(size_t row, size_t column) const
{
    return row < m_rows.size() && m_rows[row]->HasValue(column);
}

bool CDatapack::HasValue(size_t row, const XString& column) const
{
    return row < m_rows.size() && m_rows[row]->HasValue(column);
}

bool CDatapack::HasValue(XString row, size_t column) const
{
    XDatapackRow found = FindNamedRow(row);
    return found && found->HasValue(column);
}

bool CDatapack::HasValue(XString row, const XString& column) const
{
    XDatapackRow found = FindNamedRow(row);
    return found && found->HasValue(column);
}

// ---------------------------------------------------------------------------------------------
// Debug text

XString CDatapack::DebugGetData(bool asTable) const
{
    XString text;
    text.AppendFormat("Datapack identification: %ts\n", m_identification);
    const size_t count = GetColumnsCount();
    if (asTable)
    {
        // Rows with a shared header leave the title line out, so the names appear once above the
        // family's rows.
        if (!m_sharedHeader)
        {
            for (size_t i = 0; i < count; ++i)
                text.AppendFormat("%ts | ", GetColumnDefinition(i).GetName());
            text += "\n";
        }
        for (const XDatapackColumn& cell : m_columns)
        {
            // Reads the slots directly, so unlike the list form below it creates no cells and
            // shows "NULL" for one not reached yet.
            if (cell)
                text.AppendFormat("%ts | ", cell->GetValue());
            else
                text.AppendFormat("%ts | ", XString("NULL"));
        }
        text += "\n";
        for (const XDatapackRow& row : m_rows)
            text += row->DebugGetData(true);
        return text;
    }
    size_t width = 0;
    for (size_t i = 0; i < count; ++i)
        width = std::max(width, GetColumnDefinition(i).GetName().GetLength());
    for (size_t i = 0; i < count; ++i)
    {
        const CDatapackColumnDefinition& definition = GetColumnDefinition(i);
        XDatapackColumn cell = ReachColumn(definition);
        // Names are padded to the longest one so that the values line up: with "id" and "name" the
        // width is 4 and the first line starts "00: id  : ". The subtraction can't wrap because
        // the width is the maximum of these lengths.
        text.AppendFormat("%02d: %s%s: ", static_cast<int>(i), definition.GetName().GetString(),
                          XString(' ', width - definition.GetName().GetLength()).GetString());
        text += cell->GetValue();
        text += "\n";
    }
    text += "\n";
    for (const XDatapackRow& row : m_rows)
        text += row->DebugGetData(false);
    return text;
}

void CDatapack::DebugShowData() const
{
    VK_TRACE(MessageCenter::g_channelMessage, "%s\n", DebugGetData(HasRows()).GetString());
}

// ---------------------------------------------------------------------------------------------
// Iterators

CDatapackColumnIterator::CDatapackColumnIterator(const CDatapack& datapack) : m_datapack(&datapack)
{
    // Only the address of the datapack is kept, so it must outlive the iterator.
    RestartIterator();
}

bool CDatapackColumnIterator::RestartIterator()
{
    m_current = End();
    m_next = End();
    m_hasNext = false;
    return true;
}

size_t CDatapackColumnIterator::Step(size_t from, bool modifiedOnly) const
{
    const std::vector<XDatapackColumn>& cells = m_datapack->m_columns;
    // A position at or past the cell count stands both for "before the first" and "after the
    // last". With two cells the steps give 0, 1, 2 and then 0 again, so a loop must stop at the
    // first end it meets.
    size_t position = from >= cells.size() ? 0 : from + 1;
    if (modifiedOnly)
        while (position < cells.size() && !(cells[position] && cells[position]->IsModified()))
            ++position;
    return std::min(position, cells.size());
}

bool CDatapackColumnIterator::HasNextColumn()
{
    // The position found is kept until a GetNext call uses it, so asking repeatedly skips nothing.
    // Both kinds of query share it, so pair each HasNext call with the GetNext of the same kind.
    if (!m_hasNext)
    {
        m_next = Step(m_current, false);
        m_hasNext = true;
    }
    return m_next < End();
}

bool CDatapackColumnIterator::HasNextModifiedColumn()
{
    if (!m_hasNext)
    {
        m_next = Step(m_current, true);
        m_hasNext = true;
    }
    return m_next < End();
}

XDatapackColumn CDatapackColumnIterator::GetNextColumn()
{
    m_current = m_hasNext ? m_next : Step(m_current, false);
    m_hasNext = false;
    // A slot whose cell was never reached comes back as an empty handle, so HasNextColumn, not the
    // returned handle, tells where the end is.
    return m_current < End() ? m_datapack->m_columns[m_current] : XDatapackColumn();
}

XDatapackColumn CDatapackColumnIterator::GetNextModifiedColumn()
{
    m_current = m_hasNext ? m_next : Step(m_current, true);
    m_hasNext = false;
    return m_current < End() ? m_datapack->m_columns[m_current] : XDatapackColumn();
}

CDatapackRowIterator::CDatapackRowIterator(CDatapack& datapack, bool recursive)
    : m_datapack(&datapack), m_recursive(recursive)
{
    RestartIterator();
}

bool CDatapackRowIterator::RestartIterator()
{
    m_current.clear();
    m_next.clear();
    m_hasNext = false;
    return true;
}

XDatapackRow CDatapackRowIterator::RowAt(const TPosition& position)
{
    if (position.empty())
        return XDatapackRow();
    return (*position.back().first)[position.back().second];
}

// A position is a path of row vector and index pairs, from the top level down to the current row.
// For rows A (with children A0 and A1) and B, a recursive walk gives A, A0, A1, B and then the
// empty path. The empty path also means "before the first", so a further step starts over.
CDatapackRowIterator::TPosition CDatapackRowIterator::StepOnce(const TPosition& from) const
{
    TPosition position = from;
    if (position.empty())
    {
        if (!m_datapack->m_rows.empty())
            position.push_back(std::make_pair(&m_datapack->m_rows, size_t(0)));
        return position;
    }
    XDatapackRow row = RowAt(position);
    if (m_recursive && row->HasRows())
    {
        position.push_back(std::make_pair(&row->m_rows, size_t(0)));
        return position;
    }
    while (!position.empty())
    {
        // At the end of a level the path loses its last pair and the parent's index advances:
        // after A1 the index reaches 2 of 2, the pair is popped, and A moves on to B.
        ++position.back().second;
        if (position.back().second < position.back().first->size())
            return position;
        position.pop_back();
    }
    return position;
}

CDatapackRowIterator::TPosition CDatapackRowIterator::Step(const TPosition& from, bool modifiedOnly) const
{
    TPosition position = StepOnce(from);
    // A row also counts as modified through its numbered children, so a parent with no changes of
    // its own is returned ahead of the changed child.
    if (modifiedOnly)
        while (!position.empty() && !RowAt(position)->IsModified())
            position = StepOnce(position);
    return position;
}

bool CDatapackRowIterator::HasNextRow()
{
    if (!m_hasNext)
    {
        m_next = Step(m_current, false);
        m_hasNext = true;
    }
    return !m_next.empty();
}

bool CDatapackRowIterator::HasNextModifiedRow()
{
    if (!m_hasNext)
    {
        m_next = Step(m_current, true);
        m_hasNext = true;
    }
    return !m_next.empty();
}

XDatapackRow CDatapackRowIterator::GetNextRow()
{
    // Uses up the position found by HasNextRow, or steps now if nobody asked. The path points into
    // live row vectors, so removing rows during a walk can leave it pointing at a destroyed row;
    // collect them and call RemoveRows afterwards.
    m_current = m_hasNext ? m_next : Step(m_current, false);
    m_hasNext = false;
    return RowAt(m_current);
}

XDatapackRow CDatapackRowIterator::GetNextModifiedRow()
{
    m_current = m_hasNext ? m_next : Step(m_current, true);
    m_hasNext = false;
    return RowAt(m_current);
}

} // namespace Velkor
