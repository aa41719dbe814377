#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderInternals.h"

#include "EditorBase/OrmModel/Behaviors/iOrmAttributable.h"
#include "EditorBase/OrmModel/Behaviors/iOwnerProject.h"
#include "EditorBase/OrmModel/Behaviors/iUniqueProjectNumber.h"
#include "EditorBase/OrmModel/ormAttribute/AttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CCommentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CIndexFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndexRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectRepository.h"
#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "Logic/modelLogic/rootTypesHelper.h"
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeLoader.h"
#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlInputLimits.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

using Velkor::CException;
using Velkor::XmlElement;

namespace XmlSerialization
{
using namespace LoaderDetail;
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;

namespace
{
const int kNullInteger = Velkor::kNullInteger;

bool Present(const XString& text)
{
    return !text.IsNull();
}

bool PresentNotEmpty(const XString& text)
{
    return !text.IsNullOrEmpty();
}

bool ParseBool(const XString& text)
{
    return text.AsBool(false);
}

XString UidText(int uid)
{
    XString text;
    text.Format("%d", uid);
    return text;
}

void SendProgressFmt(const char* item, const XString& format, const XString& argument)
{
    XString text;
    text.Format(format.GetString(), argument);
    SendProgressText(item, text);
}

// An entity or a collection of a project document is found and linked by its name: an element
// without one is refused (the callers add its line).
void RequireName(const XmlElement& element)
{
    if (Attr(element, Attribute::kName).IsNullOrEmpty() && Attr(element, Attribute::kLocalName).IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("The [%ts] element has no name", element->GetName());
}

// Fills the element's line into a failure that names no line yet.
void MarkElement(CException& exception, const XmlElement& element)
{
    if (exception.GetLocationLine() == 0 && element)
        exception.SetLocationLine(element->GetElementLine());
}

// A name of letters, digits, '-' and '_', which as an expression selects the children so named.
bool IsBareName(const char* expression)
{
    if (!expression || !std::isalpha(static_cast<unsigned char>(*expression)))
        return false;
    for (const char* at = expression; *at; ++at)
        if (!std::isalnum(static_cast<unsigned char>(*at)) && *at != '-' && *at != '_')
            return false;
    return true;
}

// The element and the elements it holds.
size_t ElementsWithin(xmlNode* element)
{
    size_t count = 1;
    for (xmlNode* child = xmlFirstElementChild(element); child; child = xmlNextElementSibling(child))
        count += ElementsWithin(child);
    return count;
}

// The elements of the document's modules, the modules with all they hold: about one model
// object each.
size_t ModuleElementCount(const XmlElement& root)
{
    size_t count = 0;
    xmlNode* const top = root ? root->GetNode() : nullptr;
    for (xmlNode* module = top ? xmlFirstElementChild(top) : nullptr; module; module = xmlNextElementSibling(module))
        if (!module->ns && xmlStrEqual(module->name, BAD_CAST Element::kModule))
            count += ElementsWithin(module);
    return count;
}

Velkor::XmlElementList Select(const XmlElement& element, const char* expression)
{
    // A bare name's children (elements of that name in no namespace, in document order, as the
    // name test gives them) are walked to instead of evaluated.
    if (IsBareName(expression) && element->GetNode())
    {
        Velkor::XmlElementList children(new Velkor::CXmlAbstractList<XmlElement>());
        for (xmlNode* child = element->GetNode()->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE && !child->ns && xmlStrEqual(child->name, BAD_CAST expression))
                children->push_back(XmlElement(new Velkor::CXmlElement(element->GetXmlManipulator(), child)));
        return children;
    }
    Velkor::XmlElementList list = element->GetXPathAsElements(expression, Velkor::XmlNamespaceList2());
    if (!list)
        list.reset(new Velkor::CXmlAbstractList<XmlElement>());
    return list;
}

// Each selected element in document order; a failure names the element's line.
template <class TLoad>
void ForEachSelected(const XmlElement& element, const char* expression, TLoad load)
{
    Velkor::XmlElementList list = Select(element, expression);
    for (const XmlElement& child : *list)
    {
        try
        {
            load(child);
        }
        catch (CException& exception)
        {
            MarkElement(exception, child);
            throw;
        }
    }
}

[[noreturn]] void Usage(const char* handle)
{
    VK_THROW_EXCEPTION_MSG("Invalid CProjectLoader usage. %s isn't initialized.", handle);
}

// The find-or-create calls of one object kind, by the name under its parent.
template <class TRepository, class TTable>
struct KindOf
{
    using Repo = TRepository;
    static const char* Key() { return TTable::Get().GetStaticObjectType(); }
    // `persisted` tells whether the call registered the object itself (as it stands).
    template <class TParent>
    static auto GetOrCreate(Velkor::Orm::IOrmEntityManager& em, const TParent& parent, const XString& name,
                            bool& persisted)
    {
        persisted = false;
        return BoundRepository<TRepository>(em).GetOrCreate(parent, name);
    }
    template <class TParent>
    static auto CreateUnique(Velkor::Orm::IOrmEntityManager& em, const TParent& parent, const XString& name)
    {
        return BoundRepository<TRepository>(em).CreateUnique(parent, name);
    }
};

template <class THandle>
struct Kind;
template <>
struct Kind<OrmModel::XModule> : KindOf<OrmModel::CModuleRepository, OrmModel::ProjectModel::Module>
{
};
// Entities and collections: one the repository makes is persisted there as it stands.
template <class TRepository, class TTable>
struct NamespacedKindOf : KindOf<TRepository, TTable>
{
    template <class TParent>
    static auto GetOrCreate(Velkor::Orm::IOrmEntityManager& em, const TParent& parent, const XString& name,
                            bool& persisted)
    {
        return BoundRepository<TRepository>(em).GetOrCreate(parent, name, &persisted);
    }
};
template <>
struct Kind<OrmModel::XEntity> : NamespacedKindOf<OrmModel::CEntityRepository, OrmModel::ProjectModel::Entity>
{
};
template <>
struct Kind<OrmModel::XCollection>
    : NamespacedKindOf<OrmModel::CCollectionRepository, OrmModel::ProjectModel::Collection>
{
};
template <>
struct Kind<OrmModel::XField> : KindOf<OrmModel::CFieldRepository, OrmModel::ProjectModel::Field>
{
    // A field it makes is persisted after its name and entity are set.
    static OrmModel::XField GetOrCreate(Velkor::Orm::IOrmEntityManager& em, const OrmModel::XEntity& entity,
                                        const XString& name, bool& persisted)
    {
        return BoundRepository<OrmModel::CFieldRepository>(em).GetOrCreate(entity, name, &persisted);
    }
};
template <>
struct Kind<OrmModel::XIndex> : KindOf<OrmModel::CIndexRepository, OrmModel::ProjectModel::Index>
{
};
} // namespace

CProjectLoader::CProjectLoader(Velkor::Orm::IOrmEntityManager& entityManager, Serialization::TenmLoaderMode mode)
    : CUniversalProjectLoader(entityManager, mode), m_association(this), m_manyToMany(this), m_embedded(this),
      m_visualSerializer(entityManager), m_uniqueNameHelper(entityManager, mode), m_createMissingAttributeTypes(true),
      m_strictChecks(false), m_rootAttributeTypesCfg(kNullInteger)
{
}

CProjectLoader::~CProjectLoader() {}

// ---------------------------------------------------------------------------------------------
// The frame

OrmModel::XProject CProjectLoader::LoadProject(CProjectPreloader& preloader, OrmModel::XProjectCfg projectCfg,
                                               bool flush)
{
    OrmModel::XProject project;
    project->SetProjectCfg(projectCfg);
    LoadProject(preloader, project, flush);
    return project;
}

void CProjectLoader::LoadProject(CProjectPreloader& preloader, OrmModel::XProject project, bool flush)
{
    SendProgressText("operation", VK_PROJECT_TR("Loading project"));
    m_projectFile = preloader.m_projectFilePath.GetAsString();
    const Velkor::CFilePath& path = preloader.m_projectFileNameOverride.IsEmpty() ? preloader.m_projectFilePath
                                                                                  : preloader.m_projectFileNameOverride;
    if (!path.IsEmpty())
        project->SetFullFileName(path.GetAsString());
    PreLoadOptimizations(project);
    LeaveOutUnreadElements(preloader.m_document.GetRootElement(), &preloader.m_visualDataFiles);
    PreLoadProcessing(preloader.m_document);
    XmlElement root = preloader.m_document.GetRootElement();
    m_visualSerializer.ReadVisualDataFromXml(root, true);
    WarnUnreadVisualData(root);
    m_entityManager.GetIdentityMap().Reserve(ModuleElementCount(root));
    LoadProject(root, project);
    WarnUnappliedVisualData(preloader);
    PostLoadOptimizations(project);
    SendProgressText("status", VK_PROJECT_TR("Serializing all loaded objects"));
    m_entityManager.Persist(project.GetPtr());
    // The flush's statements and the store's pages then take the document's place in the heap.
    if (m_closeDocumentBeforeFlush)
        preloader.m_document.Close();
    if (!flush)
        return;
    try
    {
        m_entityManager.Flush();
    }
    catch (CException&)
    {
        ThrowOnEntitiesOfOneName(project);
        throw;
    }
}

namespace
{
// The name an entity's insert hook stores: its local name under the namespace its module (or
// region) and its local namespace give, a plain name kept plain under the root namespace.
XString StoredEntityName(OrmModel::CEntity* entity)
{
    const XString localName = entity->GetLocalName();
    if (localName.IsNullOrEmpty())
        return entity->GetName();
    const XString ns =
        Logic::CNamespaceHelper::ConcatNamespaces(entity->GetParentNamespace(), entity->GetLocalNamespace());
    if (ns.IsNullOrEmpty() || (ns.GetLength() == 1 && ns.GetString()[0] == '\\'))
        return Logic::CNamespaceHelper::IsNamespaceString(entity->GetName()) ? XString("\\") + localName : localName;
    return Logic::CNamespaceHelper::ConcatNamespaces(ns, localName);
}
} // namespace

// The store holds one entity of a name in a project, names told apart without regard to letter
// case. Two entities that the insert hooks give one name (a module written twice under two
// namespaces is loaded as one, of the later namespace, and its entities of one local name meet)
// stop the flush on the store's constraint, whose message names neither: the load fails naming
// them and the document.
void CProjectLoader::ThrowOnEntitiesOfOneName(OrmModel::XProject project) const
{
    std::map<XString, std::pair<XString, XString>, String::CLessNoCase> seen;
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t m = 0; m < modules->GetCount(); ++m)
    {
        OrmModel::CModule* module = modules->GetAt(m);
        OrmModel::XEntityArray entities = module->GetEntities(false);
        for (size_t e = 0; e < entities->GetCount(); ++e)
        {
            OrmModel::CEntity* entity = entities->GetAt(e);
            const XString stored = StoredEntityName(entity);
            if (stored.IsNullOrEmpty())
                continue;
            const XString moduleName =
                module->GetLocalName().IsNullOrEmpty() ? module->GetName() : module->GetLocalName();
            const auto found = seen.emplace(stored, std::make_pair(entity->GetName(), moduleName));
            if (found.second)
                continue;
            try
            {
                VK_THROW_EXCEPTION_MSG("The entity [%ts] of module [%ts] and the entity [%ts] of module [%ts] are "
                                       "both stored as [%ts], where a project holds one entity of a name (without "
                                       "regard to letter case); the project can't be loaded",
                                       found.first->second.first, found.first->second.second, entity->GetName(),
                                       moduleName, stored);
            }
            catch (CException& exception)
            {
                if (!m_projectFile.IsNullOrEmpty())
                    exception.SetLocationFile(m_projectFile);
                throw;
            }
        }
    }
}

OrmModel::XProject CProjectLoader::LoadProject(const XmlElement& element, OrmModel::XProject project)
{
    try
    {
        if (!IsTag(element, Element::kProject) && !IsTag(element, Element::kMaroka))
            VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for project load", element->GetName());
        XString name = Attr(element, Attribute::kName);
        const XString description = Attr(element, Attribute::kDescription);
        if (name.IsNull() && project->GetName().IsNullOrEmpty())
            name = "Unnamed project";
        SendProgressFmt("status", VK_PROJECT_TR("Loading project [%ts]"),
                        PresentNotEmpty(name) ? name : project->GetName());
        if (PresentNotEmpty(name))
            project->SetName(name);
        if (Present(description))
            project->SetDescription(description);
        LoadObjectUuid(element, project.GetPtr());
        TryToLoadOrmAttributes(element, project.GetPtr());
        m_visualSerializer.LoadVisualAttributes(project.GetPtr(), element);
        LoadModules(element, project);
        PostLoadProcessing(project);
        PostLoadRemoveTmpModules(project);
    }
    catch (CException& exception)
    {
        MarkElement(exception, element);
        if (exception.GetLocationFile().IsNull() && !m_projectFile.IsNullOrEmpty())
            exception.SetLocationFile(m_projectFile);
        throw;
    }
    return project;
}

namespace
{
// The nearest object of the model class at or above the object; empty when there is none.
template <class THandle, class TTable>
THandle FindParent(Velkor::Orm::IOrmEntityManager& em, Velkor::Orm::XOrmObjectBase object)
{
    THandle handle;
    Velkor::Orm::XOrmObjectBase found =
        Logic::CParentObjectFinder(em, TTable::Get().GetStaticObjectType()).SearchObjectInPath(object, "");
    if (!found.IsEmpty())
        if (auto* typed = dynamic_cast<typename THandle::object_type*>(found.GetPtr()))
            handle.Attach(typed);
    return handle;
}

template <class THandle>
Velkor::Orm::XOrmObjectBase AsBase(THandle handle)
{
    Velkor::Orm::XOrmObjectBase base;
    if (!handle.IsEmpty())
        base.Attach(handle.GetPtr());
    return base;
}
} // namespace

Velkor::Orm::XOrmObjectBase CProjectLoader::LoadObjectByType(const XmlElement& element,
                                                             Velkor::Orm::XOrmObjectBase parent, bool flush)
{
    const std::string tag = Std(element->GetName());
    Velkor::Orm::XOrmObjectBase result;
    if (tag == Element::kProject || tag == Element::kMaroka)
    {
        OrmModel::XProject project =
            FindParent<OrmModel::XProject, OrmModel::ProjectModel::Project>(m_entityManager, parent);
        if (project.IsEmpty())
            Usage("objOwnerProject");
        result = AsBase(LoadProject(element, project));
    }
    else if (tag == Element::kModule)
        result = AsBase(LoadModule(
            element, FindParent<OrmModel::XProject, OrmModel::ProjectModel::Project>(m_entityManager, parent),
            enmLoadModulePhaseAll));
    else if (tag == Element::kRegion)
    {
        OrmModel::XModule module =
            FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent);
        result = AsBase(LoadRegion(
            element, module, FindParent<OrmModel::XRegion, OrmModel::ProjectModel::Region>(m_entityManager, parent),
            enmLoadModulePhaseAll));
        // The indexes and inheritance elements of the entities inside belong to them too.
        LoadIndexes(element, module);
        LoadEntitiesInheritances(element, module);
    }
    else if (tag == Element::kComment)
        result = AsBase(
            LoadComment(element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent),
                        FindParent<OrmModel::XRegion, OrmModel::ProjectModel::Region>(m_entityManager, parent)));
    else if (tag == Element::kUniversalObject)
        result = AsBase(LoadUniversalObject(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent),
            FindParent<OrmModel::XRegion, OrmModel::ProjectModel::Region>(m_entityManager, parent)));
    else if (tag == Element::kEmbedded)
        result = AsBase(LoadEmbedded(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent)));
    else if (tag == Element::kEmbeddedCollection)
        result = AsBase(LoadEmbeddedCollection(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent)));
    else if (tag == Element::kEntity)
    {
        OrmModel::XEntity entity =
            LoadEntity(element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent),
                       FindParent<OrmModel::XRegion, OrmModel::ProjectModel::Region>(m_entityManager, parent));
        // The indexes and inheritance elements that an entity element holds belong to it too.
        ForEachSelected(element, Element::kIndex, [&](const XmlElement& child) { LoadIndex(child, entity); });
        LoadInheritances(element, entity);
        result = AsBase(entity);
    }
    else if (tag == Element::kCollection)
        result = AsBase(LoadCollectionObject(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent),
            FindParent<OrmModel::XRegion, OrmModel::ProjectModel::Region>(m_entityManager, parent)));
    else if (tag == Element::kCollectionEntity)
        result = AsBase(LoadCollectionEntity(
            element, FindParent<OrmModel::XCollection, OrmModel::ProjectModel::Collection>(m_entityManager, parent)));
    else if (tag == Element::kField)
        result = AsBase(
            LoadField(element, FindParent<OrmModel::XEntity, OrmModel::ProjectModel::Entity>(m_entityManager, parent)));
    else if (tag == Element::kIndex)
        result = AsBase(
            LoadIndex(element, FindParent<OrmModel::XEntity, OrmModel::ProjectModel::Entity>(m_entityManager, parent)));
    else if (tag == Element::kIndexField)
        result = AsBase(LoadIndexField(
            element, FindParent<OrmModel::XIndex, OrmModel::ProjectModel::Index>(m_entityManager, parent)));
    else if (tag == Element::kAssociation)
        result = AsBase(LoadAssociation(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent)));
    else if (tag == Element::kAssociationCollection)
        result = AsBase(LoadAssociationCollection(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent)));
    else if (tag == Element::kManyToMany)
        result = AsBase(LoadManyToMany(
            element, FindParent<OrmModel::XModule, OrmModel::ProjectModel::Module>(m_entityManager, parent)));
    else if (tag == Element::kManyToManyEntity)
        result = AsBase(LoadManyToManyEntity(
            element, FindParent<OrmModel::XManyToManyAssociation, OrmModel::ProjectModel::ManyToManyAssociation>(
                         m_entityManager, parent)));
    else if (tag == Element::kInheritanceParent)
        result = AsBase(LoadInheritanceParent(
            element, FindParent<OrmModel::XEntity, OrmModel::ProjectModel::Entity>(m_entityManager, parent)));
    else if (tag == Element::kInheritanceChild)
        result = AsBase(LoadInheritanceChild(
            element, FindParent<OrmModel::XEntity, OrmModel::ProjectModel::Entity>(m_entityManager, parent)));
    else
        VK_THROW_EXCEPTION_MSG("Unknown tag [%ts]", element->GetName());
    if (flush)
        m_entityManager.Flush();
    return result;
}

