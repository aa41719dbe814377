#pragma once

// The datapack property editor: the rows of a datapack describe properties ("id", "type",
// "name", "value" and the columns of each type), shown as a tree in a tree property browser;
// edited values go back into the rows. The filler turns rows into properties, keeps the links
// between properties, rows and ids, and turns the browser's notifications into the editor's
// signals.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <QObject>

#include <map>
#include <memory>

class QtBrowserItem;
class QtProperty;
class QtPropertyButton;
class QtTreePropertyBrowser;

namespace Velkor
{
namespace QtExt
{

class CDatapackModelPropertyEditorTypes;
class CDatapackModelPropertyEditorFiller;
class CDatapackModelPropertyEditorHelper;

// Stored with the datapack and not read by the editor.
enum TenmDatapackMode
{
    enmPropertyDatapackRows = 0,
    enmPropertyDatapackRecord = 1,
};

class CDatapackModelPropertyEditor : public QObject
{
    Q_OBJECT

public:
    explicit CDatapackModelPropertyEditor(QObject* parent = nullptr);
    ~CDatapackModelPropertyEditor() override;

    // Builds a fresh registry, filler and tree-state helper over the browser and loads.
    void AttachPropertyBrowser(QtTreePropertyBrowser* browser);
    // Stores the datapack and the mode; does not load.
    virtual void AttachDatapack(XDatapack datapack, TenmDatapackMode mode);
    // The datapack is held without ownership: the caller keeps it alive while it is attached.
    void AttachDatapack(CDatapack& datapack, TenmDatapackMode mode);
    // Rebuilds the browser's properties from the attached datapack; a row of an unknown type
    // raises and leaves the properties of the rows before it.
    virtual void LoadData();
    // Writes the value text of every linked property into its row.
    virtual void SaveData();
    // Empties the browser and the managers and forgets the links, without loading.
    void ClearModel();

    QtTreePropertyBrowser* GetPropertyBrowser() const { return m_pPropertyBrowser; }
    XDatapack GetDatapack() const { return m_ptrDatapack; }
    TenmDatapackMode GetDatapackMode() const { return m_enmDatapackMode; }
    CDatapackModelPropertyEditorTypes* GetTypes() const { return m_ptrTypes.get(); }
    CDatapackModelPropertyEditorFiller* GetFiller() const { return m_ptrFiller.get(); }
    CDatapackModelPropertyEditorHelper* GetHelper() const { return m_ptrHelper.get(); }

signals:
    void onPropertySelectedChanged(Velkor::XDatapackRow row);
    void onPropertyValueChanged(Velkor::XDatapackRow row);
    void onPropertyIconClicked(XString strAction, Velkor::XDatapackRow row);

private:
    std::unique_ptr<CDatapackModelPropertyEditorTypes> m_ptrTypes;
    std::unique_ptr<CDatapackModelPropertyEditorFiller> m_ptrFiller;
    std::unique_ptr<CDatapackModelPropertyEditorHelper> m_ptrHelper;
    QtTreePropertyBrowser* m_pPropertyBrowser = nullptr;
    XDatapack m_ptrDatapack;
    TenmDatapackMode m_enmDatapackMode = enmPropertyDatapackRows;
};

class CDatapackModelPropertyEditorFiller : public QObject
{
    Q_OBJECT

public:
    CDatapackModelPropertyEditorFiller(CDatapackModelPropertyEditor& editor, QtTreePropertyBrowser& browser,
                                       CDatapackModelPropertyEditorTypes& types);
    ~CDatapackModelPropertyEditorFiller() override;

    // A new property for the row, linked but not yet placed in the browser.
    QtProperty* CreatePropertyFromDatapackRow(XDatapackRow row);
    void ConfigurePropertyActionsFromDatapackRow(XDatapackRow row, QtProperty* property);
    // Forgets all links, then fills from the datapack's rows at the browser's top level.
    void FillDatapackToPropertyBrowser(XDatapack datapack);
    // The properties of the row's child rows under the parent (the top level for null), depth first.
    void FillDatapackToPropertyBrowser(XDatapackRow row, QtProperty* parent);
    void FillPropertyBrowserToDatapack(XDatapack datapack);
    // Writes the sub-properties of the parent (the top level for null) into their linked rows.
    void FillPropertyBrowserToDatapack(XDatapackRow row, QtProperty* parent);
    void SavePropertyToDatapackRow(QtProperty* property, XDatapackRow row);

    QtProperty* GetPropertyFromDatapackRow(XDatapackRow row) const;
    XDatapackRow GetDatapackRowFromProperty(QtProperty* property) const;
    QtProperty* GetPropertyByUniqueId(XString id) const;
    // Forgets the links of the last load.
    void ClearLinks();

private slots:
    void onPropertyValueCommited(QtProperty* pProperty);
    void onPropertyIconClicked(QtPropertyButton* propertyIcon);
    void onCurrentItemChanged(QtBrowserItem* pItem);

private:
    QtProperty* CreateEnumProperty(XDatapackRow row, const XString& name, const XString& value, bool allowNull);

    CDatapackModelPropertyEditor& m_editor;
    QtTreePropertyBrowser& m_propertyBrowser;
    CDatapackModelPropertyEditorTypes& m_types;
    std::map<QtProperty*, XDatapackRow> m_mapPropertyToRow;
    std::map<XDatapackRow, QtProperty*> m_mapRowToProperty;
    std::map<XString, QtProperty*> m_mapUniqueIdToProperty;
};

} // namespace QtExt
} // namespace Velkor
