#pragma once

// The model class of a row of the table Field.

#include "EditorOrm/OrmModel/projectModel/CBaseField.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseField>;
extern template class CAttributableModelObject<BaseObjects::CBaseField>;

class CField : public CAttributableModelObject<BaseObjects::CBaseField>
{
public:
    // Takes the next sort order of the process.
    CField();

    // Gives the object the parent's owner project, then sets the link.
    void SetEntity(XEntity entity);

    // Takes the data type, size, scale and sign of the other field (in the object only).
    void CopyAttributesRequiredForAssociation(XField other);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
