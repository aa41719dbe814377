/*
 * Keeps a graph of properties, the managers that own them and the browsers that show them in
 * agreement. A change to a property goes through its manager, which emits a signal; each connected
 * browser updates its own tree of items and calls itemInserted(), itemRemoved() or itemChanged()
 * for the view. A property may have several parents and therefore several items in one browser.
 * Editors come from factories, found in process-wide maps by browser and manager. Destructors
 * announce first and unlink afterwards, because listeners still walk the old links.
 */
#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QGlobalStatic>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

// The graph is linked both ways: a property is in m_subItems of each parent and has that parent in
// its own m_parentItems. Sub-properties are ordered, parents are not. The manager is fixed for
// life and may be null, in which case changes are not announced.
class QtPropertyPrivate
{
public:
    explicit QtPropertyPrivate(QtProperty* q, QtAbstractPropertyManager* manager) : q_ptr(q), m_manager(manager) {}

    QtProperty* q_ptr;
    QSet<QtProperty*> m_parentItems;
    QList<QtProperty*> m_subItems;
    QString m_toolTip;
    QString m_statusTip;
    QString m_whatsThis;
    QString m_name;
    QString m_uniqueId;
    bool m_enabled = true;
    bool m_modified = false;
    // The total width from calculateButtonSizes(), or -1 after a button was added and the
    // positions are out of date.
    int m_buttonsSize = 0;
    QList<QtPropertyButton*> m_buttons;
    QtAbstractPropertyManager* const m_manager;
};

class QtAbstractPropertyManagerPrivate
{
public:
    explicit QtAbstractPropertyManagerPrivate(QtAbstractPropertyManager* q) : q_ptr(q) {}

    // Listeners are told before uninitializeProperty() drops the data, so they can still read the
    // value. A property that is not registered is passed over without a signal.
    void propertyDestroyed(QtProperty* property)
    {
        if (!m_properties.contains(property))
            return;
        emit q_ptr->propertyDestroyed(property);
        q_ptr->uninitializeProperty(property);
        m_properties.remove(property);
    }
    void propertyChanged(QtProperty* property) const { emit q_ptr->propertyChanged(property); }
    void propertyRemoved(QtProperty* property, QtProperty* parentProperty) const
    {
        emit q_ptr->propertyRemoved(property, parentProperty);
    }
    void propertyInserted(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty) const
    {
        emit q_ptr->propertyInserted(property, parentProperty, afterProperty);
    }

    QtAbstractPropertyManager* q_ptr;
    QSet<QtProperty*> m_properties;
};

// The process-wide factory bindings, kept apart from the browsers and the managers so that the
// destruction of either can drop what it left behind.
namespace
{
using ManagerToFactory = QMap<QtAbstractPropertyManager*, QtAbstractEditorFactoryBase*>;
using FactoryToBrowsers = QMap<QtAbstractEditorFactoryBase*, QList<QtAbstractPropertyBrowser*>>;

// One relation stored in two directions. A browser has at most one factory per manager, while a
// manager and factory pair can serve several browsers. Both maps change together, and entries that
// become empty are erased, so a missing pair means that no browser uses it.
struct FactoryBindings
{
    QMap<QtAbstractPropertyBrowser*, ManagerToFactory> browserToFactories;
    QMap<QtAbstractPropertyManager*, FactoryToBrowsers> managerToBrowsers;
};

QMutex g_bindingsCreation;
FactoryBindings* g_bindings = nullptr;
bool g_bindingsDestroyed = false;

struct FactoryBindingsOwner
{
    ~FactoryBindingsOwner()
    {
        delete g_bindings;
        g_bindings = nullptr;
        // Keeps a later bindings() from building new maps that nothing would delete.
        g_bindingsDestroyed = true;
    }
};

// Created on first use; null once destroyed at exit.
FactoryBindings* bindings()
{
    if (g_bindings || g_bindingsDestroyed)
        return g_bindings;
    QMutexLocker lock(&g_bindingsCreation);
    if (!g_bindings && !g_bindingsDestroyed)
    {
        // Its destructor is what deletes the maps at exit. As a local static it is constructed
        // with the first maps, so it does not exist if no factory was ever bound.
        static FactoryBindingsOwner owner;
        g_bindings = new FactoryBindings;
    }
    return g_bindings;
}

// For lookups and destructors: it creates nothing, so callers must take null as having no
// bindings.
FactoryBindings* existingBindings()
{
    return g_bindings;
}

// The manager is a key of the outer map in one direction and of the inner maps in the other, hence
// the walk over the browsers. The factory is not called.
void dropManagerBindings(QtAbstractPropertyManager* manager)
{
    FactoryBindings* maps = existingBindings();
    if (!maps)
        return;
    maps->managerToBrowsers.remove(manager);
    for (auto it = maps->browserToFactories.begin(); it != maps->browserToFactories.end();)
    {
        it.value().remove(manager);
        if (it.value().isEmpty())
            it = maps->browserToFactories.erase(it);
        else
            ++it;
    }
}

// Here the factory is a key in one direction but a value in the other, so the second walk compares
// every bound factory.
void dropFactoryBindings(QtAbstractEditorFactoryBase* factory)
{
    FactoryBindings* maps = existingBindings();
    if (!maps)
        return;
    for (auto it = maps->managerToBrowsers.begin(); it != maps->managerToBrowsers.end();)
    {
        it.value().remove(factory);
        if (it.value().isEmpty())
            it = maps->managerToBrowsers.erase(it);
        else
            ++it;
    }
    for (auto it = maps->browserToFactories.begin(); it != maps->browserToFactories.end();)
    {
        ManagerToFactory& bound = it.value();
        for (auto bit = bound.begin(); bit != bound.end();)
        {
            if (bit.value() == factory)
                bit = bound.erase(bit);
            else
                ++bit;
        }
        if (bound.isEmpty())
            it = maps->browserToFactories.erase(it);
        else
            ++it;
    }
}
} // namespace

