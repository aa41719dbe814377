#pragma once

// The registry of serializers by model type key (compared by address), filled once per process
// and shared by every load and store-back.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>

namespace Logic
{

class CDiagramSerializerObjectBase;

namespace CustomSerializers
{
// Its type name keys the serializer of inherited field rows, which have no table.
struct VirtualDerivedField
{
};
} // namespace CustomSerializers

class CDiagramSerializerCore
{
public:
    typedef std::map<Velkor::Orm::StaticObjectType, boost::shared_ptr<CDiagramSerializerObjectBase>,
                     std::less<const void*>>
        TSerializerMap;

    explicit CDiagramSerializerCore(Velkor::Orm::IOrmEntityManager& entityManager);
    virtual ~CDiagramSerializerCore() = default;

    // Fills the registry once per process.
    static void InitObjectSerializers();
    // The serializer of the key; raises for a key that is not registered.
    static CDiagramSerializerObjectBase* GetSerializerForObject(Velkor::Orm::StaticObjectType type);

protected:
    Velkor::Orm::IOrmEntityManager& m_entityManager;

    static TSerializerMap s_mapSerializers;

private:
    static bool s_bSerializersInitialized;
};

} // namespace Logic
