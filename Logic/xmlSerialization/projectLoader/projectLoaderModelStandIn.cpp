#include "Logic/xmlSerialization/projectLoader/projectLoaderModelStandIn.h"

#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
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
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"

#include <QtCore/QUuid>

#include <atomic>
#include <string>

namespace XmlSerialization
{
namespace ModelStandIn
{
namespace
{
const int kNullInt = 0x7FFFFFFE;

template <class TRepository>
TRepository& Repository(Orm::IOrmEntityManager& em)
{
    TRepository& repository = em.GetRepositoriesMap().GetRepository<TRepository>();
    repository.SetEntityManager(&em);
    return repository;
}

XString LastSegment(const XString& name)
{
    const std::string text(name.GetString(), name.GetLength());
    const size_t at = text.rfind('\\');
    return at == std::string::npos ? name : XString(text.substr(at + 1).c_str());
}

std::string Std(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

int NextUid()
{
    static std::atomic<int> counter{1};
    return counter++;
}

template <class THandle>
THandle Persisted(Orm::IOrmEntityManager& em, THandle handle)
{
    GiveIdentity(handle.GetPtr());
    em.Persist(handle.GetPtr());
    return handle;
}

// The first free name of the numbered row that starts with the name itself.
template <class TExists>
XString FirstFreeName(const XString& name, TExists exists)
{
    XString candidate = name;
    long long next = 2;
    while (exists(candidate))
    {
        candidate = String::CStringNameHelper::GetNextNameInRow(name, next);
        ++next;
    }
    return candidate;
}
} // namespace

bool HasUuid(Orm::IOrmObject* object)
{
    return object && object->GetDataHolder().GetPropertyList().ExistsHolder("uuid");
}

XString GetUuid(Orm::IOrmObject* object)
{
    if (!HasUuid(object))
        return String::NullString();
    return object->GetDataHolder().GetPropertyList().GetHolder("uuid").GetValueAsString(Orm::SerializationCurrent);
}

void SetUuid(Orm::IOrmObject* object, const XString& uuid)
{
    if (HasUuid(object))
        object->GetDataHolder().GetPropertyList().GetHolder("uuid").SetValue(uuid);
}

void GiveIdentity(Orm::IOrmObject* object)
{
    if (!object)
        return;
    Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    if (properties.ExistsHolder("uid") && properties.GetHolder("uid").IsNull())
    {
        XString uid;
        uid.Format("%d", NextUid());
        properties.GetHolder("uid").SetValue(uid);
    }
    for (const char* flag : {"tmpDirtyFlag", "tmpModifiedFlag", "isClosed"})
        if (properties.ExistsHolder(flag) && properties.GetHolder(flag).IsNull())
            properties.GetHolder(flag).SetValue("0");
    if (properties.ExistsHolder("sortOrder") && properties.GetHolder("sortOrder").IsNull())
    {
        XString order;
        order.Format("%d", NextUid());
        properties.GetHolder("sortOrder").SetValue(order);
    }
    if (HasUuid(object) && GetUuid(object).IsNullOrEmpty())
        SetUuid(object, XString(QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8().constData()));
}

OrmModel::XModule ModuleGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project, const XString& name)
{
    OrmModel::XModule module = Repository<OrmModel::CModuleRepository>(em).GetByNameAndProject(name, project);
    if (!module.IsEmpty())
        return module;
    module->SetName(name);
    module->SetLocalName(LastSegment(name));
    module->SetProject(project);
    module->SetOwnerProject(project);
    return Persisted(em, module);
}

OrmModel::XModule ModuleCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XProject project, const XString& name)
{
    OrmModel::CModuleRepository& modules = Repository<OrmModel::CModuleRepository>(em);
    return ModuleGetOrCreate(em, project, FirstFreeName(name, [&](const XString& n) {
                                 return !modules.GetByNameAndProject(n, project).IsEmpty();
                             }));
}

OrmModel::XModule GetTemporaryModule(Orm::IOrmEntityManager& em, OrmModel::XProject project, bool create)
{
    if (create)
        return ModuleGetOrCreate(em, project, "tmp");
    return Repository<OrmModel::CModuleRepository>(em).GetByNameAndProject("tmp", project);
}

OrmModel::XEntity EntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    OrmModel::XProject project = module->GetOwnerProject(false);
    OrmModel::XEntity entity = Repository<OrmModel::CEntityRepository>(em).GetByNameAndProject(name, project);
    if (!entity.IsEmpty())
        return entity;
    entity->SetName(name);
    entity->SetLocalName(LastSegment(name));
    entity->SetModule(module);
    entity->SetOwnerProject(project);
    return Persisted(em, entity);
}

