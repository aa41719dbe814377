/*
 * Declares factories that supply property managers with editing widgets, plus the colour and font
 * widgets themselves. A factory is fed from two sides: slots that name a property take changes
 * reported for that property, while slotSetValue in the enum, colour and font factories takes a
 * bare value coming from an editor. The cursor factory has slotEnumChanged in that place, since
 * its values travel as ints of an enum property. Editors are built on request under the caller's
 * parent, and slotEditorDestroyed takes the news of their end.
 */
#pragma once

// Editor factories of enums (combo boxes that may take new entries), cursors (combo boxes over
// hidden enum properties), colours and fonts (a picture, a text and a "..." button that opens
// the standard dialog).

#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtFontPropertyManager.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QModelIndex;
class QToolButton;

class QtEnumEditorFactoryPrivate;

class QtEnumEditorFactory : public QtAbstractEditorFactory<QtEnumPropertyManager>
{
    Q_OBJECT
public:
    explicit QtEnumEditorFactory(QObject* parent = nullptr);
    // Defined out of line because the private class is incomplete here, and deleting through an
    // incomplete type would skip its destructor.
    ~QtEnumEditorFactory() override;

protected:
    // Whatever is connected here has to be undone in disconnectPropertyManager, or the slots would
    // go on running for a manager that has left the factory.
    void connectPropertyManager(QtEnumPropertyManager* manager) override;
    QWidget* createEditor(QtEnumPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtEnumPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, int value);
    void slotEnumNamesChanged(QtProperty* property, const QStringList& names);
    // Icons are keyed by int, so unlike the list of names the map may have gaps.
    void slotEnumIconsChanged(QtProperty* property, const QMap<int, QIcon>& icons);
    // No property comes with the value, so it has to be found by other means, such as the sending
    // editor.
    void slotSetValue(int value);
    // The arguments are those of QAbstractItemModel::rowsInserted, where first and last are both
    // inclusive: one new row gives first == last.
    void slotRowsInserted(const QModelIndex& parent, int first, int last);
    // QObject emits destroyed() from its own destructor, when the widget part is already gone, so
    // the pointer is fit for comparison but not for use as an editor.
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtEnumEditorFactoryPrivate;
    QtEnumEditorFactoryPrivate* d_ptr;
};

class QtCursorEditorFactoryPrivate;

class QtCursorEditorFactory : public QtAbstractEditorFactory<QtCursorPropertyManager>
{
    Q_OBJECT
public:
    explicit QtCursorEditorFactory(QObject* parent = nullptr);
    ~QtCursorEditorFactory() override;

protected:
    void connectPropertyManager(QtCursorPropertyManager* manager) override;
    QWidget* createEditor(QtCursorPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtCursorPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QCursor& cursor);
    // The int must be turned into a QCursor before it can reach the cursor manager.
    void slotEnumChanged(QtProperty* property, int value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtCursorEditorFactoryPrivate;
    QtCursorEditorFactoryPrivate* d_ptr;
};

// A colour swatch, its "[r, g, b] (a)" text and a "..." button that opens the colour dialog.
class QtColorEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtColorEditWidget(QWidget* parent = nullptr);

    QColor value() const { return m_color; }
    // Sees events only of objects this widget was installed on as a filter; returning true keeps
    // an event from its target.
    bool eventFilter(QObject* obj, QEvent* ev) override;

public slots:
    void setValue(const QColor& value);

signals:
    void valueChanged(const QColor& value);

protected:
    void paintEvent(QPaintEvent*) override;

private slots:
    void buttonClicked();

private:
    QColor m_color;
    QLabel* m_pixmapLabel;
    QLabel* m_label;
    QToolButton* m_button;
};

// A font sample, its "[family, size]" text and a "..." button that opens the font dialog.
class QtFontEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtFontEditWidget(QWidget* parent = nullptr);

    // Hands out the whole QFont, including attributes such as weight or italics that the text
    // label does not name.
    QFont value() const { return m_font; }
    bool eventFilter(QObject* obj, QEvent* ev) override;

public slots:
    void setValue(const QFont& value);

signals:
    void valueChanged(const QFont& value);

protected:
    void paintEvent(QPaintEvent*) override;

private slots:
    void buttonClicked();

private:
    QFont m_font;
    QLabel* m_pixmapLabel;
    QLabel* m_label;
    QToolButton* m_button;
};

class QtColorEditorFactoryPrivate;

class QtColorEditorFactory : public QtAbstractEditorFactory<QtColorPropertyManager>
{
    Q_OBJECT
public:
    explicit QtColorEditorFactory(QObject* parent = nullptr);
    ~QtColorEditorFactory() override;

protected:
    void connectPropertyManager(QtColorPropertyManager* manager) override;
    QWidget* createEditor(QtColorPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtColorPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QColor& value);
    void slotEditorDestroyed(QObject* object);
    void slotSetValue(const QColor& value);

private:
    friend class QtColorEditorFactoryPrivate;
    QtColorEditorFactoryPrivate* d_ptr;
};

class QtFontEditorFactoryPrivate;

class QtFontEditorFactory : public QtAbstractEditorFactory<QtFontPropertyManager>
{
    Q_OBJECT
public:
    explicit QtFontEditorFactory(QObject* parent = nullptr);
    ~QtFontEditorFactory() override;

protected:
    void connectPropertyManager(QtFontPropertyManager* manager) override;
    QWidget* createEditor(QtFontPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtFontPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QFont& value);
    void slotEditorDestroyed(QObject* object);
    void slotSetValue(const QFont& value);

private:
    friend class QtFontEditorFactoryPrivate;
    QtFontEditorFactoryPrivate* d_ptr;
};
