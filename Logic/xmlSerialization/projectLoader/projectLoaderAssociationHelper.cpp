/*
 * Fills in the missing half of an association's field pair from what the two entities already
 * hold. The combined entry point completes the from name first and the to name second, and either
 * step can also be called by itself. Results come back through the name references, while lookups,
 * and in one case the creation of a field, go through the entity manager passed in. The class
 * keeps no state between calls. With `raise` set, an unmatched from name or an ambiguous primary
 * key throws.
 */
#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociationHelper.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/elementTemplates/elementTemplates.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"

namespace XmlSerialization
{
// A null and an empty name both count as missing. The from step runs before the to step, so with
// both names missing it searches with `id` assumed as the to name.
void CProjectLoaderAssociationHelper::ProcessMissingAssociationField(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     OrmModel::XEntity fromEntity,
                                                                     OrmModel::XEntity toEntity, XString& fromName,
                                                                     XString& toName, bool raise)
{
    if (!fromName.IsNullOrEmpty() && !toName.IsNullOrEmpty())
        return;
    if (fromName.IsNullOrEmpty())
        ProcessMissingAssociationFieldFrom(entityManager, fromEntity, toEntity, fromName, toName, raise);
    if (toName.IsNullOrEmpty())
        ProcessMissingAssociationFieldTo(entityManager, fromEntity, toEntity, fromName, toName, raise);
}

void CProjectLoaderAssociationHelper::ProcessMissingAssociationFieldFrom(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                         OrmModel::XEntity fromEntity,
                                                                         OrmModel::XEntity toEntity, XString& fromName,
                                                                         XString& toName, bool raise)
{
    OrmModel::CFieldRepository& fields = entityManager.GetRepositoriesMap().GetRepository<OrmModel::CFieldRepository>();
    fields.SetEntityManager(&entityManager);
    const XString to = toName.IsNullOrEmpty() ? XString("id") : toName;
    XString a;
    // For a to entity with the local name UserGroup and no to name, the first candidate is
    // `UserGroup_id`; the other two are underscore forms of that same text.
    a.Format("%ts_%ts", toEntity->GetLocalName(), to);
    const XString b = String::CStringNameHelper::ConvertCamelCaseToUnderline(a, '_', true, false);
    const XString c = String::CStringNameHelper::ConvertCamelCaseToUnderline(a, '_', false, false);
    for (const XString& candidate : {a, b, c})
    {
        OrmModel::XField found = fields.GetByNameAndEntity(candidate, fromEntity);
        if (!found.IsEmpty())
        {
            // The candidates are tried in order, so the unconverted name wins when several exist.
            // The result is the name stored on the field, not the candidate text.
            fromName = found->GetName();
            return;
        }
    }
    if (raise)
        VK_THROW_EXCEPTION_MSG("Missing or unknown from field. In association from [%ts] to [%ts] is missing `from` "
                               "field. Following automatic fields not found [%ts,%ts,%ts]",
                               fromEntity->GetName(), toEntity->GetName(), a, b, c);
}

// The count of the to entity's primary key fields decides: one gives its name, none makes a new
// field, several are ambiguous. The middle case changes the model even when raise is false.
void CProjectLoaderAssociationHelper::ProcessMissingAssociationFieldTo(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                       OrmModel::XEntity fromEntity,
                                                                       OrmModel::XEntity toEntity, XString&,
                                                                       XString& toName, bool raise)
{
    OrmModel::CFieldRepository& fields = entityManager.GetRepositoriesMap().GetRepository<OrmModel::CFieldRepository>();
    fields.SetEntityManager(&entityManager);
    OrmModel::XFieldArray keys = fields.GetPrimaryKeyFields(toEntity);
    if (keys->GetCount() == 1)
    {
        toName = keys->GetAt(0)->GetName();
        return;
    }
    if (keys->GetCount() == 0)
    {
        // The template configuration is that of the from entity's project; without a project an
        // empty configuration handle is passed on.
        OrmModel::XProject project = fromEntity->GetOwnerProject(false);
        CElementTemplates templates(entityManager,
                                    project.IsEmpty() ? OrmModel::XProjectCfg() : project->GetProjectCfg(false));
        Velkor::Orm::XOrmObjectBase parent;
        parent.Attach(toEntity.GetPtr());
        Velkor::Orm::XOrmObjectBase made = templates.CreateObjectFromTemplate(
            "field", "create", "primary-field", parent, "id", 17, CElementTemplates::TmapTemplateXmlAttributes());
        // The template may yield nothing, or an object that is not a field; the to name then stays
        // as it was.
        OrmModel::CField* field = made.IsEmpty() ? nullptr : dynamic_cast<OrmModel::CField*>(made.GetPtr());
        if (field)
            toName = field->GetName();
        return;
    }
    if (raise)
        VK_THROW_EXCEPTION_MSG("Association from [%ts] to [%ts] doesn't have filled `to` field but destination entity "
                               "has more than one PK",
                               fromEntity->GetName(), toEntity->GetName());
}
} // namespace XmlSerialization