OrmModel::XEntity EntityCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    OrmModel::XProject project = module->GetOwnerProject(false);
    OrmModel::CEntityRepository& entities = Repository<OrmModel::CEntityRepository>(em);
    return EntityGetOrCreate(em, module, FirstFreeName(name, [&](const XString& n) {
                                 return !entities.GetByNameAndProject(n, project).IsEmpty();
                             }));
}

OrmModel::XEntity EntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project, OrmModel::XModule module,
                                    XString name, int searchMode, bool inTemporaryModule)
{
    if (name.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Can't get object[%s] with NULL name", OrmModel::ProjectModel::Entity::Get().GetName());
    if (project.IsEmpty())
        project = module->GetOwnerProject(false);
    const std::string text = Std(name);
    if (text.find('\\') != std::string::npos && text[0] != '\\')
        name = XString(("\\" + text).c_str());
    OrmModel::CEntityRepository& entities = Repository<OrmModel::CEntityRepository>(em);
    OrmModel::XEntity found = entities.GetByNameAndProject(name, project);
    if (found.IsEmpty() && searchMode == 1 && Std(name).find('\\') == std::string::npos)
    {
        OrmModel::XEntityArray candidates = entities.GetByLocalNameAndProject(name, project);
        if (!candidates.IsEmpty() && candidates->GetCount() > 0)
        {
            std::string ns = module.IsEmpty() ? std::string() : Std(module->GetNamespace());
            if (module.IsEmpty() || module->GetNamespace().IsNull())
                ns.clear();
            while (found.IsEmpty())
            {
                for (size_t i = 0; i < candidates->GetCount() && found.IsEmpty(); ++i)
                {
                    OrmModel::CEntity* candidate = candidates->GetAt(i);
                    const XString candidateNs = candidate->GetNamespace();
                    if (ns.empty() || (!candidateNs.IsNull() && Std(candidateNs).compare(0, ns.size(), ns) == 0))
                        found.Attach(candidate);
                }
                if (ns.empty())
                    break;
                const size_t at = ns.rfind('\\');
                ns = at == std::string::npos || at == 0 ? std::string() : ns.substr(0, at);
            }
        }
    }
    if (!found.IsEmpty())
        return found;
    OrmModel::XModule target = (inTemporaryModule || module.IsEmpty()) ? GetTemporaryModule(em, project, true) : module;
    return EntityGetOrCreate(em, target, name);
}

OrmModel::XCollection CollectionGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    OrmModel::XProject project = module->GetOwnerProject(false);
    OrmModel::XCollection collection =
        Repository<OrmModel::CCollectionRepository>(em).GetByNameAndProject(name, project);
    if (!collection.IsEmpty())
        return collection;
    collection->SetName(name);
    collection->SetLocalName(LastSegment(name));
    collection->SetModule(module);
    collection->SetOwnerProject(project);
    return Persisted(em, collection);
}

OrmModel::XCollection CollectionCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    OrmModel::XProject project = module->GetOwnerProject(false);
    OrmModel::CCollectionRepository& collections = Repository<OrmModel::CCollectionRepository>(em);
    return CollectionGetOrCreate(em, module, FirstFreeName(name, [&](const XString& n) {
                                     return !collections.GetByNameAndProject(n, project).IsEmpty();
                                 }));
}

