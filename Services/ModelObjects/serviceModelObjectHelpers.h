#pragma once

// Small pieces shared by the editing services' sources: ids and flags read from datapack texts,
// objects loaded through their repositories (or raising when missing), error items of validator
// results, handles as base handles, query results appended to datapacks, remove questions and
// removals.

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkDataStructures/datapack/datapackHelperConvertors.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <limits>
#include <map>

namespace Services
{
namespace ModelObjectHelpers
{
// The id a datapack text holds; the null integer for a null or empty text.
inline long IdOf(const XString& text)
{
    return text.IsNullOrEmpty() ? Velkor::kNullInteger : text.AsLong(true);
}

// The boolean a datapack text holds; false for a null or empty text.
inline bool Flag(const XString& text)
{
    return !text.IsNullOrEmpty() && text.AsBool(false);
}

// Whether the datapack has its columns already.
inline bool DeclaresColumns(Velkor::CDatapack& datapack)
{
    return datapack.GetColumnsCount() > 0 || datapack.IsInitialized();
}

// The id with null read as 0.
inline long IdOrZero(const XString& text)
{
    const long id = IdOf(text);
    return id == Velkor::kNullInteger ? 0 : id;
}

// The row of that id through the repository, given the entity manager first; an empty handle
// when there is none.
template <class THandle, class TRepository>
THandle Load(Velkor::Orm::IOrmEntityManager& entityManager, TRepository& repository, long id)
{
    repository.SetEntityManager(&entityManager);
    // The store's ids are 32-bit: a wider id names nothing, where its low half would name a row.
    if (id == Velkor::kNullInteger || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        return THandle();
    return repository.GetById(static_cast<int>(id));
}

// The object itself; the message (its "%d" the id) is raised when there is none.
template <class THandle>
THandle Existing(THandle object, const char* missing, long id)
{
    if (object.IsEmpty())
        VK_THROW_EXCEPTION_MSG(missing, static_cast<int>(id));
    return object;
}

template <class THandle>
Velkor::Orm::XOrmObjectBase Base(THandle handle)
{
    Velkor::Orm::XOrmObjectBase base;
    base.Attach(handle.GetPtr());
    return base;
}

inline void AddError(Velkor::XValidatorResult& result, const char* column, const XString& message)
{
    if (result.IsEmpty())
        result = Velkor::XValidatorResult(new Velkor::Controllers::CValidatorResult());
    result->AddValidationItem(Velkor::Controllers::enmValidationError, XString(column), message);
}

// The text formatted with the arguments.
template <class... TArgs>
XString Formatted(const XString& format, const TArgs&... args)
{
    XString text;
    text.Format(format.GetString(), args...);
    return text;
}

inline XString NullText()
{
    return XString(XString::GetNullString());
}

// The empty text in place of the null one.
inline XString EmptyForNull(const XString& text)
{
    return text.IsNull() ? XString("") : text;
}

// The remove question: its caption and message.
inline Velkor::Services::XDataCommandResult RemoveQuestion(const XString& caption, const XString& message)
{
    Velkor::Services::XDataCommandResult result(new Velkor::Controllers::CCommandResult());
    result->SetValue(XString("caption"), caption);
    result->SetValue(XString("message"), message);
    return result;
}

// The remove question whose message names the object (its "%ts").
inline Velkor::Services::XDataCommandResult RemoveQuestion(const XString& caption, const XString& message,
                                                           const XString& name)
{
    return RemoveQuestion(caption, Formatted(message, name));
}

// The object that the row's "id" names, found by `find`; `missing` (its "%s" the id text) is
// raised when there is none.
template <class TFind>
auto RowObject(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row, TFind find,
               const char* missing) -> decltype(find(entityManager, 0L))
{
    const XString idText = row.GetValue(XString("id"));
    auto object = find(entityManager, IdOf(idText));
    if (object.IsEmpty())
        VK_THROW_EXCEPTION_MSG(missing, idText);
    return object;
}

// The object persisted and flushed, then refreshed by the service's update template; its id.
template <class TService, class THandle>
long StoreAndUpdate(Velkor::Orm::IOrmEntityManager& entityManager, TService& service,
                    void (TService::*update)(Velkor::Orm::IOrmEntityManager&, THandle), THandle object)
{
    entityManager.Persist(object.GetPtr());
    entityManager.Flush();
    (service.*update)(entityManager, object);
    return object->GetId();
}

// The object removed and the removal flushed.
template <class THandle>
bool Remove(Velkor::Orm::IOrmEntityManager& entityManager, THandle object)
{
    entityManager.Remove(object.GetPtr());
    entityManager.Flush();
    return true;
}

// Every row of the result appended to the datapack (nothing for no result): only into the
// columns the datapack declares with onlyKnownColumns, a lone row set on the datapack itself
// with singleRowToRoot.
inline void AppendResultRows(Velkor::Orm::XArrayResult& rows, Velkor::CDatapack& datapack, bool onlyKnownColumns = true,
                             bool singleRowToRoot = false)
{
    if (rows.Get())
        Velkor::CDatapackHelperConvertors::ConvertVelkorContainerToDatapack(
            const_cast<Velkor::Containers::IColumnableContainer<XString>&>(rows->GetHeaderIterator()),
            const_cast<Velkor::Containers::IRowableContainer<const char*>&>(rows->GetDataRowsIterator()), datapack,
            onlyKnownColumns, singleRowToRoot);
}

// Each modified row of a list datapack committed, then the store flushed: a row without an id
// gets the id of the object `create` makes of it (a deleted one is passed over), a stored row
// is written by `update` (given its id and the id's text), a deleted one removed by `remove` and
// left without an id.
template <class TCreate, class TUpdate, class TRemove>
void CommitModifiedRows(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, TCreate create,
                        TUpdate update, TRemove remove)
{
    boost::shared_ptr<Velkor::CDatapackRowIterator> rows = datapack.GetRowIterator(false);
    while (rows->HasNextModifiedRow())
    {
        Velkor::XDatapackRow row = rows->GetNextModifiedRow();
        const XString idText = row->GetValue(XString("id"));
        const long id = IdOf(idText);
        const bool deleted = Flag(row->GetValue(XString("deleted")));
        if (id == Velkor::kNullInteger)
        {
            if (!deleted)
                row->SetInitialValueString(XString("id"), XString::FromLong(create(*row)));
        }
        else if (!deleted)
            update(*row, id, idText);
        else
        {
            remove(id);
            row->SetInitialValueString(XString("id"), NullText());
        }
    }
    entityManager.Flush();
}

// The query of the project's rows of the table by name under the alias "e": "id", "projectId"
// when asked, and "name".
template <class TTable, class TBuilder>
void SelectProjectRowsByName(TBuilder& builder, long projectId, bool withProjectId = false)
{
    builder.template SelectField<typename TTable::Id>("e", "id");
    if (withProjectId)
        builder.template SelectField<typename TTable::OwnerProjectId>("e", "projectId");
    builder.template SelectField<typename TTable::Name>("e", "name");
    builder.template FromEntity<TTable>("e");
    builder.GetConditions().template AddFieldCondition<typename TTable::OwnerProjectId>(
        "e", XString::FromLong(projectId), Velkor::Orm::enmOperatorEqual);
    builder.template AddOrderBy<typename TTable::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
}

// The query run with no row limit and its rows appended as above.
inline void AppendQueryRows(Velkor::Orm::CQueryBuilder& builder, Velkor::CDatapack& datapack,
                            bool onlyKnownColumns = true, bool singleRowToRoot = false)
{
    Velkor::Orm::XArrayResult rows = Velkor::Orm::CQuery(builder).GetArrayResult(Velkor::kNullInteger);
    AppendResultRows(rows, datapack, onlyKnownColumns, singleRowToRoot);
}
} // namespace ModelObjectHelpers
} // namespace Services
