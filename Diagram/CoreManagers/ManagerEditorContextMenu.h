#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Interface.h"

#include <QString>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

namespace Diagram
{
class CManagerEditor;
class CContextMenu;
class CContextMenuItem;
class IObjectSelect;

// The editor's context-menu part: merges the menus of the selection, lays them out by groups in
// the registered order and runs the chosen item. The platform menu is reached through the hooks.
class IManagerEditorContextMenu : public InterfaceConcrete<IManagerEditorContextMenu, CManagerEditor>
{
public:
    using ItemMap = std::map<int64_t, CContextMenuItem*>;
    using Handles = std::list<void*>;

    explicit IManagerEditorContextMenu(CManagerEditor* editor);
    ~IManagerEditorContextMenu() override;

    void AddContextMenuGroup(int64_t group, int64_t order);
    void GetContextMenuGroups(std::list<int64_t>& groups) const;
    void SetContextMenuImage(QString const& path) { m_imagePath = path; }
    QString const& GetContextMenuImage() const { return m_imagePath; }
    void SetFirstItemId(int64_t id) { m_firstItemId = id; }
    int64_t GetFirstItemId() const { return m_firstItemId; }

    bool BuildContextMenuForSelection(CContextMenu* menu);
    bool ShowContextMenuForSelection(CPosition const& position);
    CContextMenuItem* ShowContextMenu(CPosition const& position, CContextMenu* menu, bool multi);
    void FillContextMenu(CContextMenuItem* item, void* handle, bool multi, ItemMap& map, Handles& subMenus);
    void FillContextMenuGroup(int64_t group, CContextMenuItem* item, void* handle, bool multi, ItemMap& map,
                              Handles& subMenus);

    virtual void* OnContextMenuCreate() { return nullptr; }
    virtual bool OnContextMenuIsEmpty(void* handle) { return true; }
    virtual void OnContextMenuAppendSeparator(void* handle) {}
    virtual void OnContextMenuAppendItem(void* handle, int64_t id, QString caption, int64_t tag, bool flag) {}
    virtual void OnContextMenuAppendItemCallback(void* handle, int64_t id, QString callback) {}
    virtual void* OnContextMenuCreateSubMenu(void* handle, QString caption, int64_t tag) { return nullptr; }
    virtual int64_t OnContextMenuShow(CPosition position, void* handle) { return 0; }
    virtual void OnContextMenuDeleteSubMenu(void* handle) {}
    virtual void OnContextMenuDestroy(void* handle) {}
    virtual void OnContextMenuCallbackItemExecute(CContextMenuItem* item) {}

private:
    std::map<int64_t, int64_t> m_groupOrders;
    std::set<std::pair<int64_t, int64_t>> m_orderedGroups;
    QString m_imagePath;
    int64_t m_firstItemId = 1;
};

// Merges the menus of the objects a selected interface is registered with into menu.
void BuildContextMenu(IObjectSelect* select, CContextMenu* menu, bool multi);
} // namespace Diagram
