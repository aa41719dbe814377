#pragma once

// Reading the rows of a serializer's query and writing diagram values back: integer columns
// read a NULL as 0x7FFFFFFE, colours as invalid colours, doubles are cut toward zero.

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/TextRuns.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/qtText.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkDatabase/drivers/dataHeader.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <QColor>

#include <cstring>

namespace Logic
{
namespace DiagramRows
{
const long kNull = Velkor::kNullInteger;

inline size_t Count(Velkor::Orm::XArrayResult& rows)
{
    return rows.Get() ? rows->GetRowsCount() : 0;
}
// A column of the rows found once by its name, for reading many rows; a name the rows lack is
// read by name, as an unresolved column is.
struct stColumn
{
    const char* name;
    long position;
};
inline stColumn Column(Velkor::Orm::XArrayResult& rows, const char* name)
{
    return stColumn{name, rows.Get() ? rows->GetColumnPosition(name) : -1};
}
inline XString Cell(Velkor::Orm::XArrayResult& rows, size_t row, const char* column)
{
    return rows->GetRowData(row, column);
}
inline XString Cell(Velkor::Orm::XArrayResult& rows, size_t row, const stColumn& column)
{
    return column.position >= 0 ? rows->GetRowData(row, static_cast<size_t>(column.position))
                                : rows->GetRowData(row, column.name);
}
template <class C>
inline XString Text(Velkor::Orm::XArrayResult& rows, size_t row, const C& column)
{
    return Cell(rows, row, column);
}
template <class C>
inline long Long(Velkor::Orm::XArrayResult& rows, size_t row, const C& column, bool nullAsNullValue = true)
{
    return Cell(rows, row, column).AsLong(nullAsNullValue);
}
template <class C>
inline bool Bool(Velkor::Orm::XArrayResult& rows, size_t row, const C& column)
{
    return Cell(rows, row, column).AsBool(false);
}
// The text of a found column's cell without a copy (null for a NULL); false where the column was
// not found or the cell is out of the rows.
inline bool CellText(Velkor::Orm::XArrayResult& rows, size_t row, const stColumn& column, const char*& text)
{
    Velkor::Database::Drivers::data_rows* cells = rows.Get() ? rows->GetResultRows() : nullptr;
    if (column.position < 0 || !cells || row >= cells->GetRowsCount() ||
        static_cast<size_t>(column.position) >= cells->GetColumnsCount())
        return false;
    text = cells->GetCell(row, static_cast<size_t>(column.position));
    return true;
}
// Long and Bool of a found column read the common texts (a NULL, [-]digits, "0" and "1") in place;
// any other text is read as a string is.
inline long Long(Velkor::Orm::XArrayResult& rows, size_t row, const stColumn& column, bool nullAsNullValue = true)
{
    const char* text = nullptr;
    if (CellText(rows, row, column, text))
    {
        if (!text)
            return nullAsNullValue ? long(kNull) : 0;
        const char* digit = *text == '-' ? text + 1 : text;
        long value = 0;
        int count = 0;
        for (; *digit >= '0' && *digit <= '9' && count < 18; ++digit, ++count)
            value = value * 10 + (*digit - '0');
        if (*digit == 0)
            return *text == '-' ? -value : value;
    }
    return Cell(rows, row, column).AsLong(nullAsNullValue);
}
inline bool Bool(Velkor::Orm::XArrayResult& rows, size_t row, const stColumn& column)
{
    const char* text = nullptr;
    if (CellText(rows, row, column, text))
    {
        if (!text)
            return false;
        if ((text[0] == '0' || text[0] == '1') && text[1] == 0)
            return text[0] == '1';
    }
    return Cell(rows, row, column).AsBool(false);
}
template <class C>
inline QColor Color(Velkor::Orm::XArrayResult& rows, size_t row, const C& column)
{
    return Cell(rows, row, column).AsQColor(true);
}
inline bool Stored(long value)
{
    return value != kNull;
}
// The row's "uid" (or the uid column given); a row without one (NULL or 0) raises.
template <class C = const char*>
inline long RowUid(Velkor::Orm::XArrayResult& rows, size_t row, const C& column = "uid")
{
    const long uid = Long(rows, row, column);
    if (uid == kNull || uid == 0)
        VK_THROW_EXCEPTION_MSG("Invalid UID object value. UID can't be NULL or 0");
    return uid;
}
// The diagram object as an Object; one of another kind raises.
template <class Object, class From>
Object* DiagramObjectAs(From* object)
{
    auto* cast = dynamic_cast<Object*>(object);
    if (!cast)
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid diagram object cast.");
    return cast;
}
// The model object in a handle of its kind; an empty one or one of another kind raises.
template <class Handle, class From>
Handle ModelObjectAs(From& object)
{
    Handle handle;
    handle.Attach(object.GetPtr());
    if (handle.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Diagram serialization - Invalid orm object cast.");
    return handle;
}
// The colour as 0xRRGGBB; the alpha is dropped.
inline Diagram::CColor Rgb(const QColor& color)
{
    return (static_cast<Diagram::CColor>(color.red()) << 16) | (static_cast<Diagram::CColor>(color.green()) << 8) |
           static_cast<Diagram::CColor>(color.blue());
}
inline int Truncate(double value)
{
    return static_cast<int>(value);
}
// The caption of a module or region box: the name, then " [namespace]" unless the namespace is
// null, empty or the root "\". A name written right to left stays before its namespace.
inline XString CaptionWithNamespace(XString caption, const XString& ns)
{
    if (!ns.IsNullOrEmpty() && std::strcmp(ns.GetString(), "\\") != 0)
    {
        const QString name = String::ToQt(caption);
        const QString isolated = Diagram::IsolatedWhereRightToLeft(name);
        if (isolated.size() != name.size())
            caption = String::FromQt(isolated);
        caption += " [";
        caption += ns;
        caption += "]";
    }
    return caption;
}
} // namespace DiagramRows
} // namespace Logic