void CProjectLoader::PreLoadOptimizations(OrmModel::XProject project)
{
    SendProgressText("status", VK_PROJECT_TR("Loading all attribute types"));
    OrmModel::XProjectCfg cfg = project->GetProjectCfg(false);
    if (cfg.IsEmpty())
        return;
    // All attribute types of the configuration, read in one query.
    Velkor::Orm::CQueryBuilder builder = m_entityManager.GetQueryBuilder();
    builder.SelectEntity("e");
    builder.FromEntity(OrmModel::OrmAttribute::AttributeType::Get().GetStaticObjectType(), "e");
    builder.GetConditions().AddFieldCondition(
        OrmModel::OrmAttribute::AttributeType::OwnerProjectCfgId::Get().GetStaticObjectType(), "e",
        UidText(cfg->GetId()), Velkor::Orm::enmOperatorEqual);
    Velkor::Orm::XOrmObjectBaseArray types = builder.CreateQuery().GetResult();
    m_loadedObjects.AddObjects(types);
    // The top-level types, by name: the root types of the kinds of objects.
    m_rootAttributeTypes.clear();
    m_rootAttributeTypesCfg = cfg->GetId();
    // The child lists that were not read yet are linked from the same rows, so that the reader
    // asks the store nothing more about the configuration's types.
    const Velkor::Orm::StaticObjectType childList =
        OrmModel::OrmAttribute::AttributeType::Associations::ChildAttributeTypes::Get().GetStaticObjectType();
    std::map<int, OrmModel::CAttributeType*> unlinked;
    for (size_t i = 0; i < types->GetCount(); ++i)
    {
        OrmModel::CAttributeType* type = dynamic_cast<OrmModel::CAttributeType*>(types->GetAt(i));
        if (!type)
            continue;
        Velkor::Orm::IOrmObjectAssociation& children =
            type->GetDataHolder().GetAssociationList().GetAssociationHolder(childList);
        if (children.IsNotLoaded())
        {
            unlinked[type->GetId()] = type;
            children.AttachAssociatedObject(nullptr);
        }
        if (type->HasParentAttributeType())
            continue;
        OrmModel::XAttributeType handle;
        handle.Attach(type);
        m_rootAttributeTypes.emplace(std::to_string(cfg->GetId()) + "/" + Std(type->GetName()), handle);
    }
    for (size_t i = 0; i < types->GetCount(); ++i)
    {
        OrmModel::CAttributeType* type = dynamic_cast<OrmModel::CAttributeType*>(types->GetAt(i));
        if (!type || !type->HasParentAttributeType())
            continue;
        const auto parent = unlinked.find(type->GetParentAttributeTypeId());
        if (parent != unlinked.end())
            parent->second->GetDataHolder().GetAssociationList().AttachAssociatedObject(childList, type);
    }
}

void CProjectLoader::PreLoadProcessing(Velkor::CXmlManipulator& document)
{
    SendProgressText("status", VK_PROJECT_TR("Preloading all associations"));
    m_manyToMany.PreLoadManyToManyAssociationsProcesing(document);
}

void CProjectLoader::PostLoadProcessing(OrmModel::XProject project)
{
    SendProgressText("status", VK_PROJECT_TR("Postload associations processing"));
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t m = 0; m < modules->GetCount(); ++m)
    {
        OrmModel::XEntityArray entities = modules->GetAt(m)->GetEntities(false);
        for (size_t e = 0; e < entities->GetCount(); ++e)
        {
            OrmModel::XManyToManyAssociationArray relations = entities->GetAt(e)->GetManyToManyAssociations(false);
            for (size_t r = 0; r < relations->GetCount(); ++r)
            {
                OrmModel::XManyToManyAssociation relation;
                relation.Attach(relations->GetAt(r));
                m_manyToMany.PostLoadManyToManyAssociationsProcessing(relation);
            }
        }
    }
}

