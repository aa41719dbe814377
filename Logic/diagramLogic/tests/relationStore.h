/*
 * Fills a test store with diagram objects and reads the results back as rows or text. Each Add
 * method creates an object, sets its own columns, and then takes one of two paths: boxes go
 * through Placed, which adds geometry, module and region, while links go through Own, receive
 * their ends and are persisted. Both paths set the UID and the project inherited from the base
 * store. The ends of a link must therefore be created before the link. The Add methods persist but
 * do not flush, so a caller flushes once its group of objects is complete.
 */
#pragma once

// The objects of the second half of the diagram made through the model objects: associations
// of every kind, collections and their members, embedded documents, many-to-many associations
// with their sides, comments and universal objects. Every object is dirty, as a fresh insert is.

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "diagramStore.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <initializer_list>
#include <vector>

namespace DiagramLogicTest
{
// A tri-state flag of an association.
enum TenmFlag
{
    // Leaves the column without a value, which is a different state from false.
    FlagNull,
    FlagFalse,
    FlagTrue
};
inline Velkor::CBool Flag(TenmFlag flag)
{
    // The null case needs its own branch: comparing with FlagTrue alone would turn an unset flag
    // into false.
    return flag == FlagNull ? Velkor::CBool() : Velkor::CBool(flag == FlagTrue);
}

// A collection member has no uuid.
inline void Identify(OrmModel::XCollectionEntity& object, int uid)
{
    // Own and Placed call Identify by overload, so this version lets AddCollectionEntity share the
    // same path as the objects that do have a uuid.
    object->SetUid(uid);
    object->SetTmpDirtyFlag(1);
}

// The methods return the object's handle, so a caller can pass it on as the end of a later link or
// change it before the flush.
class CRelationStore : public CDiagramStore
{
public:
    explicit CRelationStore(const char* name = "diagramRelations") : CDiagramStore(name) {}