OrmModel::XField FieldGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name,
                                  bool* created)
{
    OrmModel::CFieldRepository& fields = Repository<OrmModel::CFieldRepository>(em);
    OrmModel::XEntity current = entity;
    for (int depth = 0; !current.IsEmpty() && depth < 64; ++depth)
    {
        OrmModel::XField found = fields.GetByNameAndEntity(name, current);
        if (!found.IsEmpty())
        {
            if (created)
                *created = false;
            return found;
        }
        OrmModel::XInheritanceChild child = current->GetInheritanceChild(false);
        if (child.IsEmpty())
            break;
        OrmModel::XInheritanceParent parent = child->GetInheritanceParent(false);
        if (parent.IsEmpty())
            break;
        current = parent->GetBaseEntity(false);
    }
    OrmModel::XField field;
    field->SetName(name);
    field->SetEntity(entity);
    field->SetOwnerProject(entity->GetOwnerProject(false));
    if (created)
        *created = true;
    return Persisted(em, field);
}

OrmModel::XField FieldCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name)
{
    OrmModel::CFieldRepository& fields = Repository<OrmModel::CFieldRepository>(em);
    const XString free =
        FirstFreeName(name, [&](const XString& n) { return !fields.GetByNameAndEntity(n, entity).IsEmpty(); });
    OrmModel::XField field;
    field->SetName(free);
    field->SetEntity(entity);
    field->SetOwnerProject(entity->GetOwnerProject(false));
    return Persisted(em, field);
}

OrmModel::XIndex IndexGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name)
{
    OrmModel::XIndex index = Repository<OrmModel::CIndexRepository>(em).GetByNameAndEntity(name, entity);
    if (!index.IsEmpty())
        return index;
    index->SetName(name);
    index->SetEntity(entity);
    index->SetOwnerProject(entity->GetOwnerProject(false));
    return Persisted(em, index);
}

OrmModel::XIndex IndexCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name)
{
    OrmModel::CIndexRepository& indexes = Repository<OrmModel::CIndexRepository>(em);
    return IndexGetOrCreate(em, entity, FirstFreeName(name, [&](const XString& n) {
                                return !indexes.GetByNameAndEntity(n, entity).IsEmpty();
                            }));
}

OrmModel::XRegion RegionCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, OrmModel::XRegion parent,
                               const XString& caption)
{
    OrmModel::XRegion region;
    region->SetCaption(caption);
    if (!parent.IsEmpty())
        region->SetOwnerRegion(parent);
    region->SetModule(module);
    region->SetOwnerProject(module->GetOwnerProject(false));
    return Persisted(em, region);
}

OrmModel::XComment CommentCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& caption)
{
    OrmModel::XComment comment;
    comment->SetCaption(caption);
    comment->SetModule(module);
    comment->SetOwnerProject(module->GetOwnerProject(false));
    return Persisted(em, comment);
}

OrmModel::XUniversalObject UniversalObjectCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module,
                                                 const XString& name)
{
    OrmModel::XUniversalObject object;
    object->SetName(name);
    object->SetModule(module);
    object->SetOwnerProject(module->GetOwnerProject(false));
    return Persisted(em, object);
}

OrmModel::XCollectionEntity CollectionEntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XCollection collection,
                                                        OrmModel::XEntity entity)
{
    OrmModel::XCollectionEntity membership =
        Repository<OrmModel::CCollectionEntityRepository>(em).GetByCollectionAndEntity(collection, entity);
    if (!membership.IsEmpty())
        return membership;
    membership->SetCollection(collection);
    membership->SetEntity(entity);
    membership->SetOwnerProject(collection->GetOwnerProject(false));
    return Persisted(em, membership);
}