// QtProperty

QtProperty::QtProperty(QtAbstractPropertyManager* manager) : d_ptr(new QtPropertyPrivate(this, manager)) {}

// The signals go out while the links still stand: browsers use subProperties() to take the whole
// subtree out of their books. The parents' managers come first, which removes the items below
// those parents; the property's own manager follows, which lets browsers drop it as a top-level
// property. Sub-properties are not deleted, they just lose this parent.
QtProperty::~QtProperty()
{
    for (QtProperty* parentProperty : qAsConst(d_ptr->m_parentItems))
    {
        if (parentProperty->d_ptr->m_manager)
            parentProperty->d_ptr->m_manager->d_ptr->propertyRemoved(this, parentProperty);
    }

    if (d_ptr->m_manager)
        d_ptr->m_manager->d_ptr->propertyDestroyed(this);

    for (QtProperty* subProperty : qAsConst(d_ptr->m_subItems))
        subProperty->d_ptr->m_parentItems.remove(this);

    for (QtProperty* parentProperty : qAsConst(d_ptr->m_parentItems))
        parentProperty->d_ptr->m_subItems.removeAll(this);

    // The buttons were allocated by addButton() and belong to the property.
    qDeleteAll(d_ptr->m_buttons);
    delete d_ptr;
}

QList<QtProperty*> QtProperty::subProperties() const
{
    return d_ptr->m_subItems;
}

QtAbstractPropertyManager* QtProperty::propertyManager() const
{
    return d_ptr->m_manager;
}

QString QtProperty::toolTip() const
{
    return d_ptr->m_toolTip;
}

QString QtProperty::statusTip() const
{
    return d_ptr->m_statusTip;
}

QString QtProperty::whatsThis() const
{
    return d_ptr->m_whatsThis;
}

QString QtProperty::propertyName() const
{
    return d_ptr->m_name;
}

QString QtProperty::uniqueId() const
{
    return d_ptr->m_uniqueId;
}

bool QtProperty::isEnabled() const
{
    return d_ptr->m_enabled;
}

bool QtProperty::isModified() const
{
    return d_ptr->m_modified;
}

// Without a manager a property counts as having a value, though its text and icon are empty.
bool QtProperty::hasValue() const
{
    return !d_ptr->m_manager || d_ptr->m_manager->hasValue(this);
}

QIcon QtProperty::valueIcon() const
{
    return d_ptr->m_manager ? d_ptr->m_manager->valueIcon(this) : QIcon();
}

QString QtProperty::valueText() const
{
    return d_ptr->m_manager ? d_ptr->m_manager->valueText(this) : QString();
}

QString QtProperty::displayText() const
{
    return d_ptr->m_manager ? d_ptr->m_manager->displayText(this) : QString();
}

void QtProperty::setToolTip(const QString& text)
{
    // Setting the same text again announces nothing, which spares the browsers an update. The
    // other announcing setters do the same.
    if (d_ptr->m_toolTip == text)
        return;
    d_ptr->m_toolTip = text;
    propertyChanged();
}

void QtProperty::setStatusTip(const QString& text)
{
    if (d_ptr->m_statusTip == text)
        return;
    d_ptr->m_statusTip = text;
    propertyChanged();
}

void QtProperty::setWhatsThis(const QString& text)
{
    if (d_ptr->m_whatsThis == text)
        return;
    d_ptr->m_whatsThis = text;
    propertyChanged();
}

void QtProperty::setPropertyName(const QString& text)
{
    if (d_ptr->m_name == text)
        return;
    d_ptr->m_name = text;
    propertyChanged();
}

// Unlike the other setters it tells no one.
void QtProperty::setUniqueId(const QString& id)
{
    d_ptr->m_uniqueId = id;
}

void QtProperty::setEnabled(bool enable)
{
    if (d_ptr->m_enabled == enable)
        return;
    d_ptr->m_enabled = enable;
    propertyChanged();
}

void QtProperty::setModified(bool modified)
{
    if (d_ptr->m_modified == modified)
        return;
    d_ptr->m_modified = modified;
    propertyChanged();
}

void QtProperty::addSubProperty(QtProperty* property)
{
    QtProperty* after = d_ptr->m_subItems.isEmpty() ? nullptr : d_ptr->m_subItems.last();
    insertSubProperty(property, after);
}

