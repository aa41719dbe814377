#pragma once

// The repository of the table Field: find-or-create by name along the inheritance chain, free
// names, primary-key fields, fields in their sort order and look-ups by id.

#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

#include <set>

namespace OrmModel
{
class CFieldRepository : public CNotifyDeleteRepository<BaseObjects::CFieldBaseRepository, CField>
{
public:
    // The field of that name in the entity or, up the inheritance chain, in a base entity; else a
    // new persisted field of the entity. created tells which, when given.
    XField GetOrCreate(XEntity entity, XString name, bool* created = nullptr);
    // A new field of the entity under the first free name of the row name, name2, ...; a name is
    // free when neither the entity nor a base entity has a field of that name.
    XField CreateUnique(XEntity entity, XString name);
    XFieldArray GetPrimaryKeyFields(XEntity entity);
    XFieldArray GetFieldsOrderedBySortOrder(XEntity entity);
    bool CheckNameUniqueness(long objectId, long entityId, XString name);
    long GetProjectId(long fieldId);
    long GetOwnerEntityId(long fieldId);
    // The names of the fields joined by commas; the empty string for no ids.
    XString GetFieldNamesByIds(const std::set<long>& ids);

private:
    // The field of that name in the entity or up its chain (each entity visited once).
    XField FindInChain(XEntity entity, const XString& name);
};
} // namespace OrmModel
