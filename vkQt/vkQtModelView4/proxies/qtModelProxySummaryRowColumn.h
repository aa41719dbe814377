#pragma once

// Summary columns of the summary-row proxy: a count of rows, a count of different texts, or a
// sum of numbers, each turned into text by one of three printf formats chosen by the number
// of items.

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkString/vkString.h"

#include <boost/function.hpp>

#include <QAbstractItemModel>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxySummaryRow;

struct stRecalculateInfo
{
    QAbstractItemModel* pModel;
    // Rows to summarise; null or empty for all rows.
    const QList<QModelIndex>* pSelectedRows;
};

struct stIterateAllDataInfo
{
    QAbstractItemModel* pModel;
    const QList<QModelIndex>* pSelectedRows;
    boost::function<bool(int)> fnRowCallback;
    XString sUniqueValue;
};

class CSummaryColumnBase
{
public:
    explicit CSummaryColumnBase(size_t column);
    virtual ~CSummaryColumnBase() = default;
    virtual void Recalculate(const stRecalculateInfo& info) = 0;

    void SetTargetColumn(size_t column)
    {
        VK_CHECK(column != static_cast<size_t>(-1), "SetTargetColumn");
        m_nTargetColumn = column;
    }
    void SetDifferentDataColumn(size_t column)
    {
        VK_CHECK(column != static_cast<size_t>(-1), "SetDifferentDataColumn");
        m_nDataColumn = column;
    }

    void UpdateCurrentValue(XString value);
    // The format for the number of items, with "{unique_value}" replaced by a non-empty unique
    // value taken literally.
    XString GetFormatsForItems(size_t count, XString uniqueValue) const;
    // Raises naming the first of the three formats that can't show this column's kind of value.
    void CheckFormats() const;

    XString m_sCurrentValue;
    CQtModelProxySummaryRow* m_pOwner = nullptr;
    size_t m_nTargetColumn;
    size_t m_nDataColumn;
    size_t m_nViewColumn;
    size_t m_nUniqueValueColumn = static_cast<size_t>(-1);
    XString m_sFormatNone;
    XString m_sFormatOne;
    XString m_sFormatMany;

protected:
    // The value in the format; a format the formatter refuses for it (a caller's "%s %s", say)
    // gives the value in the fallback format instead of an exception in the view's update.
    static XString FormatValue(const XString& format, int64_t value, const char* fallback);
    static XString FormatValue(const XString& format, double value, const char* fallback);
    // Whether the format can show this column's kind of value.
    virtual bool AcceptsFormat(const XString& format) const;
};

class CSummaryColumnCount : public CSummaryColumnBase
{
public:
    explicit CSummaryColumnCount(size_t column = static_cast<size_t>(-1));
    void Recalculate(const stRecalculateInfo& info) override;
};

class CSummaryColumnIteratedBase : public CSummaryColumnBase
{
public:
    using CSummaryColumnBase::CSummaryColumnBase;
    // Calls the row callback for every row taken in while the unique-value column holds one
    // text; false when a row broke that rule.
    bool IterateAvailableData(stIterateAllDataInfo& info) const;
};

class CSummaryColumnCountUnique : public CSummaryColumnIteratedBase
{
public:
    explicit CSummaryColumnCountUnique(size_t column = static_cast<size_t>(-1));
    void Recalculate(const stRecalculateInfo& info) override;
};

class CSummaryColumnSumDouble : public CSummaryColumnIteratedBase
{
public:
    explicit CSummaryColumnSumDouble(size_t column = static_cast<size_t>(-1));
    void Recalculate(const stRecalculateInfo& info) override;

protected:
    bool AcceptsFormat(const XString& format) const override;
};

} // namespace QtExt
} // namespace Velkor
