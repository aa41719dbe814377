#include "vkLibraries/vkOrm/resultSetMapper/resultSetMapper.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"
#include "vkCore/vkDebug/assertHook.h"

#include <cstring>
#include <set>

namespace Velkor
{
namespace Orm
{
namespace ResultSetMapper
{
using ResultSetMapping::CEntityMapping;
using ResultSetMapping::CJoinedEntityMapping;
using ResultSetMapping::CResultSetMapping;

CResultSetMapper::CResultSetMapper(IOrmIdentityMap& identityMap, const IOrmObjectFactory& factory,
                                   IOrmEntityManager* entityManager)
    : m_transform(new Containers::AlgorithmOrderTransform<const char*>()), m_identityMap(identityMap),
      m_factory(factory), m_entityManager(entityManager), m_rehydrate(false)
{
}

CResultSetMapper::~CResultSetMapper()
{
    m_deepQueue.clear();
}

CResultSetMapper::CHeldObjectsScope::~CHeldObjectsScope()
{
    // A handle may free its object, and with it objects that held handles are linked to: the
    // newest go first.
    while (m_held.size() > m_size)
        m_held.pop_back();
}

void CResultSetMapper::CalculateOrderAlgorithm(const Containers::IColumnableContainer<XString>& header,
                                               const CResultSetMapping& mapping)
{
    std::vector<int>& order = m_transform->GetOrder();
    order.clear();
    size_t start = 0;
    for (const XString& entry : mapping.GetResultVector())
    {
        if (std::strcmp(entry.GetString(), ResultSetMapping::c_joinedSlot) == 0)
        {
            order.push_back(-1);
            start = 0;
            continue;
        }
        const size_t position = FindInputColumn(header, entry, start);
        order.push_back(static_cast<int>(position));
        start = position + 1;
    }
}

size_t CResultSetMapper::FindInputColumn(const Containers::IColumnableContainer<XString>& header, XString name,
                                         size_t start) const
{
    const size_t count = header.GetCount();
    if (start >= count)
        start = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const size_t column = (start + i) % count;
        if (std::strcmp(header.GetValue(column).GetString(), name.GetString()) == 0)
            return column;
    }
    VK_THROW_EXCEPTION_MSG("Required column [%ts] wasn't found in the input data", name);
}

XOrmObjectBaseArray CResultSetMapper::InitializeObjectArrayStorage(const CResultSetMapping& mapping)
{
    const ModelMap::CEntityMap& root = mapping.GetRootEntity().GetEntityMap();
    COrmObjectBaseArray* list = m_factory.CreateOrmObjectArray(root.GetStaticObjectType());
    if (!list)
        VK_THROW_EXCEPTION_MSG(
            "Invalid XOrmBaseArray container creation. Dynamic factory returns invalid inner Array object "
            "for entity [%ts]",
            root.GetName());
    XOrmObjectBaseArray result;
    result.Attach(list);
    list->SetParentObject(&result);
    return result;
}

XOrmObjectBaseArray CResultSetMapper::HydrateObjects(const Containers::IColumnableContainer<XString>& header,
                                                     const Containers::IRowableContainer<const char*>& rows,
                                                     const CResultSetMapping& mapping)
{
    CHeldObjectsScope scope(m_heldObjects);
    CalculateOrderAlgorithm(header, mapping);
    XOrmObjectBaseArray result = InitializeObjectArrayStorage(mapping);
    std::set<std::string> keys;
    std::unique_ptr<Containers::IRowIterator<const char*>> row(rows.CreateRowIterator());
    while (!row->IsEnd())
    {
        IOrmObject* object = HydrateSingleObjectHelper(*row, mapping);
        if (!object)
            VK_THROW_EXCEPTION_MSG("Can't access NULL object [%s]", typeid(IOrmObject).name());
        const XString key = object->GetDataHolder().GetPrimaryKeyHash(PrimaryKeyCurrent);
        if (keys.insert(key.GetString()).second)
            result->Add(object);
    }
    EvaluateDeepMappingEntities();
    return result;
}

XOrmObjectBase CResultSetMapper::HydrateSingleObjectMultipleRow(const Containers::IColumnableContainer<XString>& header,
                                                                const Containers::IRowableContainer<const char*>& rows,
                                                                const CResultSetMapping& mapping)
{
    XOrmObjectBaseArray list = HydrateObjects(header, rows, mapping);
    XOrmObjectBase result;
    if (!list->IsEmpty())
        result.Attach(list->GetAt(0));
    return result;
}

XOrmObjectBase CResultSetMapper::HydrateSingleObjectSingleRow(const Containers::IColumnableContainer<XString>& header,
                                                              const Containers::IRowableContainer<const char*>& rows,
                                                              const CResultSetMapping& mapping)
{
    CHeldObjectsScope scope(m_heldObjects);
    CalculateOrderAlgorithm(header, mapping);
    XOrmObjectBase result;
    std::unique_ptr<Containers::IRowIterator<const char*>> row(rows.CreateRowIterator());
    if (!row->IsEnd())
        result.Attach(HydrateSingleObjectHelper(*row, mapping));
    EvaluateDeepMappingEntities();
    return result;
}

IOrmObject* CResultSetMapper::HydrateSingleObjectHelper(Containers::IRowIterator<const char*>& row,
                                                        const CResultSetMapping& mapping)
{
    m_transform->SetInput(&row.GetInterface<Containers::IColumnableContainer<const char*>>());
    std::unique_ptr<row_view_iterator> view(m_transform->CreateIterator());
    IOrmObject* object = HydrateCurrentDataRow(*view, mapping);
    m_transform->SetInput(nullptr);
    row.Next();
    return object;
}

IOrmObject* CResultSetMapper::HydrateCurrentDataRow(row_view_iterator& view, const CResultSetMapping& mapping)
{
    std::vector<IOrmObject*> rowObjects;
    IOrmObject* root = HydrateEntityFromCurrentDataRow(mapping.GetRootEntity(), view, mapping);
    rowObjects.push_back(root);
    for (const auto& joined : mapping.GetJoinedEntities())
    {
        IOrmObject* object = HydrateEntityFromCurrentDataRow(*joined, view, mapping);
        rowObjects.push_back(object);
        if (!object)
            continue;
        const size_t k = joined->GetJoinedToEntity().GetRowIndex();
        if (!VK_CHECK(k < rowObjects.size(), "HydrateCurrentDataRow"))
            return nullptr;
        if (rowObjects[k])
            JoinHydratedObjects(object, rowObjects[k], joined.get());
    }
    return root;
}

XString CResultSetMapper::GetPrimartKeyHashForCurrentyEntity(const CEntityMapping& entity, row_view_iterator& view)
{
    Utility::KeyHashCreator creator = Utility::MakeKeyHashCreator(SerializationCurrent, Utility::NullPolicyWholeNull);
    const size_t keySize = entity.GetEntityMap().GetPrimaryKeySize();
    for (size_t i = 0; i < keySize; ++i)
    {
        const char* value = view.GetCurrent();
        view.Next();
        creator.HashItem(XString(value));
    }
    view.Move(-static_cast<long>(keySize));
    return creator.GetHash();
}

IOrmObject* CResultSetMapper::HydrateEntityFromCurrentDataRow(const CEntityMapping& entity, row_view_iterator& view,
                                                              const CResultSetMapping&)
{
    const long blockSize = static_cast<long>(entity.GetReservationDataVectorSize());
    const XString key = GetPrimartKeyHashForCurrentyEntity(entity, view);
    if (key.IsNull())
    {
        view.Move(blockSize);
        return nullptr;
    }
    const StaticObjectType type = entity.GetEntityMap().GetStaticObjectType();
    IOrmObject* object = m_identityMap.GetObjectByPk(type, key, IdentityMapBoth, false);
    bool created = false;
    if (object && !m_rehydrate)
        view.Move(blockSize);
    else
    {
        if (!object)
        {
            object = m_factory.CreateOrmObject(type);
            if (!object)
                VK_THROW_EXCEPTION_MSG("Can't access NULL object [%s]", typeid(IOrmObject).name());
            m_heldObjects.emplace_back(object);
            created = true;
        }
        CObjectHolder& holder = object->GetDataHolder();
        holder.SetOwnerEntityManager(m_entityManager);
        // Exactly the entity's block is read: the view is cut to it.
        std::vector<XString> values;
        values.reserve(blockSize);
        for (long i = 0; i < blockSize; ++i)
        {
            values.push_back(XString(view.GetCurrent()));
            view.Next();
        }
        Containers::CVectorIterable<XString> block(std::move(values));
        holder.LoadObjectFromVectorTempl(block, SerializeAll, 0);
        holder.ResetModifiedFlag(SerializeAll);
        if (created)
            m_identityMap.AddObject(object, IdentityMapLoaded);
    }
    if (entity.HasAnyDeepMapping())
        m_deepQueue.emplace_back(&entity, object);
    return object;
}

void CResultSetMapper::JoinHydratedObjects(IOrmObject* joined, IOrmObject* joinedTo,
                                           const CJoinedEntityMapping* mapping)
{
    const ModelMap::CAssociationAliasMap& alias = mapping->GetAssociationAliasMap();
    const ModelMap::CAssociationMap& association = alias.GetAssociation();
    const bool toOwner = alias.IsToOwnerDirection();
    IOrmObject* owner = toOwner ? joined : joinedTo;
    IOrmObject* inverse = toOwner ? joinedTo : joined;
    auto linkList = [&] {
        if (association.HasOwningAlias())
            inverse->GetDataHolder().GetAssociationList().AttachAssociatedObject(
                association.GetOwningAlias().GetStaticObjectType(), owner);
    };
    auto linkOwner = [&] {
        if (association.HasInverseAlias())
        {
            IOrmObjectAssociation& link = owner->GetDataHolder().GetAssociationList().GetAssociationHolder(
                association.GetInverseAlias().GetStaticObjectType());
            link.AttachAssociatedObject(inverse);
            link.ResetModifiedFlag();
        }
    };
    if (toOwner)
    {
        linkList();
        linkOwner();
    }
    else
    {
        linkOwner();
        linkList();
    }
}

void CResultSetMapper::EvaluateDeepMappingEntities()
{
    // Emptied after each evaluation, so that a second run of a query does not evaluate the
    // objects of the first run again.
    std::list<std::pair<const CEntityMapping*, IOrmObject*>> queue;
    queue.swap(m_deepQueue);
    for (const auto& entry : queue)
    {
        for (const auto& deep : entry.first->GetDeepMappings())
        {
            const ModelMap::CAssociationMap& association = deep->GetAssociationMap();
            if (!association.HasInverseAlias())
                continue;
            IOrmObject* target = entry.second->GetDataHolder()
                                     .GetAssociationList()
                                     .GetAssociationHolder(association.GetInverseAlias().GetStaticObjectType())
                                     .GetAssociatedObject();
            if (target && association.HasOwningAlias())
                target->GetDataHolder().GetAssociationList().AttachAssociatedObject(
                    association.GetOwningAlias().GetStaticObjectType(), entry.second);
        }
    }
}
} // namespace ResultSetMapper
} // namespace Orm
} // namespace Velkor
