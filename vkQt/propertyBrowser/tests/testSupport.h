#pragma once

// Small test doubles over the real property browser classes: a manager whose value text is its
// property's name, a browser that logs its three hooks, and a factory that counts its
// connections and makes labels as editors.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QStringList>
#include <QTest>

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
// A square icon of one colour.
inline QIcon FilledIcon(Qt::GlobalColor colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Shows the browser with the factory set for the manager and the property added, once the
// window system has exposed it.
template <class Browser, class Manager, class Factory>
void showWithFactory(Browser& browser, Manager& manager, Factory& factory, QtProperty* property)
{
    browser.setFactoryForManager(&manager, &factory);
    browser.addProperty(property);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
}

// A manager with one property, and a second manager of its class with a foreign one.
template <class Manager>
struct ManagerPair
{
    ManagerPair(const char* ownName, const char* foreignName)
        : own(manager.addProperty(ownName)), foreign(other.addProperty(foreignName))
    {
    }

    Manager manager;
    Manager other;
    QtProperty* own;
    QtProperty* foreign;
};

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

// A widget's place in a grid layout; all -1 when the layout does not hold it.
struct GridCell
{
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    bool operator==(const GridCell& o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
    }
};

inline void PrintTo(const GridCell& c, std::ostream* os)
{
    *os << "(" << c.row << "," << c.column << " span " << c.rowSpan << "x" << c.columnSpan << ")";
}

inline GridCell gridCellOf(QGridLayout* layout, QWidget* widget)
{
    GridCell c;
    const int index = layout && widget ? layout->indexOf(widget) : -1;
    if (index >= 0)
        layout->getItemPosition(index, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
    return c;
}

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
// What the context menu of an editor's line edit showed.
struct ContextMenuSeen
{
    QStringList texts;
    QList<bool> separators;
    bool anyShortcut = false;
    bool clearEnabled = false;
};

// Opens the context menu of the editor's line edit; a zero-delay timer reads the menu while it
// runs and triggers its first ("Clear ...") action or not.
inline ContextMenuSeen openContextMenu(QWidget& edit, bool triggerClear)
{
    ContextMenuSeen seen;
    QLineEdit* line = edit.findChild<QLineEdit*>();
    QTimer::singleShot(0, [&seen, triggerClear]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions)
        {
            seen.texts << action->text();
            seen.separators << action->isSeparator();
            seen.anyShortcut = seen.anyShortcut || !action->shortcut().isEmpty() || action->text().contains('\t');
        }
        QAction* clear = actions.value(0);
        seen.clearEnabled = clear && clear->isEnabled();
        if (triggerClear && clear)
            clear->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(line, &event);
    return seen;
}

// Deletes the three in the round's order: factory, manager, browser, each first in turn (round
// 0, 1, 2 modulo 3); afterFirst runs after the first deletion with that order.
template <class Browser, class Manager, class Factory>
void deleteInRoundOrder(int round, Browser* browser, Manager* manager, Factory* factory,
                        const std::function<void(int order)>& afterFirst = {})
{
    const std::function<void()> steps[] = {[factory] { delete factory; }, [manager] { delete manager; },
                                           [browser] { delete browser; }};
    const int order = round % 3;
    for (int i = 0; i < 3; ++i)
    {
        steps[(order + i) % 3]();
        if (i == 0 && afterFirst)
            afterFirst(order);
    }
}
} // namespace PropertyBrowserTest
