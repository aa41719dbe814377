/*
 * Saves and restores which tree items are expanded, which one is current and how far the tree is
 * scrolled, and expands, shows or stops editing items. Items are replaced on a reload, so they are
 * matched by the row ids that the filler's links supply. Saving has to happen before the reload
 * and restoring after it, when the new links exist. The whole-tree operations share one
 * breadth-first walk.
 */
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditorHelper.h"

#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditor.h"

#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include <deque>
#include <functional>

namespace Velkor
{
namespace QtExt
{

namespace
{
// Breadth-first over the browser's items; the visitor says whether to descend into an item.
void Walk(QtTreePropertyBrowser& browser, const std::function<bool(QtBrowserItem*)>& visit)
{
    // Children are queued after the visitor returns, so false prunes the whole subtree. The queue
    // holds raw item pointers, so a visitor must not delete items.
    std::deque<QtBrowserItem*> queue;
    for (QtBrowserItem* item : browser.topLevelItems())
        queue.push_back(item);
    while (!queue.empty())
    {
        QtBrowserItem* item = queue.front();
        queue.pop_front();
        if (!visit(item))
            continue;
        for (QtBrowserItem* child : item->children())
            queue.push_back(child);
    }
}
} // namespace

stDatapackPropertyEditorState::stDatapackPropertyEditorState()
    : m_nScrollPosition(0), m_strCurrentId(XString::GetNullString())
{
}

CDatapackModelPropertyEditorHelper::CDatapackModelPropertyEditorHelper(CDatapackModelPropertyEditor& editor,
                                                                       QtTreePropertyBrowser& browser,
                                                                       CDatapackModelPropertyEditorFiller& filler)
    : QObject(nullptr), m_editor(editor), m_propertyBrowser(browser), m_filler(filler)
{
}

CDatapackModelPropertyEditorHelper::~CDatapackModelPropertyEditorHelper() = default;

XString CDatapackModelPropertyEditorHelper::GetPropertyId(QtProperty* property)
{
    XDatapackRow row = property ? m_filler.GetDatapackRowFromProperty(property) : XDatapackRow();
    // A row whose id is null gives the same result as no row at all.
    return row ? row->GetValue("id") : XString(XString::GetNullString());
}

XString CDatapackModelPropertyEditorHelper::GetPropertyId(QtBrowserItem* item)
{
    return item ? GetPropertyId(item->property()) : XString(XString::GetNullString());
}

void CDatapackModelPropertyEditorHelper::SavePropertyTreeState(stDatapackPropertyEditorState& state)
{
    state.m_strCurrentId = GetPropertyId(m_propertyBrowser.currentItem());
    state.m_nScrollPosition = m_propertyBrowser.scrollPosition();
    // The state object may be reused, so ids from an earlier save must go first.
    state.m_setExpandedIds.clear();
    Walk(m_propertyBrowser, [this, &state](QtBrowserItem* item) {
        // Returning false for a collapsed item leaves out expanded items below it; after a restore
        // those come back collapsed.
        if (!m_propertyBrowser.isExpanded(item) || item->children().isEmpty())
            return false;
        state.m_setExpandedIds.insert(GetPropertyId(item));
        return true;
    });
}

void CDatapackModelPropertyEditorHelper::LoadPropertyTreeState(stDatapackPropertyEditorState& state)
{
    Walk(m_propertyBrowser, [this, &state](QtBrowserItem* item) {
        const XString id = GetPropertyId(item);
        // Set both ways: an item whose id was not saved is collapsed, even if the reload left it
        // expanded. If ids repeat, all items with a saved id expand and the last match in the walk
        // becomes current.
        m_propertyBrowser.setExpanded(item, state.m_setExpandedIds.count(id) > 0);
        if (id == state.m_strCurrentId)
            m_propertyBrowser.setCurrentItem(item);
        return true;
    });
    // Comes last because expanding and collapsing change the scroll range, and changing the
    // current item can move the view.
    m_propertyBrowser.setScrollPosition(static_cast<int32_t>(state.m_nScrollPosition));
}

void CDatapackModelPropertyEditorHelper::ExpandToInitialState()
{
    ExpandCollapseAll(false, false);
    for (QtBrowserItem* item : m_propertyBrowser.topLevelItems())
        m_propertyBrowser.setExpanded(item, true);
}

void CDatapackModelPropertyEditorHelper::ExpandCollapseAll(bool bExpand, bool bKeepTopLevelExpanded)
{
    Walk(m_propertyBrowser, [this, bExpand, bKeepTopLevelExpanded](QtBrowserItem* item) {
        // The second flag matters only when collapsing: (false, true) leaves just the items
        // without a parent expanded, while (true, true) expands everything.
        const bool expanded = !bExpand && bKeepTopLevelExpanded ? item->parent() == nullptr : bExpand;
        m_propertyBrowser.setExpanded(item, expanded);
        return true;
    });
}

void CDatapackModelPropertyEditorHelper::SetVisibleAndCurrentItem(QtBrowserItem* item)
{
    // The loop starts at the item itself, so it is expanded along with its ancestors. A null item
    // skips this and clears the current item below.
    for (QtBrowserItem* i = item; i; i = i->parent())
        m_propertyBrowser.setExpanded(i, true);
    if (item)
        m_propertyBrowser.setItemVisible(item, true);
    m_propertyBrowser.setCurrentItem(item);
}

void CDatapackModelPropertyEditorHelper::SetVisibleAndCurrentItem(QtProperty* property)
{
    // A property that is not in the browser has no item, so this clears the current item.
    SetVisibleAndCurrentItem(GetBrowserItemFromProperty(property));
}

QtBrowserItem* CDatapackModelPropertyEditorHelper::GetBrowserItemFromProperty(QtProperty* property)
{
    if (!property)
        return nullptr;
    const QList<QtBrowserItem*> items = m_propertyBrowser.items(property);
    // A property can appear at several places in the tree; the first item stands for it.
    return items.isEmpty() ? nullptr : items.first();
}

void CDatapackModelPropertyEditorHelper::StopEditingIfInProgress()
{
    // Stopping also clears the current item, so an idle browser is left alone.
    if (m_propertyBrowser.isEditing())
        m_propertyBrowser.stopEditing();
}

} // namespace QtExt
} // namespace Velkor
