/*
 * Decides whether a model row passes a tree of filters. A column filter fetches the display text
 * of its cell and hands it to its own text test, while a group combines the answers of its filters
 * and sub-groups with AND or OR. The builder class fills such a group, resolving a column name to
 * a number when the filter is added, so testing a row needs no name lookup. It works on the group
 * by reference and keeps no filters of its own.
 */
#include "vkQt/vkQtModelView4/proxies/columnFilters.h"

#include "vkCore/vkDebug/assertHook.h"

#include <boost/make_shared.hpp>

namespace Velkor
{
namespace QtExt
{
namespace
{
// Converted once, on the first call, and then shared, since the filters ask for it for each row
// tested.
const QString& NullText()
{
    static const QString s_null = XString(XString::GetNullString()).AsQString(true);
    return s_null;
}

bool IsEmptyOrNullText(const QString& text)
{
    return text.isEmpty() || text == NullText();
}
} // namespace

stCustomColumnFilterBase::stCustomColumnFilterBase(size_t column, XString value)
    : m_nColumn(column), m_sValue(value.AsQString(true))
{
}

// Fetches the cell for the derived filters, which see nothing but its text. A cell without a value
// arrives as an empty string.
bool stCustomColumnFilterBase::TestFilter(QAbstractItemModel& model, const QModelIndex& parent, size_t row)
{
    const QModelIndex cell = model.index(static_cast<int>(row), static_cast<int>(m_nColumn), parent);
    return TestColumnFilter(model.data(cell, Qt::DisplayRole).toString());
}

stCustomFilterEqual::stCustomFilterEqual(size_t column, XString value) : stCustomColumnFilterBase(column, value) {}

// The match is exact and case-sensitive. An empty m_sValue matches cells without text.
bool stCustomFilterEqual::TestColumnFilter(const QString& text)
{
    return text == m_sValue;
}

stCustomFilterNotEqual::stCustomFilterNotEqual(size_t column, XString value) : stCustomColumnFilterBase(column, value)
{
}

bool stCustomFilterNotEqual::TestColumnFilter(const QString& text)
{
    return text != m_sValue;
}

// Lower-casing the value once here leaves just the cell text to convert per row.
stCustomFilterFulltext::stCustomFilterFulltext(size_t column, XString value) : stCustomColumnFilterBase(column, value)
{
    m_sValue = m_sValue.toLower();
}

// An empty search value is found at position 0, so it lets every row through.
bool stCustomFilterFulltext::TestColumnFilter(const QString& text)
{
    return text.toLower().indexOf(m_sValue, 0) != -1;
}

stCustomFilterNotNullEmptyOrZero::stCustomFilterNotNullEmptyOrZero(size_t column)
    : stCustomColumnFilterBase(column, XString())
{
}

// Text that is not a number converts to 0 and is rejected like "0" or "0.00"; "-3" passes.
bool stCustomFilterNotNullEmptyOrZero::TestColumnFilter(const QString& text)
{
    return !IsEmptyOrNullText(text) && text.toDouble() != 0.0;
}

stCustomFilterGreaterThan::stCustomFilterGreaterThan(size_t column, double value, bool orEqual)
    : stCustomColumnFilterBase(column, XString()), m_bOrEqual(orEqual), m_dValue(value)
{
}

bool stCustomFilterGreaterThan::TestColumnFilter(const QString& text)
{
    // Has to come before the conversion: an empty text would become 0 and pass a limit of -1.
    if (IsEmptyOrNullText(text))
        return false;
    const double value = text.toDouble();
    return m_bOrEqual ? value >= m_dValue : value > m_dValue;
}

stCustomFilterCallback::stCustomFilterCallback(size_t column, TCallback callback)
    : stCustomColumnFilterBase(column, XString()), m_fnCallback(callback)
{
}

bool stCustomFilterCallback::TestColumnFilter(const QString& text)
{
    return m_fnCallback(XString::FromQString(text));
}

stFilterGroup::stFilterGroup(FilterOperator op) : m_eOperator(op) {}

// The group is held through a shared pointer, so the returned reference stays valid while further
// groups are added.
stFilterGroup& stFilterGroup::AddGroup(FilterOperator op)
{
    m_lstGroups.push_back(boost::make_shared<stFilterGroup>(op));
    return *m_lstGroups.back();
}

void stFilterGroup::SetupOperator(FilterOperator op)
{
    m_eOperator = op;
}

// Also resets the operator to AND. Sub-groups are released here, so references and builders
// obtained for them must not be used afterwards.
void stFilterGroup::Clear()
{
    m_eOperator = FilterOperatorAnd;
    m_lstFilters.clear();
    m_lstGroups.clear();
}

// A sub-group counts even when it holds no filters itself.
bool stFilterGroup::HasAnyFilter() const
{
    return !m_lstFilters.empty() || !m_lstGroups.empty();
}

// The variable any is the answer that settles the group: true for OR, false for AND. With AND,
// results true then false return false at the second filter, and the sub-groups are not tested. If
// no member settles it, the opposite is returned, so an empty AND group accepts a row and an empty
// OR group rejects it.
bool stFilterGroup::TestFilters(QAbstractItemModel& model, const QModelIndex& parent, size_t row) const
{
    const bool any = m_eOperator == FilterOperatorOr;
    for (const auto& filter : m_lstFilters)
    {
        if (filter->TestFilter(model, parent, row) == any)
            return any;
    }
    for (const auto& group : m_lstGroups)
    {
        if (group->TestFilters(model, parent, row) == any)
            return any;
    }
    return !any;
}

// Keeps a reference to the group, which must outlive this builder.
CDatapackModelProxyFilterGroup::CDatapackModelProxyFilterGroup(stFilterGroup& group,
                                                               DynamicColumns::TColumnResolver resolver)
    : m_rGroup(group), m_fnResolver(resolver)
{
}

size_t CDatapackModelProxyFilterGroup::Resolve(const XString& column) const
{
    // Without a resolver the filter still gets added, with a column number that TestFilter's cast
    // to int turns into -1.
    if (!VK_CHECK(!m_fnResolver.empty(), "CDatapackModelProxyFilterGroup"))
        return static_cast<size_t>(-1);
    return m_fnResolver(column);
}

void CDatapackModelProxyFilterGroup::Append(boost::shared_ptr<stCustomFilterBase> filter)
{
    m_rGroup.m_lstFilters.push_back(filter);
}

void CDatapackModelProxyFilterGroup::SetOperator(FilterOperator op)
{
    m_rGroup.SetupOperator(op);
}

void CDatapackModelProxyFilterGroup::SetupFilterOperator(FilterOperator op)
{
    m_rGroup.SetupOperator(op);
}

// The new group belongs to the parent group's list, not to the returned builder, so dropping the
// builder keeps the group in effect.
boost::shared_ptr<CDatapackModelProxyFilterGroup> CDatapackModelProxyFilterGroup::AddSubGroup(FilterOperator op)
{
    return boost::make_shared<CDatapackModelProxyFilterGroup>(m_rGroup.AddGroup(op), m_fnResolver);
}

// Each Setup call for a column adds a filter and replaces none: two on the same column must both
// hold under AND.
void CDatapackModelProxyFilterGroup::SetupFulltextFilter(XString column, XString text)
{
    Append(boost::make_shared<stCustomFilterFulltext>(Resolve(column), text));
}

void CDatapackModelProxyFilterGroup::SetupEqualFilter(XString column, XString value)
{
    Append(boost::make_shared<stCustomFilterEqual>(Resolve(column), value));
}

void CDatapackModelProxyFilterGroup::SetupNotEqualFilter(XString column, XString value)
{
    Append(boost::make_shared<stCustomFilterNotEqual>(Resolve(column), value));
}

void CDatapackModelProxyFilterGroup::SetNotNullEmptyOrZero(XString column)
{
    Append(boost::make_shared<stCustomFilterNotNullEmptyOrZero>(Resolve(column)));
}

// Strict comparison: with a limit of 10, "10" fails here but passes the variant below.
void CDatapackModelProxyFilterGroup::SetupGreaterThanFilter(XString column, double value)
{
    Append(boost::make_shared<stCustomFilterGreaterThan>(Resolve(column), value, false));
}

void CDatapackModelProxyFilterGroup::SetupGreaterOrEqualThanFilter(XString column, double value)
{
    Append(boost::make_shared<stCustomFilterGreaterThan>(Resolve(column), value, true));
}

void CDatapackModelProxyFilterGroup::SetupCustomFilter(XString column, stCustomFilterCallback::TCallback callback)
{
    Append(boost::make_shared<stCustomFilterCallback>(Resolve(column), callback));
}

// The resolver is kept, so the builder can fill the emptied group again.
void CDatapackModelProxyFilterGroup::Clear()
{
    m_rGroup.Clear();
}

} // namespace QtExt
} // namespace Velkor