    // A null local name or line colour leaves that column unset, whereas the name is always built
    // from the UID: 200 gives "Collection200".
    OrmModel::XCollection AddCollection(OrmModel::XModule module, OrmModel::XRegion region, const char* localName,
                                        int uid, const char* lineColor = nullptr, const stGeometry& g = stGeometry())
    {
        OrmModel::XCollection c(new OrmModel::CCollection());
        if (localName)
            c->SetLocalName(localName);
        c->SetName(("Collection" + std::to_string(uid)).c_str());
        if (lineColor)
            c->SetVisLineColor(lineColor);
        return Placed(c, uid, module, region, g);
    }
    OrmModel::XComment AddComment(OrmModel::XModule module, OrmModel::XRegion region, const char* caption,
                                  const char* text, int uid, const stGeometry& g = stGeometry())
    {
        OrmModel::XComment c(new OrmModel::CComment());
        c->SetCaption(caption);
        c->SetDescription(text);
        return Placed(c, uid, module, region, g);
    }
    // The given name becomes the local name; the full name is generated, so UID 400 gives
    // "Object400". A null namespace is left unset, but class and type are passed on as they are.
    OrmModel::XUniversalObject AddUniversalObject(OrmModel::XModule module, OrmModel::XRegion region, const char* name,
                                                  const char* ns, const char* cls, const char* type, int uid)
    {
        OrmModel::XUniversalObject o(new OrmModel::CUniversalObject());
        o->SetLocalName(name);
        o->SetName(("Object" + std::to_string(uid)).c_str());
        if (ns)
            o->SetLocalNamespace(ns);
        o->SetClass(cls);
        o->SetType(type);
        return Placed(o, uid, module, region);
    }
    // The three flags default to null, so a test names just those it is about. Caption and colour
    // are likewise left unset when null.
    OrmModel::XAssociation AddAssociation(OrmModel::XEntity from, OrmModel::XEntity to, const char* caption, int uid,
                                          TenmFlag manyOwners = FlagNull, TenmFlag manyInverse = FlagNull,
                                          TenmFlag parentRequired = FlagNull, const char* color = nullptr)
    {
        OrmModel::XAssociation a(new OrmModel::CAssociation());
        if (caption)
            a->SetCaption(caption);
        a->SetManyOwners(Flag(manyOwners));
        a->SetManyInverse(Flag(manyInverse));
        a->SetParentRequired(Flag(parentRequired));
        if (color)
            a->SetVisColor(color);
        // Own returns the handle it was given, which allows the first end to be set in the same
        // statement. Persisting waits until both ends are in place.
        Own(a, uid)->SetFromEntity(from);
        a->SetToEntity(to);
        return Persist(a);
    }
    OrmModel::XAssociationCollection AddAssociationCollection(OrmModel::XEntity from, OrmModel::XCollection to, int uid,
                                                              TenmFlag manyOwners, TenmFlag manyInverse)
    {
        OrmModel::XAssociationCollection a(new OrmModel::CAssociationCollection());
        a->SetManyOwners(Flag(manyOwners));
        a->SetManyInverse(Flag(manyInverse));
        Own(a, uid)->SetFromEntity(from);
        a->SetToCollection(to);
        return Persist(a);
    }
    // Here the multiplicity is a plain number, with no null state as in the association flags.
    OrmModel::XEmbedded AddEmbedded(OrmModel::XEntity from, OrmModel::XEntity to, int uid, int many)
    {
        OrmModel::XEmbedded e(new OrmModel::CEmbedded());
        e->SetMany(many);
        Own(e, uid)->SetFromEntity(from);
        e->SetToEntity(to);
        return Persist(e);
    }
    OrmModel::XEmbeddedCollection AddEmbeddedCollection(OrmModel::XEntity from, OrmModel::XCollection to, int uid,
                                                        int many)
    {
        OrmModel::XEmbeddedCollection e(new OrmModel::CEmbeddedCollection());
        e->SetMany(many);
        Own(e, uid)->SetFromEntity(from);
        e->SetToCollection(to);
        return Persist(e);
    }
    // A member has no geometry, module or region of its own; it is just the link between a
    // collection and an entity.
    OrmModel::XCollectionEntity AddCollectionEntity(OrmModel::XCollection collection, OrmModel::XEntity entity, int uid)
    {
        OrmModel::XCollectionEntity m(new OrmModel::CCollectionEntity());
        Own(m, uid)->SetCollection(collection);
        m->SetEntity(entity);
        return Persist(m);
    }
    // The association's sides get the UIDs uid + 1, uid + 2 ... in the order of the entities.
    OrmModel::XManyToManyAssociation AddManyToMany(OrmModel::XEntity join,
                                                   std::initializer_list<OrmModel::XEntity> sides, int uid,
                                                   const char* caption = nullptr, const char* color = nullptr)
    {
        OrmModel::XManyToManyAssociation a(new OrmModel::CManyToManyAssociation());
        if (caption)
            a->SetCaption(caption);
        if (color)
            a->SetVisColor(color);
        Own(a, uid)->SetManyToManyEntity(join);
        // An initializer list has no index operator, so the sides are copied to reach the second
        // one.
        const std::vector<OrmModel::XEntity> ends(sides);
        // Missing sides are replaced by the join entity: with no sides it is both owner and
        // inverse, with one side it is the inverse. From a third side on, an entity is recorded
        // just as a side row below.
        a->SetOwnerEntity(ends.empty() ? join : ends.front());
        a->SetInverseEntity(ends.size() < 2 ? join : ends[1]);
        // The association is persisted before its sides because each side refers to it.
        em.Persist(a.GetPtr());
        int side = uid;
        for (const OrmModel::XEntity& entity : sides)
        {
            OrmModel::XManyToManyAssociationEntity s(new OrmModel::CManyToManyAssociationEntity());
            // The counter is raised before use, so association 1100 with two entities also takes
            // 1101 and 1102. Those UIDs must not be given to other objects.
            Own(s, ++side)->SetManyToManyAssociation(a);
            s->SetDestinationEntity(entity);
            Persist(s);
        }
        return a;
    }

private:
    // Identifies the object and gives it the project.
    template <class T>
    T& Own(T& object, int uid)
    {
        // The object is not persisted here, since the callers still have to set its ends.
        Identify(object, uid);
        object->SetOwnerProject(project);
        return object;
    }
    template <class T>
    T& Persist(T& object)
    {
        // Returns the caller's own handle by reference; the Add methods then return a copy of it,
        // so nothing refers to their local variable.
        em.Persist(object.GetPtr());
        return object;
    }
    // A box in its module and, when given, its region.
    template <class T>
    T& Placed(T& object, int uid, OrmModel::XModule module, OrmModel::XRegion region,
              const stGeometry& g = stGeometry())
    {
        // Serves collections, comments and universal objects alike. An empty region handle leaves
        // the box directly in the module; otherwise both module and region are set.
        Identify(object, uid);
        SetGeometry(object, g);
        object->SetOwnerProject(project);
        object->SetModule(module);
        if (!region.IsEmpty())
            object->SetRegion(region);
        return Persist(object);
    }
};

// The rows of the serializer's own query for project 1.
inline Velkor::Orm::XArrayResult QueryRows(Logic::CDiagramSerializerObjectBase& serializer, CDiagramStore& s,
                                           bool onlyDirty = false)
{
    // The serializer builds the query itself, so a test sees the rows its loading code would ask
    // for. The onlyDirty flag is passed on unchanged.
    Velkor::Orm::CQueryBuilder builder = s.em.GetQueryBuilder();
    serializer.ConstructQuery(builder, 1, onlyDirty);
    return builder.CreateQuery().GetArrayResult(0x7FFFFFFE);
}

// Reads a store column of one row as text ("" for NULL).
inline std::string Cell(CDiagramStore& s, const std::string& sql)
{
    // Just the first row is returned, so the SQL should select a single one, for instance by uid.
    // The text "<no row>" keeps a missing row apart from a NULL value, which reads as an empty
    // string.
    const std::vector<std::string> rows = s.Rows(sql.c_str());
    return rows.empty() ? "<no row>" : rows.front();
}
} // namespace DiagramLogicTest
