#pragma once

// Calculated columns: definitions whose cells are computed row by row from other cells of the
// same row (read through the model that asks) or from a fixed text.

#include "vkCore/vkString/vkString.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <QAbstractItemModel>

#include <list>

namespace Velkor
{
namespace QtExt
{

// Both take any int (a fixed underlying type), so a value outside the named ones that a caller
// passes is held as it is and handled by the code, not undefined.
enum EnmOperator : int
{
    Equal = 0,
    NotEqual = 1,
    Less = 2,
    More = 3,
    LessOrEqual = 4,
    MoreOrEqual = 5,
};

enum EnmValueType : int
{
    Text = 0,
    Integer = 1,
    Double = 2,
};

namespace DynamicColumns
{

// Turns a column name into a column position (creating the column when it is missing).
typedef boost::function<unsigned long(XString)> TColumnResolver;

class ICalculatedColumnBase
{
public:
    virtual ~ICalculatedColumnBase() = default;
    virtual XString CalculateColumn(QAbstractItemModel const* model, QModelIndex const& parent, unsigned long row,
                                    int role) const = 0;
    virtual bool IsRoleSupported(int role) const = 0;
};

typedef boost::shared_ptr<ICalculatedColumnBase> XCalculatedColumn;

// Keeps the model, parent and row of the evaluation in progress for the derived definitions.
class CalculatedColumnBase : public ICalculatedColumnBase
{
public:
    XString CalculateColumn(QAbstractItemModel const* model, QModelIndex const& parent, unsigned long row,
                            int role) const override;
    bool IsRoleSupported(int role) const override;
    virtual XString onCalculateColumn(int role) const = 0;

protected:
    // The display text of another column of the row being evaluated.
    XString GetDataValue(unsigned long column) const;

private:
    mutable QAbstractItemModel const* m_model = nullptr;
    mutable QModelIndex const* m_parent = nullptr;
    mutable unsigned long m_row = 0;
};

// "row [p:parent column,parent row]" of each cell.
class CalculatedColumnDebugInfo : public ICalculatedColumnBase
{
public:
    CalculatedColumnDebugInfo() = default;
    explicit CalculatedColumnDebugInfo(TColumnResolver resolver);
    XString CalculateColumn(QAbstractItemModel const* model, QModelIndex const& parent, unsigned long row,
                            int role) const override;
    bool IsRoleSupported(int role) const override;
};

class StaticColumn : public ICalculatedColumnBase
{
public:
    explicit StaticColumn(XString text);
    StaticColumn(TColumnResolver resolver, XString text);
    XString CalculateColumn(QAbstractItemModel const* model, QModelIndex const& parent, unsigned long row,
                            int role) const override;
    bool IsRoleSupported(int role) const override;

private:
    XString m_text;
};

// One of two texts, by comparing a column with a fixed value.
class CalculatedCompareValue : public CalculatedColumnBase
{
public:
    CalculatedCompareValue(TColumnResolver resolver, XString column, EnmOperator op, XString compareValue,
                           XString trueText, XString falseText, EnmValueType valueType);
    XString onCalculateColumn(int role) const override;

private:
    unsigned long m_column;
    EnmValueType m_valueType;
    EnmOperator m_operator;
    XString m_compareValue;
    XString m_trueText;
    XString m_falseText;
};

// The non-empty texts of several columns joined by a separator, optionally each text once.
class MergeColumns : public CalculatedColumnBase
{
public:
    MergeColumns(std::list<unsigned long> columns, XString separator, bool unique);
    MergeColumns(TColumnResolver resolver, XString column1, XString column2, XString separator, bool unique);
    MergeColumns(TColumnResolver resolver, XString column1, XString column2, XString column3, XString separator,
                 bool unique);
    MergeColumns(TColumnResolver resolver, std::list<XString> columns, XString separator, bool unique);
    XString onCalculateColumn(int role) const override;

private:
    std::list<unsigned long> m_columns;
    XString m_separator;
    bool m_unique;
};

class CallbackColumn : public CalculatedColumnBase
{
public:
    typedef boost::function<XString(const XString&)> TCallback;
    CallbackColumn(unsigned long column, TCallback callback);
    CallbackColumn(TColumnResolver resolver, XString column, TCallback callback);
    XString onCalculateColumn(int role) const override;

private:
    unsigned long m_column;
    TCallback m_callback;
};

// A definition over one column, given by position or by name.
class SingleColumnBase : public CalculatedColumnBase
{
public:
    explicit SingleColumnBase(unsigned long column);
    SingleColumnBase(TColumnResolver resolver, XString column);

protected:
    unsigned long m_column;
};

// The column's text with underscores removed and the following characters upper-cased.
class StringCamelCase : public SingleColumnBase
{
public:
    using SingleColumnBase::SingleColumnBase;
    XString onCalculateColumn(int role) const override;
};

class CopyColumn : public SingleColumnBase
{
public:
    using SingleColumnBase::SingleColumnBase;
    XString onCalculateColumn(int role) const override;
};

// Compares the cell value (left) with the compare value (right).
template <class TValue>
bool CalculateCompareColumnValue(const TValue& value, const TValue& compareValue, EnmOperator op);

} // namespace DynamicColumns
} // namespace QtExt
} // namespace Velkor
