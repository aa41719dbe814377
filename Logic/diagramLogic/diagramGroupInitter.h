#pragma once

// The records that travel with one diagram load: the caller's choices, and the diagram objects
// to initialise once the whole serializer tree is loaded.

#include <list>
#include <unordered_set>

namespace Diagram
{
class CObject;
}

namespace Logic
{

struct stLoaderSettings
{
    bool m_bReadOnly = false;
    bool m_bCenterHorizontally = false;
    bool m_bCenterVertically = false;
    bool m_bVariedRelationLineColors = false;
    bool m_bVariedInheritanceLineColors = false;
    bool m_bSkipRearrange = false;
    // A diagram drawn to a file only: its objects get no context menus, which only an editor offers.
    bool m_bWithoutContextMenus = false;
};

struct stDiagramLoaderGroupInitter
{
    // Lists the object unless its parent was registered in this load; raises on a null object.
    void CheckOrAddObjtoInit(Diagram::CObject* object);
    // Initialises the listed objects (and so their children), in registration order; while the
    // editor holds updates, an object an earlier listed ancestor's Init reached is not walked again.
    void InitAllRequired();
    void Clear();

    std::unordered_set<long> m_setRegisteredUIDs;
    std::list<Diagram::CObject*> m_lstObjectsToInit;
};

} // namespace Logic
