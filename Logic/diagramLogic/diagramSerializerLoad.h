#pragma once

// The diagram load: walks the serializer tree from the project down, fills the model with the
// project's diagram objects, removes those of deleted model objects, lays out what has no
// stored place and stores the computed geometry back into the model store.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "Logic/diagramLogic/diagramSerializerCore.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Area
{
class CArea;
class CAreaManager;
} // namespace Area

namespace Diagram
{
namespace ERD
{
class CModel;
}
} // namespace Diagram

namespace Velkor
{
namespace SmartObject3
{
class CMemoryManagerGraphImpl;
template <class TMemoryManager>
class CNonUniformHeapContainer;
} // namespace SmartObject3
} // namespace Velkor

namespace Logic
{

struct stLoaderSettings;
struct stDiagramLoaderGroupInitter;
class CDiagramSerializerObjectBase;
class CDiagramSerializerFixMissingValues;

typedef Velkor::SmartObject3::CNonUniformHeapContainer<Velkor::SmartObject3::CMemoryManagerGraphImpl>
    TDiagramHeapContainer;

class CDiagramSerializerLoad : public CDiagramSerializerCore
{
public:
    CDiagramSerializerLoad(Diagram::ERD::CModel& model, Velkor::Orm::IOrmEntityManager& entityManager,
                           stLoaderSettings& settings);
    // Runs the updates the editor held back during the load.
    ~CDiagramSerializerLoad() override;

    void LoadFromProjectById(long projectId);
    void LoadFromProjectObject(OrmModel::XProject& project);
    void LoadObjectsFromModel(long projectId, CDiagramSerializerObjectBase& serializer, bool& changed,
                              stDiagramLoaderGroupInitter& initter, CDiagramSerializerFixMissingValues& fixer);
    Velkor::Orm::XArrayResult GetObjectsVisualDataResult(long projectId, CDiagramSerializerObjectBase& serializer,
                                                         bool onlyDirty);
    void RemoveDeletedObjectsFromDiagram(long projectId);
    void RearrangeDiagramObjects(long projectId);

    Area::CAreaManager& GetAreaManager() { return *m_pAreaManager; }

private:
    class CWrittenTables;
    // Clears the kind's dirty flags and notes its table as cleared.
    void ResetDirtyFlag(CDiagramSerializerObjectBase& serializer, long projectId);

    stLoaderSettings& m_settings;
    Diagram::ERD::CModel& m_model;
    boost::shared_ptr<Area::CAreaManager> m_pAreaManager;
    // The layout input of each serializer, in the order the tree gave it, handed to the area
    // manager once the whole tree is loaded: boxes are measured after the later kinds added
    // their rows to them or hid some.
    std::list<std::pair<CDiagramSerializerObjectBase*, Velkor::Orm::XArrayResult>> m_listLayoutInputs;
    // Set while loading into a diagram that held nothing: its rows are all new to it, so every
    // serializer reads all of them and fills each once, whatever its dirty flag says.
    bool m_bNothingDrawn = false;
    std::set<CDiagramSerializerObjectBase*> m_setFilled;
    // The serializers whose flags the load cleared, in the order it cleared them.
    std::vector<CDiagramSerializerObjectBase*> m_listReset;
    // The tables written since they were cleared, while a load runs.
    CWrittenTables* m_pWritten = nullptr;
};

// Loads the model objects of repositioned areas with one query per type and keeps them alive
// in a heap container, so that the store-back finds them loaded; the objects are also kept by
// their uids.
class CDiagramObjectPreloader
{
public:
    CDiagramObjectPreloader(Diagram::ERD::CModel& model, Velkor::Orm::IOrmEntityManager& entityManager);

    bool PreloadAreasFromDatabase(const std::list<const Area::CArea*>& areas, TDiagramHeapContainer& container);
    // The object of the uid that a preload read, or null.
    Velkor::Orm::IOrmObject* GetPreloadedObject(long uid) const;
    bool CreateObjectsGroups(const std::list<const Area::CArea*>& areas,
                             std::map<Velkor::Orm::StaticObjectType, std::set<long>, std::less<const void*>>& groups);
    bool LoadAllObjectsWithTypeByUids(Velkor::Orm::StaticObjectType type, const std::set<long>& uids,
                                      TDiagramHeapContainer& container);

private:
    Diagram::ERD::CModel& m_model;
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    std::unordered_map<long, Velkor::Orm::IOrmObject*> m_byUid;
};

} // namespace Logic
