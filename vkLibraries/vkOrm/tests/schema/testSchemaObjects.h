/*
 * Turns the metadata into four object classes whose data sits in a holder, made at the first
 * access. The holder registers its key, properties, indexes and links with its base class, and the
 * accessors are thin calls into the holder's fields. A link can be set on one side alone or
 * through a mapper that is given both ends. Handles decide how long objects live, so CHeld,
 * MakeHeld and the factory pair the raw pointer they give out with a handle that outlasts the
 * call. Classes and holders name one another, so the holders work from forward declarations and
 * the accessors come after them.
 */
#pragma once

// The test schema's object classes and their data holders.

#include "testSchemaMaps.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationHolders.h"
#include "vkLibraries/vkOrm/ormObject/baseObject/ormObjectBase.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace TestSchema
{
using namespace Velkor::Orm;

// The base of the schema's objects: a data holder created on first use.
template <class TDerived, class THolder, class TEntity>
class CTestObject : public COrmObjectBase
{
public:
    StaticObjectType GetStaticObjectType() const override { return TEntity::Get().GetStaticObjectType(); }
    CObjectHolder& GetDataHolder() override { return Holder(); }
    // Even a read can be the first access and create the holder, so the const form goes through
    // the non-const one.
    const CObjectHolder& GetDataHolder() const override { return const_cast<CTestObject*>(this)->Holder(); }
    const ModelMap::CEntityMap& GetEntityMap() const override { return TEntity::Get(); }

    // The holder is destroyed first: it leaves the identity map while the object is whole.
    ~CTestObject() override
    {
        // An object that was never accessed has no holder and nothing to leave.
        if (m_holder)
            m_holder->LeaveIdentityMap();
        m_holder.reset();
    }

    // The object's holder, for the tests that reach its fields.
    THolder& H() { return Holder(); }

protected:
    // TDerived must be the class that inherits from this template, since the cast hands the holder
    // its owner as that class. Later calls return the same holder, so references to its fields
    // stay good until the object is destroyed.
    THolder& Holder()
    {
        if (!m_holder)
            m_holder.reset(new THolder(static_cast<TDerived*>(this)));
        return *m_holder;
    }
    const THolder& Holder() const { return const_cast<CTestObject*>(this)->Holder(); }

private:
    std::unique_ptr<THolder> m_holder;
};

class CProject;
class CDiagram;
class CTag;
class CDiagramTag;
typedef Velkor::SmartObject3::CMemoryManagerGraphImpl TMemoryManager;

class CProjectHolder : public CObjectHolder
{
public:
    explicit CProjectHolder(IOrmObject* owner) : CObjectHolder(owner)
    {
        // The fields are already built when the body runs, so they can be registered here. The
        // owner is set last, once both links are in the association list. A new field needs a
        // member below and a registration here.
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
        RegisterProperty(m_description);
        RegisterProperty(m_version);
        RegisterProperty(m_active);
        RegisterProperty(m_published);
        RegisterAssociation(m_mainDiagram);
        RegisterAssociation(m_diagrams);
        // The flag repeats the index's uniqueness from the metadata, true here and false for
        // CDiagramNameIndex; the two places must be kept in step.
        RegisterIndex(CProjectNameIndex::Get().GetStaticObjectType(), true).RegisterPropertyHolder(m_name);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CPrimaryKeyHolder1<int, CProjectId> m_id;
    CPropertyHolder<XString, CProjectName> m_name;
    CPropertyHolder<XString, CProjectDescription> m_description;
    CPropertyHolder<int, CProjectVersion> m_version;
    // Kept as 1 or 0 (the store refuses null); a bool holder would count false as null.
    CPropertyHolder<int, CProjectActive> m_active;
    // Unlike m_active, this column allows null, so it needs a type with three states.
    CPropertyHolder<Velkor::CBool, CProjectPublished> m_published;
    // The key type is that of the target's id, and the optional setting matches
    // AssociationOptional in the metadata.
    CAssociationOwnerOneHolder<CDiagram, CDiagramEntity, CProjectMainDiagramAlias, CPrimaryKeyHolder1<int, CDiagramId>,
                               OptionalAssociation, NormalAssociation, TMemoryManager>
        m_mainDiagram;
    // The inverse side has no column in Project; the link is stored in Diagram's project_id.
    CAssociationInverseManyHolder<CDiagram, CDiagramEntity, CProjectDiagramsAlias, TMemoryManager> m_diagrams;
};

class CDiagramHolder : public CObjectHolder
{
public:
    explicit CDiagramHolder(IOrmObject* owner) : CObjectHolder(owner)
    {
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
        // Four links meet here: project and parent are owned and backed by columns, while children
        // and mainOfProject are inverse ends whose columns lie in other rows.
        RegisterAssociation(m_project);
        RegisterAssociation(m_parent);
        RegisterAssociation(m_children);
        RegisterAssociation(m_mainOfProject);
        RegisterIndex(CDiagramNameIndex::Get().GetStaticObjectType(), false).RegisterPropertyHolder(m_name);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CPrimaryKeyHolder1<int, CDiagramId> m_id;
    CPropertyHolder<XString, CDiagramName> m_name;
    CAssociationOwnerOneHolder<CProject, CProjectEntity, CDiagramProjectAlias, CPrimaryKeyHolder1<int, CProjectId>,
                               RequiredAssociation, NormalAssociation, TMemoryManager>
        m_project;
    // Both ends are diagrams, hence the self-referring setting; m_children is the other end of the
    // same association.
    CAssociationOwnerOneHolder<CDiagram, CDiagramEntity, CDiagramParentAlias, CPrimaryKeyHolder1<int, CDiagramId>,
                               OptionalAssociation, SelfReferringAssociation, TMemoryManager>
        m_parent;
    CAssociationInverseManyHolder<CDiagram, CDiagramEntity, CDiagramChildrenAlias, TMemoryManager> m_children;
    // The back link of Project.MainDiagram, a one-to-one link.
    CAssociationInverseOneHolder<CProject, CProjectEntity, CDiagramMainOfProjectAlias, TMemoryManager> m_mainOfProject;
};

class CTagHolder : public CObjectHolder
{
public:
    explicit CTagHolder(IOrmObject* owner) : CObjectHolder(owner)
    {
        // A tag registers no links of its own; the link object holds the tag.
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
    }
    CPrimaryKeyHolder1<int, CTagId> m_id;
    CPropertyHolder<XString, CTagName> m_name;
};

// A two-column key whose values come from the two links.
class CDiagramTagKeyHolder : public CPrimaryKeyHolder
{
public:
    CDiagramTagKeyHolder()
    {
        // The columns are registered in the order the schema lists them, diagram_id before tag_id.
        RegisterKeyColumn(m_diagramId);
        RegisterKeyColumn(m_tagId);
    }
    CPropertyHolder<int, CDiagramTagDiagramId> m_diagramId;
    CPropertyHolder<int, CDiagramTagTagId> m_tagId;
};

class CDiagramTagHolder : public CObjectHolder
{
public:
    explicit CDiagramTagHolder(IOrmObject* owner) : CObjectHolder(owner)
    {
        // The key is set first, then the links are registered, and only then is the key tied to
        // them. Both links must be tied, since each supplies one of the two key columns.
        SetPrimaryKey(m_key);
        RegisterAssociation(m_diagram);
        RegisterAssociation(m_tag);
        AttachPrimaryKeyToAssociation(m_diagram);
        AttachPrimaryKeyToAssociation(m_tag);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CDiagramTagKeyHolder m_key;
    CAssociationOwnerOneHolder<CDiagram, CDiagramEntity, CDiagramTagDiagramAlias, CPrimaryKeyHolder1<int, CDiagramId>,
                               RequiredAssociation, NormalAssociation, TMemoryManager>
        m_diagram;
    CAssociationOwnerOneHolder<CTag, CTagEntity, CDiagramTagTagAlias, CPrimaryKeyHolder1<int, CTagId>,
                               RequiredAssociation, NormalAssociation, TMemoryManager>
        m_tag;
};

typedef Velkor::SmartObject3::CSingleContainer<CProject, TMemoryManager, IOrmObject> XProject;
typedef Velkor::SmartObject3::CSingleContainer<CDiagram, TMemoryManager, IOrmObject> XDiagram;
typedef Velkor::SmartObject3::CCollectionContainer<CDiagram, Velkor::SmartObject3::CInnerContainerStl, std::vector,
                                                   TMemoryManager, IOrmObject>
    XDiagramArray;

// The links' mappers, as the generated classes use them.
typedef CAssociationMapper2WO2M<CProject, CDiagram, CProjectDiagramsAlias, CDiagramProjectAlias> TDiagramProjectMapper;
// The "one" side comes first, in the classes and in the aliases. Here both classes are CDiagram,
// so the compiler cannot notice a swap: the order of the arguments alone tells parent from child.
typedef CAssociationMapper2WO2M<CDiagram, CDiagram, CDiagramChildrenAlias, CDiagramParentAlias> TDiagramParentMapper;
// The diagram comes first although the column is in Project, so callers pass the diagram before
// the project.
typedef CAssociationMapper2WO2O<CDiagram, CProject, CDiagramMainOfProjectAlias, CProjectMainDiagramAlias>
    TProjectMainDiagramMapper;

// Tribool columns read as 1, 0 or the null integer in the schema's accessors.
inline int TriboolAsInt(const Velkor::CBool& value)
{
    return value.IsNull() ? 0x7FFFFFFE : value.GetRawValue();
}
inline Velkor::CBool IntAsTribool(int value)
{
    // Null must be tested first, because the null integer is itself non-zero and would become
    // true. Other values collapse to two states: 0 gives false, 1 and 5 give true.
    return value == 0x7FFFFFFE ? Velkor::CBool() : Velkor::CBool(value != 0);
}

class CProject : public CTestObject<CProject, CProjectHolder, CProjectEntity>
{
public:
    int GetId() const { return Holder().m_id.GetColumn().GetCurrentValue(); }
    void SetId(int id) { Holder().m_id.GetColumn().SetCurrentValue(id); }
    XString GetName() const { return Holder().m_name.GetCurrentValue(); }
    void SetName(XString name) { Holder().m_name.SetCurrentValue(name); }
    XString GetDescription() const { return Holder().m_description.GetCurrentValue(); }
    void SetDescription(XString text) { Holder().m_description.SetCurrentValue(text); }
    int GetVersion() const { return Holder().m_version.GetCurrentValue(); }
    void SetVersion(int version) { Holder().m_version.SetCurrentValue(version); }
    int GetActive() const { return Holder().m_active.GetCurrentValue(); }
    // False is stored as 0, which differs from null in this integer column.
    void SetActive(bool active) { Holder().m_active.SetCurrentValue(active ? 1 : 0); }
    int GetPublished() const { return TriboolAsInt(Holder().m_published.GetCurrentValue()); }
    void SetPublished(int published) { Holder().m_published.SetCurrentValue(IntAsTribool(published)); }
    // Sets the link alone (the result-set mapper's way); SetMainDiagramLinked keeps the back link in step.
    void SetMainDiagram(IOrmObject* diagram) { Holder().m_mainDiagram.AttachAssociatedObject(diagram); }
    // Same call as SetMainOfProject on the diagram, so the link can be set from either end.
    void SetMainDiagramLinked(CDiagram* diagram) { TProjectMainDiagramMapper::AttachRef(diagram, this); }
    XDiagram GetMainDiagram(bool reload)
    {
        // Called for its effect, with the result dropped; the handle is read afterwards so that it
        // reflects a reload.
        Holder().m_mainDiagram.GetAssociatedBaseObject(false, reload);
        return Holder().m_mainDiagram.GetAssociatedHandle();
    }
    bool HasMainDiagram() { return Holder().m_mainDiagram.HasAssociatedObject(false); }
    // Reads the id by way of text: the link's key, its first column, that column's current text,
    // then a number, so that 12 travels as "12". CDiagram::GetProjectId reads the key column
    // directly instead.
    int GetMainDiagramId()
    {
        return Holder()
            .m_mainDiagram.GetPrimaryKey(SerializationCurrent)
            ->GetPropertyList()
            .GetHolder(0)
            .GetValueAsString(SerializationCurrent)
            .AsInt32(true);
    }
    CProjectHolder& GetHolder() { return Holder(); }
    // The diagrams in memory (no load).
    std::vector<IOrmObject*> GetDiagrams() { return Holder().m_diagrams.GetLoadedObjectList(); }
    // project->AddDiagrams(diagram) and diagram->SetProjectLinked(project) make the same mapper
    // call, with the project first.
    void AddDiagrams(CDiagram* diagram) { TDiagramProjectMapper::AttachRef(this, diagram); }
    void RemoveDiagrams(CDiagram* diagram) { TDiagramProjectMapper::Detach(this, diagram); }
    // Returns handles and can reload, whereas the form without an argument returns raw pointers to
    // what is already in memory.
    XDiagramArray GetDiagrams(bool reload) { return Holder().m_diagrams.GetAssociatedObjects(reload); }
};

class CDiagram : public CTestObject<CDiagram, CDiagramHolder, CDiagramEntity>
{
public:
    int GetId() const { return Holder().m_id.GetColumn().GetCurrentValue(); }
    void SetId(int id) { Holder().m_id.GetColumn().SetCurrentValue(id); }
    XString GetName() const { return Holder().m_name.GetCurrentValue(); }
    void SetName(XString name) { Holder().m_name.SetCurrentValue(name); }
    // Read from the link's own key column, so no project object is needed.
    int GetProjectId() const { return Holder().m_project.GetAssociationKey().GetColumn().GetCurrentValue(); }
    int GetParentId() const { return Holder().m_parent.GetAssociationKey().GetColumn().GetCurrentValue(); }
    // Set the link alone (the result-set mapper's way); the Linked forms keep the lists in step.
    void SetProject(IOrmObject* project) { Holder().m_project.AttachAssociatedObject(project); }
    void SetParent(IOrmObject* parent) { Holder().m_parent.AttachAssociatedObject(parent); }
    void SetProjectLinked(CProject* project) { TDiagramProjectMapper::AttachRef(project, this); }
    // The parent goes first; swapped arguments would still compile and turn the tree upside down.
    void SetParentLinked(CDiagram* parent) { TDiagramParentMapper::AttachRef(parent, this); }
    XProject GetProject(bool reload)
    {
        Holder().m_project.GetAssociatedBaseObject(false, reload);
        return Holder().m_project.GetAssociatedHandle();
    }
    bool HasProject() { return Holder().m_project.HasAssociatedObject(false); }
    XProject GetMainOfProject(bool reload)
    {
        Holder().m_mainOfProject.GetAssociatedBaseObject(false, reload);
        return Holder().m_mainOfProject.GetAssociatedHandle();
    }
    void SetMainOfProject(CProject* project) { TProjectMainDiagramMapper::AttachRef(this, project); }
    CDiagramHolder& GetHolder() { return Holder(); }
    // Gives the attached object as a raw pointer, while GetProject(bool) asks the link to fetch it
    // and returns a handle.
    IOrmObject* GetProject() { return Holder().m_project.GetAssociatedObject(); }
    IOrmObject* GetParent() { return Holder().m_parent.GetAssociatedObject(); }
    // The children in memory (no load).
    std::vector<IOrmObject*> GetChildren() { return Holder().m_children.GetLoadedObjectList(); }
};

class CTag : public CTestObject<CTag, CTagHolder, CTagEntity>
{
public:
    int GetId() const { return Holder().m_id.GetColumn().GetCurrentValue(); }
    void SetId(int id) { Holder().m_id.GetColumn().SetCurrentValue(id); }
    XString GetName() const { return Holder().m_name.GetCurrentValue(); }
    void SetName(XString name) { Holder().m_name.SetCurrentValue(name); }
};

class CDiagramTag : public CTestObject<CDiagramTag, CDiagramTagHolder, CDiagramTagEntity>
{
public:
    // The key has no setter in this class; its columns are tied to the two links.
    void SetDiagram(IOrmObject* diagram) { Holder().m_diagram.AttachAssociatedObject(diagram); }
    void SetTag(IOrmObject* tag) { Holder().m_tag.AttachAssociatedObject(tag); }
    CDiagramTagHolder& GetHolder() { return Holder(); }
};
// A new object held by a root handle: links are handles whose parent is the object holding
// them, so both ends of a link must be in the object graph.
template <class T>
class CHeld
{
public:
    // The handle is attached as soon as the object exists. The raw pointer is for convenience and
    // does not keep the object alive, so a pointer taken from here should not be used after the
    // holder is gone unless another handle holds the object.
    CHeld() : m_object(new T()) { m_handle.Attach(static_cast<IOrmObject*>(m_object)); }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    // Lets a held object be passed straight to methods that take a raw pointer, such as
    // SetProjectLinked.
    operator T*() const { return m_object; }
    T* Get() const { return m_object; }

private:
    T* m_object;
    XOrmObjectBase m_handle;
};
} // namespace TestSchema

#include "vkLibraries/vkOrm/interfaces/ormHandles.h"

namespace TestSchema
{
// The schema's object factory. It keeps a handle on every object it made, so that objects that
// are only linked (not held by a caller) live as long as the factory.
class CTestObjectFactory : public IOrmObjectFactory
{
public:
    // Picks the class by the entity's type name. An unknown or null type throws before anything is
    // kept, so the created count does not change.
    IOrmObject* CreateOrmObject(StaticObjectType type) const override
    {
        IOrmObject* object = nullptr;
        if (type == CProjectEntity::Get().GetStaticObjectType())
            object = new CProject();
        else if (type == CDiagramEntity::Get().GetStaticObjectType())
            object = new CDiagram();
        else if (type == CTagEntity::Get().GetStaticObjectType())
            object = new CTag();
        else if (type == CDiagramTagEntity::Get().GetStaticObjectType())
            object = new CDiagramTag();
        else
            VK_THROW_EXCEPTION_MSG("CreateOrmObject failed. Unknown class name [%ts]", XString(type ? type : "(null)"));
        // The handles sit behind unique_ptr, so growth of the vector moves pointers and leaves the
        // handles in place. The list is mutable because creation is const in the interface.
        m_kept.emplace_back(new XOrmObjectBase());
        m_kept.back()->Attach(object);
        return object;
    }
    COrmObjectBaseArray* CreateOrmObjectArray(StaticObjectType type) const override
    {
        if (type != CProjectEntity::Get().GetStaticObjectType() &&
            type != CDiagramEntity::Get().GetStaticObjectType() && type != CTagEntity::Get().GetStaticObjectType() &&
            type != CDiagramTagEntity::Get().GetStaticObjectType())
            VK_THROW_EXCEPTION_MSG("CreateOrmObject failed. Unknown class name [%ts]", XString(type ? type : "(null)"));
        // Arrays are neither kept nor counted; the new array passes to the caller.
        return new COrmObjectBaseArray();
    }
    // Counts objects made so far, not those still in use, as the list does not shrink.
    size_t GetCreatedCount() const { return m_kept.size(); }

private:
    mutable std::vector<std::unique_ptr<XOrmObjectBase>> m_kept;
};

// Sets the protected cascade flags of the schema's aliases, and clears them again.
struct CAliasFlags : CAssociationAliasMap
{
    // Taking the setters' addresses through this derived struct gives access to the protected
    // members, and the resulting pointers work on any alias without a CAliasFlags object. The
    // aliases are shared by the whole program, so a test that sets a flag has to call this again
    // with false, false or later tests will see it.
    static void Set(const CAssociationAliasMap& alias, bool remove, bool setNull)
    {
        CAssociationAliasMap& writable = const_cast<CAssociationAliasMap&>(alias);
        (writable.*(&CAliasFlags::SetCascadeRemove))(remove);
        (writable.*(&CAliasFlags::SetCascadeSetNull))(setNull);
    }
};

// A new object of the name, kept alive by a handle added to handles; a project is made
// inactive.
template <class T>
T* MakeHeld(std::vector<std::unique_ptr<XOrmObjectBase>>& handles, const char* name)
{
    // The returned pointer is valid while its handle stays in handles. T needs a SetName that
    // accepts the text.
    T* object = new T();
    handles.emplace_back(new XOrmObjectBase(object));
    object->SetName(name);
    // Decided at compile time, so types without SetActive still compile. The active column does
    // not allow null, so a project gets a value here.
    if constexpr (std::is_base_of<CProject, T>::value)
        object->SetActive(false);
    return object;
}
} // namespace TestSchema