OrmModel::XIndexField IndexFieldGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XIndex index, OrmModel::XField field)
{
    OrmModel::XIndexField indexField = Repository<OrmModel::CIndexFieldRepository>(em).GetByFieldAndIndex(field, index);
    if (!indexField.IsEmpty())
        return indexField;
    indexField->SetIndex(index);
    indexField->SetField(field);
    indexField->SetOwnerProject(index->GetOwnerProject(false));
    return Persisted(em, indexField);
}

OrmModel::XInheritanceParent InheritanceParentGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity base)
{
    OrmModel::XInheritanceParent parent = Repository<OrmModel::CInheritanceParentRepository>(em).GetByBaseEntity(base);
    if (!parent.IsEmpty())
        return parent;
    parent->SetBaseEntity(base);
    parent->SetOwnerProject(base->GetOwnerProject(false));
    return Persisted(em, parent);
}

OrmModel::XInheritanceChild InheritanceChildGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity base,
                                                        OrmModel::XEntity derived)
{
    OrmModel::XInheritanceChild child =
        Repository<OrmModel::CInheritanceChildRepository>(em).GetByDerivedEntity(derived);
    if (!child.IsEmpty())
        return child;
    OrmModel::XInheritanceParent parent = InheritanceParentGetOrCreate(em, base);
    child->SetChildEntity(derived);
    child->SetInheritanceParent(parent);
    child->SetOwnerProject(derived->GetOwnerProject(false));
    return Persisted(em, child);
}

OrmModel::XInheritanceType InheritanceTypeGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProjectCfg cfg,
                                                      const XString& name)
{
    OrmModel::XInheritanceType type =
        Repository<OrmModel::CInheritanceTypeRepository>(em).GetByNameAndProjectCfg(name, cfg);
    if (!type.IsEmpty())
        return type;
    type->SetName(name);
    type->SetProjectCfg(cfg);
    em.Persist(type.GetPtr());
    return type;
}

int GetAndIncreaseEntityOrder(OrmModel::XProject project)
{
    int counter = project->GetInnerEntityCounter();
    if (counter == kNullInt)
        counter = 1;
    project->SetInnerEntityCounter(counter + 1);
    return counter;
}

Velkor::CFilePath GetRootDirectory(OrmModel::XProject project)
{
    return Velkor::CFilePath(project->GetFullFileName()).GetPath();
}

namespace
{
Velkor::CFilePath JoinPath(const Velkor::CFilePath& base, const XString& relative)
{
    if (relative.IsNullOrEmpty())
        return base;
    Velkor::CFilePath path(relative);
    if (path.IsAbsolutePath())
        return path.GetNormalizedPath();
    return Velkor::CFilePath(base, path).GetNormalizedPath();
}

Velkor::CFilePath ModuleAbsoluteExportPath(OrmModel::XModule module)
{
    return JoinPath(ModuleAbsoluteParentExportPath(module), module->GetRelativeImportExportPath());
}

Velkor::CFilePath RegionAbsoluteExportPath(OrmModel::XRegion region)
{
    return JoinPath(RegionAbsoluteParentExportPath(region), region->GetRelativeImportExportPath());
}
} // namespace

Velkor::CFilePath ModuleAbsoluteParentExportPath(OrmModel::XModule module)
{
    const Velkor::CFilePath root = GetRootDirectory(module->GetOwnerProject(false));
    const XString storage = module->GetRelativeStoragePath();
    if (storage.IsNullOrEmpty())
        return root;
    return JoinPath(root, Velkor::CFilePath(storage).GetPath().GetAsString());
}

Velkor::CFilePath RegionAbsoluteParentExportPath(OrmModel::XRegion region)
{
    OrmModel::XRegion owner = region->GetOwnerRegion(false);
    if (!owner.IsEmpty())
        return RegionAbsoluteExportPath(owner);
    return ModuleAbsoluteExportPath(region->GetModule(false));
}
} // namespace ModelStandIn
} // namespace XmlSerialization
