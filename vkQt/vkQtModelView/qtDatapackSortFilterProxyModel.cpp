/*
 * Filters and sorts the rows of a datapack model by named datapack columns instead of model
 * columns. The setup methods store filters and sort settings in the private object, and Qt later
 * calls filterAcceptsRow and lessThan, which read them. Both callbacks turn source indexes into
 * datapack rows first, so the source model should be a QDatapackModel. Filters add up, and a row
 * must pass all of them.
 */
#include "vkQt/vkQtModelView/qtDatapackSortFilterProxyModel.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkQt/vkQtModelView/qtDatapackModel.h"

#include <list>

namespace Velkor
{
namespace QtExt
{
// The filters are private to this file; their own namespace keeps them apart from the other
// proxies' filter classes.
namespace ClassicFilters
{
// A true result keeps the row. The destructor is virtual because the filters are deleted through
// this base type.
class CCustomFilterBase
{
public:
    virtual bool TestDatapackRow(CDatapack* row) = 0;
    virtual ~CCustomFilterBase() = default;
};

// Hides the rows that hold the value: with compare value 1, a row with 1 is dropped and a row with
// 0 stays.
class CCustomFilterNotEqual : public CCustomFilterBase
{
public:
    CCustomFilterNotEqual(XString column, XString value) : m_sColumnName(column), m_sCompareValue(value) {}
    bool TestDatapackRow(CDatapack* row) override { return row->GetValue(m_sColumnName) != m_sCompareValue; }

private:
    XString m_sColumnName;
    XString m_sCompareValue;
};

class CCustomFilterFulltext : public CCustomFilterBase
{
public:
    CCustomFilterFulltext(XString column, XString value) : m_sColumnName(column), m_sCompareValue(value)
    {
        // Lowered once here, while each tested value is lowered on its own copy; the search
        // ignores case and the datapack keeps its text.
        m_sCompareValue.MakeLower();
    }
    bool TestDatapackRow(CDatapack* row) override
    {
        XString value = row->GetValue(m_sColumnName);
        value.MakeLower();
        // Compared with the not-found result, because a match at the start gives position 0:
        // searching "Ber" in "Berlin" finds "ber" at 0 and keeps the row.
        return value.Find(m_sCompareValue.GetString(), 0) != static_cast<size_t>(-1);
    }

private:
    XString m_sColumnName;
    XString m_sCompareValue;
};
} // namespace ClassicFilters
using namespace ClassicFilters;

// Owns its filters through bare pointers, so they must be created with new and belong to one list
// only.
class QDatapackSortFilterProxyModelPrivate
{
public:
    ~QDatapackSortFilterProxyModelPrivate() { Clear(); }
    void Clear()
    {
        for (CCustomFilterBase* filter : m_lstCustomFilters)
            delete filter;
        // The list is emptied along with the deletes, so a later Clear or the destructor does not
        // free the same filters twice.
        m_lstCustomFilters.clear();
    }

