#pragma once

// The tree state of a datapack property editor's browser, with items named by the "id" of their
// rows: saved before a reload and applied to the new items after it, and the expand, show and
// stop-editing operations over the whole tree.

#include "vkCore/vkString/Utils/containersEx.h"
#include "vkCore/vkString/vkString.h"

#include <QObject>

#include <cstdint>

class QtBrowserItem;
class QtProperty;
class QtTreePropertyBrowser;

namespace Velkor
{
namespace QtExt
{

class CDatapackModelPropertyEditor;
class CDatapackModelPropertyEditorFiller;

struct stDatapackPropertyEditorState
{
    stDatapackPropertyEditorState();

    // Ids of the items that were expanded and had children.
    std::setEx<XString> m_setExpandedIds;
    int64_t m_nScrollPosition;
    // The null text when there was no current item.
    XString m_strCurrentId;
};

class CDatapackModelPropertyEditorHelper : public QObject
{
    Q_OBJECT

public:
    CDatapackModelPropertyEditorHelper(CDatapackModelPropertyEditor& editor, QtTreePropertyBrowser& browser,
                                       CDatapackModelPropertyEditorFiller& filler);
    ~CDatapackModelPropertyEditorHelper() override;

    // The "id" of the linked row; the null text without a property or a row.
    XString GetPropertyId(QtProperty* property);
    XString GetPropertyId(QtBrowserItem* item);

    void SavePropertyTreeState(stDatapackPropertyEditorState& state);
    void LoadPropertyTreeState(stDatapackPropertyEditorState& state);
    void ExpandToInitialState();
    void ExpandCollapseAll(bool bExpand, bool bKeepTopLevelExpanded);
    void SetVisibleAndCurrentItem(QtBrowserItem* item);
    void SetVisibleAndCurrentItem(QtProperty* property);
    QtBrowserItem* GetBrowserItemFromProperty(QtProperty* property);
    void StopEditingIfInProgress();

    CDatapackModelPropertyEditor& GetEditor() const { return m_editor; }

private:
    CDatapackModelPropertyEditor& m_editor;
    QtTreePropertyBrowser& m_propertyBrowser;
    CDatapackModelPropertyEditorFiller& m_filler;
};

} // namespace QtExt
} // namespace Velkor
