#pragma once

// Model objects copied to a clipboard document (root "maroka-clipboard", the objects as the
// project document writes them, without uuids and with visual attributes inline) and new model
// objects pasted from such a text under a parent.

#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace XmlSerialization
{
class CElementCopyPaste
{
public:
    explicit CElementCopyPaste(Velkor::Orm::IOrmEntityManager& manager);

    XString CopyToString(Velkor::Orm::XOrmObjectBase object);
    XString CopyToString(Velkor::Orm::XOrmObjectBaseArray objects);
    // The new objects in document order, flushed at once. A root other than "maroka-clipboard"
    // is the one object to paste; an empty text pastes nothing and touches nothing.
    Velkor::Orm::XOrmObjectBaseArray PasteFromString(XString text, Velkor::Orm::XOrmObjectBase parent);

private:
    Velkor::Orm::IOrmEntityManager& m_manager;
};
} // namespace XmlSerialization