void CProjectLoader::PostLoadRemoveTmpModules(OrmModel::XProject project)
{
    OrmModel::XModule tmp =
        BoundRepository<OrmModel::CModuleRepository>(m_entityManager).GetTemporaryModule(project, false);
    if (!tmp.IsEmpty() && tmp->GetEntities(false)->GetCount() == 0)
        m_entityManager.Remove(tmp.GetPtr());
}

void CProjectLoader::PostLoadOptimizations(OrmModel::XProject)
{
    m_rootAttributeTypes.clear();
    m_rootAttributeTypesCfg = kNullInteger;
    m_loadedObjects.Clear();
    m_loadedUuids.clear();
    m_loadedEntities.clear();
    m_loadedAssociations.clear();
}

// ---------------------------------------------------------------------------------------------
// Identity, ORM attributes and visual data

void CProjectLoader::TryToLoadObjectUuid(const XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    // The attribute is read before the object's interface is looked for: most elements have none.
    const XString uuid = Attr(element, Attribute::kUuid);
    if (!PresentNotEmpty(uuid))
        return;
    if (auto* identified = dynamic_cast<Logic::IUniqueProjectNumber*>(object))
        identified->SetUniversalUniqueIdentifier(uuid);
}

void CProjectLoader::LoadObjectUuid(const XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    const XString uuid = Attr(element, Attribute::kUuid);
    if (!PresentNotEmpty(uuid))
        return;
    auto* identified = dynamic_cast<Logic::IUniqueProjectNumber*>(object);
    if (!identified)
        return;
    // An object found again (a relation named twice) holds its uuid already.
    const XString held = identified->GetUniversalUniqueIdentifier();
    if (!held.IsNull() && std::strcmp(held.GetString(), uuid.GetString()) == 0)
        return;
    const size_t key = std::hash<std::string>()(Std(uuid));
    auto placed = m_loadedUuids.emplace(key, stUuidPlace());
    if (placed.second)
    {
        placed.first->second =
            stUuidPlace{SharedText(element->GetName()), SharedText(ElementFile(element)), element->GetElementLine()};
        identified->SetUniversalUniqueIdentifier(uuid);
        return;
    }
    // Two objects of one uuid would take one stored layout, and a save would keep it for one of them.
    const stUuidPlace& first = placed.first->second;
    Warn(element, XString(XString::FromFormat("The uuid [%ts] of the [%ts] element is already that of the [%ts] "
                                              "element at %ts:%d; it keeps a uuid of its own, and the layout stored "
                                              "under that uuid goes to that element",
                                              uuid, element->GetName(), first.m_sTag, first.m_sFile, first.m_nLine)));
}

void CProjectLoader::TryToLoadOrmAttributes(const XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    // Most elements hold none: looked for first, without making the list.
    if (!element->GetFirstChildElemenByTagName(Element::kOrmAttributes))
        return;
    Velkor::XmlElementList attributes = element->GetChildElementsByTagName(Element::kOrmAttributes);
    if (!attributes || attributes->empty())
        return;
    auto* owned = dynamic_cast<Logic::IOwnerProject*>(object);
    if (!owned)
        VK_THROW_EXCEPTION_MSG("Missing interface IOwnerProject in passed object");
    auto* attributable = dynamic_cast<Logic::IOrmAttributable*>(object);
    if (!attributable)
        VK_THROW_EXCEPTION_MSG("Object doesn't support ORM Attributes. Trying to attach ORM Attribute to object [%s] "
                               "which doesn't support ORM Attributes",
                               object->GetStaticObjectType());
    OrmModel::XAttribute root = attributable->GetRootOrmAttribute();
    OrmModel::XProject project = owned->GetVirtualOwnerProject();
    OrmModel::XAttributeType rootType;
    if (!project.IsEmpty())
        rootType = FindRootAttributeType(project->GetProjectCfg(false), object->GetStaticObjectType());
    for (const XmlElement& child : *attributes)
    {
        CZurnAttributeLoader reader(m_entityManager, m_createMissingAttributeTypes);
        if (root.IsEmpty())
            root = reader.LoadAttribute(rootType, child);
        else
            root = reader.AppendAttribute(root, child);
    }
    if (!root.IsEmpty() && root->GetChildAttributes(false)->GetCount() == 0)
    {
        if (!attributable->GetRootOrmAttribute().IsEmpty())
            attributable->AttachOrmAttribute(OrmModel::XAttribute());
        m_entityManager.Remove(root.GetPtr());
        root = OrmModel::XAttribute();
    }
    if (!root.IsEmpty())
        attributable->AttachOrmAttribute(root);
}

OrmModel::XAttributeType CProjectLoader::FindRootAttributeType(OrmModel::XProjectCfg cfg,
                                                               Velkor::Orm::StaticObjectType objectType)
{
    if (cfg.IsEmpty())
        return OrmModel::XAttributeType();
    const XString rootName = Logic::CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(objectType);
    const std::string key = std::to_string(cfg->GetId()) + "/" + Std(rootName);
    auto found = m_rootAttributeTypes.find(key);
    if (found != m_rootAttributeTypes.end())
        return found->second;
    // Without the types read before the load: the stored root type, none created.
    OrmModel::XAttributeType type;
    if (m_rootAttributeTypesCfg != cfg->GetId())
        type = BoundRepository<OrmModel::CAttributeTypeRepository>(m_entityManager)
                   .GetByPathWithoutRefEvaluating(cfg, rootName);
    m_rootAttributeTypes[key] = type;
    return type;
}

void CProjectLoader::LoadVisualElements(const XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    m_visualSerializer.LoadVisualAttributes(object, element);
}

// ---------------------------------------------------------------------------------------------
// Names and namespaces

stNamespaceDefs CProjectLoader::CalculateAndValidateNamespace(const XmlElement& element, OrmModel::XModule module,
                                                              OrmModel::XRegion region)
{
    const XString localNamespace = Attr(element, Attribute::kLocalNamespace);
    const XString ns = Attr(element, Attribute::kNamespace);
    XString parent("\\");
    if (!region.IsEmpty())
        parent = region->GetNamespace();
    else if (!module.IsEmpty())
        parent = module->GetNamespace();
    stNamespaceDefs definitions = m_uniqueNameHelper.CalculateAndValidateNamespace(localNamespace, ns, parent);
    if (!m_strictChecks)
        return definitions;
    if (localNamespace.IsNullOrEmpty() != ns.IsNullOrEmpty())
    {
        const bool accepted =
            (localNamespace.IsNullOrEmpty() && Std(ns) == "\\") ||
            (!ns.IsNull() && Std(ns) == Std(definitions.parentNamespace) && !definitions.parentNamespace.IsNull());
        if (!accepted)
            VK_THROW_EXCEPTION_MSG(
                "Integrity error in element [%s] namespace attributes @local-namespace='%s' but @namespace='%s'",
                element->GetName(), localNamespace, ns);
    }
    if (!localNamespace.IsNullOrEmpty() && Std(definitions.fullNamespace) != Std(ns))
        VK_THROW_EXCEPTION_MSG("Calculated full namespace [%s] is different from stored full namespace [%s] in "
                               "element [%s] ",
                               definitions.fullNamespace, ns, element->GetName());
    return definitions;
}

stFullNameDef CProjectLoader::CalculateAndValidateFullName(const XmlElement& element, OrmModel::XModule module,
                                                           OrmModel::XRegion region)
{
    const stNamespaceDefs definitions = CalculateAndValidateNamespace(element, module, region);
    const XString localName = Attr(element, Attribute::kLocalName);
    XString name = Attr(element, Attribute::kName);
    const bool isModule = IsTag(element, Element::kModule);
    stFullNameDef result = m_uniqueNameHelper.CalculateAndValidateFullName(definitions, localName, name, !isModule);
    // A full name outside the parent namespace leaves no local part; the object still needs
    // its local name (a required column): the full name's last segment. Its namespace part
    // becomes the (absolute) local namespace, from which the insert hooks rebuild the full name.
    if (result.localName.IsNull() && !result.fullName.IsNullOrEmpty())
    {
        const std::string full = Std(result.fullName);
        const size_t at = full.rfind('\\');
        result.localName = XString(full.substr(at + 1).c_str());
        if (result.localNamespace.IsNull() && at != std::string::npos && at > 0 && full[0] == '\\')
            result.localNamespace = XString(full.substr(0, at).c_str());
    }
    if (m_strictChecks && (Std(result.fullName) != Std(name) || name.IsNull()))
        VK_THROW_EXCEPTION_MSG("Integrity error. Calculated full name [%s] is different from stored one [%s]",
                               result.fullName, name);
    return result;
}

stFullNameDef CProjectLoader::CalculateAndValidateNonNamespacedName(const XmlElement& element)
{
    return m_uniqueNameHelper.CalculateAndValidateNonNamespacedName(Attr(element, Attribute::kName));
}

template <class THandle, class TParent>
THandle CProjectLoader::GetOrCreateByFullNameDef(CProjectLoaderUniqueNameHelper& helper, const TParent& parent,
                                                 stFullNameDef& definition, const XString& uid)
{
    using K = Kind<THandle>;
    Velkor::Orm::IOrmEntityManager& em = helper.GetEntityManager();
    THandle result = ObjectByUid<typename K::Repo>(em, uid);
    // An object just made and persisted as it stands is not registered a second time.
    bool persisted = false;
    if (result.IsEmpty())
    {
        if (helper.GetLoaderMode() == Serialization::enmLoaderModeProject)
            result = K::GetOrCreate(em, parent, definition.fullName, persisted);
        else
        {
            result = K::CreateUnique(em, parent, definition.fullName);
            definition = helper.CheckAndUpdateFullNameDefBy(definition, result->GetName(), K::Key());
        }
    }
    if (!persisted)
        em.Persist(result.GetPtr());
    return result;
}

// ---------------------------------------------------------------------------------------------
// Modules and regions

void CProjectLoader::LoadModules(const XmlElement& element, OrmModel::XProject project)
{
    if (project.IsEmpty())
        Usage("objOwnerProject");
    Velkor::XmlElementList modules = Select(element, Element::kModule);
    XString previous("");
    const TenmLoadModulePhase first =
        m_loaderMode == Serialization::enmLoaderModeInsert ? enmLoadModulePhaseAll : enmLoadModulePhaseObjects;
    for (const XmlElement& module : *modules)
    {
        const XString name = Attr(module, Attribute::kName);
        if (Std(name) != Std(previous) || name.IsNull() != previous.IsNull())
        {
            previous = name;
            SendProgressFmt("status", VK_PROJECT_TR("Loading {{module}} [%ts]"), name);
        }
        LoadModule(module, project, first);
    }
    if (m_loaderMode != Serialization::enmLoaderModeProject)
        return;
    for (TenmLoadModulePhase phase :
         {enmLoadModulePhaseCollections, enmLoadModulePhaseInheritances, enmLoadModulePhaseRelations})
        for (const XmlElement& module : *modules)
            LoadModule(module, project, phase);
}

