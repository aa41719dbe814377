/*
 * Shows the rows of a datapack as editable properties in a tree browser and carries edits back
 * into the same rows. The editor owns a registry of property managers, a filler that refers to the
 * registry and a tree-state helper that refers to the filler. Loading empties the browser and the
 * managers, then the filler makes a property for each row, depth first, and links the two in its
 * maps. Saving and the forwarded signals find their rows through those links, so they work on the
 * rows of the last load. A browser has to be attached before loading or saving.
 */
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditor.h"

#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditorHelper.h"
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditorTypes.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"
#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QRegExp>
#include <QStringList>
#include <QTreeWidget>

namespace Velkor
{
namespace QtExt
{

CDatapackModelPropertyEditor::CDatapackModelPropertyEditor(QObject* parent) : QObject(parent) {}

CDatapackModelPropertyEditor::~CDatapackModelPropertyEditor()
{
    // The helper goes before the filler and the filler before the registry, because each holds a
    // reference to the next. The filler's connections are gone by the time the registry releases
    // the managers and their properties.
    m_ptrDatapack.reset();
    m_ptrHelper.reset();
    m_ptrFiller.reset();
    m_ptrTypes.reset();
}

void CDatapackModelPropertyEditor::AttachPropertyBrowser(QtTreePropertyBrowser* browser)
{
    if (!VK_CHECK(browser, "AttachPropertyBrowser: missing property browser"))
        return;
    m_pPropertyBrowser = browser;
    // The filler takes a reference to the registry and the helper one to the filler, which fixes
    // this order. reset() stores the new object before it deletes the old one, so on a second
    // attach both registries exist for a moment.
    m_ptrTypes.reset(new CDatapackModelPropertyEditorTypes(*browser));
    m_ptrFiller.reset(new CDatapackModelPropertyEditorFiller(*this, *browser, *m_ptrTypes));
    m_ptrHelper.reset(new CDatapackModelPropertyEditorHelper(*this, *browser, *m_ptrFiller));
    browser->setPropertiesWithoutValueMarked(true);
    browser->setResizeMode(QtTreePropertyBrowser::Interactive);
    browser->setIndentation(10);
    // With no datapack attached yet this leaves the browser empty; a datapack attached later needs
    // its own LoadData call.
    LoadData();
}

void CDatapackModelPropertyEditor::AttachDatapack(XDatapack datapack, TenmDatapackMode mode)
{
    m_ptrDatapack = datapack;
    m_enmDatapackMode = mode;
}

void CDatapackModelPropertyEditor::AttachDatapack(CDatapack& datapack, TenmDatapackMode mode)
{
    // The wrapper has a reference count of its own, so the caller's handles keep their count.
    AttachDatapack(XDatapack(&datapack, KeepAliveDeallocator()), mode);
}

void CDatapackModelPropertyEditor::LoadData()
{
    if (!VK_CHECK(m_pPropertyBrowser && m_ptrFiller, "LoadData: missing property browser"))
        return;
    // Done while the old items and links still exist, so a notification raised by the change can
    // still find its row.
    m_pPropertyBrowser->treeWidget()->setCurrentItem(nullptr);
    m_pPropertyBrowser->clear();
    // The managers own the properties, so emptying the browser alone would not delete them. The
    // filler's maps keep the old addresses until the fill below clears them.
    m_ptrTypes->ClearPropertyManagersContent();
    m_ptrFiller->FillDatapackToPropertyBrowser(m_ptrDatapack);
}

void CDatapackModelPropertyEditor::SaveData()
{
    if (!VK_CHECK(m_pPropertyBrowser && m_ptrFiller, "SaveData: missing property browser"))
        return;
    // The walk follows the browser's properties and their links; the datapack passed here does not
    // choose the rows. After attaching another datapack, call LoadData first, or the rows of the
    // earlier load are written.
    m_ptrFiller->FillPropertyBrowserToDatapack(m_ptrDatapack);
}

void CDatapackModelPropertyEditor::ClearModel()
{
    // Unlike LoadData and SaveData this returns without a failed check, so it may be called before
    // a browser is attached.
    if (!m_pPropertyBrowser || !m_ptrFiller)
        return;
    m_pPropertyBrowser->treeWidget()->setCurrentItem(nullptr);
    m_pPropertyBrowser->clear();
    m_ptrTypes->ClearPropertyManagersContent();
    // The properties are gone: no link may hand one out.
    m_ptrFiller->ClearLinks();
}

CDatapackModelPropertyEditorFiller::CDatapackModelPropertyEditorFiller(CDatapackModelPropertyEditor& editor,
                                                                       QtTreePropertyBrowser& browser,
                                                                       CDatapackModelPropertyEditorTypes& types)
    : QObject(nullptr), m_editor(editor), m_propertyBrowser(browser), m_types(types)
{
    // These connections match signatures as text at run time: renaming a signal or slot, or
    // changing its parameter list, still compiles but leaves it unconnected.
    connect(&browser, SIGNAL(currentItemChanged(QtBrowserItem*)), this, SLOT(onCurrentItemChanged(QtBrowserItem*)));
    connect(&types, SIGNAL(onPropertyIconClicked(QtPropertyButton*)), this,
            SLOT(onPropertyIconClicked(QtPropertyButton*)));
    connect(&types, SIGNAL(onPropertyValueCommited(QtProperty*)), this, SLOT(onPropertyValueCommited(QtProperty*)));
}

CDatapackModelPropertyEditorFiller::~CDatapackModelPropertyEditorFiller() = default;

QtProperty* CDatapackModelPropertyEditorFiller::CreatePropertyFromDatapackRow(XDatapackRow row)
{
    const XString id = row->GetValue("id");
    const XString type = row->GetValue("type");
    const XString name = row->GetValue("name");
    const XString value = row->GetValue("value");
    // With false a null value becomes an empty text; with true, as for the caption below, it
    // becomes the visible text "(NULL)".
    const QString valueText = value.AsQString(false);
    const bool allowNull = row->GetValue("allowNull").AsBool(false);
    const QString caption = name.AsQString(true);

    QtProperty* property = nullptr;
    if (type == "group")
    {
        property = m_types.GetPropertyManager<QtGroupPropertyManager>().addProperty(caption);
    }
    else if (type.IsNullOrEmpty() || type == "struct")
    {
        auto& groups = m_types.GetPropertyManager<QtGroupPropertyManager>();
        property = groups.addProperty(caption);
        // An empty value is replaced by one blank so that a struct still carries a display text; a
        // "group" row gets none.
        groups.setDisplayText(property, value.IsNullOrEmpty() ? QString(" ") : value.AsQString(true));
    }
    else if (type == "string")
    {
        const XString pattern = row->GetValue("regExp");
        auto& strings = m_types.GetPropertyManager<QtStringPropertyManager>();
        property = strings.addProperty(caption);
        // The pattern is set before the value, so the value is assigned with its restriction
        // already in place.
        if (!pattern.IsNullOrEmpty())
            strings.setRegExp(property, QRegExp(pattern.AsQString(true), Qt::CaseSensitive, QRegExp::RegExp));
        strings.setValue(property, valueText);
    }
    else if (type == "integer")
    {
        auto& integers = m_types.GetPropertyManager<QtIntPropertyManager>();
        property = integers.addProperty(caption);
        integers.setValue(property, value.AsInt(true));
    }
    else if (type == "enum")
    {
        property = CreateEnumProperty(row, name, value, allowNull);
    }
    else
    {
        // Thrown before the maps are touched, so a row of an unknown type gets no property and no
        // link.
        VK_THROW_EXCEPTION_MSG("Unknown property type [%s]", type);
    }

    // Properties and rows pair up one to one, but ids may repeat: the row created last takes the
    // id. Rows without an id share the null key in the same way.
    m_mapPropertyToRow[property] = row;
    m_mapRowToProperty[row] = property;
    m_mapUniqueIdToProperty[id] = property;
    return property;
}

QtProperty* CDatapackModelPropertyEditorFiller::CreateEnumProperty(XDatapackRow row, const XString& name,
                                                                   const XString& value, bool allowNull)
{
    const XString values = row->GetValue("enumValues");
    const bool sorted = row->GetValue("enumValuesSorted").AsBool(false);
    const bool editable = row->GetValue("editable").AsBool(false);
    const QString valueText = value.AsQString(false);

    QStringList items;
    // Without this guard a null list would be read as the text "(NULL)" and become an item. Empty
    // parts are kept, so "b|a||c" gives b, a, an empty item and c.
    if (!values.IsNullOrEmpty())
        items = values.AsQString(true).split('|', Qt::KeepEmptyParts);
    // Sorting comes before the two additions below, so the null item stays first and an unlisted
    // value stays last. "b|a||c" with allowNull and value "x" ends as "", "", a, b, c, x.
    if (sorted)
        items.sort(Qt::CaseSensitive);
    if (allowNull)
        items.prepend(QString());
    // Keeps a value that the list lacks selectable instead of losing it; an empty value is never
    // added.
    if (!valueText.isEmpty() && !items.contains(valueText))
        items.append(valueText);

    auto& enums = m_types.GetPropertyManager<QtEnumPropertyManager>();
    QtProperty* property = enums.addProperty(name.AsQString(true));
    enums.setEnumNullable(property, true);
    enums.setEnumNames(property, items);
    enums.setEnumEditable(property, editable);
    // The value is given by name, so the names have to be set first.
    enums.setValue(property, valueText);
    return property;
}

void CDatapackModelPropertyEditorFiller::ConfigurePropertyActionsFromDatapackRow(XDatapackRow row, QtProperty* property)
{
    // Actions are numbered from 1 without gaps: the first missing column or empty cell ends the
    // search, so "action3" is ignored when there is no "action2".
    for (int n = 1;; ++n)
    {
        const XString columnName = XString::FromFormat("%s%d", "action", n);
        if (!row->ExistsColumn(columnName))
            return;
        XDatapackColumn column = row->GetColumn(columnName);
        if (!column || !column->HasValue())
            return;
        const QString action = column->GetValue().AsQString(true);
        const QString imagePath = column->GetCustomData().GetCustomData("actionImage").AsQString(true);
        const QString text = column->GetCustomData().GetCustomData("actionText").AsQString(true);
        const bool drawButton = column->GetCustomData().GetCustomData("actionDrawButton").AsBool(false);
        QPixmap icon;
        // A pixmap is loaded from disk on a cache miss. If loading fails nothing is cached and the
        // button is still added, with a null pixmap.
        if (!QPixmapCache::find(imagePath, &icon) && icon.load(imagePath))
            QPixmapCache::insert(imagePath, icon);
        property->addButton(icon, text, drawButton, action);
    }
}

void CDatapackModelPropertyEditorFiller::FillDatapackToPropertyBrowser(XDatapack datapack)
{
    // The old links point to properties that the managers have already deleted.
    ClearLinks();
    FillDatapackToPropertyBrowser(datapack, nullptr);
}

void CDatapackModelPropertyEditorFiller::FillDatapackToPropertyBrowser(XDatapackRow row, QtProperty* parent)
{
    if (!row)
        return;
    for (size_t i = 0; i < row->GetRowsCount(); ++i)
    {
        XDatapackRow child = row->GetRow(i);
        QtProperty* property = CreatePropertyFromDatapackRow(child);
        ConfigurePropertyActionsFromDatapackRow(child, property);
        // The property is placed before its children are created, so an exception further down
        // leaves the finished part of the tree visible.
        if (parent)
            parent->addSubProperty(property);
        else
            m_propertyBrowser.addProperty(property);
        if (child->HasRows())
            FillDatapackToPropertyBrowser(child, property);
    }
}

void CDatapackModelPropertyEditorFiller::FillPropertyBrowserToDatapack(XDatapack datapack)
{
    FillPropertyBrowserToDatapack(datapack, nullptr);
}

void CDatapackModelPropertyEditorFiller::FillPropertyBrowserToDatapack(XDatapackRow, QtProperty* parent)
{
    // The row parameter is unnamed because the recursion follows the properties; each target row
    // comes from the links.
    const QList<QtProperty*> properties = parent ? parent->subProperties() : m_propertyBrowser.properties();
    for (QtProperty* property : properties)
    {
        XDatapackRow row = GetDatapackRowFromProperty(property);
        // Skipping a property without a row also skips everything below it.
        if (!row)
            continue;
        SavePropertyToDatapackRow(property, row);
        if (!property->subProperties().isEmpty())
            FillPropertyBrowserToDatapack(row, property);
    }
}

void CDatapackModelPropertyEditorFiller::SavePropertyToDatapackRow(QtProperty* property, XDatapackRow row)
{
    // Takes the value text, not the display text, so what a struct displays is not written back.
    row->SetValueString("value", XString::FromQString(property->valueText()));
}

QtProperty* CDatapackModelPropertyEditorFiller::GetPropertyFromDatapackRow(XDatapackRow row) const
{
    const auto found = m_mapRowToProperty.find(row);
    return found == m_mapRowToProperty.end() ? nullptr : found->second;
}

XDatapackRow CDatapackModelPropertyEditorFiller::GetDatapackRowFromProperty(QtProperty* property) const
{
    // The pointer serves as a key and is not dereferenced, so null or an already deleted property
    // simply yields an empty row.
    const auto found = m_mapPropertyToRow.find(property);
    return found == m_mapPropertyToRow.end() ? XDatapackRow() : found->second;
}

QtProperty* CDatapackModelPropertyEditorFiller::GetPropertyByUniqueId(XString id) const
{
    const auto found = m_mapUniqueIdToProperty.find(id);
    return found == m_mapUniqueIdToProperty.end() ? nullptr : found->second;
}

void CDatapackModelPropertyEditorFiller::ClearLinks()
{
    // The three maps describe the same properties and have to be emptied together.
    m_mapPropertyToRow.clear();
    m_mapRowToProperty.clear();
    m_mapUniqueIdToProperty.clear();
}

void CDatapackModelPropertyEditorFiller::onPropertyValueCommited(QtProperty* pProperty)
{
    XDatapackRow row = GetDatapackRowFromProperty(pProperty);
    if (!VK_CHECK(row, "onPropertyValueCommited: property without a datapack row"))
        return;
    // The row is updated before the signal, so listeners already read the new value from it.
    SavePropertyToDatapackRow(pProperty, row);
    emit m_editor.onPropertyValueChanged(row);
}

void CDatapackModelPropertyEditorFiller::onPropertyIconClicked(QtPropertyButton* propertyIcon)
{
    if (!VK_CHECK(propertyIcon, "onPropertyIconClicked: missing button"))
        return;
    XDatapackRow row = GetDatapackRowFromProperty(propertyIcon->property);
    if (!VK_CHECK(row, "onPropertyIconClicked: property without a datapack row"))
        return;
    emit m_editor.onPropertyIconClicked(XString::FromQString(propertyIcon->action), row);
}

void CDatapackModelPropertyEditorFiller::onCurrentItemChanged(QtBrowserItem* pItem)
{
    // Listeners get an empty row when nothing is current or the property has no link, so they must
    // test it before use.
    emit m_editor.onPropertySelectedChanged(pItem ? GetDatapackRowFromProperty(pItem->property()) : XDatapackRow());
}

} // namespace QtExt
} // namespace Velkor
