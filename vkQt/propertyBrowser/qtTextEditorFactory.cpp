#include "vkQt/propertyBrowser/qtTextEditorFactory.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegExpValidator>
#include <QStyleOption>
#include <QTimeEdit>

namespace
{
template <class Editor>
QList<Editor*> propertyEditors(const QtEditorBookkeeping<Editor>& bookkeeping, QtProperty* property)
{
    return bookkeeping.m_createdEditors.value(property);
}

// Applies a change to every editor of the property with the editor's signals blocked.
template <class Editor, class Apply>
void forEachBlocked(const QtEditorBookkeeping<Editor>& bookkeeping, QtProperty* property, Apply apply)
{
    for (Editor* editor : propertyEditors(bookkeeping, property))
    {
        editor->blockSignals(true);
        apply(editor);
        editor->blockSignals(false);
    }
}

} // namespace

// QtCharEdit

QtCharEdit::QtCharEdit(QWidget* parent) : QtLineEditHost(parent, QStringLiteral("Clear Char")) {}

void QtCharEdit::clearValue()
{
    setValue(QChar());
    emit valueChanged(m_value);
}

QChar QtCharEdit::value() const
{
    return m_value;
}

void QtCharEdit::setValue(const QChar& value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_lineEdit->setText(value.isNull() ? QString() : QString(value));
}

void QtCharEdit::handleKeyEvent(QKeyEvent* e)
{
    switch (e->key())
    {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_Super_L:
    case Qt::Key_Return: return;
    default: break;
    }
    const QString text = e->text();
    if (text.count() != 1)
        return;
    const QChar c = text.at(0);
    if (!c.isPrint() || c == m_value)
        return;
    m_value = c;
    m_lineEdit->setText(QString(c));
    e->accept();
    emit valueChanged(m_value);
}

void QtCharEdit::keyReleaseEvent(QKeyEvent* e)
{
    static_cast<QObject*>(m_lineEdit)->event(e);
}

// QtLineEditFactory

class QtLineEditFactoryPrivate : public QtEditorBookkeeping<QLineEdit>
{
public:
    explicit QtLineEditFactoryPrivate(QtLineEditFactory* q) : q_ptr(q) {}
    QtLineEditFactory* q_ptr;
};

QtLineEditFactory::QtLineEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtStringPropertyManager>(parent), d_ptr(new QtLineEditFactoryPrivate(this))
{
}

QtLineEditFactory::~QtLineEditFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtLineEditFactory::connectPropertyManager(QtStringPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QString&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QString&)));
    connect(manager, SIGNAL(regExpChanged(QtProperty*, const QRegExp&)), this,
            SLOT(slotRegExpChanged(QtProperty*, const QRegExp&)));
    connect(manager, SIGNAL(echoModeChanged(QtProperty*, int)), this, SLOT(slotEchoModeChanged(QtProperty*, int)));
    connect(manager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this, SLOT(slotReadOnlyChanged(QtProperty*, bool)));
}

QWidget* QtLineEditFactory::createEditor(QtStringPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QLineEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setEchoMode(static_cast<QLineEdit::EchoMode>(manager->echoMode(property)));
    editor->setReadOnly(manager->isReadOnly(property));
    const QRegExp regExp = manager->regExp(property);
    if (regExp.isValid())
        editor->setValidator(new QRegExpValidator(regExp, editor));
    editor->setText(manager->value(property));
    connect(editor, SIGNAL(textChanged(const QString&)), this, SLOT(slotSetValue(const QString&)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtLineEditFactory::disconnectPropertyManager(QtStringPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QString&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QString&)));
    disconnect(manager, SIGNAL(regExpChanged(QtProperty*, const QRegExp&)), this,
               SLOT(slotRegExpChanged(QtProperty*, const QRegExp&)));
    disconnect(manager, SIGNAL(echoModeChanged(QtProperty*, int)), this, SLOT(slotEchoModeChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this, SLOT(slotReadOnlyChanged(QtProperty*, bool)));
}

void QtLineEditFactory::slotSetValue(const QString& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtStringPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtLineEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtDateEditFactory

class QtDateEditFactoryPrivate : public QtEditorBookkeeping<QDateEdit>
{
public:
    explicit QtDateEditFactoryPrivate(QtDateEditFactory* q) : q_ptr(q) {}
    QtDateEditFactory* q_ptr;
};

QtDateEditFactory::QtDateEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtDatePropertyManager>(parent), d_ptr(new QtDateEditFactoryPrivate(this))
{
}

QtDateEditFactory::~QtDateEditFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtDateEditFactory::connectPropertyManager(QtDatePropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QDate&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QDate&)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*, const QDate&, const QDate&)), this,
            SLOT(slotRangeChanged(QtProperty*, const QDate&, const QDate&)));
}

