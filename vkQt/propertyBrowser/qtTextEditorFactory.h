#pragma once

// Editor factories of the text-like managers: line edits for strings, date, time and date-time
// edits, key-sequence edits and character edits, and the character editor widget.

#include "vkQt/propertyBrowser/qtDateTimePropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QWidget>

class QKeyEvent;
class QLineEdit;

// Shows one character; a key press with one printable character sets it, and the context
// menu offers "Clear Char".
class QtCharEdit : public QtLineEditHost
{
    Q_OBJECT
public:
    explicit QtCharEdit(QWidget* parent = nullptr);

    QChar value() const;

public slots:
    void setValue(const QChar& value);

signals:
    void valueChanged(const QChar& value);

protected:
    bool hasValue() const override { return !m_value.isNull(); }
    void clearValue() override;
    void handleKeyEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QChar m_value;
};

class QtLineEditFactoryPrivate;

class QtLineEditFactory : public QtAbstractEditorFactory<QtStringPropertyManager>
{
    Q_OBJECT
public:
    explicit QtLineEditFactory(QObject* parent = nullptr);
    ~QtLineEditFactory() override;

protected:
    void connectPropertyManager(QtStringPropertyManager* manager) override;
    QWidget* createEditor(QtStringPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtStringPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QString& value);
    void slotRegExpChanged(QtProperty* property, const QRegExp& regExp);
    void slotEchoModeChanged(QtProperty* property, int echoMode);
    void slotReadOnlyChanged(QtProperty* property, bool readOnly);
    void slotSetValue(const QString& value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtLineEditFactoryPrivate;
    QtLineEditFactoryPrivate* d_ptr;
};

class QtDateEditFactoryPrivate;

class QtDateEditFactory : public QtAbstractEditorFactory<QtDatePropertyManager>
{
    Q_OBJECT
public:
    explicit QtDateEditFactory(QObject* parent = nullptr);
    ~QtDateEditFactory() override;

protected:
    void connectPropertyManager(QtDatePropertyManager* manager) override;
    QWidget* createEditor(QtDatePropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtDatePropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QDate& value);
    void slotRangeChanged(QtProperty* property, const QDate& min, const QDate& max);
    void slotSetValue(const QDate& value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtDateEditFactoryPrivate;
    QtDateEditFactoryPrivate* d_ptr;
};

class QtTimeEditFactoryPrivate;

class QtTimeEditFactory : public QtAbstractEditorFactory<QtTimePropertyManager>
{
    Q_OBJECT
public:
    explicit QtTimeEditFactory(QObject* parent = nullptr);
    ~QtTimeEditFactory() override;

protected:
    void connectPropertyManager(QtTimePropertyManager* manager) override;
    QWidget* createEditor(QtTimePropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtTimePropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QTime& value);
    void slotSetValue(const QTime& value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtTimeEditFactoryPrivate;
    QtTimeEditFactoryPrivate* d_ptr;
};

class QtDateTimeEditFactoryPrivate;

class QtDateTimeEditFactory : public QtAbstractEditorFactory<QtDateTimePropertyManager>
{
    Q_OBJECT
public:
    explicit QtDateTimeEditFactory(QObject* parent = nullptr);
    ~QtDateTimeEditFactory() override;

protected:
    void connectPropertyManager(QtDateTimePropertyManager* manager) override;
    QWidget* createEditor(QtDateTimePropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtDateTimePropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QDateTime& value);
    void slotSetValue(const QDateTime& value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtDateTimeEditFactoryPrivate;
    QtDateTimeEditFactoryPrivate* d_ptr;
};

class QtKeySequenceEditorFactoryPrivate;

class QtKeySequenceEditorFactory : public QtAbstractEditorFactory<QtKeySequencePropertyManager>
{
    Q_OBJECT
public:
    explicit QtKeySequenceEditorFactory(QObject* parent = nullptr);
    ~QtKeySequenceEditorFactory() override;

protected:
    void connectPropertyManager(QtKeySequencePropertyManager* manager) override;
    QWidget* createEditor(QtKeySequencePropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtKeySequencePropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QKeySequence& value);
    void slotSetValue(const QKeySequence& value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtKeySequenceEditorFactoryPrivate;
    QtKeySequenceEditorFactoryPrivate* d_ptr;
};

class QtCharEditorFactoryPrivate;

class QtCharEditorFactory : public QtAbstractEditorFactory<QtCharPropertyManager>
{
    Q_OBJECT
public:
    explicit QtCharEditorFactory(QObject* parent = nullptr);
    ~QtCharEditorFactory() override;

protected:
    void connectPropertyManager(QtCharPropertyManager* manager) override;
    QWidget* createEditor(QtCharPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtCharPropertyManager* manager) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QChar& value);
    void slotSetValue(const QChar& value);
    void slotEditorDestroyed(QObject* object);

private:
    friend class QtCharEditorFactoryPrivate;
    QtCharEditorFactoryPrivate* d_ptr;
};
