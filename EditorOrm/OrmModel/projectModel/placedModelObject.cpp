/*
 * Works out where a placed model object hangs, in a region or directly in its module, and derives
 * its parent and parent namespace from that. The template bodies sit here instead of in the
 * header, so the explicit instantiations at the end are what other translation units link against.
 */
#include "EditorOrm/OrmModel/projectModel/placedModelObject.h"

#include "EditorOrm/OrmModel/projectModel/CBaseCollection.h"
#include "EditorOrm/OrmModel/projectModel/CBaseComment.h"
#include "EditorOrm/OrmModel/projectModel/CBaseEntity.h"
#include "EditorOrm/OrmModel/projectModel/CBaseUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

namespace OrmModel
{
template <class TBase>
void CPlacedModelObject<TBase>::SetModule(XModule module)
{
    this->TakeOwnerProjectOf(module);
    TBase::SetModule(module);
}

template <class TBase>
Velkor::Orm::XOrmObjectBase CPlacedModelObject<TBase>::GetModelDirectParent()
{
    if (this->HasRegion())
        return Detail::AsObjectHandle(this->GetRegion(false));
    return Detail::AsObjectHandle(this->GetModule(false));
}

template <class TBase>
XString CPlacedModelObject<TBase>::GetParentNamespace()
{
    if (this->HasRegion())
        return this->GetRegion(false)->GetNamespace();
    return this->GetModule(false)->GetNamespace();
}

template <class TBase>
void CPlacedModelObject<TBase>::onObjectDuplicated()
{
    this->ResetVisualPosition();
}

// A further placed class needs its base added to this list. Its users see only the declarations in
// the header, so a missing line shows up as unresolved symbols at link time.
template class CPlacedModelObject<BaseObjects::CBaseCollection>;
template class CPlacedModelObject<BaseObjects::CBaseComment>;
template class CPlacedModelObject<BaseObjects::CBaseEntity>;
template class CPlacedModelObject<BaseObjects::CBaseUniversalObject>;
} // namespace OrmModel
