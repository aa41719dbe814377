#pragma once

// The repository of the table ManyToManyAssociationField: the field pairs of a many-to-many
// side, one per side and pair of fields.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CManyToManyAssociationFieldRepository
    : public CNotifyDeleteRepository<BaseObjects::CManyToManyAssociationFieldBaseRepository,
                                     CManyToManyAssociationField>
{
public:
    // The handle of one field pair (the table has no X typedef of its own).
    typedef Velkor::SmartObject3::CSingleContainer<
        CManyToManyAssociationField, Velkor::SmartObject3::CMemoryManagerGraphImpl, Velkor::Orm::IOrmObject>
        TPairHandle;

    TPairHandle GetOrCreate(XManyToManyAssociationEntity associationEntity, XField fromField, XField toField);
};
} // namespace OrmModel