    std::list<CCustomFilterBase*> m_lstCustomFilters;
    XString m_sSortOrderColumn;
    bool m_bSortNumeric = false;
    bool m_bSortCaseSensitive = true;
};

QDatapackSortFilterProxyModel::QDatapackSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_private(new QDatapackSortFilterProxyModelPrivate())
{
}

QDatapackSortFilterProxyModel::~QDatapackSortFilterProxyModel()
{
    delete m_private;
}

// Adds to the filters already set and replaces none. Call ClearFilters first to start a new set.
void QDatapackSortFilterProxyModel::SetupDeleteFlagFilter(XString column, XString value)
{
    m_private->m_lstCustomFilters.push_back(new CCustomFilterNotEqual(column, value));
}

void QDatapackSortFilterProxyModel::SetupFulltextFilter(XString column, XString text)
{
    m_private->m_lstCustomFilters.push_back(new CCustomFilterFulltext(column, text));
}

void QDatapackSortFilterProxyModel::SetupSortOrderColumnManual(XString column, bool numeric, bool caseSensitive)
{
    m_private->m_sSortOrderColumn = column;
    m_private->m_bSortNumeric = numeric;
    m_private->m_bSortCaseSensitive = caseSensitive;
    // Later changes in the source no longer re-sort the proxy by themselves; the order changes
    // when sort is called.
    setDynamicSortFilter(false);
}

void QDatapackSortFilterProxyModel::SetupSortOrderColumnAutomatic(XString column, bool numeric, bool caseSensitive)
{
    m_private->m_sSortOrderColumn = column;
    m_private->m_bSortNumeric = numeric;
    m_private->m_bSortCaseSensitive = caseSensitive;
    // Comes last, because switching dynamic sorting on can sort at once and needs the settings
    // above.
    setDynamicSortFilter(true);
}

// Removes the filters only; the sort column and its options stay.
void QDatapackSortFilterProxyModel::ClearFilters()
{
    m_private->Clear();
}

CDatapack* QDatapackSortFilterProxyModel::GetDatapackRowByIndex(QModelIndex index, bool rootWhenInvalid) const
{
    const QDatapackModel* model = qobject_cast<const QDatapackModel*>(sourceModel());
    if (!VK_CHECK(model, "GetDatapackRowByIndex"))
        return nullptr;
    // An invalid proxy index maps to an invalid source index, so rootWhenInvalid also decides the
    // result here.
    return model->GetDatapackRowByIndex(mapToSource(index), rootWhenInvalid);
}

// The number counts top-level proxy rows after filtering and sorting. One out of range gives an
// invalid index, and with it the root or null.
CDatapack* QDatapackSortFilterProxyModel::GetDatapackRowByNumber(long row, bool rootWhenInvalid) const
{
    return GetDatapackRowByIndex(index(static_cast<int>(row), 0), rootWhenInvalid);
}

bool QDatapackSortFilterProxyModel::LessThanTexts(const XString& left, const XString& right, bool numeric,
                                                  bool caseSensitive)
{
    // Numbers and texts order differently: 9 is less than 10 as a number, but as text "9" comes
    // after "10".
    if (numeric)
        return static_cast<long long>(left.AsLong(false)) < static_cast<long long>(right.AsLong(false));
    // The same pointer compares equal, so a shared text block is not less than itself.
    return String::string_trait<char>::Compare(left.GetString(), right.GetString(), caseSensitive) < 0;
}

bool QDatapackSortFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (m_private->m_lstCustomFilters.empty())
        return true;
    const QDatapackModel* model = qobject_cast<const QDatapackModel*>(sourceModel());
    if (!model)
        return true;
    // The row the source shows at this place; the model's own datapack numbers its rows
    // differently when the model stands over a child row.
    CDatapack* row = model->GetDatapackRowByIndex(model->index(source_row, 0, source_parent), false);
    // A place without a row cannot be tested and is kept.
    if (!row)
        return true;
    // The first filter that rejects the row settles it; the remaining ones are not run.
    for (CCustomFilterBase* filter : m_private->m_lstCustomFilters)
        if (!filter->TestDatapackRow(row))
            return false;
    return true;
}

bool QDatapackSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Without a sort column Qt compares the indexes' own data. With one, the column of the two
    // indexes plays no part and only their rows count.
    if (m_private->m_sSortOrderColumn.IsNullOrEmpty())
        return QSortFilterProxyModel::lessThan(left, right);
    const QDatapackModel* model = qobject_cast<const QDatapackModel*>(sourceModel());
    if (!VK_CHECK(model, "lessThan"))
        return true;
    CDatapack* leftRow = model->GetDatapackRowByIndex(left, false);
    CDatapack* rightRow = model->GetDatapackRowByIndex(right, false);
    // Neither side is less when a row is missing, so the two count as equal.
    if (!leftRow || !rightRow)
        return false;
    return LessThanTexts(leftRow->GetValue(m_private->m_sSortOrderColumn),
                         rightRow->GetValue(m_private->m_sSortOrderColumn), m_private->m_bSortNumeric,
                         m_private->m_bSortCaseSensitive);
}
} // namespace QtExt
} // namespace Velkor
