#pragma once

// Small pieces shared by the editing services' sources: ids read from datapack texts, objects
// loaded through their repositories, error items of validator results, handles as base handles.

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <map>

namespace Services
{
namespace ModelObjectHelpers
{
// The id a datapack text holds; the null integer for a null or empty text.
inline long IdOf(const XString& text)
{
    return text.IsNullOrEmpty() ? Velkor::kNullInteger : text.AsInt(true);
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
    if (id == Velkor::kNullInteger)
        return THandle();
    return repository.GetById(static_cast<int>(id));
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
} // namespace ModelObjectHelpers
} // namespace Services
