#pragma once

// The rows of an ORM query result in a typed list handle of the model.

#include "vkLibraries/vkOrm/interfaces/ormHandles.h"

namespace Logic
{
namespace Detail
{
// Each row's class is checked as it is added; an answer without rows gives an empty list.
template <class TArray>
TArray ToTypedList(const Velkor::Orm::XOrmObjectBaseArray& found)
{
    TArray result;
    auto* list = result.Get();
    if (Velkor::Orm::COrmObjectBaseArray* rows = const_cast<Velkor::Orm::XOrmObjectBaseArray&>(found).GetPtr())
        for (Velkor::Orm::IOrmObject* row : *rows)
            list->Add(row);
    return result;
}
} // namespace Detail
} // namespace Logic
