#pragma once

// The repository of the table AttributeType: look-ups in a configuration's attribute-type tree,
// by name under a parent, by path and by the correct child when references are followed, and
// the creation of the types that are missing. Defined with the attribute logic
// (Logic/ormAttributes), which its callers link.

#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeBaseRepository.h"

namespace OrmModel
{
class CAttributeTypeRepository : public BaseObjects::CAttributeTypeBaseRepository
{
public:
    // A new persisted type; section "root" without parent, else the parent's ("root" and null
    // become "orm"). Class and type stay null.
    XAttributeType CreateAttributeType(XProjectCfg cfg, XAttributeType parent, XString name);
    XAttributeType GetOrCreateWithoutRefEvaluating(XProjectCfg cfg, XAttributeType parent, XString name);
    // The configuration is the parent's.
    XAttributeType GetOrCreateWithoutRefEvaluating(XAttributeType parent, XString name);
    // Raises "Unknown attribute type [%ts/%ts]" when there is no such child.
    XAttributeType GetChildWithoutRefEvaluating(XAttributeType parent, XString name);
    XAttributeType GetOrCreateChildWithoutRefEvaluating(XAttributeType parent, XString name);
    // A child that keeps an attribute the configuration does not define: class "attribute",
    // type "string"; a scalar parent becomes a struct.
    XAttributeType CreateAutomaticallyChildAttributeType(XAttributeType parent, XString name);

    // Steps separated by "/", empty steps ignored, ".." to the parent; empty when not found.
    XAttributeType GetByPathWithoutRefEvaluating(XProjectCfg cfg, XString path);
    XAttributeType GetByPathWithoutRefEvaluating(XProjectCfg cfg, XString path, XAttributeType start);
    // The same walk through the correct children (references followed).
    XAttributeType FindByPath(XProjectCfg cfg, XString path);
    XAttributeType FindByPath(XProjectCfg cfg, XString path, XAttributeType start);

    // The type an attribute named name below an attribute of type parent must have.
    XAttributeType FindCorrectChild(XAttributeType parent, XString name);
    XAttributeType FindCorrectChild(XAttributeType parent, XString name, XProjectCfg cfg);
    XAttributeType FindOrCreateCorrectChild(XAttributeType parent, XString name);
    XAttributeType FindOrCreateCorrectChild(XAttributeType parent, XString name, XProjectCfg cfg);
    XAttributeType FindCorrectChildHelper(XAttributeType parent, XString name, bool create, XProjectCfg cfg);

    // The top-level type of a kind of model object (or of that name), created with class
    // "struct" and section "root" when missing; flushed after creation when flush is set.
    XAttributeType GetRootAttributeTypeForSpecifiedEntity(XProjectCfg cfg, Velkor::Orm::StaticObjectType objectType,
                                                          bool flush);
    XAttributeType GetRootAttributeTypeForSpecifiedEntity(XProjectCfg cfg, XString rootName, bool flush);
    // The same for one model object, in its owner project's configuration.
    XAttributeType GetRootAttributeTypeForSpecifiedEntity(Velkor::Orm::StaticObjectType objectType, long objectId,
                                                          bool flush);

    XAttributeTypeArray GetAllAttributeTypes(XProjectCfg cfg);
    // The direct children by name.
    XAttributeTypeArray GetOrderedChildAttributeTypes(XAttributeType parent);
};
} // namespace OrmModel