QWidget* QtDateEditFactory::createEditor(QtDatePropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QDateEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setCalendarPopup(true);
    editor->setDateRange(manager->minimum(property), manager->maximum(property));
    editor->setDate(manager->value(property));
    connect(editor, SIGNAL(dateChanged(const QDate&)), this, SLOT(slotSetValue(const QDate&)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtDateEditFactory::disconnectPropertyManager(QtDatePropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QDate&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QDate&)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*, const QDate&, const QDate&)), this,
               SLOT(slotRangeChanged(QtProperty*, const QDate&, const QDate&)));
}

void QtDateEditFactory::slotPropertyChanged(QtProperty* property, const QDate& value)
{
    forEachBlocked(*d_ptr, property, [&](QDateEdit* editor) { editor->setDate(value); });
}

void QtDateEditFactory::slotSetValue(const QDate& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtDatePropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtDateEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtTimeEditFactory

class QtTimeEditFactoryPrivate : public QtEditorBookkeeping<QTimeEdit>
{
public:
    explicit QtTimeEditFactoryPrivate(QtTimeEditFactory* q) : q_ptr(q) {}
    QtTimeEditFactory* q_ptr;
};

QtTimeEditFactory::QtTimeEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtTimePropertyManager>(parent), d_ptr(new QtTimeEditFactoryPrivate(this))
{
}

QtTimeEditFactory::~QtTimeEditFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtTimeEditFactory::connectPropertyManager(QtTimePropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QTime&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QTime&)));
}

QWidget* QtTimeEditFactory::createEditor(QtTimePropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QTimeEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setTime(manager->value(property));
    connect(editor, SIGNAL(timeChanged(const QTime&)), this, SLOT(slotSetValue(const QTime&)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtTimeEditFactory::disconnectPropertyManager(QtTimePropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QTime&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QTime&)));
}

void QtTimeEditFactory::slotPropertyChanged(QtProperty* property, const QTime& value)
{
    forEachBlocked(*d_ptr, property, [&](QTimeEdit* editor) { editor->setTime(value); });
}

void QtTimeEditFactory::slotSetValue(const QTime& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtTimePropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtTimeEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtDateTimeEditFactory

class QtDateTimeEditFactoryPrivate : public QtEditorBookkeeping<QDateTimeEdit>
{
public:
    explicit QtDateTimeEditFactoryPrivate(QtDateTimeEditFactory* q) : q_ptr(q) {}
    QtDateTimeEditFactory* q_ptr;
};

QtDateTimeEditFactory::QtDateTimeEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtDateTimePropertyManager>(parent), d_ptr(new QtDateTimeEditFactoryPrivate(this))
{
}

QtDateTimeEditFactory::~QtDateTimeEditFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtDateTimeEditFactory::connectPropertyManager(QtDateTimePropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QDateTime&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QDateTime&)));
}

QWidget* QtDateTimeEditFactory::createEditor(QtDateTimePropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QDateTimeEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setDateTime(manager->value(property));
    connect(editor, SIGNAL(dateTimeChanged(const QDateTime&)), this, SLOT(slotSetValue(const QDateTime&)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtDateTimeEditFactory::disconnectPropertyManager(QtDateTimePropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QDateTime&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QDateTime&)));
}

void QtDateTimeEditFactory::slotPropertyChanged(QtProperty* property, const QDateTime& value)
{
    forEachBlocked(*d_ptr, property, [&](QDateTimeEdit* editor) { editor->setDateTime(value); });
}