// Adds a child after afterProperty, or first if that is null or not a child. A null property, this
// property itself, an existing child or an ancestor of this property is refused silently; an
// existing child is not moved. Refusing ancestors keeps the graph free of cycles, which the
// recursive walks in the browsers need in order to end.
void QtProperty::insertSubProperty(QtProperty* property, QtProperty* afterProperty)
{
    if (!property || property == this)
        return;

    // Nothing below the new child may be this property.
    QList<QtProperty*> pending = property->subProperties();
    // A property reachable by several paths is expanded once, so shared sub-properties do not
    // multiply the work.
    QHash<QtProperty*, bool> visited;
    while (!pending.isEmpty())
    {
        QtProperty* candidate = pending.first();
        if (candidate == this)
            return;
        pending.removeFirst();
        if (visited.contains(candidate))
            continue;
        visited[candidate] = true;
        pending += candidate->subProperties();
    }

    // Example: with children a, b, c and afterProperty b, position becomes 2 and the result is a,
    // b, new, c. With an unknown afterProperty it stays 0, and null is announced as the
    // predecessor.
    const QList<QtProperty*> current = d_ptr->m_subItems;
    int position = 0;
    QtProperty* predecessor = nullptr;
    for (int i = 0; i < current.count(); ++i)
    {
        QtProperty* sub = current.at(i);
        if (sub == property)
            return;
        if (sub == afterProperty)
        {
            position = i + 1;
            predecessor = afterProperty;
        }
    }

    // Both links are set before the signal, so listeners see the finished graph.
    d_ptr->m_subItems.insert(position, property);
    property->d_ptr->m_parentItems.insert(this);
    if (d_ptr->m_manager)
        d_ptr->m_manager->d_ptr->propertyInserted(property, this, predecessor);
}

void QtProperty::removeSubProperty(QtProperty* property)
{
    if (!property)
        return;
    // Announced while the link still stands; it is cut in both directions below. The property
    // itself lives on and stays with its manager.
    if (d_ptr->m_manager)
        d_ptr->m_manager->d_ptr->propertyRemoved(property, this);
    const int index = d_ptr->m_subItems.indexOf(property);
    if (index < 0)
        return;
    d_ptr->m_subItems.removeAt(index);
    property->d_ptr->m_parentItems.remove(this);
}

void QtProperty::addButton(const QPixmap& pixmap, const QString& text, bool drawButton, const QString& action)
{
    auto* button = new QtPropertyButton;
    button->drawButton = drawButton;
    button->pixmap = pixmap;
    button->pixmapSize = pixmap.size();
    button->text = text;
    button->action = action;
    button->property = this;
    d_ptr->m_buttons.append(button);
    // Adding a button makes the stored width stale until calculateButtonSizes() runs.
    d_ptr->m_buttonsSize = -1;
}

void QtProperty::addButton(const QImage& image, const QString& text, bool drawButton, const QString& action)
{
    addButton(QPixmap::fromImage(image), text, drawButton, action);
}

// Places the buttons from left to right, starting at 0, and returns the total width. It does not
// measure text, so textWidth must be filled in beforehand. Example: a 16 wide pixmap with text 40
// wide gives the icon 3 to 19, the text 23 to 66 and a right edge of 69, where the next button
// starts. Without text the right edge is 22.
int QtProperty::calculateButtonSizes()
{
    int x = 0;
    for (QtPropertyButton* button : qAsConst(d_ptr->m_buttons))
    {
        button->left = x;
        button->iconLeft = x + 3;
        button->iconRight = button->iconLeft + button->pixmapSize.width();
        if (!button->text.isEmpty())
        {
            button->textLeft = button->iconRight + 4;
            button->textRight = button->iconRight + button->textWidth + 7;
        }
        else
        {
            button->textLeft = button->iconRight;
            button->textRight = button->iconRight;
        }
        button->right = button->textRight + 3;
        x = button->right;
    }
    d_ptr->m_buttonsSize = x;
    return x;
}

int QtProperty::buttonsSize() const
{
    return d_ptr->m_buttonsSize;
}

const QList<QtPropertyButton*>& QtProperty::buttons() const
{
    return d_ptr->m_buttons;
}

bool QtProperty::hasButtons() const
{
    return !d_ptr->m_buttons.isEmpty();
}

// pos counts from the left edge of the first button, and the positions must have been calculated.
// Both edges are inclusive and neighbours share one, so a click on the shared edge goes to the
// left button. A click outside the buttons does nothing.
void QtProperty::emitIconClickAsPosition(int pos)
{
    for (QtPropertyButton* button : qAsConst(d_ptr->m_buttons))
    {
        if (button->left <= pos && pos <= button->right && d_ptr->m_manager)
        {
            emit d_ptr->m_manager->propertyIconClicked(button);
            return;
        }
    }
}

void QtProperty::propertyChanged()
{
    if (d_ptr->m_manager)
        d_ptr->m_manager->d_ptr->propertyChanged(this);
}

