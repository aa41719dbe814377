#pragma once

// The model class of a row of the table AttributeType: one node of a configuration's
// attribute-type tree.

#include "EditorBase/OrmModel/ormAttribute/CBaseAttributeType.h"

namespace Logic
{
class COrmAttributeDataType;
}

namespace OrmModel
{
class CAttributeType : public BaseObjects::CBaseAttributeType
{
public:
    // The class and type texts as a checked data type; raises on an unknown or forbidden pair.
    // Defined with the attribute logic (Logic/ormAttributes), which its callers link.
    Logic::COrmAttributeDataType GetAttributeTypeTranslated() const;

    // Takes the parent's project configuration first when a parent is given; an empty handle
    // only detaches the node from its parent.
    void SetParentAttributeType(XAttributeType parent);

    // The names from the top-level type down to this one, joined by "/".
    XString GetAttributeFullPath();
};
} // namespace OrmModel
