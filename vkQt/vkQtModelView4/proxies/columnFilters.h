#pragma once

// Row filters of the sort-and-filter proxy: column filters that test the display text of one
// column, joined into a tree of AND/OR groups, and a builder that names columns by name.

#include "vkQt/vkQtModelView4/proxies/calculatedColumns.h"

#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <QAbstractItemModel>
#include <QString>

#include <cstddef>
#include <functional>
#include <list>

namespace Velkor
{
namespace QtExt
{

enum FilterOperator : int32_t
{
    FilterOperatorAnd = 0,
    FilterOperatorOr = 1,
};

struct stCustomFilterBase
{
    virtual bool TestFilter(QAbstractItemModel& model, const QModelIndex& parent, size_t row) = 0;
    virtual ~stCustomFilterBase() = default;
};

struct stCustomColumnFilterBase : public stCustomFilterBase
{
    stCustomColumnFilterBase(size_t column, XString value);
    bool TestFilter(QAbstractItemModel& model, const QModelIndex& parent, size_t row) override;
    virtual bool TestColumnFilter(const QString& text) = 0;

    size_t m_nColumn;
    QString m_sValue;
};

struct stCustomFilterEqual : public stCustomColumnFilterBase
{
    stCustomFilterEqual(size_t column, XString value);
    bool TestColumnFilter(const QString& text) override;
};

struct stCustomFilterNotEqual : public stCustomColumnFilterBase
{
    stCustomFilterNotEqual(size_t column, XString value);
    bool TestColumnFilter(const QString& text) override;
};

// The cell's text contains the value as one piece, both lower-cased.
struct stCustomFilterFulltext : public stCustomColumnFilterBase
{
    stCustomFilterFulltext(size_t column, XString value);
    bool TestColumnFilter(const QString& text) override;
};

struct stCustomFilterNotNullEmptyOrZero : public stCustomColumnFilterBase
{
    explicit stCustomFilterNotNullEmptyOrZero(size_t column);
    bool TestColumnFilter(const QString& text) override;
};

struct stCustomFilterGreaterThan : public stCustomColumnFilterBase
{
    stCustomFilterGreaterThan(size_t column, double value, bool orEqual);
    bool TestColumnFilter(const QString& text) override;

    bool m_bOrEqual;
    double m_dValue;
};

struct stCustomFilterCallback : public stCustomColumnFilterBase
{
    typedef std::function<bool(const XString&)> TCallback;
    stCustomFilterCallback(size_t column, TCallback callback);
    bool TestColumnFilter(const QString& text) override;

    TCallback m_fnCallback;
};

struct stFilterGroup
{
    explicit stFilterGroup(FilterOperator op);

    stFilterGroup& AddGroup(FilterOperator op);
    void SetupOperator(FilterOperator op);
    void Clear();
    bool HasAnyFilter() const;
    // Filters first, then sub-groups; the first deciding member ends the test.
    bool TestFilters(QAbstractItemModel& model, const QModelIndex& parent, size_t row) const;

    FilterOperator m_eOperator;
    std::list<boost::shared_ptr<stCustomFilterBase>> m_lstFilters;
    std::list<boost::shared_ptr<stFilterGroup>> m_lstGroups;
};

// Adds filters to a group, turning each column name into the column number of the model the
// filters are tested against through the resolver (which creates a missing column).
class CDatapackModelProxyFilterGroup
{
public:
    CDatapackModelProxyFilterGroup(stFilterGroup& group, DynamicColumns::TColumnResolver resolver);

    void SetOperator(FilterOperator op);
    void SetupFilterOperator(FilterOperator op);
    boost::shared_ptr<CDatapackModelProxyFilterGroup> AddSubGroup(FilterOperator op);
    void SetupFulltextFilter(XString column, XString text);
    void SetupEqualFilter(XString column, XString value);
    void SetupNotEqualFilter(XString column, XString value);
    void SetNotNullEmptyOrZero(XString column);
    void SetupGreaterThanFilter(XString column, double value);
    void SetupGreaterOrEqualThanFilter(XString column, double value);
    void SetupCustomFilter(XString column, stCustomFilterCallback::TCallback callback);
    void Clear();

private:
    size_t Resolve(const XString& column) const;
    void Append(boost::shared_ptr<stCustomFilterBase> filter);

    stFilterGroup& m_rGroup;
    DynamicColumns::TColumnResolver m_fnResolver;
};

} // namespace QtExt
} // namespace Velkor