// QtAbstractPropertyManager

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject* parent)
    : QObject(parent), d_ptr(new QtAbstractPropertyManagerPrivate(this))
{
}

// The properties go first, as each deletion emits through this manager and uses d_ptr. Virtual
// calls from here no longer reach a derived class, so a manager with its own
// uninitializeProperty() has to call clear() in its own destructor.
QtAbstractPropertyManager::~QtAbstractPropertyManager()
{
    clear();
    dropManagerBindings(this);
    delete d_ptr;
}

QSet<QtProperty*> QtAbstractPropertyManager::properties() const
{
    return d_ptr->m_properties;
}

void QtAbstractPropertyManager::clear() const
{
    // Each deleted property takes itself out of the set through propertyDestroyed(), which is what
    // ends the loop. Taking the first element anew each time also copes with a deletion that
    // removes further properties.
    while (!d_ptr->m_properties.isEmpty())
        delete *d_ptr->m_properties.cbegin();
}

QtProperty* QtAbstractPropertyManager::addProperty(const QString& name)
{
    QtProperty* property = createProperty();
    if (!property)
        return nullptr;
    property->setPropertyName(name);
    // Registered before initializeProperty(), so an override already finds the property among
    // properties(). The manager owns it from here on.
    d_ptr->m_properties.insert(property);
    initializeProperty(property);
    return property;
}

void QtAbstractPropertyManager::commitProperty(QtProperty* property)
{
    emit valueCommited(property);
}

// This and the following defaults describe a manager with a value but no icon, no text and echo
// mode 0.
bool QtAbstractPropertyManager::hasValue(const QtProperty*) const
{
    return true;
}

QIcon QtAbstractPropertyManager::valueIcon(const QtProperty*) const
{
    return QIcon();
}

QString QtAbstractPropertyManager::valueText(const QtProperty*) const
{
    return QString();
}

QString QtAbstractPropertyManager::displayText(const QtProperty*) const
{
    return QString();
}

int QtAbstractPropertyManager::echoMode(const QtProperty*) const
{
    return 0;
}

void QtAbstractPropertyManager::uninitializeProperty(QtProperty*) {}

QtProperty* QtAbstractPropertyManager::createProperty()
{
    return new QtProperty(this);
}

// QtBrowserItem

class QtBrowserItemPrivate
{
public:
    QtBrowserItemPrivate(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent,
                         QtBrowserItem* q)
        : m_browser(browser), m_property(property), m_parent(parent), q_ptr(q)
    {
    }

    void addChild(QtBrowserItem* index, QtBrowserItem* after)
    {
        // An item already among the children keeps its place.
        if (m_children.contains(index))
            return;
        const int position = m_children.indexOf(after) + 1; // 0 when not a child
        m_children.insert(position, index);
    }
    void removeChild(QtBrowserItem* index) { m_children.removeAll(index); }

    QtAbstractPropertyBrowser* const m_browser;
    QtProperty* m_property;
    QtBrowserItem* m_parent;
    QtBrowserItem* q_ptr;
    QList<QtBrowserItem*> m_children;
};

QtBrowserItem::QtBrowserItem(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent)
    : d_ptr(new QtBrowserItemPrivate(browser, property, parent, this))
{
}

// Does not delete child items; the browser does that before it deletes the parent.
QtBrowserItem::~QtBrowserItem()
{
    delete d_ptr;
}

QtProperty* QtBrowserItem::property() const
{
    return d_ptr->m_property;
}

QtBrowserItem* QtBrowserItem::parent() const
{
    return d_ptr->m_parent;
}

QList<QtBrowserItem*> QtBrowserItem::children() const
{
    return d_ptr->m_children;
}

QtAbstractPropertyBrowser* QtBrowserItem::browser() const
{
    return d_ptr->m_browser;
}

// QtAbstractEditorFactoryBase

QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase(QObject* parent) : QObject(parent) {}

QtAbstractEditorFactoryBase::~QtAbstractEditorFactoryBase()
{
    dropFactoryBindings(this);
}

// QtAbstractPropertyBrowser

class QtAbstractPropertyBrowserPrivate
{
public:
    explicit QtAbstractPropertyBrowserPrivate(QtAbstractPropertyBrowser* q) : q_ptr(q) {}

