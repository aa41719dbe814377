#pragma once

// The test schema's object classes and their data holders.

#include "testHolders.h"
#include "testSchemaMaps.h"

#include <memory>

namespace TestSchema
{
// The base of the schema's objects: a data holder created on first use.
template <class TDerived, class THolder, class TEntity>
class CTestObject : public COrmObjectBase
{
public:
    StaticObjectType GetStaticObjectType() const override { return TEntity::Get().GetStaticObjectType(); }
    CObjectHolder& GetDataHolder() override { return Holder(); }
    const CObjectHolder& GetDataHolder() const override { return const_cast<CTestObject*>(this)->Holder(); }
    const ModelMap::CEntityMap& GetEntityMap() const override { return TEntity::Get(); }

    // The holder is destroyed first: it leaves the identity map while the object is whole.
    ~CTestObject() override { m_holder.reset(); }

protected:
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

class CProjectHolder : public CObjectHolder
{
public:
    explicit CProjectHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CProjectId::Get()), m_name(CProjectName::Get()),
          m_description(CProjectDescription::Get()), m_version(CProjectVersion::Get()), m_active(CProjectActive::Get()),
          m_published(CProjectPublished::Get()), m_mainDiagram(CProjectMainDiagramAlias::Get().GetStaticObjectType(),
                                                               CProjectMainDiagramId::Get(), false, false),
          m_diagrams(CProjectDiagramsAlias::Get().GetStaticObjectType())
    {
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
        RegisterProperty(m_description);
        RegisterProperty(m_version);
        RegisterProperty(m_active);
        RegisterProperty(m_published);
        RegisterAssociation(m_mainDiagram);
        RegisterAssociation(m_diagrams);
        RegisterIndex(CProjectNameIndex::Get().GetStaticObjectType(), true).RegisterPropertyHolder(m_name);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CTextProperty m_name;
    CTextProperty m_description;
    CIntegerProperty m_version;
    CBoolProperty m_active;
    CBoolProperty m_published;
    COwnerOneHolder m_mainDiagram;
    CInverseManyHolder m_diagrams;
};

class CDiagramHolder : public CObjectHolder
{
public:
    explicit CDiagramHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CDiagramId::Get()), m_name(CDiagramName::Get()),
          m_project(CDiagramProjectAlias::Get().GetStaticObjectType(), CDiagramProjectId::Get(), true, false),
          m_parent(CDiagramParentAlias::Get().GetStaticObjectType(), CDiagramParentId::Get(), false, true),
          m_children(CDiagramChildrenAlias::Get().GetStaticObjectType())
    {
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
        RegisterAssociation(m_project);
        RegisterAssociation(m_parent);
        RegisterAssociation(m_children);
        RegisterIndex(CDiagramNameIndex::Get().GetStaticObjectType(), false).RegisterPropertyHolder(m_name);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CTextProperty m_name;
    COwnerOneHolder m_project;
    COwnerOneHolder m_parent;
    CInverseManyHolder m_children;
};

class CTagHolder : public CObjectHolder
{
public:
    explicit CTagHolder(IOrmObject* owner) : CObjectHolder(owner), m_id(CTagId::Get()), m_name(CTagName::Get())
    {
        SetPrimaryKey(m_id);
        RegisterProperty(m_name);
    }
    CIntegerKeyHolder m_id;
    CTextProperty m_name;
};

// A two-column key whose values come from the two links.
class CDiagramTagKeyHolder : public CPrimaryKeyHolder
{
public:
    CDiagramTagKeyHolder() : m_diagramId(CDiagramTagDiagramId::Get()), m_tagId(CDiagramTagTagId::Get())
    {
        RegisterKeyColumn(m_diagramId);
        RegisterKeyColumn(m_tagId);
    }
    CIntegerProperty m_diagramId;
    CIntegerProperty m_tagId;
};

class CDiagramTagHolder : public CObjectHolder
{
public:
    explicit CDiagramTagHolder(IOrmObject* owner)
        : CObjectHolder(owner),
          m_diagram(CDiagramTagDiagramAlias::Get().GetStaticObjectType(), CDiagramTagDiagramId::Get(), true, false),
          m_tag(CDiagramTagTagAlias::Get().GetStaticObjectType(), CDiagramTagTagId::Get(), true, false)
    {
        SetPrimaryKey(m_key);
        RegisterAssociation(m_diagram);
        RegisterAssociation(m_tag);
        AttachPrimaryKeyToAssociation(m_diagram);
        AttachPrimaryKeyToAssociation(m_tag);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CDiagramTagKeyHolder m_key;
    COwnerOneHolder m_diagram;
    COwnerOneHolder m_tag;
};

class CProject : public CTestObject<CProject, CProjectHolder, CProjectEntity>
{
public:
    int GetId() const { return Holder().m_id.GetColumn().Get(); }
    void SetId(int id) { Holder().m_id.GetColumn().Set(id); }
    XString GetName() const { return Holder().m_name.Get(); }
    void SetName(XString name) { Holder().m_name.Set(name); }
    XString GetDescription() const { return Holder().m_description.Get(); }
    void SetDescription(XString text) { Holder().m_description.Set(text); }
    int GetVersion() const { return Holder().m_version.Get(); }
    void SetVersion(int version) { Holder().m_version.Set(version); }
    int GetActive() const { return Holder().m_active.Get(); }
    void SetActive(bool active) { Holder().m_active.Set(active ? 1 : 0); }
    int GetPublished() const { return Holder().m_published.Get(); }
    void SetPublished(int published) { Holder().m_published.Set(published); }
    void SetMainDiagram(IOrmObject* diagram) { Holder().m_mainDiagram.AttachAssociatedObject(diagram); }
    CProjectHolder& GetHolder() { return Holder(); }
    const std::vector<IOrmObject*>& GetDiagrams() { return Holder().m_diagrams.GetObjects(); }
};

class CDiagram : public CTestObject<CDiagram, CDiagramHolder, CDiagramEntity>
{
public:
    int GetId() const { return Holder().m_id.GetColumn().Get(); }
    void SetId(int id) { Holder().m_id.GetColumn().Set(id); }
    XString GetName() const { return Holder().m_name.Get(); }
    void SetName(XString name) { Holder().m_name.Set(name); }
    int GetProjectId() const { return Holder().m_project.GetKey().GetColumn().Get(); }
    int GetParentId() const { return Holder().m_parent.GetKey().GetColumn().Get(); }
    void SetProject(IOrmObject* project) { Holder().m_project.AttachAssociatedObject(project); }
    void SetParent(IOrmObject* parent) { Holder().m_parent.AttachAssociatedObject(parent); }
    CDiagramHolder& GetHolder() { return Holder(); }
    IOrmObject* GetProject() { return Holder().m_project.GetAssociatedObject(); }
    IOrmObject* GetParent() { return Holder().m_parent.GetAssociatedObject(); }
    const std::vector<IOrmObject*>& GetChildren() { return Holder().m_children.GetObjects(); }
};

class CTag : public CTestObject<CTag, CTagHolder, CTagEntity>
{
public:
    int GetId() const { return Holder().m_id.GetColumn().Get(); }
    void SetId(int id) { Holder().m_id.GetColumn().Set(id); }
    XString GetName() const { return Holder().m_name.Get(); }
    void SetName(XString name) { Holder().m_name.Set(name); }
};

class CDiagramTag : public CTestObject<CDiagramTag, CDiagramTagHolder, CDiagramTagEntity>
{
public:
    void SetDiagram(IOrmObject* diagram) { Holder().m_diagram.AttachAssociatedObject(diagram); }
    void SetTag(IOrmObject* tag) { Holder().m_tag.AttachAssociatedObject(tag); }
    CDiagramTagHolder& GetHolder() { return Holder(); }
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
        return new COrmObjectBaseArray();
    }
    size_t GetCreatedCount() const { return m_kept.size(); }

private:
    mutable std::vector<std::unique_ptr<XOrmObjectBase>> m_kept;
};
} // namespace TestSchema
