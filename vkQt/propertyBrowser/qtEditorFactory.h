/*
 * Declares five sibling factories with one common shape on top of QtAbstractEditorFactory. The
 * protected overrides attach a manager, detach it and create widgets, while the private slots take
 * in the signals of managers and editors. State sits behind a private pointer, so the widget
 * classes are needed only in the implementation. The slots are connected by their text signatures,
 * so renaming one or changing its parameters means changing the connection strings too.
 */
#pragma once

// Editor factories of the numeric and boolean managers: spin boxes, sliders and scroll bars for
// integers, check boxes for booleans, double spin boxes for doubles. A factory builds each editor
// from the manager's state, keeps it in step with the manager and writes user edits back.

#include "vkQt/propertyBrowser/qtPropertyManager.h"

// A forward declaration is enough for the pointer member and keeps the bookkeeping template out of
// this header.
class QtSpinBoxFactoryPrivate;

// Edits integers as typed text, and also follows the manager's read-only flag, which the slider
// and scroll bar factories do not.
class QtSpinBoxFactory : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT
public:
    explicit QtSpinBoxFactory(QObject* parent = nullptr);
    // Deletes the editors still registered, so pointers to them must not be kept past the
    // factory's life.
    ~QtSpinBoxFactory() override;

protected:
    void connectPropertyManager(QtIntPropertyManager* manager) override;
    // The widget becomes a child of parent, yet the factory also keeps a record of it until it is
    // destroyed.
    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtIntPropertyManager* manager) override;

private slots:
    // The first four slots are driven by the manager and change editors; slotSetValue and
    // slotEditorDestroyed are driven by an editor.
    void slotPropertyChanged(QtProperty* property, int value);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotReadOnlyChanged(QtProperty* property, bool readOnly);
    // Finds its editor through sender(), so it is not meant to be called directly.
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtSpinBoxFactoryPrivate;
    // Owned: allocated in the constructor and deleted in the destructor.
    QtSpinBoxFactoryPrivate* d_ptr;
};

class QtSliderFactoryPrivate;

// Edits integers by dragging a horizontal slider; the manager receives intermediate positions
// during the drag.
class QtSliderFactory : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT
public:
    explicit QtSliderFactory(QObject* parent = nullptr);
    ~QtSliderFactory() override;

protected:
    void connectPropertyManager(QtIntPropertyManager* manager) override;
    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtIntPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, int value);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtSliderFactoryPrivate;
    // Must stay valid until the sliders are deleted, as their destroyed signals still lead to it.
    QtSliderFactoryPrivate* d_ptr;
};

class QtScrollBarFactoryPrivate;

// Behaves like the slider factory but with QScrollBar widgets, and keeps its own separate record
// of editors.
class QtScrollBarFactory : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT
public:
    explicit QtScrollBarFactory(QObject* parent = nullptr);
    ~QtScrollBarFactory() override;

protected:
    void connectPropertyManager(QtIntPropertyManager* manager) override;
    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtIntPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, int value);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtScrollBarFactoryPrivate;
    QtScrollBarFactoryPrivate* d_ptr;
};

class QtCheckBoxFactoryPrivate;

// Works with a boolean manager, so text visibility takes the place of range and step.
class QtCheckBoxFactory : public QtAbstractEditorFactory<QtBoolPropertyManager>
{
    Q_OBJECT
public:
    explicit QtCheckBoxFactory(QObject* parent = nullptr);
    ~QtCheckBoxFactory() override;

protected:
    void connectPropertyManager(QtBoolPropertyManager* manager) override;
    QWidget* createEditor(QtBoolPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtBoolPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, bool value);
    // Changes only how the editor is labelled; the boolean value is not passed along.
    void slotTextVisibleChanged(QtProperty* property, bool textVisible);
    void slotSetValue(bool value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtCheckBoxFactoryPrivate;
    QtCheckBoxFactoryPrivate* d_ptr;
};

class QtDoubleSpinBoxFactoryPrivate;

// Edits doubles; its widgets round to the property's decimals, while the manager may hold a finer
// value.
class QtDoubleSpinBoxFactory : public QtAbstractEditorFactory<QtDoublePropertyManager>
{
    Q_OBJECT
public:
    explicit QtDoubleSpinBoxFactory(QObject* parent = nullptr);
    ~QtDoubleSpinBoxFactory() override;

protected:
    void connectPropertyManager(QtDoublePropertyManager* manager) override;
    QWidget* createEditor(QtDoublePropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtDoublePropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, double value);
    void slotRangeChanged(QtProperty* property, double min, double max);
    void slotSingleStepChanged(QtProperty* property, double step);
    // Refills the editors from the manager after the change, because prec alters the rounding.
    void slotDecimalsChanged(QtProperty* property, int prec);
    void slotReadOnlyChanged(QtProperty* property, bool readOnly);
    void slotSetValue(double value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtDoubleSpinBoxFactoryPrivate;
    QtDoubleSpinBoxFactoryPrivate* d_ptr;
};