OrmModel::XModule CProjectLoader::LoadModule(const XmlElement& element, OrmModel::XProject project,
                                             TenmLoadModulePhase phase)
{
    if (project.IsEmpty())
        Usage("objOwnerProject");
    try
    {
        if (!IsTag(element, Element::kModule))
            VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for module load", element->GetName());
        const XString uid = Attr(element, Attribute::kUid);
        stFullNameDef definition = CalculateAndValidateFullName(element, OrmModel::XModule(), OrmModel::XRegion());
        OrmModel::XModule module =
            GetOrCreateByFullNameDef<OrmModel::XModule>(m_uniqueNameHelper, project, definition, uid);
        const OrmModel::XRegion noRegion;
        if (phase == enmLoadModulePhaseObjects || phase == enmLoadModulePhaseAll)
        {
            const XString description = Attr(element, Attribute::kDescription);
            const XString exportFormat = Attr(element, Attribute::kExportFormat);
            const XString exportPath = Attr(element, Attribute::kExportPath);
            const XString storagePath = Attr(element, Attribute::kStoragePath);
            const stNamespaceDefs ns = CalculateAndValidateNamespace(element, OrmModel::XModule(), OrmModel::XRegion());
            module->SetNamespace(ns.fullNamespace);
            module->SetLocalNamespace(ns.localNamespace);
            module->SetLocalName(definition.localName);
            if (Present(description))
                module->SetDescription(description);
            if (PresentNotEmpty(storagePath))
            {
                Velkor::CFilePath path(storagePath);
                if (path.IsAbsolutePath())
                    path = project->GetRootDirectory().GetRelativePathDirectoryToFile(path);
                module->SetRelativeStoragePath(path.GetAsString());
            }
            if (PresentNotEmpty(exportFormat))
            {
                OrmModel::XImportExportFormat format =
                    BoundRepository<OrmModel::CImportExportFormatRepository>(m_entityManager)
                        .GetByNameAndProjectCfg(exportFormat, project->GetProjectCfg(false));
                if (format.IsEmpty())
                    VK_THROW_EXCEPTION_MSG("Unknow import format [%ts]", exportFormat);
                module->SetImportExportFormat(format);
            }
            if (PresentNotEmpty(exportPath))
            {
                Velkor::CFilePath path(exportPath);
                if (path.IsAbsolutePath())
                {
                    OrmModel::XImportExportFormat format = module->GetImportExportFormat(false);
                    const bool isFile = !format.IsEmpty() && format->GetIsFile();
                    const Velkor::CFilePath parent = module->GetAbsoluteParentExportPath();
                    path = isFile ? parent.GetRelativePathDirectoryToFile(path)
                                  : parent.GetRelativePathDirectoryToDirectory(path, true);
                }
                module->SetRelativeImportExportPath(path.GetAsString());
            }
            LoadEntities(element, module, noRegion);
            LoadComments(element, module, noRegion);
            LoadUniversalObjects(element, module, noRegion);
            LoadObjectUuid(element, module.GetPtr());
            TryToLoadOrmAttributes(element, module.GetPtr());
            m_visualSerializer.LoadVisualAttributes(module.GetPtr(), element);
            XmlElement migrations = element->GetFirstChildElemenByTagName(Element::kMigrations);
            if (migrations)
            {
                Velkor::CXmlManipulator log;
                log.NewDocumentFromNode(*migrations->GetXmlManipulator(), migrations);
                module->SetChangelogs(log.SaveToBuffer(false));
            }
        }
        LoadRegions(element, module, noRegion, phase);
        if (phase == enmLoadModulePhaseCollections || phase == enmLoadModulePhaseAll)
            LoadCollections(element, module, noRegion);
        if (phase == enmLoadModulePhaseInheritances || phase == enmLoadModulePhaseAll)
            LoadEntitiesInheritances(element, module);
        if (phase == enmLoadModulePhaseRelations || phase == enmLoadModulePhaseAll)
        {
            LoadIndexes(element, module);
            LoadAssociations(element, module);
            LoadEmbeddeds(element, module);
        }
        m_entityManager.Persist(module.GetPtr());
        return module;
    }
    catch (CException& exception)
    {
        MarkElement(exception, element);
        if (exception.GetLocationFile().IsNull())
        {
            const XString file = Attr(element, Attribute::kStoragePath);
            if (PresentNotEmpty(file))
                exception.SetLocationFile(file);
            else if (!m_projectFile.IsNullOrEmpty())
                exception.SetLocationFile(m_projectFile);
        }
        throw;
    }
}

OrmModel::XRegion CProjectLoader::LoadRegion(const XmlElement& element, OrmModel::XModule module,
                                             OrmModel::XRegion parentRegion, TenmLoadModulePhase phase)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kRegion))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for region load", element->GetName());
    const XString caption = Attr(element, Attribute::kCaption);
    const XString description = Attr(element, Attribute::kDescription);
    const XString uid = Attr(element, Attribute::kUid);
    const XString exportPath = Attr(element, Attribute::kExportPath);
    OrmModel::XRegion region = ObjectByUid<OrmModel::CRegionRepository>(m_entityManager, uid);
    if (region.IsEmpty())
    {
        region = BoundRepository<OrmModel::CRegionRepository>(m_entityManager).Create(module, parentRegion, caption);
        element->SetAttribute(Attribute::kUid, UidText(region->GetUid()).GetString());
    }
    if (phase == enmLoadModulePhaseObjects || phase == enmLoadModulePhaseAll)
    {
        if (Present(caption))
            region->SetCaption(caption);
        if (Present(description))
            region->SetDescription(description);
        if (PresentNotEmpty(exportPath))
        {
            Velkor::CFilePath path(exportPath);
            if (path.IsAbsolutePath())
                path = region->GetAbsoluteParentExportPath().GetRelativePathDirectoryToDirectory(path, true);
            region->SetRelativeImportExportPath(path.GetAsString());
        }
        const stNamespaceDefs ns = CalculateAndValidateNamespace(element, module, parentRegion);
        region->SetNamespace(ns.fullNamespace);
        region->SetLocalNamespace(ns.localNamespace);
        LoadComments(element, module, region);
        LoadEntities(element, module, region);
        LoadUniversalObjects(element, module, region);
        LoadObjectUuid(element, region.GetPtr());
        TryToLoadOrmAttributes(element, region.GetPtr());
        m_visualSerializer.LoadVisualAttributes(region.GetPtr(), element);
    }
    LoadRegions(element, module, region, phase);
    if (phase == enmLoadModulePhaseCollections || phase == enmLoadModulePhaseAll)
        LoadCollections(element, module, region);
    m_entityManager.Persist(region.GetPtr());
    return region;
}

// ---------------------------------------------------------------------------------------------
// Comments, universal objects, embedded objects

OrmModel::XComment CProjectLoader::LoadComment(const XmlElement& element, OrmModel::XModule module,
                                               OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kComment))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for comment load", element->GetName());
    const XString caption = Attr(element, Attribute::kCaption);
    const XString description = Attr(element, Attribute::kDescription);
    const XString uid = Attr(element, Attribute::kUid);
    OrmModel::XComment comment = ObjectByUid<OrmModel::CCommentRepository>(m_entityManager, uid);
    if (comment.IsEmpty())
        comment = BoundRepository<OrmModel::CCommentRepository>(m_entityManager).Create(module, caption);
    m_entityManager.Persist(comment.GetPtr());
    comment->SetRegion(region);
    if (Present(caption))
        comment->SetCaption(caption);
    if (Present(description))
        comment->SetDescription(description);
    LoadObjectUuid(element, comment.GetPtr());
    TryToLoadOrmAttributes(element, comment.GetPtr());
    m_visualSerializer.LoadVisualAttributes(comment.GetPtr(), element);
    return comment;
}

OrmModel::XUniversalObject CProjectLoader::LoadUniversalObject(const XmlElement& element, OrmModel::XModule module,
                                                               OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kUniversalObject))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for UniversalObject load", element->GetName());
    const XString objectClass = Attr(element, Attribute::kClass);
    const XString type = Attr(element, Attribute::kType);
    const XString description = Attr(element, Attribute::kDescription);
    const XString uid = Attr(element, Attribute::kUid);
    stFullNameDef definition = CalculateAndValidateFullName(element, module, region);
    OrmModel::XUniversalObject object = ObjectByUid<OrmModel::CUniversalObjectRepository>(m_entityManager, uid);
    if (object.IsEmpty())
    {
        OrmModel::CUniversalObjectRepository& objects =
            BoundRepository<OrmModel::CUniversalObjectRepository>(m_entityManager);
        // Without "name" and "local-name" the object stays unnamed (null): several unnamed objects
        // may share a project, where empty names would collide in its unique name index.
        XString name = definition.fullName.IsNullOrEmpty() ? String::NullString() : definition.fullName;
        // An inserted object takes the first name free in its project, as inserted entities and
        // collections do: a template's fixed name would collide from the second object on.
        if (m_loaderMode == Serialization::enmLoaderModeInsert && !name.IsNull())
        {
            const XString first = name;
            while (!objects.GetByNameAndProject(name, module->GetProject(false)).IsEmpty())
                name = String::CStringNameHelper::GetNextNameInRow(name, 2);
            if (Std(name) != Std(first))
                definition = m_uniqueNameHelper.CheckAndUpdateFullNameDefBy(
                    definition, name, OrmModel::ProjectModel::UniversalObject::Get().GetStaticObjectType());
        }
        object = objects.Create(module, name);
    }
    m_entityManager.Persist(object.GetPtr());
    object->SetLocalName(definition.localName);
    object->SetNamespace(definition.fullNamespace);
    object->SetLocalNamespace(definition.localNamespace);
    object->SetRegion(region);
    if (Present(objectClass))
        object->SetClass(objectClass);
    if (Present(type))
        object->SetType(type);
    if (Present(description))
        object->SetDescription(description);
    LoadObjectUuid(element, object.GetPtr());
    TryToLoadOrmAttributes(element, object.GetPtr());
    m_visualSerializer.LoadVisualAttributes(object.GetPtr(), element);
    return object;
}

OrmModel::XEmbedded CProjectLoader::LoadEmbedded(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kEmbedded))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for Embeddeds load", element->GetName());
    return m_embedded.LoadEmbedded(element, module);
}

OrmModel::XEmbeddedCollection CProjectLoader::LoadEmbeddedCollection(const XmlElement& element,
                                                                     OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kEmbeddedCollection))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for Embeddeds load", element->GetName());
    return m_embedded.LoadEmbeddedCollection(element, module);
}

// ---------------------------------------------------------------------------------------------
// Entities and collections

OrmModel::XEntity CProjectLoader::LoadEntity(const XmlElement& element, OrmModel::XModule module,
                                             OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kEntity))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for entity load", element->GetName());
    if (m_loaderMode == Serialization::enmLoaderModeProject)
        RequireName(element);
    const XString uid = Attr(element, Attribute::kUid);
    const XString name = Attr(element, Attribute::kName);
    const XString description = Attr(element, Attribute::kDescription);
    stFullNameDef definition = CalculateAndValidateFullName(element, module, region);
    SendProgressFmt("status", VK_PROJECT_TR("Loading entity [%ts]"), name);
    OrmModel::XEntity entity = GetOrCreateByFullNameDef<OrmModel::XEntity>(m_uniqueNameHelper, module, definition, uid);
    if (m_loaderMode == Serialization::enmLoaderModeProject)
        WarnOnEntityLoadedAgain(element, module, entity);
    entity->SetLocalName(definition.localName);
    entity->SetLocalNamespace(definition.localNamespace);
    entity->SetNamespace(definition.fullNamespace);
    if (!region.IsEmpty())
        entity->SetRegion(region);
    element->SetAttribute(Attribute::kUid, UidText(entity->GetUid()).GetString());
    entity->SetInnerLoadOrder(module->GetOwnerProject(false)->GetAndIncreaseEntityOrder());
    if (Present(description))
        entity->SetDescription(description);
    LoadFields(element, entity);
    LoadObjectUuid(element, entity.GetPtr());
    TryToLoadOrmAttributes(element, entity.GetPtr());
    LoadVisualElements(element, entity.GetPtr());
    // Nothing reads a field element once its entity is loaded (the later phases read the entity
    // element's uid and its index and inheritance elements): a load that closes its document
    // before the flush frees them now, for the objects made after them.
    if (m_closeDocumentBeforeFlush)
        element->RemoveChildElementsByTagName(Element::kField);
    return entity;
}

