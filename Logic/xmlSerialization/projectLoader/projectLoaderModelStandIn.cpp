/*
 * Finds or creates model objects for the loader by forwarding to the model's repositories, and
 * fills in the identifying columns of ORM objects. The lookups share one path: a helper takes the
 * repository from the given entity manager's map, binds it to that manager, and the call then goes
 * to it. The uuid and identity functions bypass the repositories and work on an object's property
 * list by column name, so they serve objects of different tables and first test that a column
 * exists. The code keeps no state of its own; what changes lives in the entity manager, its
 * repositories and the objects passed in.
 */
#include "Logic/xmlSerialization/projectLoader/projectLoaderModelStandIn.h"

#include "EditorBase/OrmModel/Behaviors/iUniqueProjectNumber.h"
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

#include <string>

namespace XmlSerialization
{
namespace ModelStandIn
{
namespace
{
const int kNullInt = 0x7FFFFFFE;

// Binds the repository to em on each call, before anything is asked of it, so the lookup that
// follows works with the manager the caller passed. The result is a reference to the repository
// reached through the map, not a copy owned here.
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

// Each call draws a new project number and narrows it to int. GiveIdentity calls it separately for
// uid and sortOrder, so the two columns do not share one draw.
int NextUid()
{
    return static_cast<int>(Logic::IUniqueProjectNumber::GenerateUniqueProjectNumber());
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

// The null test runs first and short-circuits, so GetUuid and SetUuid accept a null object through
// this check.
bool HasUuid(Orm::IOrmObject* object)
{
    return object && object->GetDataHolder().GetPropertyList().ExistsHolder("uuid");
}

// A null object, a table without the column and an unset uuid can all read as null or empty here.
// Use HasUuid to tell a missing column from a missing value.
XString GetUuid(Orm::IOrmObject* object)
{
    if (!HasUuid(object))
        return String::NullString();
    return object->GetDataHolder().GetPropertyList().GetHolder("uuid").GetValueAsString(Orm::SerializationCurrent);
}

// Does nothing when the object is null or has no uuid column, and reports neither case. An
// existing uuid is overwritten, so a caller that wants to keep it must test first, as GiveIdentity
// does.
void SetUuid(Orm::IOrmObject* object, const XString& uuid)
{
    if (HasUuid(object))
        object->GetDataHolder().GetPropertyList().GetHolder("uuid").SetValue(uuid);
}

// Fills only columns that exist and hold no value yet, so an object that already carries loaded
// values keeps them. Besides uid and uuid it also sets three flags and the sort order. Call it
// after the known values are set, or generated ones take their place.
void GiveIdentity(Orm::IOrmObject* object)
{
    if (!object)
        return;
    Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    // The existence test must stay ahead of GetHolder, since not every table has the column. The
    // number is written as text: a draw of 57 is stored as "57".
    if (properties.ExistsHolder("uid") && properties.GetHolder("uid").IsNull())
    {
        XString uid;
        uid.Format("%d", NextUid());
        properties.GetHolder("uid").SetValue(uid);
    }
    // Only a null flag becomes "0"; one already set to "1" stays "1".
    for (const char* flag : {"tmpDirtyFlag", "tmpModifiedFlag", "isClosed"})
        if (properties.ExistsHolder(flag) && properties.GetHolder(flag).IsNull())
            properties.GetHolder(flag).SetValue("0");
    // A new object gets a generated number as its order, not a position counted among its
    // siblings. An order already present, zero included, is kept as long as it is not null.
    if (properties.ExistsHolder("sortOrder") && properties.GetHolder("sortOrder").IsNull())
    {
        XString order;
        order.Format("%d", NextUid());
        properties.GetHolder("sortOrder").SetValue(order);
    }
    // An empty uuid counts as missing here, while the columns above are tested for null only.
    // Without the HasUuid test, a table lacking the column would read as empty and a uuid would be
    // generated only for SetUuid to drop it.
    if (HasUuid(object) && GetUuid(object).IsNullOrEmpty())
        SetUuid(object, Logic::IUniqueProjectNumber::GenerateUniversalyUniqueIdentifier());
}

OrmModel::XModule ModuleGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project, const XString& name)
{
    return Repository<OrmModel::CModuleRepository>(em).GetOrCreate(project, name);
}

OrmModel::XModule ModuleCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XProject project, const XString& name)
{
    return Repository<OrmModel::CModuleRepository>(em).CreateUnique(project, name);
}

OrmModel::XModule GetTemporaryModule(Orm::IOrmEntityManager& em, OrmModel::XProject project, bool create)
{
    return Repository<OrmModel::CModuleRepository>(em).GetTemporaryModule(project, create);
}

OrmModel::XEntity EntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    return Repository<OrmModel::CEntityRepository>(em).GetOrCreate(module, name);
}

OrmModel::XEntity EntityCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    return Repository<OrmModel::CEntityRepository>(em).CreateUnique(module, name);
}

// Unlike the overload above, this one passes the project, a search mode and the temporary-module
// flag, so the entity returned need not belong to the given module.
OrmModel::XEntity EntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project, OrmModel::XModule module,
                                    XString name, int searchMode, bool inTemporaryModule)
{
    // Only mode 0 selects the full-name search. Every other value, not just 1, selects the search
    // by local name through the parent namespaces.
    return Repository<OrmModel::CEntityRepository>(em).GetOrCreate(
        project, module, name, searchMode == 0 ? OrmModel::SearchFullName : OrmModel::SearchLocalNameInParentNamespaces,
        inTemporaryModule);
}

OrmModel::XCollection CollectionGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name)
{
    return Repository<OrmModel::CCollectionRepository>(em).GetOrCreate(module, name);
}

// The created pointer is handed on as it is and defaults to null in the declaration, for callers
// that don't need to know whether the field is new.
OrmModel::XField FieldGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name,
                                  bool* created)
{
    return Repository<OrmModel::CFieldRepository>(em).GetOrCreate(entity, name, created);
}

OrmModel::XField FieldCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name)
{
    return Repository<OrmModel::CFieldRepository>(em).CreateUnique(entity, name);
}

OrmModel::XIndex IndexGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name)
{
    return Repository<OrmModel::CIndexRepository>(em).GetOrCreate(entity, name);
}

OrmModel::XIndex IndexCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name)
{
    return Repository<OrmModel::CIndexRepository>(em).CreateUnique(entity, name);
}

OrmModel::XIndexField IndexFieldGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XIndex index, OrmModel::XField field)
{
    return Repository<OrmModel::CIndexFieldRepository>(em).GetOrCreate(index, field);
}

// A type already found for this name and configuration is returned unchanged. Only the missing
// case sets the name and owning configuration and then persists, so the object has both by the
// time the manager receives it.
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

// Each call advances the project's counter, so call it once per entity and keep the result; asking
// again yields a different order.
int GetAndIncreaseEntityOrder(OrmModel::XProject project)
{
    return project->GetAndIncreaseEntityOrder();
}

Velkor::CFilePath GetRootDirectory(OrmModel::XProject project)
{
    return project->GetRootDirectory();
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
} // namespace

Velkor::CFilePath ModuleAbsoluteParentExportPath(OrmModel::XModule module)
{
    return module->GetAbsoluteParentExportPath();
}
} // namespace ModelStandIn
} // namespace XmlSerialization
