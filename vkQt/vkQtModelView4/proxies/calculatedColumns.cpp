/*
 * Computes the text of a calculated cell from a fixed text or from other cells of the same row,
 * which are read from the model at the moment of the call. CalculateColumn stores the model,
 * parent and row in the object and hands over to onCalculateColumn, whose GetDataValue calls read
 * that state back. Column names become positions in the constructors, so evaluation works with
 * numbers. Because the stored state is overwritten by the next call, one object serves one
 * evaluation at a time.
 */
#include "vkQt/vkQtModelView4/proxies/calculatedColumns.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

#include <cstring>
#include <set>

namespace Velkor
{
namespace QtExt
{
namespace DynamicColumns
{
namespace
{
// Texts compared like C strings with signed bytes.
struct stSignedText
{
    const char* text;
};

// Walks both texts to the first difference or the terminator and returns the byte difference: "ab"
// against "abc" gives 0 - 99 = -99. Bytes from 0x80 up are negative here, so 0xE9 (-23) sorts
// before 'A' (65).
int CompareSigned(const char* left, const char* right)
{
    const signed char* a = reinterpret_cast<const signed char*>(left);
    const signed char* b = reinterpret_cast<const signed char*>(right);
    while (*a && *a == *b)
    {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// The six operators all rest on CompareSigned, so they agree with each other. All are needed,
// since CalculateCompareColumnValue compiles every case for its type.
bool operator<(const stSignedText& a, const stSignedText& b)
{
    return CompareSigned(a.text, b.text) < 0;
}
bool operator==(const stSignedText& a, const stSignedText& b)
{
    return CompareSigned(a.text, b.text) == 0;
}
bool operator!=(const stSignedText& a, const stSignedText& b)
{
    return !(a == b);
}
bool operator>(const stSignedText& a, const stSignedText& b)
{
    return b < a;
}
bool operator<=(const stSignedText& a, const stSignedText& b)
{
    return !(b < a);
}
bool operator>=(const stSignedText& a, const stSignedText& b)
{
    return !(a < b);
}
} // namespace

// Equal and NotEqual on double compare exactly, without a tolerance. An operator outside the named
// ones reaches the check below the switch and yields false.
template <class TValue>
bool CalculateCompareColumnValue(const TValue& value, const TValue& compareValue, EnmOperator op)
{
    switch (op)
    {
    case Equal: return value == compareValue;
    case NotEqual: return value != compareValue;
    case Less: return value < compareValue;
    case More: return value > compareValue;
    case LessOrEqual: return value <= compareValue;
    case MoreOrEqual: return value >= compareValue;
    }
    VK_CHECK(false, "CalculateCompareColumnValue");
    return false;
}

// The header only declares the template, so other source files can link against just these two
// types. The text variant is instantiated by its use in this file.
template bool CalculateCompareColumnValue<int>(const int&, const int&, EnmOperator);
template bool CalculateCompareColumnValue<double>(const double&, const double&, EnmOperator);

// The stored pointers refer to the caller's objects, so they count only while this call runs. They
// must be set before onCalculateColumn, which may call GetDataValue at once.
XString CalculatedColumnBase::CalculateColumn(QAbstractItemModel const* model, QModelIndex const& parent,
                                              unsigned long row, int role) const
{
    m_model = model;
    m_parent = &parent;
    m_row = row;
    return onCalculateColumn(role);
}

bool CalculatedColumnBase::IsRoleSupported(int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

// Reads under DisplayRole whatever role was asked for, so an EditRole request is also computed
// from display texts.
XString CalculatedColumnBase::GetDataValue(unsigned long column) const
{
    const QModelIndex index =
        m_model->index(static_cast<int>(m_row), static_cast<int>(column), m_parent ? *m_parent : QModelIndex());
    return XString::FromQString(m_model->data(index, Qt::DisplayRole).toString());
}

// The resolver is accepted but not called, so constructing this definition creates no column.
CalculatedColumnDebugInfo::CalculatedColumnDebugInfo(TColumnResolver) {}

// The parent's column is printed before its row: row 2 below a parent at row 5, column 0 gives "2
// [p:0,5]". A top-level row has an invalid parent and shows -1 for both.
XString CalculatedColumnDebugInfo::CalculateColumn(QAbstractItemModel const*, QModelIndex const& parent,
                                                   unsigned long row, int) const
{
    return XString::FromFormat("%d [p:%d,%d]", static_cast<int>(row), parent.column(), parent.row());
}

bool CalculatedColumnDebugInfo::IsRoleSupported(int role) const
{
    return role == Qt::DisplayRole;
}

StaticColumn::StaticColumn(XString text) : m_text(text) {}

StaticColumn::StaticColumn(TColumnResolver, XString text) : m_text(text) {}

XString StaticColumn::CalculateColumn(QAbstractItemModel const*, QModelIndex const&, unsigned long, int) const
{
    return m_text;
}

bool StaticColumn::IsRoleSupported(int role) const
{
    return role == Qt::DisplayRole;
}

CalculatedCompareValue::CalculatedCompareValue(TColumnResolver resolver, XString column, EnmOperator op,
                                               XString compareValue, XString trueText, XString falseText,
                                               EnmValueType valueType)
    : m_column(resolver(column)), m_valueType(valueType), m_operator(op), m_compareValue(compareValue),
      m_trueText(trueText), m_falseText(falseText)
{
}

// The value type decides the outcome: "10" Less "9" holds as Text, because '1' sorts before '9',
// but not as Integer.
XString CalculatedCompareValue::onCalculateColumn(int) const
{
    const XString value = GetDataValue(m_column);
    bool holds = false;
    switch (m_valueType)
    {
    case Double:
        holds = CalculateCompareColumnValue(value.AsDouble(true), m_compareValue.AsDouble(true), m_operator);
        break;
    case Integer:
        holds = CalculateCompareColumnValue(value.AsInt32(true), m_compareValue.AsInt32(true), m_operator);
        break;
    case Text:
        // The wrappers hold bare pointers, so both strings must outlive the comparison; one is a
        // local, the other a member.
        holds = CalculateCompareColumnValue(stSignedText{value.GetString()}, stSignedText{m_compareValue.GetString()},
                                            m_operator);
        break;
    // With an unknown value type nothing is compared and the cell shows the false text.
    default: break;
    }
    return holds ? m_trueText : m_falseText;
}

MergeColumns::MergeColumns(std::list<unsigned long> columns, XString separator, bool unique)
    : m_columns(std::move(columns)), m_separator(separator), m_unique(unique)
{
}

// The order of the names is the order of the texts in the merged cell.
MergeColumns::MergeColumns(TColumnResolver resolver, XString column1, XString column2, XString separator, bool unique)
    : m_separator(separator), m_unique(unique)
{
    m_columns.push_back(resolver(column1));
    m_columns.push_back(resolver(column2));
}

MergeColumns::MergeColumns(TColumnResolver resolver, XString column1, XString column2, XString column3,
                           XString separator, bool unique)
    : m_separator(separator), m_unique(unique)
{
    m_columns.push_back(resolver(column1));
    m_columns.push_back(resolver(column2));
    m_columns.push_back(resolver(column3));
}

MergeColumns::MergeColumns(TColumnResolver resolver, std::list<XString> columns, XString separator, bool unique)
    : m_separator(separator), m_unique(unique)
{
    for (const XString& column : columns)
        m_columns.push_back(resolver(column));
}

// Cells "A", "", "B", "A" with separator ", " give "A, B" when unique is set and "A, B, A"
// otherwise. If all the cells are empty, so is the result.
XString MergeColumns::onCalculateColumn(int) const
{
    XString result("");
    std::set<XString> used;
    for (unsigned long column : m_columns)
    {
        const XString text = GetDataValue(column);
        if (text.IsNullOrEmpty())
            continue;
        // insert reports false in second for a text already taken, so the first occurrence keeps
        // its place. Without m_unique the set stays empty.
        if (m_unique && !used.insert(text).second)
            continue;
        result.AppendWithDelimiter(text.GetString(), m_separator.GetString(), XString::AppendModeJoin);
    }
    return result;
}

CallbackColumn::CallbackColumn(unsigned long column, TCallback callback) : m_column(column), m_callback(callback) {}

CallbackColumn::CallbackColumn(TColumnResolver resolver, XString column, TCallback callback)
    : m_column(resolver(column)), m_callback(callback)
{
}

// The callback also runs for empty cell texts. It must be set, as calling an empty boost::function
// throws.
XString CallbackColumn::onCalculateColumn(int) const
{
    return m_callback(GetDataValue(m_column));
}

SingleColumnBase::SingleColumnBase(unsigned long column) : m_column(column) {}

SingleColumnBase::SingleColumnBase(TColumnResolver resolver, XString column) : m_column(resolver(column)) {}

// Converts the display text on every request; nothing is written back to the source column.
XString StringCamelCase::onCalculateColumn(int) const
{
    return String::CStringNameHelper::ConvertUnderlineToCamelCase(GetDataValue(m_column), '_', false);
}

XString CopyColumn::onCalculateColumn(int) const
{
    return GetDataValue(m_column);
}

} // namespace DynamicColumns
} // namespace QtExt
} // namespace Velkor