OrmModel::XCollection CProjectLoader::LoadCollectionObject(const XmlElement& element, OrmModel::XModule module,
                                                           OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kCollection))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for Collection load", element->GetName());
    if (m_loaderMode == Serialization::enmLoaderModeProject)
        RequireName(element);
    const XString name = Attr(element, Attribute::kName);
    const XString discriminator = Attr(element, Attribute::kDiscriminatorField);
    const XString description = Attr(element, Attribute::kDescription);
    const XString uid = Attr(element, Attribute::kUid);
    stFullNameDef definition = CalculateAndValidateFullName(element, module, region);
    OrmModel::XCollection collection =
        GetOrCreateByFullNameDef<OrmModel::XCollection>(m_uniqueNameHelper, module, definition, uid);
    collection->SetNamespace(definition.fullNamespace);
    collection->SetLocalName(definition.localName);
    collection->SetLocalNamespace(definition.localNamespace);
    collection->SetRegion(region);
    // An inserted collection keeps the free name the repository chose for it.
    if (Present(name) && m_loaderMode != Serialization::enmLoaderModeInsert)
        collection->SetName(name);
    if (Present(description))
        collection->SetDescription(description);
    if (Present(discriminator))
        collection->SetDiscriminatorField(discriminator);
    LoadCollectionEntities(element, collection);
    LoadObjectUuid(element, collection.GetPtr());
    TryToLoadOrmAttributes(element, collection.GetPtr());
    LoadVisualElements(element, collection.GetPtr());
    return collection;
}

OrmModel::XCollectionEntity CProjectLoader::LoadCollectionEntity(const XmlElement& element,
                                                                 OrmModel::XCollection collection)
{
    if (collection.IsEmpty())
        Usage("objCollection");
    if (!IsTag(element, Element::kCollectionEntity))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for collection_entity load", element->GetName());
    const XString name = Attr(element, Attribute::kName);
    const XString discriminator = Attr(element, Attribute::kDiscriminatorValue);
    OrmModel::XProject project = collection->GetOwnerProject(false);
    OrmModel::XModule module = collection->GetModule(false);
    bool created = false;
    OrmModel::XEntity entity =
        BoundRepository<OrmModel::CEntityRepository>(m_entityManager)
            .GetOrCreate(project, module, name, OrmModel::SearchLocalNameInParentNamespaces, true, &created);
    if (created)
        WarnPlaceholder(element, "entity", name);
    OrmModel::XCollectionEntity membership =
        BoundRepository<OrmModel::CCollectionEntityRepository>(m_entityManager).GetOrCreate(collection, entity, false);
    m_entityManager.Persist(membership.GetPtr());
    if (PresentNotEmpty(discriminator))
        membership->SetDiscriminatorValue(discriminator);
    LoadObjectUuid(element, membership.GetPtr());
    TryToLoadOrmAttributes(element, membership.GetPtr());
    return membership;
}

// ---------------------------------------------------------------------------------------------
// Fields, indexes and index fields

XString CProjectLoader::SharedText(const XString& text)
{
    std::string key(text.GetString(), text.GetLength());
    auto found = m_sharedTexts.find(key);
    if (found != m_sharedTexts.end())
        return found->second;
    if (m_sharedTexts.size() < kSharedTexts)
        m_sharedTexts.emplace(std::move(key), text);
    return text;
}

OrmModel::XField CProjectLoader::LoadField(const XmlElement& element, const OrmModel::XEntity& entity)
{
    if (entity.IsEmpty())
        Usage("objEntity");
    if (!IsTag(element, Element::kField))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for field load", element->GetName());
    static const char* const names[] = {Attribute::kUid,       Attribute::kDescription,   Attribute::kType,
                                        Attribute::kContainer, Attribute::kSize,          Attribute::kScale,
                                        Attribute::kRequired,  Attribute::kUnique,        Attribute::kPrimary,
                                        Attribute::kUnsigned,  Attribute::kAutoIncrement, Attribute::kDefault,
                                        Attribute::kEnumValues};
    const std::array<XString, 13> texts = AttrTexts(element, names);
    const XString& uid = texts[0];
    const XString& description = texts[1];
    const XString& type = texts[2];
    const XString& container = texts[3];
    const XString& size = texts[4];
    const XString& scale = texts[5];
    const XString& required = texts[6];
    const XString& unique = texts[7];
    const XString& primary = texts[8];
    const XString& isUnsigned = texts[9];
    const XString& autoIncrement = texts[10];
    const XString& defaultValue = texts[11];
    const XString& enumValues = texts[12];
    // A field is found and shown by its name: one without it is refused as an entity is.
    if (m_loaderMode == Serialization::enmLoaderModeProject)
        RequireName(element);
    stFullNameDef definition = CalculateAndValidateNonNamespacedName(element);
    OrmModel::XField field = GetOrCreateByFullNameDef<OrmModel::XField>(m_uniqueNameHelper, entity, definition, uid);
    if (Present(description))
        field->SetDescription(description);
    if (Present(type))
        field->SetType(SharedText(type));
    if (Present(container))
        field->SetContainerType(SharedText(container));
    if (PresentNotEmpty(size))
        field->SetSize(ReadNumber(element, Attribute::kSize, size));
    if (Present(scale))
        field->SetScale(ReadNumber(element, Attribute::kScale, scale));
    else if (PresentNotEmpty(size) && Std(size).find(',') != std::string::npos)
    {
        // "precision,scale" in the size alone: the scale is not lost.
        const std::string digits = Std(size).substr(Std(size).find(',') + 1);
        const size_t start = digits.find_first_not_of(' ');
        if (start != std::string::npos)
            field->SetScale(LeadingInteger(XString(digits.substr(start).c_str())));
    }
    if (Present(required))
        field->SetRequired(ParseBool(required));
    if (Present(unique))
        field->SetUnique(ParseBool(unique));
    if (Present(primary))
        field->SetPrimaryKey(ParseBool(primary));
    if (Present(isUnsigned))
        field->SetUnsigned(ParseBool(isUnsigned));
    if (Present(autoIncrement))
        field->SetAutoIncrement(ParseBool(autoIncrement));
    if (Present(defaultValue))
        field->SetDefaultValue(defaultValue);
    if (Present(enumValues))
        field->SetEnumValues(enumValues);
    LoadObjectUuid(element, field.GetPtr());
    TryToLoadOrmAttributes(element, field.GetPtr());
    return field;
}

OrmModel::XIndex CProjectLoader::LoadIndex(const XmlElement& element, OrmModel::XEntity entity)
{
    if (entity.IsEmpty())
        Usage("objEntity");
    if (!IsTag(element, Element::kIndex))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for index load", element->GetName());
    const XString uid = Attr(element, Attribute::kUid);
    const XString description = Attr(element, Attribute::kDescription);
    const XString unique = Attr(element, Attribute::kUnique);
    stFullNameDef definition = CalculateAndValidateNonNamespacedName(element);
    OrmModel::XIndex index = GetOrCreateByFullNameDef<OrmModel::XIndex>(m_uniqueNameHelper, entity, definition, uid);
    LoadIndexFields(element, index);
    if (Present(description))
        index->SetDescription(description);
    if (Present(unique))
        index->SetUnique(ParseBool(unique));
    LoadObjectUuid(element, index.GetPtr());
    TryToLoadOrmAttributes(element, index.GetPtr());
    return index;
}

OrmModel::XIndexField CProjectLoader::LoadIndexField(const XmlElement& element, OrmModel::XIndex index)
{
    if (index.IsEmpty())
        Usage("objIndex");
    if (!IsTag(element, Element::kIndexField))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for index_field load", element->GetName());
    const XString name = Attr(element, Attribute::kName);
    const XString order = Attr(element, Attribute::kOrder);
    OrmModel::XEntity entity = index->GetEntity(false);
    // A key naming no field has nothing to index: it is left out, and said, as the rest loads.
    if (!PresentNotEmpty(name))
    {
        Warn(element, XString(XString::FromFormat("The index-field of the index [%ts] of the entity [%ts] names no "
                                                  "field; it is left out",
                                                  index->GetName(), entity->GetName())));
        return OrmModel::XIndexField();
    }
    bool created = false;
    OrmModel::XField field =
        BoundRepository<OrmModel::CFieldRepository>(m_entityManager).GetOrCreate(entity, name, &created);
    // A field the entity did not hold (a name mistyped by hand) is told at the key, as a relation's is.
    if (created)
        WarnAddedField(element, name, entity->GetName(), "the index adds it to the entity as a field");
    OrmModel::XIndexField indexField =
        BoundRepository<OrmModel::CIndexFieldRepository>(m_entityManager).GetOrCreate(index, field);
    m_entityManager.Persist(indexField.GetPtr());
    if (PresentNotEmpty(order))
        indexField->SetOrder(order);
    LoadObjectUuid(element, indexField.GetPtr());
    TryToLoadOrmAttributes(element, indexField.GetPtr());
    return indexField;
}

// ---------------------------------------------------------------------------------------------
// Relation elements and inheritance

OrmModel::XAssociation CProjectLoader::LoadAssociation(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kAssociation))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for associations load", element->GetName());
    return m_association.LoadAssociation(element, module);
}

OrmModel::XAssociationCollection CProjectLoader::LoadAssociationCollection(const XmlElement& element,
                                                                           OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kAssociationCollection))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for associations load", element->GetName());
    return m_association.LoadAssociationCollection(element, module);
}

OrmModel::XManyToManyAssociation CProjectLoader::LoadManyToMany(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    if (!IsTag(element, Element::kManyToMany))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for many-to-many load", element->GetName());
    return m_manyToMany.LoadManyToManyAssociation(element, module);
}

OrmModel::XManyToManyAssociationEntity CProjectLoader::LoadManyToManyEntity(const XmlElement& element,
                                                                            OrmModel::XManyToManyAssociation relation)
{
    if (relation.IsEmpty())
        Usage("objManyToMany");
    if (!IsTag(element, Element::kManyToManyEntity))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for many-to-many-entity load", element->GetName());
    return m_manyToMany.LoadManyToManyAssociationEntity(element, relation);
}

