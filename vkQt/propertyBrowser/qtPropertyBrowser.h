#pragma once

// Properties, their managers, the browser items and the abstract browser, and the editor
// factory bases. Managers own their properties, browsers their items, factories track the
// editors they create; everything is linked through Qt signals on the GUI thread.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QWidget>

class QtAbstractPropertyManager;
class QtPropertyPrivate;
class QtProperty;

// One icon button of a property row; positions are counted from the left edge of the strip.
class QtPropertyButton
{
public:
    int left = -1;
    int right = -1;
    int iconLeft = -1;
    int iconRight = -1;
    int textLeft = -1;
    int textRight = -1;
    bool drawButton = false;
    QPixmap pixmap;
    QSize pixmapSize;
    QString text;
    int textWidth = -1;
    QString action;
    QtProperty* property = nullptr;
};

class QtProperty
{
public:
    explicit QtProperty(QtAbstractPropertyManager* manager);
    virtual ~QtProperty();

    QList<QtProperty*> subProperties() const;
    QtAbstractPropertyManager* propertyManager() const;

    QString toolTip() const;
    QString statusTip() const;
    QString whatsThis() const;
    QString propertyName() const;
    QString uniqueId() const;
    bool isEnabled() const;
    bool isModified() const;

    bool hasValue() const;
    QIcon valueIcon() const;
    QString valueText() const;
    QString displayText() const;

    void setToolTip(const QString& text);
    void setStatusTip(const QString& text);
    void setWhatsThis(const QString& text);
    void setPropertyName(const QString& text);
    void setUniqueId(const QString& id);
    void setEnabled(bool enable);
    void setModified(bool modified);

    void addSubProperty(QtProperty* property);
    void insertSubProperty(QtProperty* property, QtProperty* afterProperty);
    void removeSubProperty(QtProperty* property);

    void addButton(const QPixmap& pixmap, const QString& text, bool drawButton, const QString& action);
    void addButton(const QImage& image, const QString& text, bool drawButton, const QString& action);
    int calculateButtonSizes();
    int buttonsSize() const;
    const QList<QtPropertyButton*>& buttons() const;
    bool hasButtons() const;
    void emitIconClickAsPosition(int pos);

    // Makes the manager announce a change of this property.
    void propertyChanged();

private:
    friend class QtAbstractPropertyManager;
    QtPropertyPrivate* d_ptr;
};

class QtAbstractPropertyManagerPrivate;

class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyManager(QObject* parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty*> properties() const;
    void clear() const;
    QtProperty* addProperty(const QString& name = QString());
    void commitProperty(QtProperty* property);

signals:
    void propertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void propertyChanged(QtProperty* property);
    void propertyRemoved(QtProperty* property, QtProperty* parent);
    void propertyDestroyed(QtProperty* property);
    void propertyIconClicked(QtPropertyButton* propertyIcon);
    void valueCommited(QtProperty* pProperty);

protected:
    virtual bool hasValue(const QtProperty* property) const;
    virtual QIcon valueIcon(const QtProperty* property) const;
    virtual QString valueText(const QtProperty* property) const;
    virtual QString displayText(const QtProperty* property) const;
    // A QLineEdit::EchoMode.
    virtual int echoMode(const QtProperty* property) const;
    virtual void initializeProperty(QtProperty* property) = 0;
    virtual void uninitializeProperty(QtProperty* property);
    virtual QtProperty* createProperty();

private:
    friend class QtProperty;
    friend class QtAbstractPropertyManagerPrivate;
    QtAbstractPropertyManagerPrivate* d_ptr;
};

class QtAbstractPropertyBrowser;
class QtBrowserItemPrivate;

// One occurrence of a property in a browser.
class QtBrowserItem
{
public:
    QtProperty* property() const;
    QtBrowserItem* parent() const;
    QList<QtBrowserItem*> children() const;
    QtAbstractPropertyBrowser* browser() const;

private:
    explicit QtBrowserItem(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent);
    ~QtBrowserItem();
    friend class QtAbstractPropertyBrowserPrivate;
    friend class QtAbstractPropertyBrowser;
    QtBrowserItemPrivate* d_ptr;
};

class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT
public:
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent) = 0;

protected:
    explicit QtAbstractEditorFactoryBase(QObject* parent = nullptr);
    ~QtAbstractEditorFactoryBase() override;

    virtual void unbindPropertyManager(QtAbstractPropertyManager* manager) = 0;

protected slots:
    virtual void managerDestroyed(QObject* manager) = 0;

private:
    friend class QtAbstractPropertyBrowser;
};

template <class PropertyManager>
class QtAbstractEditorFactory;

class QtAbstractPropertyBrowserPrivate;

class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyBrowser(QWidget* parent = nullptr);
    ~QtAbstractPropertyBrowser() override;

    QList<QtProperty*> properties() const;
    QList<QtBrowserItem*> items(QtProperty* property) const;
    QtBrowserItem* topLevelItem(QtProperty* property) const;
    QList<QtBrowserItem*> topLevelItems() const;

    virtual void clear();

    template <class PropertyManager>
    void setFactoryForManager(PropertyManager* manager, QtAbstractEditorFactory<PropertyManager>* factory)
    {
        QtAbstractPropertyManager* abstractManager = manager;
        QtAbstractEditorFactoryBase* abstractFactory = factory;
        if (addFactory(abstractManager, abstractFactory))
            factory->addPropertyManager(manager);
    }
    void unsetFactoryForManager(QtAbstractPropertyManager* manager);

    QtBrowserItem* currentItem() const;
    void setCurrentItem(QtBrowserItem* item);

    void commitItem(QtProperty* property);

    // Binds the factory to the manager in this browser; true when no browser had bound the pair.
    bool addFactory(QtAbstractPropertyManager* abstractManager, QtAbstractEditorFactoryBase* abstractFactory);

