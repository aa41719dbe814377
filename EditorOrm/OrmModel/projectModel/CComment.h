#pragma once

// The model class of a row of the table Comment.

#include "EditorOrm/OrmModel/projectModel/CBaseComment.h"
#include "EditorOrm/OrmModel/projectModel/placedModelObject.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseComment>;
extern template class CAttributableModelObject<BaseObjects::CBaseComment>;
extern template class CPlacedModelObject<BaseObjects::CBaseComment>;

class CComment : public CPlacedModelObject<BaseObjects::CBaseComment>
{
public:
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
