#pragma once

// The model operations the loader needs, in one place: modules, entities, fields, indexes and
// index fields, the project's entity order and the module paths forward to the model's
// repositories and classes; collections, regions, comments, universal objects, collection
// entities and inheritance records still follow those repositories' contracts here until they
// land.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace XmlSerialization
{
namespace ModelStandIn
{
namespace Orm = Velkor::Orm;

// The object's uuid column; false when its table has none.
bool HasUuid(Orm::IOrmObject* object);
XString GetUuid(Orm::IOrmObject* object);
void SetUuid(Orm::IOrmObject* object, const XString& uuid);
// A new object's uid and uuid when it has none yet.
void GiveIdentity(Orm::IOrmObject* object);

OrmModel::XModule ModuleGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project, const XString& name);
OrmModel::XModule ModuleCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XProject project, const XString& name);
OrmModel::XModule GetTemporaryModule(Orm::IOrmEntityManager& em, OrmModel::XProject project, bool create);

OrmModel::XEntity EntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name);
OrmModel::XEntity EntityCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name);
// The namespace search (mode 1 also by local name, nearest namespace first); a missing entity
// is created in "tmp" when the flag is set or no module is given.
OrmModel::XEntity EntityGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProject project, OrmModel::XModule module,
                                    XString name, int searchMode, bool inTemporaryModule);

// The collection repository's GetOrCreate(module, name).
OrmModel::XCollection CollectionGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XModule module, const XString& name);

// In the entity, then up its inheritance chain; created in the entity when missing.
OrmModel::XField FieldGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name,
                                  bool* created = nullptr);
OrmModel::XField FieldCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name);
OrmModel::XIndex IndexGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name);
OrmModel::XIndex IndexCreateUnique(Orm::IOrmEntityManager& em, OrmModel::XEntity entity, const XString& name);

OrmModel::XIndexField IndexFieldGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XIndex index, OrmModel::XField field);
OrmModel::XInheritanceType InheritanceTypeGetOrCreate(Orm::IOrmEntityManager& em, OrmModel::XProjectCfg cfg,
                                                      const XString& name);

// The entity counter of the project (null counts as 1); the counter plus one is stored.
int GetAndIncreaseEntityOrder(OrmModel::XProject project);
Velkor::CFilePath GetRootDirectory(OrmModel::XProject project);
Velkor::CFilePath ModuleAbsoluteParentExportPath(OrmModel::XModule module);
} // namespace ModelStandIn
} // namespace XmlSerialization