OrmModel::XInheritanceParent CProjectLoader::LoadInheritanceParent(const XmlElement& element, OrmModel::XEntity entity)
{
    if (entity.IsEmpty())
        Usage("objEntity");
    if (!IsTag(element, Element::kInheritanceParent))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for inheritance_parent load", element->GetName());
    const XString uid = Attr(element, Attribute::kUid);
    const XString discriminatorField = Attr(element, Attribute::kDiscriminatorField);
    const XString type = Attr(element, Attribute::kType);
    const XString description = Attr(element, Attribute::kDescription);
    const XString valueBase = Attr(element, Attribute::kDiscriminatorValueBase);
    OrmModel::XInheritanceParent parent = ObjectByUid<OrmModel::CInheritanceParentRepository>(m_entityManager, uid);
    if (parent.IsEmpty())
        parent = BoundRepository<OrmModel::CInheritanceParentRepository>(m_entityManager).GetOrCreate(entity);
    m_entityManager.Persist(parent.GetPtr());
    if (PresentNotEmpty(discriminatorField))
        parent->SetDiscriminatorField(
            BoundRepository<OrmModel::CFieldRepository>(m_entityManager).GetOrCreate(entity, discriminatorField));
    if (Present(valueBase))
        parent->SetDiscriminatorValueBase(valueBase);
    if (Present(type))
    {
        OrmModel::XProjectCfg cfg = entity->GetOwnerProject(false)->GetProjectCfg(false);
        parent->SetInheritanceType(
            BoundRepository<OrmModel::CInheritanceTypeRepository>(m_entityManager).GetOrCreate(cfg, type));
    }
    if (Present(description))
        parent->SetDescription(description);
    LoadObjectUuid(element, parent.GetPtr());
    TryToLoadOrmAttributes(element, parent.GetPtr());
    return parent;
}

OrmModel::XInheritanceChild CProjectLoader::LoadInheritanceChild(const XmlElement& element, OrmModel::XEntity entity)
{
    if (entity.IsEmpty())
        Usage("objEntity");
    if (!IsTag(element, Element::kInheritanceChild))
        VK_THROW_EXCEPTION_MSG("Invalid element [%ts] for inheritace_child load", element->GetName());
    const XString uid = Attr(element, Attribute::kUid);
    const XString value = Attr(element, Attribute::kDiscriminatorValue);
    const XString derivedFrom = Attr(element, "derived-from");
    const XString caption = Attr(element, Attribute::kCaption);
    const XString description = Attr(element, Attribute::kDescription);
    OrmModel::XInheritanceChild child = ObjectByUid<OrmModel::CInheritanceChildRepository>(m_entityManager, uid);
    if (child.IsEmpty())
    {
        // An element naming no base reads onto the inheritance the entity has; without one it is
        // left out, and said, so that the rest of the project loads.
        OrmModel::XEntity base;
        if (!PresentNotEmpty(derivedFrom))
        {
            base = BaseOf(entity);
            if (base.IsEmpty())
            {
                Warn(element, XString(XString::FromFormat("The inheritance-child of the entity [%ts] names no entity "
                                                          "it derives from; the inheritance is left out",
                                                          entity->GetName())));
                return OrmModel::XInheritanceChild();
            }
        }
        bool created = false;
        if (base.IsEmpty())
            base = BoundRepository<OrmModel::CEntityRepository>(m_entityManager)
                       .GetOrCreate(OrmModel::XProject(), entity->GetModule(false), derivedFrom,
                                    OrmModel::SearchLocalNameInParentNamespaces, true, &created);
        if (created)
            WarnPlaceholder(element, "entity", derivedFrom);
        // An entity can't derive from itself or from one of its own descendants: that link is
        // left out, and said, so that the rest of the project loads.
        const XString cycle = InheritanceCycle(base, entity);
        if (!cycle.IsNull())
        {
            Warn(element, XString(XString::FromFormat("The entity [%ts] can't derive from [%ts] (%ts); the inheritance "
                                                      "is left out",
                                                      entity->GetName(), base->GetName(), cycle)));
            return OrmModel::XInheritanceChild();
        }
        // An entity derives from one base only: an element naming another keeps the base the
        // entity has, and its values are read onto that inheritance.
        OrmModel::XEntity held = BaseOf(entity);
        if (!held.IsEmpty() && held.GetPtr() != base.GetPtr())
            Warn(element,
                 XString(XString::FromFormat("The entity [%ts] derives from [%ts] already, and an entity "
                                             "derives from one base only; this inheritance-child, naming "
                                             "[%ts], is read onto its inheritance from [%ts]",
                                             entity->GetName(), held->GetName(), base->GetName(), held->GetName())));
        child = BoundRepository<OrmModel::CInheritanceChildRepository>(m_entityManager).GetOrCreate(base, entity);
    }
    m_entityManager.Persist(child.GetPtr());
    if (Present(value))
        child->SetDiscriminatorValue(value);
    if (Present(caption))
        child->SetCaption(caption);
    if (Present(description))
        child->SetDescription(description);
    LoadObjectUuid(element, child.GetPtr());
    TryToLoadOrmAttributes(element, child.GetPtr());
    LoadVisualElements(element, child.GetPtr());
    return child;
}

// The entity's base, an empty handle when it derives from none.
OrmModel::XEntity CProjectLoader::BaseOf(OrmModel::XEntity entity)
{
    OrmModel::XInheritanceChild link = entity->GetInheritanceChild(false);
    OrmModel::XInheritanceParent parent =
        link.IsEmpty() ? OrmModel::XInheritanceParent() : link->GetInheritanceParent(false);
    return parent.IsEmpty() ? OrmModel::XEntity() : parent->GetBaseEntity(false);
}

// The chain of bases from `base` up to `entity`, as "A -> B -> A", when the entity deriving from
// `base` would close a cycle; the null string otherwise.
XString CProjectLoader::InheritanceCycle(OrmModel::XEntity base, OrmModel::XEntity entity)
{
    std::string chain = Std(entity->GetName());
    std::set<const void*> seen;
    for (OrmModel::XEntity at = base; !at.IsEmpty();)
    {
        chain += " -> " + Std(at->GetName());
        if (at.GetPtr() == entity.GetPtr())
            return XString(chain.c_str());
        if (!seen.insert(at.GetPtr()).second)
            return String::NullString(); // a cycle above, not through the entity
        at = BaseOf(at);
    }
    return String::NullString();
}

// A number attribute of a field as the loader reads it (LeadingInteger); a text that holds no
// number, one out of range, or a size or scale below -1 is named in a warning with the value it
// gives.
int CProjectLoader::ReadNumber(const XmlElement& element, const char* attribute, const XString& text)
{
    const std::string digits = Std(text);
    const size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    const size_t end = std::min(digits.find_first_not_of("0123456789", start), digits.size());
    // The digits without leading zeros, against the largest value an int holds.
    const size_t first = std::min(digits.find_first_not_of('0', start), end);
    const std::string magnitude = digits.substr(first, end - first);
    const char* problem = nullptr;
    if (end == start)
        problem = "is not a number";
    else if (magnitude.size() > 10 || (magnitude.size() == 10 && magnitude > "2147483647"))
        problem = "is out of range";
    const int value = LeadingInteger(text);
    // -1 is the size (and scale) of none; one below it is no length, precision or digit count.
    if (!problem && value < -1 &&
        (std::strcmp(attribute, Attribute::kSize) == 0 || std::strcmp(attribute, Attribute::kScale) == 0))
        problem = "is negative";
    if (problem)
    {
        const XmlElement entity = element->GetParent();
        Warn(element,
             XString(XString::FromFormat("The %s [%ts] of field [%ts] of entity [%ts] %s; it is read as %d", attribute,
                                         text, Attr(element, Attribute::kName),
                                         entity ? Attr(entity, Attribute::kName) : XString(""), problem, value)));
    }
    return value;
}

// A placeholder entity is not empty: the relations to it add the fields they join (a key named
// by none is completed with the template's key field).
void CProjectLoader::WarnPlaceholder(const XmlElement& element, const char* kind, const XString& name)
{
    const bool entity = std::strcmp(kind, "entity") == 0;
    Warn(element, XString(XString::FromFormat("The %ts names the %s [%ts], which the project does not define; it is "
                                              "drawn in the module [tmp] as %s",
                                              element->GetName(), kind, name,
                                              entity ? "a placeholder with only the fields its relations add"
                                                     : "an empty placeholder")));
}

void CProjectLoader::WarnAddedRelationField(const XmlElement& element, const XString& field, const XString& entity,
                                            bool key)
{
    WarnAddedField(element, field, entity,
                   key ? "the relation adds it to the entity as a key field"
                       : "the relation adds it to the entity as a field");
}

void CProjectLoader::WarnManyToManySideLeftOut(const XmlElement& side, const XString& owning, const XString& inverse)
{
    Warn(side, XString(XString::FromFormat("The many-to-many joins [%ts] as its owning side and [%ts] as its inverse "
                                           "side; this %ts, naming [%ts], is a side beyond them and is left out",
                                           owning, inverse, side->GetName(), Attr(side, Attribute::kName))));
}

// An importer's temporary document leaves fields to its relations and keys: it is not told of.
void CProjectLoader::WarnAddedField(const XmlElement& element, const XString& field, const XString& entity,
                                    const char* outcome)
{
    const XString file = ElementFile(element);
    if (!file.IsNullOrEmpty() && Velkor::TemporaryCleanup::IsRunTemporary(file.GetString()))
        return;
    WarnAt(file, element->GetElementLine(),
           XString(XString::FromFormat("The %ts names the field [%ts] of the entity [%ts], which the entity "
                                       "does not define; %s",
                                       element->GetName(), field, entity, outcome)));
}

// One warning line naming the element's document (its module file's, else the project file)
// and line.
XString CProjectLoader::ElementFile(const XmlElement& element) const
{
    for (XmlElement at = element; at; at = at->GetParent())
        if (IsTag(at, Element::kModule))
        {
            const XString storage = Attr(at, Attribute::kStoragePath);
            if (PresentNotEmpty(storage))
                return storage;
            break;
        }
    return m_projectFile;
}

void CProjectLoader::Warn(const XmlElement& element, const XString& text)
{
    WarnAt(ElementFile(element), element->GetElementLine(), text);
}

void CProjectLoader::WarnAt(const XString& file, int line, const XString& text)
{
    CountLoaderWarning();
    // An importer's document is the run's temporary, gone after it: its place would tell nothing.
    if (!file.IsNullOrEmpty() && Velkor::TemporaryCleanup::IsRunTemporary(file.GetString()))
    {
        VK_TRACE(Velkor::MessageCenter::g_channelError, "Warning: %ts\n", text);
        return;
    }
    VK_TRACE(Velkor::MessageCenter::g_channelError, "Warning: %ts (%ts:%d)\n", text, file, line);
}

void CProjectLoader::WarnUnreadVisualData(const XmlElement& root)
{
    // Only the root's first visual-data element is read.
    Velkor::CXmlManipulator* const document = root->GetXmlManipulator();
    const auto lineOf = [document](xmlNode* node) {
        const long big = document ? document->BigLineOf(node) : 0;
        return static_cast<int>(big ? big : xmlGetLineNo(node));
    };
    xmlNode* first = nullptr;
    for (xmlNode* at = root->GetNode()->children; at; at = at->next)
    {
        if (at->type != XML_ELEMENT_NODE || !xmlStrEqual(at->name, BAD_CAST Element::kVisualData))
            continue;
        if (!first)
        {
            first = at;
            continue;
        }
        WarnAt(m_projectFile, lineOf(at),
               XString(XString::FromFormat("A second visual-data element of the project file is not read; the layout "
                                           "of its %d entries is applied to no object (the first is at line %d)",
                                           static_cast<int>(xmlChildElementCount(at)), lineOf(first))));
    }
}

