#pragma once

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Notifier.h"
#include "Diagram/Core/TaggedWord.h"

#include <QString>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace Diagram
{
class CObject;
class CContextMenuItem;

// Makes context-menu items and hands them to OnAddContextMenuItem.
class IContextMenuHolder
{
public:
    virtual ~IContextMenuHolder() = default;
    virtual void OnAddContextMenuItem(CContextMenuItem* item) = 0;

    using Fn = Function::CAbstract*;

    CContextMenuItem* AddContextMenuItem(long flags, QString const& caption, long display, long order);
    CContextMenuItem* AddContextMenuItem(long group, long flags, QString const& caption, long display, long order);
    CContextMenuItem* AddContextMenuItem(long flags, Fn action, QString const& caption, long display, long order);
    CContextMenuItem* AddContextMenuItem(long group, long flags, Fn action, QString const& caption, long display,
                                         long order);
    CContextMenuItem* AddContextMenuItem(long flags, Fn action, QString const& caption, QString const& captionSeveral,
                                         long id, long display, long order);
    CContextMenuItem* AddContextMenuItem(long group, long flags, Fn action, QString const& caption,
                                         QString const& captionSeveral, long id, long display, long order);
    CContextMenuItem* AddContextMenuItem(long flags, Fn action, Fn before, Fn after, QString const& caption,
                                         QString const& captionSeveral, long id, long display, long order);
    CContextMenuItem* AddContextMenuItem(long group, long flags, Fn action, Fn before, Fn after, QString const& caption,
                                         QString const& captionSeveral, long id, long display, long order);
    CContextMenuItem* AddContextMenuItemCallback(long flags, QString const& callback, QString const& callbackSeveral,
                                                 long id, long order);
    CContextMenuItem* AddContextMenuItemCallback(long group, long flags, QString const& callback,
                                                 QString const& callbackSeveral, long id, long order);
};

// One menu item with its children. The function objects are shared by an item and its
// duplicates and live until the last of them lets go.
class CContextMenuItem : public IContextMenuHolder
{
public:
    enum : long
    {
        FlagSingle = 1,
        FlagSeveral = 2,
        FlagDefault = 4,
        FlagConfirm = 8,
        FlagModifies = 16,
        FlagNoTransfer = 32,
    };
    using Function = std::shared_ptr<::Function::CAbstract>;
    using Children = std::list<std::pair<CContextMenuItem*, bool>>;

    explicit CContextMenuItem(long flags = 0) : m_flags(flags) {}
    CContextMenuItem(CContextMenuItem const&) = delete;
    CContextMenuItem& operator=(CContextMenuItem const&) = delete;
    ~CContextMenuItem() override;

    void OnAddContextMenuItem(CContextMenuItem* item) override { AddItem(item, true); }

    void AddItem(CContextMenuItem* item, bool owned);
    void AddItems(CContextMenuItem const* source, bool several, long exclude);
    CContextMenuItem* Duplicate() const;
    void Clear();
    void DetachItems();
    void AddObjectForInvoke(CObject* object) { m_invokeObjects.push_back(object); }
    CContextMenuItem* GetDefaultItem() const;
    void Call()
    {
        if (m_action)
            (*m_action)();
    }
    void GetLstSubItemForGroup(std::list<CContextMenuItem*>& out, long group) const;
    QString GetCorrectCaption(bool several) const
    {
        return several && !m_captionSeveral.isEmpty() ? m_captionSeveral : m_caption;
    }

    // Takes the function objects over (shared with later duplicates).
    void SetFunctions(::Function::CAbstract* action, ::Function::CAbstract* before, ::Function::CAbstract* after);

    long m_group = 0;
    Function m_action;
    Function m_beforeAction;
    Function m_afterAction;
    long m_flags = 0;
    QString m_caption;
    QString m_captionSeveral;
    long m_id = 0;
    long m_display = 0;
    long m_order = 0;
    std::map<long, CContextMenuItem*> m_idRegistry;
    Children m_children;
    std::map<long, std::set<std::pair<long, CContextMenuItem*>>> m_groupRegistry;
    std::set<long> m_groups;
    std::list<CObject*> m_invokeObjects;
    QString m_callback;
    QString m_callbackSeveral;
};

// The root item of a menu.
class CContextMenu : public CContextMenuItem
{
public:
    explicit CContextMenu(long flags = FlagSingle) : CContextMenuItem(flags) {}
};

// Context-menu capability: the object's own menu and the menus of other objects it shows.
class IObjectContextMenu : public InterfaceConcrete<IObjectContextMenu, CObject>, public IContextMenuHolder
{
public:
    explicit IObjectContextMenu(CObject* owner);
    ~IObjectContextMenu() override;

    void OnAddContextMenuItem(CContextMenuItem* item) override;
    CContextMenu* GetContextMenu() { return OnGetContextMenu(); }
    virtual CContextMenu* OnGetContextMenu();
    void AddTransferContextMenu(IObjectContextMenu* menu);
    void RemoveTransferContextMenu(IObjectContextMenu* menu);
    CContextMenu& GetOwnMenu();

private:
    // The own menu, the menu joined with the transferred ones, and the transferred menus; made when
    // first needed, as most objects of a diagram drawn to a file never get a menu.
    struct stMenus
    {
        std::unique_ptr<CContextMenu> own;
        std::unique_ptr<CContextMenu> effective;
        std::list<IObjectContextMenu*> transferred;
    };
    // The block, made now if need be (with the one transferred menu kept before).
    stMenus& Menus();
    stMenus* MadeMenus() const { return m_menus.Many(); }
    IObjectContextMenu* SingleTransferred() const { return m_menus.One(); }

    // Null; the one menu transferred to an object that has no block yet (a box's row shows its
    // box's menu); or the block.
    CTaggedWord<IObjectContextMenu, stMenus> m_menus;
};
} // namespace Diagram