    void insertSubTree(QtProperty* property, QtProperty* parentProperty);
    void removeSubTree(QtProperty* property, QtProperty* parentProperty);
    void createBrowserIndexes(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    void removeBrowserIndexes(QtProperty* property, QtProperty* parentProperty);
    QtBrowserItem* createBrowserIndex(QtProperty* property, QtBrowserItem* parentIndex, QtBrowserItem* afterIndex);
    void removeBrowserIndex(QtBrowserItem* index);
    void clearIndex(QtBrowserItem* index);
    void connectManager(QtAbstractPropertyManager* manager, bool connecting);

    void slotPropertyInserted(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    void slotPropertyRemoved(QtProperty* property, QtProperty* parentProperty);
    void slotPropertyDestroyed(QtProperty* property);
    void slotPropertyDataChanged(QtProperty* property);

    QtAbstractPropertyBrowser* q_ptr;
    QList<QtProperty*> m_subItems;
    // The properties shown from each manager, at whatever depth. The browser is connected to a
    // manager just as long as its list is not empty.
    QMap<QtAbstractPropertyManager*, QList<QtProperty*>> m_managerToProperties;
    // The parents under which each property is shown. A top-level property has a null entry, so
    // one that is both top-level and a child has two entries or more.
    QMap<QtProperty*, QList<QtProperty*>> m_propertyToParents;
    QMap<QtProperty*, QtBrowserItem*> m_topLevelPropertyToIndex;
    QList<QtBrowserItem*> m_topLevelIndexes;
    // One item per place where the property appears; the entry goes with the last item.
    QMap<QtProperty*, QList<QtBrowserItem*>> m_propertyToIndexes;
    QtBrowserItem* m_currentItem = nullptr;
};

// Signals and slots are matched by their text, so a signature has to be the same here, in the
// class and in the disconnecting half. Properties without a manager come here with null and need
// no connection.
void QtAbstractPropertyBrowserPrivate::connectManager(QtAbstractPropertyManager* manager, bool connecting)
{
    if (!manager)
        return;
    if (connecting)
    {
        QObject::connect(manager, SIGNAL(propertyInserted(QtProperty*, QtProperty*, QtProperty*)), q_ptr,
                         SLOT(slotPropertyInserted(QtProperty*, QtProperty*, QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyRemoved(QtProperty*, QtProperty*)), q_ptr,
                         SLOT(slotPropertyRemoved(QtProperty*, QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyDestroyed(QtProperty*)), q_ptr,
                         SLOT(slotPropertyDestroyed(QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyChanged(QtProperty*)), q_ptr,
                         SLOT(slotPropertyDataChanged(QtProperty*)));
    }
    else
    {
        QObject::disconnect(manager, SIGNAL(propertyInserted(QtProperty*, QtProperty*, QtProperty*)), q_ptr,
                            SLOT(slotPropertyInserted(QtProperty*, QtProperty*, QtProperty*)));
        QObject::disconnect(manager, SIGNAL(propertyRemoved(QtProperty*, QtProperty*)), q_ptr,
                            SLOT(slotPropertyRemoved(QtProperty*, QtProperty*)));
        QObject::disconnect(manager, SIGNAL(propertyDestroyed(QtProperty*)), q_ptr,
                            SLOT(slotPropertyDestroyed(QtProperty*)));
        QObject::disconnect(manager, SIGNAL(propertyChanged(QtProperty*)), q_ptr,
                            SLOT(slotPropertyDataChanged(QtProperty*)));
    }
}

void QtAbstractPropertyBrowserPrivate::insertSubTree(QtProperty* property, QtProperty* parentProperty)
{
    // A known property gains a parent and nothing more, since its subtree was registered on the
    // first visit.
    auto it = m_propertyToParents.find(property);
    if (it != m_propertyToParents.end())
    {
        it.value().append(parentProperty);
        return;
    }
    QtAbstractPropertyManager* manager = property->propertyManager();
    // The first property of a manager brings the connection; later ones must not connect again, or
    // each signal would arrive twice.
    if (m_managerToProperties[manager].isEmpty())
        connectManager(manager, true);
    m_managerToProperties[manager].append(property);
    m_propertyToParents[property].append(parentProperty);

    const QList<QtProperty*> subList = property->subProperties();
    for (QtProperty* subProperty : subList)
        insertSubTree(subProperty, property);
}

void QtAbstractPropertyBrowserPrivate::removeSubTree(QtProperty* property, QtProperty* parentProperty)
{
    auto it = m_propertyToParents.find(property);
    if (it == m_propertyToParents.end())
        return;
    it.value().removeAll(parentProperty);
    // Still shown under another parent, so the property and its subtree stay registered.
    if (!it.value().isEmpty())
        return;

    // Erased before the recursion, which changes the same map.
    m_propertyToParents.erase(it);
    QtAbstractPropertyManager* manager = property->propertyManager();
    auto mit = m_managerToProperties.find(manager);
    if (mit != m_managerToProperties.end())
    {
        mit.value().removeAll(property);
        if (mit.value().isEmpty())
        {
            connectManager(manager, false);
            m_managerToProperties.erase(mit);
        }
    }

    const QList<QtProperty*> subList = property->subProperties();
    for (QtProperty* subProperty : subList)
        removeSubTree(subProperty, property);
}

// Creates one item per place where the property now belongs. Example: if the parent is shown as p1
// and p2 and the predecessor as a1 and a2 below them, the map becomes p1 to a1 and p2 to a2, and
// two items are made. Without a predecessor each parent item maps to null, which puts the new item
// first; without a parent the single key is null, the top level. A predecessor or parent without
// items yields nothing.
void QtAbstractPropertyBrowserPrivate::createBrowserIndexes(QtProperty* property, QtProperty* parentProperty,
                                                            QtProperty* afterProperty)
{
    QMap<QtBrowserItem*, QtBrowserItem*> parentToAfter;
    if (afterProperty)
    {
        auto it = m_propertyToIndexes.constFind(afterProperty);
        if (it == m_propertyToIndexes.constEnd())
            return;
        for (QtBrowserItem* idx : it.value())
        {
            QtBrowserItem* parentIdx = idx->parent();
            if ((parentProperty && parentIdx && parentIdx->property() == parentProperty) ||
                (!parentProperty && !parentIdx))
                parentToAfter[idx->parent()] = idx;
        }
    }
    else if (parentProperty)
    {
        auto it = m_propertyToIndexes.constFind(parentProperty);
        if (it == m_propertyToIndexes.constEnd())
            return;
        for (QtBrowserItem* idx : it.value())
            parentToAfter[idx] = nullptr;
    }
    else
    {
        parentToAfter[nullptr] = nullptr;
    }

    // The places were collected first because creating items changes the lists they were read
    // from.
    for (auto it = parentToAfter.constBegin(); it != parentToAfter.constEnd(); ++it)
        createBrowserIndex(property, it.key(), it.value());
}

// The item is entered in the lists before itemInserted(), and its children follow afterwards, so a
// view finds the parent in place when a child arrives. Each child is the predecessor of the next,
// which keeps the order of subProperties().
QtBrowserItem* QtAbstractPropertyBrowserPrivate::createBrowserIndex(QtProperty* property, QtBrowserItem* parentIndex,
                                                                    QtBrowserItem* afterIndex)
{
    auto* newIndex = new QtBrowserItem(q_ptr, property, parentIndex);
    if (parentIndex)
    {
        parentIndex->d_ptr->addChild(newIndex, afterIndex);
    }
    else
    {
        m_topLevelPropertyToIndex[property] = newIndex;
        // indexOf() gives -1 for a null predecessor, so the item then goes to position 0.
        m_topLevelIndexes.insert(m_topLevelIndexes.indexOf(afterIndex) + 1, newIndex);
    }
    m_propertyToIndexes[property].append(newIndex);

    q_ptr->itemInserted(newIndex, afterIndex);

    const QList<QtProperty*> subItems = property->subProperties();
    QtBrowserItem* afterChild = nullptr;
    for (QtProperty* child : subItems)
        afterChild = createBrowserIndex(child, newIndex, afterChild);
    return newIndex;
}

void QtAbstractPropertyBrowserPrivate::removeBrowserIndexes(QtProperty* property, QtProperty* parentProperty)
{
    auto it = m_propertyToIndexes.constFind(property);
    if (it == m_propertyToIndexes.constEnd())
        return;
    // Collected first, since removeBrowserIndex() shortens the list and may erase the map entry.
    // Items of the same property under other parents stay.
    QList<QtBrowserItem*> toRemove;
    for (QtBrowserItem* idx : it.value())
    {
        QtBrowserItem* parentIdx = idx->parent();
        if ((parentProperty && parentIdx && parentIdx->property() == parentProperty) || (!parentProperty && !parentIdx))
            toRemove.append(idx);
    }
    for (QtBrowserItem* idx : qAsConst(toRemove))
        removeBrowserIndex(idx);
}

// Takes a subtree down from the leaves, last child first, so a view never loses a parent before
// its children. itemRemoved() is called while the item still knows its property and parent; only
// then is it unlinked and deleted.
void QtAbstractPropertyBrowserPrivate::removeBrowserIndex(QtBrowserItem* index)
{
    const QList<QtBrowserItem*> children = index->children();
    for (int i = children.count(); i > 0; --i)
        removeBrowserIndex(children.at(i - 1));

    q_ptr->itemRemoved(index);

    // The base never keeps a deleted item as the current one.
    if (m_currentItem == index)
    {
        m_currentItem = nullptr;
        emit q_ptr->currentItemChanged(nullptr);
    }

    if (index->parent())
    {
        index->parent()->d_ptr->removeChild(index);
    }
    else
    {
        m_topLevelPropertyToIndex.remove(index->property());
        m_topLevelIndexes.removeAll(index);
    }

    QtProperty* property = index->property();
    auto it = m_propertyToIndexes.find(property);
    if (it != m_propertyToIndexes.end())
    {
        it.value().removeAll(index);
        if (it.value().isEmpty())
            m_propertyToIndexes.erase(it);
    }
    delete index;
}

// Deletes a subtree without calling itemRemoved(). It serves the destructor, when the derived view
// is already gone.
void QtAbstractPropertyBrowserPrivate::clearIndex(QtBrowserItem* index)
{
    const QList<QtBrowserItem*> children = index->children();
    for (QtBrowserItem* child : children)
        clearIndex(child);
    delete index;
}

void QtAbstractPropertyBrowserPrivate::slotPropertyInserted(QtProperty* property, QtProperty* parentProperty,
                                                            QtProperty* afterProperty)
{
    // A manager signals for all its properties, including those this browser does not show.
    if (!m_propertyToParents.contains(parentProperty))
        return;
    createBrowserIndexes(property, parentProperty, afterProperty);
    insertSubTree(property, parentProperty);
}

void QtAbstractPropertyBrowserPrivate::slotPropertyRemoved(QtProperty* property, QtProperty* parentProperty)
{
    if (!m_propertyToParents.contains(parentProperty))
        return;
    removeSubTree(property, parentProperty);
    // Works from the stored items, not from the property graph, so the bookkeeping above can go
    // first.
    removeBrowserIndexes(property, parentProperty);
}

void QtAbstractPropertyBrowserPrivate::slotPropertyDestroyed(QtProperty* property)
{
    // A property shown as a child needs nothing here: its destructor has already sent
    // propertyRemoved() for each parent that has a manager.
    if (m_subItems.contains(property))
        q_ptr->removeProperty(property);
}

void QtAbstractPropertyBrowserPrivate::slotPropertyDataChanged(QtProperty* property)
{
    if (!m_propertyToParents.contains(property))
        return;
    auto it = m_propertyToIndexes.constFind(property);
    if (it == m_propertyToIndexes.constEnd())
        return;
    const QList<QtBrowserItem*> indexes = it.value();
    for (QtBrowserItem* idx : indexes)
        q_ptr->itemChanged(idx);
}

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget* parent)
    : QWidget(parent), d_ptr(new QtAbstractPropertyBrowserPrivate(this))
{
}

QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser()
{
    // Release every binding this browser holds, so that nothing points to it afterwards.
    if (FactoryBindings* maps = existingBindings())
    {
        // A copy of the keys, because unsetFactoryForManager() erases from this very map.
        const QList<QtAbstractPropertyManager*> bound = maps->browserToFactories.value(this).keys();
        for (QtAbstractPropertyManager* manager : bound)
            unsetFactoryForManager(manager);
        maps->browserToFactories.remove(this);
    }
    // The slots use d_ptr, so no manager may be able to reach them once it is deleted. The
    // properties belong to their managers and are left alone.
    const QList<QtAbstractPropertyManager*> managers = d_ptr->m_managerToProperties.keys();
    for (QtAbstractPropertyManager* manager : managers)
        d_ptr->connectManager(manager, false);

    const QList<QtBrowserItem*> indexes = topLevelItems();
    for (QtBrowserItem* index : indexes)
        d_ptr->clearIndex(index);
    delete d_ptr;
}

QList<QtProperty*> QtAbstractPropertyBrowser::properties() const
{
    return d_ptr->m_subItems;
}

QList<QtBrowserItem*> QtAbstractPropertyBrowser::items(QtProperty* property) const
{
    return d_ptr->m_propertyToIndexes.value(property);
}

QtBrowserItem* QtAbstractPropertyBrowser::topLevelItem(QtProperty* property) const
{
    return d_ptr->m_topLevelPropertyToIndex.value(property);
}

QList<QtBrowserItem*> QtAbstractPropertyBrowser::topLevelItems() const
{
    return d_ptr->m_topLevelIndexes;
}

void QtAbstractPropertyBrowser::clear()
{
    // Works on a copy, since each removal shortens the list.
    const QList<QtProperty*> subList = properties();
    for (int i = subList.count(); i > 0; --i)
        removeProperty(subList.at(i - 1));
}

QtBrowserItem* QtAbstractPropertyBrowser::addProperty(QtProperty* property)
{
    QtProperty* afterProperty = d_ptr->m_subItems.isEmpty() ? nullptr : d_ptr->m_subItems.last();
    return insertProperty(property, afterProperty);
}

// Returns the new top-level item, or null if property is null or already at the top level. A
// property that is shown as a child elsewhere is accepted and gets a further item.
QtBrowserItem* QtAbstractPropertyBrowser::insertProperty(QtProperty* property, QtProperty* afterProperty)
{
    if (!property)
        return nullptr;

    const QList<QtProperty*> pendingList = properties();
    int position = 0;
    for (int i = 0; i < pendingList.count(); ++i)
    {
        QtProperty* candidate = pendingList.at(i);
        if (candidate == property)
            return nullptr;
        if (candidate == afterProperty)
            position = i + 1;
    }
    // A predecessor without a top-level item counts as none: the property goes first and is shown.
    if (afterProperty && !d_ptr->m_topLevelPropertyToIndex.contains(afterProperty))
    {
        afterProperty = nullptr;
        position = 0;
    }
    // The items are made before the property is registered, and properties() lists it last, so a
    // view asking from itemInserted() does not find it there yet.
    d_ptr->createBrowserIndexes(property, nullptr, afterProperty);
    d_ptr->insertSubTree(property, nullptr);
    d_ptr->m_subItems.insert(position, property);
    return topLevelItem(property);
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty* property)
{
    if (!property)
        return;
    const int position = d_ptr->m_subItems.indexOf(property);
    if (position < 0)
        return;
    // Taken off the list first, so properties() no longer contains it while the view is told of
    // the removal. The property itself is not deleted.
    d_ptr->m_subItems.removeAt(position);
    d_ptr->removeSubTree(property, nullptr);
    d_ptr->removeBrowserIndexes(property, nullptr);
}

// Null means that no editor is available, because nothing is bound or the factory made none;
// callers must be ready to show the value another way.
QWidget* QtAbstractPropertyBrowser::createEditor(QtProperty* property, QWidget* parent)
{
    if (!property)
        return nullptr;
    FactoryBindings* maps = existingBindings();
    if (!maps)
        return nullptr;
    const auto bit = maps->browserToFactories.constFind(this);
    if (bit == maps->browserToFactories.constEnd())
        return nullptr;
    QtAbstractEditorFactoryBase* factory = bit.value().value(property->propertyManager());
    if (!factory)
        return nullptr;
    return factory->createEditor(property, parent);
}

// Returns true if the pair of manager and factory is new, which tells the caller to connect the
// two. Example: binding m and f for a first browser gives true, for a second one false, and
// repeating either call gives false without a change. A null argument, or maps already destroyed
// at exit, gives false as well.
bool QtAbstractPropertyBrowser::addFactory(QtAbstractPropertyManager* abstractManager,
                                           QtAbstractEditorFactoryBase* abstractFactory)
{
    if (!abstractManager || !abstractFactory)
        return false;
    FactoryBindings* maps = bindings();
    if (!maps)
        return false;

    bool connectNeeded = true;
    auto mit = maps->managerToBrowsers.constFind(abstractManager);
    if (mit != maps->managerToBrowsers.constEnd())
    {
        auto fit = mit.value().constFind(abstractFactory);
        if (fit != mit.value().constEnd())
        {
            if (fit.value().contains(this))
                return false;
            connectNeeded = false;
        }
    }

    // A browser has one factory per manager, so an earlier one is released first, which may unbind
    // it from the manager.
    if (maps->browserToFactories.value(this).contains(abstractManager))
        unsetFactoryForManager(abstractManager);

    maps->managerToBrowsers[abstractManager][abstractFactory].append(this);
    maps->browserToFactories[this][abstractManager] = abstractFactory;
    return connectNeeded;
}

// Undoes addFactory() for this browser in both maps. When no other browser uses the pair any more,
// the factory is told to let go of the manager; while one does, the factory stays bound. Without a
// binding nothing happens.
void QtAbstractPropertyBrowser::unsetFactoryForManager(QtAbstractPropertyManager* manager)
{
    FactoryBindings* maps = existingBindings();
    if (!maps || !manager)
        return;
    auto bit = maps->browserToFactories.find(this);
    if (bit == maps->browserToFactories.end())
        return;
    auto fit = bit.value().find(manager);
    if (fit == bit.value().end())
        return;
    QtAbstractEditorFactoryBase* abstractFactory = fit.value();
    bit.value().erase(fit);
    if (bit.value().isEmpty())
        maps->browserToFactories.erase(bit);

    auto mit = maps->managerToBrowsers.find(manager);
    if (mit == maps->managerToBrowsers.end())
        return;
    auto pit = mit.value().find(abstractFactory);
    if (pit == mit.value().end())
        return;
    pit.value().removeAll(this);
    if (pit.value().isEmpty())
    {
        // Erased before the call below, so the factory finds the pair already gone should it look
        // at the maps.
        mit.value().erase(pit);
        abstractFactory->unbindPropertyManager(manager);
        // The unbinding may have changed the maps: look the manager up again.
        auto again = maps->managerToBrowsers.find(manager);
        if (again != maps->managerToBrowsers.end() && again.value().isEmpty())
            maps->managerToBrowsers.erase(again);
    }
}

QtBrowserItem* QtAbstractPropertyBrowser::currentItem() const
{
    return d_ptr->m_currentItem;
}

void QtAbstractPropertyBrowser::setCurrentItem(QtBrowserItem* item)
{
    QtBrowserItem* oldItem = d_ptr->m_currentItem;
    // Stored before the signal, so a slot that asks currentItem() gets the new item. Setting the
    // same item again emits nothing.
    d_ptr->m_currentItem = item;
    if (oldItem != item)
        emit currentItemChanged(item);
}

// Has the property's manager emit valueCommited(); a null property or one without a manager is
// ignored.
void QtAbstractPropertyBrowser::commitItem(QtProperty* property)
{
    if (property && property->propertyManager())
        property->propertyManager()->commitProperty(property);
}

// This and the next three slots are found by name and signature from connectManager(). Renaming
// one still compiles, but the connection then fails at run time.
void QtAbstractPropertyBrowser::slotPropertyInserted(QtProperty* property, QtProperty* parentProperty,
                                                     QtProperty* afterProperty)
{
    d_ptr->slotPropertyInserted(property, parentProperty, afterProperty);
}

void QtAbstractPropertyBrowser::slotPropertyRemoved(QtProperty* property, QtProperty* parentProperty)
{
    d_ptr->slotPropertyRemoved(property, parentProperty);
}

void QtAbstractPropertyBrowser::slotPropertyDestroyed(QtProperty* property)
{
    d_ptr->slotPropertyDestroyed(property);
}

void QtAbstractPropertyBrowser::slotPropertyDataChanged(QtProperty* property)
{
    d_ptr->slotPropertyDataChanged(property);
}