namespace
{
// The parts the load reads below each element of a project document. The relation elements and
// indexes are selected at any depth below a module, so every element inside one may hold them;
// every part may hold its ORM attributes.
const std::map<std::string, std::set<std::string>>& ReadChildren()
{
    static const std::map<std::string, std::set<std::string>> children = [] {
        std::map<std::string, std::set<std::string>> table = {
            {Element::kModule,
             {Element::kEntity, Element::kComment, Element::kUniversalObject, Element::kRegion, Element::kCollection,
              Element::kMigrations}},
            {Element::kRegion,
             {Element::kEntity, Element::kComment, Element::kUniversalObject, Element::kRegion, Element::kCollection}},
            {Element::kEntity,
             {Element::kField, Element::kIndex, Element::kInheritanceParent, Element::kInheritanceChild}},
            {Element::kIndex, {Element::kIndexField}},
            {Element::kCollection, {Element::kCollectionEntity}},
            {Element::kAssociation, {Element::kAssociationField, Element::kAssociationPolymorph}},
            {Element::kManyToMany, {Element::kManyToManyEntity, Element::kManyToManyPolymorph}},
            {Element::kManyToManyEntity, {Element::kManyToManyField}},
        };
        for (const char* part : {Element::kField, Element::kIndexField, Element::kComment, Element::kUniversalObject,
                                 Element::kAssociationCollection, Element::kEmbedded, Element::kEmbeddedCollection,
                                 Element::kInheritanceParent, Element::kInheritanceChild, Element::kCollectionEntity,
                                 Element::kAssociationField, Element::kAssociationPolymorph, Element::kManyToManyField,
                                 Element::kManyToManyPolymorph})
            table[part];
        for (auto& entry : table)
            entry.second.insert({Element::kOrmAttributes, Element::kAssociation, Element::kAssociationCollection,
                                 Element::kManyToMany, Element::kEmbedded, Element::kEmbeddedCollection,
                                 Element::kIndex});
        // The field pairs and polymorph parts of relations load no ORM attributes.
        for (const char* part : {Element::kAssociationField, Element::kAssociationPolymorph, Element::kManyToManyField,
                                 Element::kManyToManyPolymorph})
            table[part].erase(Element::kOrmAttributes);
        return table;
    }();
    return children;
}

// The root's parts: its modules, the module files it names, its layout and its ORM attributes.
bool IsReadAtRoot(const std::string& name)
{
    return name == Element::kModule || name == Element::kExternalModule || name == Element::kVisualData ||
           name == Element::kOrmAttributes;
}

// Blocks taken wherever they stand: control commands, which the preloader gathers from the whole
// document, and the sibling product's extension blocks, which hold no part of the diagram.
bool IsTakenAnywhere(const std::string& name)
{
    return name == Element::kControlCommand || name == "maroka-extensions";
}

// Elements whose content is read as it stands, not as parts.
bool IsReadWhole(const std::string& name)
{
    return name == Element::kOrmAttributes || name == Element::kMigrations || name == Element::kVisualData ||
           name == Element::kExternalModule;
}

// The parts of a module's stored change log that its reader takes ("version" on the log's element
// marks that form; the export form, a report of the changes, is not read back as a log), and those
// whose text alone is read.
const std::map<std::string, std::set<std::string>>& ChangeLogChildren()
{
    static const std::map<std::string, std::set<std::string>> children = {
        {Element::kMigrations, {"revision"}},
        {"revision", {"element", "before-query", "after-query"}},
        {"element", {"property"}},
    };
    return children;
}

std::string QualifiedName(const xmlNode* node)
{
    const std::string name = reinterpret_cast<const char*>(node->name);
    return node->ns && node->ns->prefix ? reinterpret_cast<const char*>(node->ns->prefix) + (":" + name) : name;
}

// "the module [Shop]", "the region [Orders]", "the project [Shop]"; "the [x] element" without a name.
XString Described(const XmlElement& element, bool root)
{
    XString name = Attr(element, Attribute::kName);
    if (name.IsNullOrEmpty())
        name = Attr(element, Attribute::kCaption);
    const XString kind = root ? XString("project") : element->GetName();
    if (name.IsNullOrEmpty())
        return root ? XString("the project") : XString(XString::FromFormat("the [%ts] element", kind));
    return XString(XString::FromFormat("the %ts [%ts]", kind, name));
}

size_t EntitiesWithin(const xmlNode* node)
{
    size_t count = 0;
    for (const xmlNode* child = xmlFirstElementChild(const_cast<xmlNode*>(node)); child;
         child = xmlNextElementSibling(const_cast<xmlNode*>(child)))
        count += (!child->ns && xmlStrEqual(child->name, BAD_CAST Element::kEntity) ? 1 : 0) + EntitiesWithin(child);
    return count;
}
// The storage paths of the node, where it is a module file's element, and of those inside it.
void ModuleFilesWithin(const xmlNode* node, std::vector<std::string>& files)
{
    if (!node->ns && xmlStrEqual(node->name, BAD_CAST Element::kExternalModule))
    {
        xmlChar* path = xmlGetNoNsProp(const_cast<xmlNode*>(node), BAD_CAST Attribute::kStoragePath);
        if (path)
            files.emplace_back(reinterpret_cast<const char*>(path));
        xmlFree(path);
    }
    for (const xmlNode* child = xmlFirstElementChild(const_cast<xmlNode*>(node)); child;
         child = xmlNextElementSibling(const_cast<xmlNode*>(child)))
        ModuleFilesWithin(child, files);
}
} // namespace

void CProjectLoader::LeaveOutUnreadElements(const XmlElement& root,
                                            const std::vector<std::pair<size_t, XString>>* visualDataFiles)
{
    if (!root || !root->GetNode())
        return;
    Velkor::CXmlManipulator* const document = root->GetXmlManipulator();
    // Each unread element with the element that holds it, in document order; the change log's stay in the
    // log's text, which is stored as written.
    std::vector<std::pair<xmlNode*, xmlNode*>> unread;
    std::set<xmlNode*> keptInLog;
    // The file of each element inside a visual-data entry.
    std::map<xmlNode*, XString> entryFiles;
    // The parts of a change log below `parent` that its reader does not take.
    const std::function<void(xmlNode*)> walkLog = [&](xmlNode* parent) {
        const auto read = ChangeLogChildren().find(QualifiedName(parent));
        for (xmlNode* child = xmlFirstElementChild(parent); child; child = xmlNextElementSibling(child))
        {
            const std::string name = reinterpret_cast<const char*>(child->name);
            if (!child->ns && read != ChangeLogChildren().end() && read->second.count(name))
                walkLog(child);
            else if (read != ChangeLogChildren().end())
            {
                unread.emplace_back(child, parent);
                keptInLog.insert(child);
            }
        }
    };
    const std::function<void(xmlNode*, bool)> walk = [&](xmlNode* parent, bool atRoot) {
        const auto read = atRoot ? ReadChildren().end() : ReadChildren().find(QualifiedName(parent));
        bool visualData = false;
        bool migrations = false;
        for (xmlNode* child = xmlFirstElementChild(parent); child; child = xmlNextElementSibling(child))
        {
            // An element in a namespace, the default one or a prefix's, is none the load reads.
            const std::string name = reinterpret_cast<const char*>(child->name);
            if (!child->ns && IsTakenAnywhere(name))
                continue;
            // Only a module's first change log is read; a second visual-data of the root is told on its own.
            const bool secondLog = !child->ns && name == Element::kMigrations && std::exchange(migrations, true);
            const bool isRead =
                !secondLog && !child->ns &&
                (atRoot ? IsReadAtRoot(name) : read != ReadChildren().end() && read->second.count(name));
            if (!isRead)
                unread.emplace_back(child, parent);
            else if (atRoot && name == Element::kVisualData)
            {
                // One entry an object, its attributes the values: nothing inside an entry is read.
                if (std::exchange(visualData, true))
                    continue;
                size_t index = 0;
                for (xmlNode* entry = xmlFirstElementChild(child); entry; entry = xmlNextElementSibling(entry), ++index)
                    for (xmlNode* inside = xmlFirstElementChild(entry); inside; inside = xmlNextElementSibling(inside))
                    {
                        // The entries of each module file follow the project file's, as the preload joined them.
                        XString file = m_projectFile;
                        if (visualDataFiles)
                            for (const auto& begin : *visualDataFiles)
                                if (index >= begin.first)
                                    file = begin.second;
                        unread.emplace_back(inside, entry);
                        entryFiles[inside] = file;
                    }
            }
            else if (name == Element::kMigrations)
            {
                if (xmlHasNsProp(child, BAD_CAST Attribute::kVersion, nullptr))
                    walkLog(child);
            }
            else if (name == Element::kExternalModule)
                for (xmlNode* inside = xmlFirstElementChild(child); inside; inside = xmlNextElementSibling(inside))
                    unread.emplace_back(inside, child);
            else if (!IsReadWhole(name))
                walk(child, false);
        }
    };
    walk(root->GetNode(), true);
    for (const auto& entry : unread)
    {
        const XmlElement element(new Velkor::CXmlElement(document, entry.first));
        const XmlElement container(new Velkor::CXmlElement(document, entry.second));
        // One the preload made in a root of a namespace (its visual-data) took that namespace: no file holds it.
        if (entry.first->ns && element->GetElementLine() == 0)
        {
            element->RemoveNode();
            continue;
        }
        const bool atRoot = entry.second == root->GetNode();
        const size_t entities = EntitiesWithin(entry.first);
        // " with what it holds (2 entities)" where it holds elements.
        XString held = xmlFirstElementChild(entry.first) ? XString(" with what it holds") : XString("");
        if (entities > 0)
            held += XString(
                XString::FromFormat(" (%d %s)", static_cast<int>(entities), entities == 1 ? "entity" : "entities"));
        // "; the module file [m.xml] it names is not read"
        std::vector<std::string> files;
        ModuleFilesWithin(entry.first, files);
        if (!files.empty())
        {
            std::string named;
            for (const std::string& file : files)
                named += (named.empty() ? "[" : ", [") + file + "]";
            held +=
                XString(XString::FromFormat("; the module file%s %s it names %s not read", files.size() == 1 ? "" : "s",
                                            named.c_str(), files.size() == 1 ? "is" : "are"));
        }
        std::string name = QualifiedName(entry.first);
        if (entry.first->ns && !entry.first->ns->prefix)
            name += "] of the namespace [" +
                    std::string(entry.first->ns->href ? reinterpret_cast<const char*>(entry.first->ns->href) : "");
        const XString moduleName = Attr(element, Attribute::kName);
        const XString text =
            !entry.first->ns && name == Element::kModule
                ? XString(XString::FromFormat(
                      "The module%ts inside %ts is not read, as modules are read at the "
                      "project's root only; it is left out%ts",
                      moduleName.IsNullOrEmpty() ? XString("") : XString(XString::FromFormat(" [%ts]", moduleName)),
                      Described(container, atRoot), held))
                : XString(XString::FromFormat("The element [%s] inside %ts is not read; it is left out%ts",
                                              name.c_str(), Described(container, atRoot), held));
        if (keptInLog.count(entry.first))
        {
            WarnAt(ElementFile(container), element->GetElementLine(),
                   XString(XString::FromFormat("The element [%s] inside %ts is not read; it stays in the module's "
                                               "change log as written",
                                               name.c_str(), Described(container, false))));
            continue;
        }
        const auto entryFile = entryFiles.find(entry.first);
        WarnAt(entryFile != entryFiles.end() ? entryFile->second
               : atRoot                      ? m_projectFile
                                             : ElementFile(container),
               element->GetElementLine(), text);
        element->RemoveNode();
    }
}

