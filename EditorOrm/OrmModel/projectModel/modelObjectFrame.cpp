/*
 * Holds the single explicit instantiation of the common frame for the 22 project-model tables, and
 * builds the labels of model objects. The member definitions come from the implementation header,
 * while other units see extern declarations and link to the code generated here. Explicit
 * instantiation compiles the members of each template, which is why the generated base of every
 * table is included above the list. A table added to the model needs its base header and its
 * instantiation lines here, or units that rely on the extern declarations fail to link.
 */
#include "EditorOrm/OrmModel/projectModel/modelObjectFrameImpl.h"

#include "EditorOrm/OrmModel/projectModel/CBaseProject.h"
#include "EditorOrm/OrmModel/projectModel/CBaseModule.h"
#include "EditorOrm/OrmModel/projectModel/CBaseRegion.h"
#include "EditorOrm/OrmModel/projectModel/CBaseComment.h"
#include "EditorOrm/OrmModel/projectModel/CBaseUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CBaseEntity.h"
#include "EditorOrm/OrmModel/projectModel/CBaseField.h"
#include "EditorOrm/OrmModel/projectModel/CBaseIndex.h"
#include "EditorOrm/OrmModel/projectModel/CBaseIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CBaseCollection.h"
#include "EditorOrm/OrmModel/projectModel/CBaseCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CBaseAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CBaseAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CBaseAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CBaseAssociationPolymorph.h"
#include "EditorOrm/OrmModel/projectModel/CBaseEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CBaseEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CBaseInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CBaseInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CBaseManyToManyAssociationField.h"
#include "vkCore/vkTranslation/translation.h"

namespace OrmModel
{
namespace Detail
{
// The function text comes from the calling method through VK_MODEL_IDENTIFICATION, while file and
// line are those of the statement below for every caller. Only the function text therefore tells
// the classes apart in the translation look-up.
XString Identification(const char* function, const char* label)
{
    return Velkor::CTranslations::Instance().Translate(Velkor::stLocationInfo(__FILE__, __LINE__, function), label);
}

XString Identification(const char* function, const char* label, const XString& name)
{
    // Only the label is translated; the name is appended untouched. With an untranslated label
    // Region and the name Orders the result is Region 'Orders'. The quotes are added without
    // testing the name, so an empty one leaves Region ''.
    XString text = Identification(function, label);
    text += " '";
    text += name;
    text += "'";
    return text;
}
} // namespace Detail

template class CModelObjectFrame<BaseObjects::CBaseProject>;
// The second line of a pair does not make the first redundant: explicitly instantiating a derived
// class does not explicitly instantiate its base class, so the frame needs a line of its own.
template class CAttributableModelObject<BaseObjects::CBaseProject>;
template class CModelObjectFrame<BaseObjects::CBaseModule>;
template class CAttributableModelObject<BaseObjects::CBaseModule>;
template class CModelObjectFrame<BaseObjects::CBaseRegion>;
template class CAttributableModelObject<BaseObjects::CBaseRegion>;
template class CModelObjectFrame<BaseObjects::CBaseComment>;
template class CAttributableModelObject<BaseObjects::CBaseComment>;
template class CModelObjectFrame<BaseObjects::CBaseUniversalObject>;
template class CAttributableModelObject<BaseObjects::CBaseUniversalObject>;
template class CModelObjectFrame<BaseObjects::CBaseEntity>;
template class CAttributableModelObject<BaseObjects::CBaseEntity>;
template class CModelObjectFrame<BaseObjects::CBaseField>;
template class CAttributableModelObject<BaseObjects::CBaseField>;
template class CModelObjectFrame<BaseObjects::CBaseIndex>;
template class CAttributableModelObject<BaseObjects::CBaseIndex>;
template class CModelObjectFrame<BaseObjects::CBaseIndexField>;
template class CAttributableModelObject<BaseObjects::CBaseIndexField>;
template class CModelObjectFrame<BaseObjects::CBaseCollection>;
template class CAttributableModelObject<BaseObjects::CBaseCollection>;
template class CModelObjectFrame<BaseObjects::CBaseCollectionEntity>;
template class CAttributableModelObject<BaseObjects::CBaseCollectionEntity>;
template class CModelObjectFrame<BaseObjects::CBaseAssociation>;
template class CAttributableModelObject<BaseObjects::CBaseAssociation>;
template class CModelObjectFrame<BaseObjects::CBaseAssociationCollection>;
template class CAttributableModelObject<BaseObjects::CBaseAssociationCollection>;
// This table gets the plain frame only, as do AssociationPolymorph and ManyToManyAssociationField
// below. The attributable layer would require SetOrmAttribute and GetOrmAttribute on the generated
// base, because explicit instantiation compiles both of its members.
template class CModelObjectFrame<BaseObjects::CBaseAssociationField>;
template class CModelObjectFrame<BaseObjects::CBaseAssociationPolymorph>;
template class CModelObjectFrame<BaseObjects::CBaseEmbedded>;
template class CAttributableModelObject<BaseObjects::CBaseEmbedded>;
template class CModelObjectFrame<BaseObjects::CBaseEmbeddedCollection>;
template class CAttributableModelObject<BaseObjects::CBaseEmbeddedCollection>;
template class CModelObjectFrame<BaseObjects::CBaseInheritanceChild>;
template class CAttributableModelObject<BaseObjects::CBaseInheritanceChild>;
template class CModelObjectFrame<BaseObjects::CBaseInheritanceParent>;
template class CAttributableModelObject<BaseObjects::CBaseInheritanceParent>;
template class CModelObjectFrame<BaseObjects::CBaseManyToManyAssociation>;
template class CAttributableModelObject<BaseObjects::CBaseManyToManyAssociation>;
template class CModelObjectFrame<BaseObjects::CBaseManyToManyAssociationEntity>;
template class CAttributableModelObject<BaseObjects::CBaseManyToManyAssociationEntity>;
template class CModelObjectFrame<BaseObjects::CBaseManyToManyAssociationField>;
} // namespace OrmModel
