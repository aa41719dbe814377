/*
 * Turns the rows of a model into one summary text per column. Recalculate reads the selected rows,
 * or the model's top-level rows when none are selected, and then follows one chain:
 * GetFormatsForItems picks a format by the item count, FormatValue fills it in, and
 * UpdateCurrentValue stores the text and passes it to the owning proxy. The count of different
 * texts and the sum share IterateAvailableData, which can also demand that another column holds
 * one text throughout. CheckFormats lets a caller find a bad format before a recalculation quietly
 * uses the fallback.
 */
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRowColumn.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtModelView/textHelpers.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRow.h"

#include <cstring>
#include <limits>
#include <set>

namespace Velkor
{
namespace QtExt
{
namespace
{
XString DisplayText(QAbstractItemModel* model, int row, size_t column)
{
    return XString::FromQString(model->index(row, static_cast<int>(column)).data(Qt::DisplayRole).toString());
}

template <class T>
bool TryFormat(const XString& format, T value, XString& text)
{
    // Formats can come from callers, so one that the library refuses is reported as false; text
    // then stays as it was.
    try
    {
        text = XString::FromFormat(format.IsNull() ? "" : format.GetString(), value);
        return true;
    }
    catch (const fmt::format_error&)
    {
        return false;
    }
}

// A format as GetFormatsForItems hands it on with a unique value.
XString WithSampleUniqueValue(XString format)
{
    if (!format.IsNull())
        format.Replace("{unique_value}", "x");
    return format;
}
} // namespace

// The three column numbers start equal and can then be set apart: values are read from
// m_nDataColumn, while m_nViewColumn is the one reported to the owner. Derived classes fill in the
// formats for one and for many items.
CSummaryColumnBase::CSummaryColumnBase(size_t column)
    : m_nTargetColumn(column), m_nDataColumn(column), m_nViewColumn(column), m_sFormatNone("~")
{
}

// The text is stored before the owner is told, so an owner that reads m_sCurrentValue during the
// call gets the new one. Without an owner the column just keeps its text.
void CSummaryColumnBase::UpdateCurrentValue(XString value)
{
    m_sCurrentValue = value;
    if (m_pOwner)
        m_pOwner->OnSummaryValueUpdated(m_nViewColumn, value);
}

XString CSummaryColumnBase::GetFormatsForItems(size_t count, XString uniqueValue) const
{
    XString format = count == 0 ? m_sFormatNone : count == 1 ? m_sFormatOne : m_sFormatMany;
    if (!uniqueValue.IsNullOrEmpty())
    {
        // The value is data, not part of the format: its conversion characters stand as they are.
        XString literal = uniqueValue;
        // For example 50% goes in as 50%% and comes out of the formatter as 50% again.
        literal.Replace("%", "%%");
        format.Replace("{unique_value}", literal.GetString());
    }
    return format;
}

// AcceptsFormat is virtual, so each format is tried with the type of value that the concrete
// column will pass to it.
void CSummaryColumnBase::CheckFormats() const
{
    for (const XString* format : {&m_sFormatNone, &m_sFormatOne, &m_sFormatMany})
        if (!AcceptsFormat(WithSampleUniqueValue(*format)))
            VK_THROW_EXCEPTION_MSG("Summary format [%ts] of column [%d] can't show the column's value", *format,
                                   static_cast<int>(m_nTargetColumn));
}

bool CSummaryColumnBase::AcceptsFormat(const XString& format) const
{
    XString text;
    return TryFormat(format, int64_t(0), text);
}

XString CSummaryColumnBase::FormatValue(const XString& format, int64_t value, const char* fallback)
{
    XString text;
    return TryFormat(format, value, text) ? text : XString::FromFormat(fallback, value);
}

XString CSummaryColumnBase::FormatValue(const XString& format, double value, const char* fallback)
{
    XString text;
    return TryFormat(format, value, text) ? text : XString::FromFormat(fallback, value);
}

CSummaryColumnCount::CSummaryColumnCount(size_t column) : CSummaryColumnBase(column)
{
    m_sFormatOne = "%d";
    m_sFormatMany = "%d";
}

void CSummaryColumnCount::Recalculate(const stRecalculateInfo& info)
{
    size_t count = 0;
    if (info.pSelectedRows && !info.pSelectedRows->isEmpty())
        count = static_cast<size_t>(info.pSelectedRows->size());
    else
        count = static_cast<size_t>(info.pModel->rowCount(QModelIndex()));
    // With the default formats, 3 selected rows give "3" and a model without rows gives "~".
    UpdateCurrentValue(FormatValue(GetFormatsForItems(count, XString()), static_cast<int64_t>(count), "%d"));
}

bool CSummaryColumnIteratedBase::IterateAvailableData(stIterateAllDataInfo& info) const
{
    QList<int> rows;
    if (info.pSelectedRows && !info.pSelectedRows->isEmpty())
    {
        for (const QModelIndex& index : *info.pSelectedRows)
            rows.push_back(index.row());
    }
    else
    {
        const int count = info.pModel->rowCount(QModelIndex());
        for (int row = 0; row < count; ++row)
            rows.push_back(row);
    }
    for (int row : rows)
    {
        // The value -1 means that no column is watched. Otherwise a row whose text differs from
        // the unique value found so far ends the walk before its callback: x, x, y calls back for
        // two rows and returns false. Callers must therefore discard what they gathered when the
        // result is false.
        if (m_nUniqueValueColumn != static_cast<size_t>(-1))
        {
            const XString text = DisplayText(info.pModel, row, m_nUniqueValueColumn);
            if (!info.sUniqueValue.IsNullOrEmpty() && std::strcmp(text.GetString(), info.sUniqueValue.GetString()) != 0)
                return false;
            info.sUniqueValue = text;
        }
        info.fnRowCallback(row);
    }
    return true;
}

CSummaryColumnCountUnique::CSummaryColumnCountUnique(size_t column) : CSummaryColumnIteratedBase(column)
{
    m_sFormatOne = "%d";
    m_sFormatMany = "%d";
}

void CSummaryColumnCountUnique::Recalculate(const stRecalculateInfo& info)
{
    std::set<XString> texts;
    stIterateAllDataInfo iterate{info.pModel, info.pSelectedRows, {}, XString()};
    iterate.fnRowCallback = [&](int row) {
        const XString text = QStringToXStringUtf8(
            info.pModel->index(row, static_cast<int>(m_nDataColumn)).data(Qt::DisplayRole).toString());
        // Empty texts are not counted: a, b, a and an empty text give 2.
        if (!text.IsNullOrEmpty())
            texts.insert(text);
        return true;
    };
    // The texts gathered before the walk stopped are dropped, so the count is 0 and selects the
    // format for no items.
    if (!IterateAvailableData(iterate))
        texts.clear();
    const uint64_t count = texts.size();
    UpdateCurrentValue(FormatValue(GetFormatsForItems(count, iterate.sUniqueValue), static_cast<int64_t>(count), "%d"));
}

CSummaryColumnSumDouble::CSummaryColumnSumDouble(size_t column) : CSummaryColumnIteratedBase(column)
{
    m_sFormatOne = "%.2f";
    m_sFormatMany = "%.2f";
}

void CSummaryColumnSumDouble::Recalculate(const stRecalculateInfo& info)
{
    double sum = 0.0;
    stIterateAllDataInfo iterate{info.pModel, info.pSelectedRows, {}, XString()};
    iterate.fnRowCallback = [&](int row) {
        const double value = info.pModel->index(row, static_cast<int>(m_nDataColumn)).data(Qt::DisplayRole).toDouble();
        // The largest double is left out, as adding it would swamp the other values. Text that is
        // not a number converts to 0 and adds nothing.
        if (value != std::numeric_limits<double>::max())
            sum += value;
        return true;
    };
    // This count only chooses the format. A complete walk gives 2, so m_sFormatMany is used even
    // for a single row or none; a stopped walk gives 0, so the default "~" hides the partial sum.
    const size_t count = IterateAvailableData(iterate) ? 2 : 0;
    UpdateCurrentValue(FormatValue(GetFormatsForItems(count, iterate.sUniqueValue), sum, "%.2f"));
}

// Recalculate formats a double here, so the trial value is a double too instead of the base's
// integer.
bool CSummaryColumnSumDouble::AcceptsFormat(const XString& format) const
{
    XString text;
    return TryFormat(format, 0.0, text);
}

} // namespace QtExt
} // namespace Velkor