void QtDateTimeEditFactory::slotSetValue(const QDateTime& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtDateTimePropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtDateTimeEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtKeySequenceEditorFactory

class QtKeySequenceEditorFactoryPrivate : public QtEditorBookkeeping<QtKeySequenceEdit>
{
public:
    explicit QtKeySequenceEditorFactoryPrivate(QtKeySequenceEditorFactory* q) : q_ptr(q) {}
    QtKeySequenceEditorFactory* q_ptr;
};

QtKeySequenceEditorFactory::QtKeySequenceEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtKeySequencePropertyManager>(parent), d_ptr(new QtKeySequenceEditorFactoryPrivate(this))
{
}

QtKeySequenceEditorFactory::~QtKeySequenceEditorFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtKeySequenceEditorFactory::connectPropertyManager(QtKeySequencePropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QKeySequence&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QKeySequence&)));
}

QWidget* QtKeySequenceEditorFactory::createEditor(QtKeySequencePropertyManager* manager, QtProperty* property,
                                                  QWidget* parent)
{
    auto* editor = new QtKeySequenceEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setKeySequence(manager->value(property));
    connect(editor, SIGNAL(keySequenceChanged(const QKeySequence&)), this, SLOT(slotSetValue(const QKeySequence&)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtKeySequenceEditorFactory::disconnectPropertyManager(QtKeySequencePropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QKeySequence&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QKeySequence&)));
}

void QtKeySequenceEditorFactory::slotPropertyChanged(QtProperty* property, const QKeySequence& value)
{
    forEachBlocked(*d_ptr, property, [&](QtKeySequenceEdit* editor) { editor->setKeySequence(value); });
}

void QtKeySequenceEditorFactory::slotSetValue(const QKeySequence& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtKeySequencePropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtKeySequenceEditorFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtCharEditorFactory

class QtCharEditorFactoryPrivate : public QtEditorBookkeeping<QtCharEdit>
{
public:
    explicit QtCharEditorFactoryPrivate(QtCharEditorFactory* q) : q_ptr(q) {}
    QtCharEditorFactory* q_ptr;
};

QtCharEditorFactory::QtCharEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtCharPropertyManager>(parent), d_ptr(new QtCharEditorFactoryPrivate(this))
{
}

QtCharEditorFactory::~QtCharEditorFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtCharEditorFactory::connectPropertyManager(QtCharPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QChar&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QChar&)));
}

QWidget* QtCharEditorFactory::createEditor(QtCharPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QtCharEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(const QChar&)), this, SLOT(slotSetValue(const QChar&)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtCharEditorFactory::disconnectPropertyManager(QtCharPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QChar&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QChar&)));
}

void QtCharEditorFactory::slotPropertyChanged(QtProperty* property, const QChar& value)
{
    forEachBlocked(*d_ptr, property, [&](QtCharEdit* editor) { editor->setValue(value); });
}

void QtCharEditorFactory::slotSetValue(const QChar& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtCharPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtCharEditorFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

void QtLineEditFactory::slotPropertyChanged(QtProperty* property, const QString& value)
{
    for (QLineEdit* editor : propertyEditors(*d_ptr, property))
    {
        if (editor->text() == value)
            continue;
        editor->blockSignals(true);
        editor->setText(value);
        editor->blockSignals(false);
    }
}

void QtLineEditFactory::slotRegExpChanged(QtProperty* property, const QRegExp& regExp)
{
    if (!propertyManager(property))
        return;
    forEachBlocked(*d_ptr, property, [&](QLineEdit* editor) {
        const QValidator* oldValidator = editor->validator();
        QValidator* newValidator = regExp.isValid() ? new QRegExpValidator(regExp, editor) : nullptr;
        editor->setValidator(newValidator);
        delete oldValidator;
    });
}

void QtLineEditFactory::slotEchoModeChanged(QtProperty* property, int echoMode)
{
    if (!propertyManager(property))
        return;
    forEachBlocked(*d_ptr, property,
                   [&](QLineEdit* editor) { editor->setEchoMode(static_cast<QLineEdit::EchoMode>(echoMode)); });
}

void QtLineEditFactory::slotReadOnlyChanged(QtProperty* property, bool readOnly)
{
    if (!propertyManager(property))
        return;
    forEachBlocked(*d_ptr, property, [&](QLineEdit* editor) { editor->setReadOnly(readOnly); });
}

void QtDateEditFactory::slotRangeChanged(QtProperty* property, const QDate& min, const QDate& max)
{
    QtDatePropertyManager* manager = propertyManager(property);
    if (!manager)
        return;
    forEachBlocked(*d_ptr, property, [&](QDateEdit* editor) {
        editor->setDateRange(min, max);
        editor->setDate(manager->value(property));
    });
}