void CProjectLoader::WarnUnappliedVisualData(const CProjectPreloader& preloader)
{
    // The line of the first entry of each applied record in each file: a later one in the same file
    // sets the values it repeats over the first's.
    std::map<std::pair<const stObjectVisualData*, std::string>, int> firstLines;
    for (const stVisualDataEntry& entry : m_visualSerializer.Entries())
    {
        const stObjectVisualData* record = entry.m_record;
        XString file = m_projectFile;
        for (const auto& begin : preloader.m_visualDataFiles)
            if (entry.m_nEntry >= begin.first)
                file = begin.second;
        if (record->m_bApplied)
        {
            const auto first = firstLines.emplace(std::make_pair(record, Std(file)), entry.m_nLine);
            if (!first.second)
                WarnAt(file, entry.m_nLine,
                       XString(XString::FromFormat("The [%ts] entry of the visual-data names the uuid [%ts], which the "
                                                   "entry at line %d names too; its values are applied over that "
                                                   "entry's",
                                                   entry.m_sElementName, record->m_sUuid, first.first->second)));
            continue;
        }
        // An entry of an object that takes no layout (a field or index whose old visual attributes
        // the format update moved there) names that object: nothing to tell.
        if (!record->m_sUuid.IsNullOrEmpty())
        {
            const auto loaded = m_loadedUuids.find(std::hash<std::string>()(Std(record->m_sUuid)));
            if (loaded != m_loadedUuids.end() && loaded->second.m_sTag == record->m_sElementName)
                continue;
        }
        const XString text =
            record->m_sUuid.IsNullOrEmpty()
                ? XString(XString::FromFormat("The [%ts] entry of the visual-data has no uuid; its layout is "
                                              "applied to no object",
                                              record->m_sElementName))
                : XString(XString::FromFormat("The [%ts] entry of the visual-data names the uuid [%ts], which no "
                                              "object of the project has; its layout is applied to none",
                                              record->m_sElementName, record->m_sUuid));
        WarnAt(file, entry.m_nLine, text);
    }
}

void CProjectLoader::WarnOnAssociationLoadedAgain(const XmlElement& element, const void* association, bool made)
{
    const XString file = ElementFile(element);
    if (made)
    {
        m_loadedAssociations[association] =
            stElementPlace{element->GetNode(), SharedText(file), element->GetElementLine()};
        return;
    }
    const auto first = m_loadedAssociations.find(association);
    if (first == m_loadedAssociations.end() || first->second.m_pElement == element->GetNode() || IsImportDocument(file))
        return;
    Warn(element, XString(XString::FromFormat("The association from [%ts] to [%ts] is the one written at %ts, with "
                                              "the same entities and field pairs; the two are loaded as one, this "
                                              "element's texts and flags read onto it",
                                              Attr(element, Attribute::kFrom), Attr(element, Attribute::kTo),
                                              PlaceSeenFrom(file, first->second.m_sFile, first->second.m_nLine))));
}

bool CProjectLoader::IsImportDocument(const XString& file)
{
    return file.IsNullOrEmpty() || Velkor::TemporaryCleanup::IsRunTemporary(file.GetString()) ||
           Velkor::Xml::IsOwnDocumentPath(Velkor::CFilePath(file));
}

XString CProjectLoader::PlaceSeenFrom(const XString& file, const XString& firstFile, int firstLine)
{
    return firstFile == file ? XString(XString::FromFormat("line %d", firstLine))
                             : XString(XString::FromFormat("%ts:%d", firstFile, firstLine));
}

void CProjectLoader::WarnOnEntityLoadedAgain(const XmlElement& element, OrmModel::XModule module,
                                             OrmModel::XEntity entity)
{
    XmlElement moduleElement;
    for (XmlElement at = element->GetParent(); at && !moduleElement; at = at->GetParent())
        if (IsTag(at, Element::kModule))
            moduleElement = at;
    const XString file = ElementFile(element);
    const XString name = Attr(element, Attribute::kName);
    // The module as its element names it, its local name where the format update made one.
    XString moduleName = moduleElement ? Attr(moduleElement, Attribute::kLocalName) : String::NullString();
    if (moduleName.IsNull() && moduleElement)
        moduleName = Attr(moduleElement, Attribute::kName);
    if (moduleName.IsNull())
        moduleName = module->GetName();
    const auto placed = m_loadedEntities.emplace(entity.GetPtr(), stEntityPlace());
    if (placed.second)
    {
        placed.first->second = stEntityPlace{
            element->GetNode(),       moduleElement ? moduleElement->GetNode() : nullptr, name, moduleName, file,
            element->GetElementLine()};
        return;
    }
    const stEntityPlace& first = placed.first->second;
    if (first.m_pElement == element->GetNode() || IsImportDocument(file))
        return;
    // Names the store tells apart only without letter case are one: the preloader has said so of an
    // entity written twice in one module, or in a module written twice.
    const auto same = [](const XString& a, const XString& b) {
        return !a.IsNull() && !b.IsNull() && !String::CLessNoCase()(a, b) && !String::CLessNoCase()(b, a);
    };
    if (same(name, first.m_sName) &&
        (first.m_pModule == (moduleElement ? moduleElement->GetNode() : nullptr) || same(moduleName, first.m_sModule)))
        return;
    const XString where = PlaceSeenFrom(file, first.m_sFile, first.m_nLine);
    Warn(element,
         XString(XString::FromFormat("The entity [%ts] of module [%ts] is the entity [%ts] of module [%ts] "
                                     "(at %ts) by its full name [%ts]; the two are loaded as one",
                                     name, moduleName, first.m_sName, first.m_sModule, where, entity->GetName())));
}

// ---------------------------------------------------------------------------------------------
// Child-list walkers

void CProjectLoader::LoadEntities(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, Element::kEntity, [&](const XmlElement& child) { LoadEntity(child, module, region); });
}

void CProjectLoader::LoadComments(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, Element::kComment, [&](const XmlElement& child) { LoadComment(child, module, region); });
}

void CProjectLoader::LoadUniversalObjects(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, Element::kUniversalObject,
                    [&](const XmlElement& child) { LoadUniversalObject(child, module, region); });
}

void CProjectLoader::LoadRegions(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region,
                                 TenmLoadModulePhase phase)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, Element::kRegion,
                    [&](const XmlElement& child) { LoadRegion(child, module, region, phase); });
}

void CProjectLoader::LoadCollections(const XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, Element::kCollection,
                    [&](const XmlElement& child) { LoadCollectionObject(child, module, region); });
}

void CProjectLoader::LoadEntitiesInheritances(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    XString expression;
    expression.Format(".//%s/*[local-name()='%s' or local-name()='%s']/..", Element::kEntity,
                      Element::kInheritanceParent, Element::kInheritanceChild);
    OrmModel::CEntityRepository& entities = BoundRepository<OrmModel::CEntityRepository>(m_entityManager);
    ForEachSelected(element, expression.GetString(), [&](const XmlElement& child) {
        const XString uidText = Attr(child, Attribute::kUid);
        const int uid = uidText.IsNull() ? kNullInteger : LeadingInteger(uidText);
        OrmModel::XEntity entity = entities.GetByUid(uid);
        if (entity.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Integrity error, can't find entity with Uid[%d] which should be already loaded",
                                   uid);
        LoadInheritances(child, entity);
    });
}

void CProjectLoader::LoadIndexes(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    OrmModel::CEntityRepository& entities = BoundRepository<OrmModel::CEntityRepository>(m_entityManager);
    ForEachSelected(element, "descendant::index", [&](const XmlElement& child) {
        // The entity its element was loaded into; by name only for an element without uid.
        XmlElement owner = child->GetParent();
        OrmModel::XEntity entity;
        const XString uid = owner ? Attr(owner, Attribute::kUid) : String::NullString();
        if (PresentNotEmpty(uid))
        {
            const int number = LeadingInteger(uid);
            entity = entities.GetByUid(number);
            if (entity.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Integrity error, can't find entity with Uid[%d] which should be already loaded",
                                       number);
        }
        else
        {
            const XString name = owner ? Attr(owner, Attribute::kName) : String::NullString();
            entity =
                BoundRepository<OrmModel::CEntityRepository>(m_entityManager)
                    .GetOrCreate(OrmModel::XProject(), module, name, OrmModel::SearchLocalNameInParentNamespaces, true);
        }
        LoadIndex(child, entity);
    });
}

void CProjectLoader::LoadAssociations(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, "descendant::association",
                    [&](const XmlElement& child) { LoadAssociation(child, module); });
    ForEachSelected(element, "descendant::association-collection",
                    [&](const XmlElement& child) { LoadAssociationCollection(child, module); });
    ForEachSelected(element, "descendant::many-to-many",
                    [&](const XmlElement& child) { LoadManyToMany(child, module); });
}

void CProjectLoader::LoadEmbeddeds(const XmlElement& element, OrmModel::XModule module)
{
    if (module.IsEmpty())
        Usage("objModule");
    ForEachSelected(element, "descendant::embedded", [&](const XmlElement& child) { LoadEmbedded(child, module); });
    ForEachSelected(element, "descendant::embedded-collection",
                    [&](const XmlElement& child) { LoadEmbeddedCollection(child, module); });
}

void CProjectLoader::LoadCollectionEntities(const XmlElement& element, OrmModel::XCollection collection)
{
    if (collection.IsEmpty())
        Usage("objCollection");
    ForEachSelected(element, Element::kCollectionEntity,
                    [&](const XmlElement& child) { LoadCollectionEntity(child, collection); });
}

void CProjectLoader::LoadFields(const XmlElement& element, const OrmModel::XEntity& entity)
{
    if (entity.IsEmpty())
        Usage("objEntity");
    ForEachSelected(element, Element::kField, [&](const XmlElement& child) { LoadField(child, entity); });
}

void CProjectLoader::LoadIndexFields(const XmlElement& element, OrmModel::XIndex index)
{
    if (index.IsEmpty())
        Usage("objIndex");
    ForEachSelected(element, Element::kIndexField, [&](const XmlElement& child) { LoadIndexField(child, index); });
}

void CProjectLoader::LoadInheritances(const XmlElement& element, OrmModel::XEntity entity)
{
    if (entity.IsEmpty())
        Usage("objEntity");
    ForEachSelected(element, Element::kInheritanceParent,
                    [&](const XmlElement& child) { LoadInheritanceParent(child, entity); });
    ForEachSelected(element, Element::kInheritanceChild,
                    [&](const XmlElement& child) { LoadInheritanceChild(child, entity); });
}
} // namespace XmlSerialization
