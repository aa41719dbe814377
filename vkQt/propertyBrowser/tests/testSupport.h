#pragma once

// Small test doubles over the real property browser classes: a manager whose value text is its
// property's name, a browser that logs its three hooks, and a factory that counts its
// connections and makes labels as editors.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QLabel>
#include <QStringList>

#include <functional>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

Q_DECLARE_METATYPE(QtProperty*)
Q_DECLARE_METATYPE(QtBrowserItem*)

namespace PropertyBrowserTest
{
class CNameManager : public QtAbstractPropertyManager
{
public:
    using QtAbstractPropertyManager::QtAbstractPropertyManager;
    ~CNameManager() override { clear(); }

    int initialized = 0;
    int uninitialized = 0;

    // How many receivers the structural signals have (the browsers connected to it).
    int changeReceivers() const { return receivers(SIGNAL(propertyChanged(QtProperty*))); }
    int insertReceivers() const { return receivers(SIGNAL(propertyInserted(QtProperty*, QtProperty*, QtProperty*))); }

protected:
    QString valueText(const QtProperty* property) const override { return property->propertyName(); }
    void initializeProperty(QtProperty*) override { ++initialized; }
    void uninitializeProperty(QtProperty*) override { ++uninitialized; }
};

// Logs "inserted name after", "removed name parent" and "changed name" per hook call.
class CLoggingBrowser : public QtAbstractPropertyBrowser
{
public:
    using QtAbstractPropertyBrowser::createEditor;
    using QtAbstractPropertyBrowser::QtAbstractPropertyBrowser;

    QStringList log;
    std::function<void(QtBrowserItem*)> onRemoved;

    QWidget* editorFor(QtProperty* property, QWidget* parent) { return createEditor(property, parent); }

protected:
    static QString nameOf(QtBrowserItem* item) { return item ? item->property()->propertyName() : QStringLiteral("-"); }
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override
    {
        log << QStringLiteral("inserted %1 after %2 under %3")
                   .arg(nameOf(item), nameOf(afterItem), nameOf(item->parent()));
    }
    void itemRemoved(QtBrowserItem* item) override
    {
        const bool linked = !item->parent() || item->parent()->children().contains(item);
        log << QStringLiteral("removed %1 under %2%3")
                   .arg(nameOf(item), nameOf(item->parent()), linked ? QString() : QStringLiteral(" unlinked"));
        if (onRemoved)
            onRemoved(item);
    }
    void itemChanged(QtBrowserItem* item) override { log << QStringLiteral("changed %1").arg(nameOf(item)); }
};

// The first label below the widget that shows the text.
inline QLabel* labelWithText(QWidget& root, const QString& text)
{
    for (QLabel* label : root.findChildren<QLabel*>())
    {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

class CCountingFactory : public QtAbstractEditorFactory<CNameManager>
{
public:
    explicit CCountingFactory(QObject* parent = nullptr) : QtAbstractEditorFactory<CNameManager>(parent) {}

    int connects = 0;
    int disconnects = 0;
    QList<CNameManager*> createdFor;

protected:
    void connectPropertyManager(CNameManager*) override { ++connects; }
    void disconnectPropertyManager(CNameManager*) override { ++disconnects; }
    QWidget* createEditor(CNameManager* manager, QtProperty* property, QWidget* parent) override
    {
        createdFor << manager;
        return new QLabel(property->propertyName(), parent);
    }
};
} // namespace PropertyBrowserTest
