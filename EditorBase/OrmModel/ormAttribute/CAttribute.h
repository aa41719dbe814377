#pragma once

// The model class of a row of the table Attribute: one node of a model object's attribute tree.

#include "EditorBase/OrmModel/Behaviors/iUndoRedoAble.h"
#include "EditorBase/OrmModel/ormAttribute/CBaseAttribute.h"

namespace OrmModel
{
class CAttribute : public BaseObjects::CBaseAttribute, public Logic::IUndoRedoAble
{
public:
    // Puts the node under the parent and takes over the parent's project and tree root (the
    // parent itself when it is a root). The parent handle must hold a node.
    void SetParentAttribute(XAttribute parent);

    // The child list was read from the store or a child was added to it in memory.
    bool IsChildAttributesArrayLoaded() const;

    // Each write and removal goes to the undo/redo log of the node's project when it records.
    void onPostInsert() override;
    void onPreUpdate() override;
    void onPreRemove() override;
    // After the row is removed: the node lets go of its project and its type (and so leaves the
    // type's list of attributes).
    void onPostRemove() override;
};
} // namespace OrmModel