signals:
    void currentItemChanged(QtBrowserItem* current);

public slots:
    QtBrowserItem* addProperty(QtProperty* property);
    QtBrowserItem* insertProperty(QtProperty* property, QtProperty* afterProperty);
    void removeProperty(QtProperty* property);

protected:
    virtual void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) = 0;
    virtual void itemRemoved(QtBrowserItem* item) = 0;
    virtual void itemChanged(QtBrowserItem* item) = 0;
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent);

private slots:
    void slotPropertyInserted(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    void slotPropertyRemoved(QtProperty* property, QtProperty* parentProperty);
    void slotPropertyDestroyed(QtProperty* property);
    void slotPropertyDataChanged(QtProperty* property);

private:
    friend class QtAbstractPropertyBrowserPrivate;
    QtAbstractPropertyBrowserPrivate* d_ptr;
};

// The part of a browser that lays out its items: the three item hooks of the browser go to it.
class QtBrowserItemLayout
{
public:
    virtual void propertyInserted(QtBrowserItem* index, QtBrowserItem* afterIndex) = 0;
    virtual void propertyRemoved(QtBrowserItem* index) = 0;
    virtual void propertyChanged(QtBrowserItem* index) = 0;

protected:
    ~QtBrowserItemLayout() = default;
};

// A browser whose item hooks go to the layout its private part sets.
class QtLaidOutPropertyBrowser : public QtAbstractPropertyBrowser
{
public:
    using QtAbstractPropertyBrowser::QtAbstractPropertyBrowser;

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override
    {
        m_layout->propertyInserted(item, afterItem);
    }
    void itemRemoved(QtBrowserItem* item) override { m_layout->propertyRemoved(item); }
    void itemChanged(QtBrowserItem* item) override { m_layout->propertyChanged(item); }

    QtBrowserItemLayout* m_layout = nullptr;
};

// The factory base over one manager type: binds managers and dispatches editor requests.
template <class PropertyManager>
class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    explicit QtAbstractEditorFactory(QObject* parent) : QtAbstractEditorFactoryBase(parent) {}

    QWidget* createEditor(QtProperty* property, QWidget* parent) override
    {
        if (!property)
            return nullptr;
        for (PropertyManager* manager : qAsConst(m_managers))
        {
            if (manager == property->propertyManager())
                return createEditor(manager, property, parent);
        }
        return nullptr;
    }

    void addPropertyManager(PropertyManager* manager)
    {
        if (!manager || m_managers.contains(manager))
            return;
        m_managers.insert(manager);
        connectPropertyManager(manager);
        connect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
    }

    // Unbinds the manager: its destruction is no longer watched and its signals are disconnected.
    void removePropertyManager(PropertyManager* manager)
    {
        if (!manager || !m_managers.contains(manager))
            return;
        disconnect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
        disconnectPropertyManager(manager);
        m_managers.remove(manager);
    }

    QSet<PropertyManager*> propertyManagers() const { return m_managers; }

    PropertyManager* propertyManager(QtProperty* property) const
    {
        if (!property)
            return nullptr;
        QtAbstractPropertyManager* manager = property->propertyManager();
        for (PropertyManager* candidate : qAsConst(m_managers))
        {
            if (candidate == manager)
                return candidate;
        }
        return nullptr;
    }

protected:
    virtual void connectPropertyManager(PropertyManager* manager) = 0;
    virtual QWidget* createEditor(PropertyManager* manager, QtProperty* property, QWidget* parent) = 0;
    virtual void disconnectPropertyManager(PropertyManager* manager) = 0;

    void managerDestroyed(QObject* manager) override
    {
        for (PropertyManager* candidate : qAsConst(m_managers))
        {
            if (static_cast<QObject*>(candidate) == manager)
            {
                m_managers.remove(candidate);
                return;
            }
        }
    }

private:
    void unbindPropertyManager(QtAbstractPropertyManager* manager) override
    {
        for (PropertyManager* candidate : qAsConst(m_managers))
        {
            if (candidate == manager)
            {
                removePropertyManager(candidate);
                return;
            }
        }
    }

    QSet<PropertyManager*> m_managers;
};

// Which editors a factory created for which property; the first base of every factory's
// private part.
template <class Editor>
class QtEditorBookkeeping
{
public:
    void registerEditor(QtProperty* property, Editor* editor)
    {
        m_createdEditors[property].append(editor);
        m_editorToProperty[editor] = property;
    }

    // Forgets a destroyed editor; other objects change nothing.
    void slotEditorDestroyed(QObject* object)
    {
        for (auto it = m_editorToProperty.begin(); it != m_editorToProperty.end(); ++it)
        {
            if (static_cast<QObject*>(it.key()) != object)
                continue;
            Editor* editor = it.key();
            QtProperty* property = it.value();
            auto pit = m_createdEditors.find(property);
            if (pit != m_createdEditors.end())
            {
                pit.value().removeAll(editor);
                if (pit.value().isEmpty())
                    m_createdEditors.erase(pit);
            }
            m_editorToProperty.erase(it);
            return;
        }
    }

    // The property that a sender edits, or null for an unknown sender.
    QtProperty* propertyOfEditor(QObject* sender) const
    {
        for (auto it = m_editorToProperty.cbegin(); it != m_editorToProperty.cend(); ++it)
        {
            if (static_cast<QObject*>(it.key()) == sender)
                return it.value();
        }
        return nullptr;
    }

    QMap<QtProperty*, QList<Editor*>> m_createdEditors;
    QMap<Editor*, QtProperty*> m_editorToProperty;
};
