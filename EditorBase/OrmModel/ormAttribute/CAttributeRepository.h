#pragma once

// The repository of the table Attribute: the children of a node by type, position and key, in
// their defined order, the siblings of a node, the renumbering of an ordered container and all
// nodes of a project linked into trees. Numeric keys order by value, then keys as text without
// regard to case, then ids. Defined with the attribute logic (Logic/ormAttributes), which its
// callers link.

#include "EditorBase/OrmModel/ormAttribute/CAttributeBaseRepository.h"

namespace OrmModel
{
class CAttributeRepository : public BaseObjects::CAttributeBaseRepository
{
public:
    XAttribute FindChildAttributeByType(XAttribute parent, XAttributeType type);
    // 0-based; keyed containers ("ordered", "indexed") count in key order, others by id.
    XAttribute FindChildAttributeByPosition(XAttribute parent, int position);
    // Keys compare without regard to case; a null key finds a child without key.
    XAttribute FindChildAttributeByKey(XAttribute parent, XString key);
    // By key for keyed containers, then by id in every case.
    XAttributeArray GetCorrectlyOrderedChildAttributes(XAttribute parent);
    // Every node of the project in one query, each in its parent's child list in key order.
    XAttributeArray GetAllAttributesLinkedAndOrdered(XProject project);
    long GetAttributeChildCount(XAttribute parent);
    // The node and its siblings whose key is at least (forward) or at most its own, nearest
    // first; limit -1 takes all. Empty for a root or a node without key.
    XAttributeArray GetCorrectlyOrderedSiblingAttributes(XAttribute node, bool forward, long limit);
    bool ReorderAttributeKeysForChild(XAttribute child);
    // Keys "000", "001", ... in the defined order; raises for a parent that is not "ordered".
    bool ReorderAttributeKeys(XAttribute parent);
};
} // namespace OrmModel
