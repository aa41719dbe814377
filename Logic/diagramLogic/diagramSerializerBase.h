#pragma once

// The common base of the serializers: one per kind of model object shown in the diagram. A
// serializer queries its kind's rows from the model store, turns them into diagram objects,
// describes them to the area manager and writes a diagram object's geometry back.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

#include <QString>

#include <initializer_list>
#include <list>

namespace Diagram
{
class CObject;
namespace ERD
{
class CModel;
}
} // namespace Diagram

namespace Area
{
class CAreaManager;
}

namespace Logic
{

struct stLoaderSettings;
struct stDiagramLoaderGroupInitter;
class CDiagramSerializerFixMissingValues;

// The place and extents of a box as its row stores them, cut toward zero.
struct stBoxGeometry
{
    int positionX, positionY, sizeX, sizeY, sizeX2, sizeY2;
};

class CDiagramSerializerObjectBase
{
public:
    virtual ~CDiagramSerializerObjectBase() = default;

    // The kind's query for the project; with onlyDirty only rows whose tmpDirtyFlag is 1.
    virtual void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) = 0;
    // The rows the load reads for the kind: those of ConstructQuery's query (the base), or the same
    // rows in the same order read in another way.
    virtual Velkor::Orm::XArrayResult ReadRows(Velkor::Orm::IOrmEntityManager& entityManager, long projectId,
                                               bool onlyDirty);
    // Computes the visual values the rows lack and hands them to the fixer; the base does nothing.
    virtual void CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                            CDiagramSerializerFixMissingValues& fixer);
    virtual void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                             stDiagramLoaderGroupInitter& initter, bool& changed) = 0;
    virtual void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                  Area::CAreaManager& areas) = 0;
    virtual void FillListOfChildSerializers(std::list<const char*>& children) = 0;
    virtual void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) = 0;
    // The six geometry columns SaveDiagramObject writes for the object; false for a kind that
    // stores another set (the base).
    virtual bool GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry);
    // Makes the parent (of the given kind) the parent of the object in the model; the base does nothing.
    virtual void ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object, Velkor::Orm::XOrmObjectBase& parent,
                                           Velkor::Orm::StaticObjectType parentType);
    virtual Velkor::Orm::StaticObjectType GetEntityType() = 0;
    // Clears tmpDirtyFlag of the kind's rows of the project.
    virtual void ResetDirtyFlag(Velkor::Orm::IOrmEntityManager& entityManager, long projectId);
    // Whether the kind's rows are a table's of their own (which ResetDirtyFlag clears).
    virtual bool HasOwnTable() const { return true; }
    // The custom id of a row of the kind: its root type name, "|" and the row id.
    virtual QString GetCustomIdForDiagram(long id);
    // The items of the kind's context menu, then the common items of the base.
    virtual void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings);
    // FillDiagramContextMenu for a new object, unless the diagram is only drawn to a file.
    void OfferContextMenu(Diagram::CObject* object, stLoaderSettings& settings);

    // The table name of the kind.
    XString GetDatabaseEntityName(Velkor::Orm::IOrmEntityManager& entityManager);
    // "id" for the project, "ownerProject_id" for every other kind.
    XString GetOwnerProjectFieldName();

    static QString GetCustomIdForDiagramByObjectType(Velkor::Orm::StaticObjectType type, long id);
    // Any alias of a root type gives the canonical name's id.
    static QString GetCustomIdForDiagramByRootType(const char* rootTypeName, long id);

private:
    // The kind's root type name and "|", found on the first custom id the serializer gives.
    QString m_customIdPrefix;
};

// An item of a context menu: its group, flags, the callbacks for one and for several objects,
// its id and its order.
struct stMenuItem
{
    long group;
    long flags;
    const char* callback;
    const char* several;
    long id;
    long order;
};

// Adds the items to the object's context menu, and the writable ones unless the diagram is
// read-only; false, with the message that names the caller, when the object has no menu.
bool AddMenuItems(Diagram::CObject* object, const stLoaderSettings& settings, const char* caller,
                  std::initializer_list<stMenuItem> items, std::initializer_list<stMenuItem> writable = {});

// The operations every serializer of a drawn kind declares: query, row fill, store-back, type key
// and context menu.
#define VK_DIAGRAM_SERIALIZER_OPERATIONS                                                                               \
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;                 \
    void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,         \
                     stDiagramLoaderGroupInitter& initter, bool& changed) override;                                    \
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override;               \
    Velkor::Orm::StaticObjectType GetEntityType() override;                                                            \
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override;

#define VK_DIAGRAM_SERIALIZER_MISSING_DATA                                                                             \
    void CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,                       \
                                    CDiagramSerializerFixMissingValues& fixer) override;

// A kind drawn as lines: no layout areas and no child kinds.
#define VK_DIAGRAM_LINE_SERIALIZER_OPERATIONS                                                                          \
    VK_DIAGRAM_SERIALIZER_OPERATIONS                                                                                   \
    void FillAutoArranger(Diagram::ERD::CModel&, Velkor::Orm::XArrayResult&, Area::CAreaManager&) override {}          \
    void FillListOfChildSerializers(std::list<const char*>&) override {}

// A kind drawn as boxes in a region or module box: missing colours, layout areas and re-parenting.
#define VK_DIAGRAM_BOX_SERIALIZER_OPERATIONS                                                                           \
    VK_DIAGRAM_SERIALIZER_OPERATIONS                                                                                   \
    VK_DIAGRAM_SERIALIZER_MISSING_DATA                                                                                 \
    bool GetBoxGeometry(Diagram::CObject* object, stBoxGeometry& geometry) override;                                   \
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, Area::CAreaManager& areas)     \
        override;                                                                                                      \
    void ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object, Velkor::Orm::XOrmObjectBase& parent,           \
                                   Velkor::Orm::StaticObjectType parentType) override;

} // namespace Logic
