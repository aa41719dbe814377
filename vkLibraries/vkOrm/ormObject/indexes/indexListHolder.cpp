#include "vkLibraries/vkOrm/ormObject/indexes/indexListHolder.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"

namespace Velkor
{
namespace Orm
{
XString CIndexHolder::CalculateHash(TenmSerializationMode mode) const
{
    Utility::KeyHashCreator creator = Utility::MakeKeyHashCreator(mode, Utility::NullPolicyAppend);
    for (const entry_type& entry : m_entries)
    {
        if (IOrmObjectProperty* const* property = boost::get<IOrmObjectProperty*>(&entry))
            creator.HashItem(*property);
        else
        {
            IOrmObjectAssociation* association = boost::get<IOrmObjectAssociation*>(entry);
            if (!association->HasAssociatedObject(false))
                creator.HashNullItem();
            else
                creator.HashItem(association->GetPrimaryKey(1));
        }
    }
    return creator.GetHash();
}

CIndexHolder& CIndexListHolder::RegisterIndexHolder(StaticObjectType indexType, bool unique, size_t entries)
{
    m_indexes.emplace_back(new CIndexHolder(indexType, unique));
    if (entries)
        m_indexes.back()->Reserve(entries);
    return *m_indexes.back();
}

CIndexHolder& CIndexListHolder::GetIndex(StaticObjectType indexType) const
{
    for (auto it = m_indexes.rbegin(); it != m_indexes.rend(); ++it)
        if ((*it)->GetIndexTypeName() == indexType)
            return **it;
    VK_THROW_EXCEPTION_MSG("IndexMap doesn't contain index with type [%s]", indexType ? indexType : "(null)");
}

CIndexHolder& CIndexListHolder::GetIndex(size_t n) const
{
    if (n >= m_indexes.size())
        VK_THROW_EXCEPTION_MSG("IndexList has only %d items. Required item was %d", m_indexes.size(), n);
    return *m_indexes[n];
}
} // namespace Orm
} // namespace Velkor
