/*
 * Builds the Qt widgets that edit int, bool and double properties and keeps them in agreement with
 * a property manager in both directions. A manager signal reaches a factory slot, which looks up
 * the property's editors and updates them. A user edit reaches slotSetValue, which maps the
 * sending widget back to its property and writes to the manager. Both lookups live in a private
 * object per factory, derived from QtEditorBookkeeping. Each createEditor fills the widget before
 * connecting its value signal, so the filling is not taken for a user edit.
 */
#include "vkQt/propertyBrowser/qtEditorFactory.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QDoubleSpinBox>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

namespace
{
// The editors of a property, in creation order; empty when it has none.
template <class Editor>
QList<Editor*> editorsOf(const QtEditorBookkeeping<Editor>& bookkeeping, QtProperty* property)
{
    // Looking up by value adds no entry for an unknown property, and the caller loops over its own
    // list, not the one held in the bookkeeping.
    return bookkeeping.m_createdEditors.value(property);
}

// Sets an editor's range and then the manager's value, with the editor's signals blocked.
template <class Editor, class Manager, class Value>
void applyRange(const QList<Editor*>& editors, Manager* manager, QtProperty* property, Value min, Value max)
{
    // A narrower range makes a widget clamp its value and announce the result. With an editor at
    // 50 and a new range of 0 to 20, setRange moves it to 20; unblocked, that would run
    // slotSetValue and write 20 to the manager as if the user had entered it.
    for (Editor* editor : editors)
    {
        editor->blockSignals(true);
        editor->setRange(min, max);
        // The value has to follow the range. Going from 0..10 to 0..100 with 60 in the manager
        // shows 60; in the reverse order the old limit would clamp it to 10.
        editor->setValue(manager->value(property));
        editor->blockSignals(false);
    }
}

// Gives a new step size to the editors of one property and does nothing for an empty list. Value
// follows the number type of the manager, int or double.
template <class Editor, class Value>
void applyStep(const QList<Editor*>& editors, Value step)
{
    for (Editor* editor : editors)
    {
        editor->blockSignals(true);
        editor->setSingleStep(step);
        editor->blockSignals(false);
    }
}

// Serves the two spin box types. QSlider and QScrollBar have no setReadOnly, so their factories do
// not listen for read-only changes.
template <class Editor>
void applyReadOnly(const QList<Editor*>& editors, bool readOnly)
{
    for (Editor* editor : editors)
    {
        editor->blockSignals(true);
        editor->setReadOnly(readOnly);
        editor->blockSignals(false);
    }
}

// Slider and scroll bar: the value is set on every editor, signals blocked.
template <class Editor>
void applyValue(const QList<Editor*>& editors, int value)
{
    // No comparison with the current value is needed: a slider given the value it already has
    // stays put, and blocking keeps a real change from coming back through slotSetValue.
    for (Editor* editor : editors)
    {
        editor->blockSignals(true);
        editor->setValue(value);
        editor->blockSignals(false);
    }
}
} // namespace

// QtSpinBoxFactory

class QtSpinBoxFactoryPrivate : public QtEditorBookkeeping<QSpinBox>
{
public:
    // Adds a pointer to the factory on top of the inherited editor tables; the factory owns this
    // object, not the other way round.
    explicit QtSpinBoxFactoryPrivate(QtSpinBoxFactory* q) : q_ptr(q) {}
    QtSpinBoxFactory* q_ptr;
};

QtSpinBoxFactory::QtSpinBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtSpinBoxFactoryPrivate(this))
{
}

// Deletes the editors still recorded, even those placed inside a parent widget, so they do not
// outlive the factory that serves them.
QtSpinBoxFactory::~QtSpinBoxFactory()
{
    // keys() returns a separate list, which matters because each deletion emits destroyed and so
    // runs slotEditorDestroyed during the loop. For the same reason d_ptr may be freed only after
    // this line.
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

// SIGNAL and SLOT are matched as text at run time, so a parameter type changed on one side still
// compiles and the connection merely fails with a warning. Any pair added here also belongs in
// disconnectPropertyManager.
void QtSpinBoxFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*, int, int)), this, SLOT(slotRangeChanged(QtProperty*, int, int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*, int)), this, SLOT(slotSingleStepChanged(QtProperty*, int)));
    connect(manager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this, SLOT(slotReadOnlyChanged(QtProperty*, bool)));
}

// May run several times for one property; the manager's later signals then update all the editors
// registered for it.
QWidget* QtSpinBoxFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    // The range goes before the value because a new QSpinBox accepts 0 to 99. A value of 500 set
    // first would become 99 and stay there after the maximum rose to 1000.
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // Without keyboard tracking, valueChanged waits until the entry is finished, by Return or loss
    // of focus for example. Typing 123 then causes one write of 123 instead of writes of 1, 12 and
    // 123.
    editor->setKeyboardTracking(false);
    editor->setReadOnly(manager->isReadOnly(property));
    // Connected after the setup calls above, which would otherwise travel into the manager through
    // slotSetValue.
    connect(editor, SIGNAL(valueChanged(int)), this, SLOT(slotSetValue(int)));
    // A parent widget may delete the editor before the factory goes. The bookkeeping has to hear
    // of it, since the destructor deletes whatever m_editorToProperty still holds.
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

// Undoes connectPropertyManager pair by pair. A pair left out here would go on changing editors
// after the manager was detached. Editors already created are not deleted.
void QtSpinBoxFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*, int, int)), this,
               SLOT(slotRangeChanged(QtProperty*, int, int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*, int)), this,
               SLOT(slotSingleStepChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this, SLOT(slotReadOnlyChanged(QtProperty*, bool)));
}

// Brings the remaining editors in line after one of them was edited, or all of them after a change
// made in code.
void QtSpinBoxFactory::slotPropertyChanged(QtProperty* property, int value)
{
    for (QSpinBox* editor : editorsOf(*d_ptr, property))
    {
        // An editor where the change began usually holds this value already; skipping it avoids
        // rewriting its text while the user is working in it.
        if (editor->value() == value)
            continue;
        editor->blockSignals(true);
        editor->setValue(value);
        editor->blockSignals(false);
    }
}

void QtSpinBoxFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    QtIntPropertyManager* manager = propertyManager(property);
    // Without a manager there is no value to put back after the limits change, so the editors keep
    // their old range.
    if (!manager)
        return;
    applyRange(editorsOf(*d_ptr, property), manager, property, min, max);
}

// Needs no manager lookup, because the signal carries the step and the value is not touched.
void QtSpinBoxFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    applyStep(editorsOf(*d_ptr, property), step);
}

void QtSpinBoxFactory::slotReadOnlyChanged(QtProperty* property, bool readOnly)
{
    // The manager serves only as a condition here: when the lookup gives null, the editors keep
    // their current state.
    if (!propertyManager(property))
        return;
    applyReadOnly(editorsOf(*d_ptr, property), readOnly);
}

// Meant to be reached through a signal, because sender() is null on a direct call. It writes to
// the manager alone; other editors follow through the manager's valueChanged and
// slotPropertyChanged.
void QtSpinBoxFactory::slotSetValue(int value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtIntPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

// The signal comes from the QObject destructor, when the spin box part is already gone. The
// pointer can still identify an entry but must not be used as a QSpinBox.
void QtSpinBoxFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtSliderFactory

class QtSliderFactoryPrivate : public QtEditorBookkeeping<QSlider>
{
public:
    explicit QtSliderFactoryPrivate(QtSliderFactory* q) : q_ptr(q) {}
    QtSliderFactory* q_ptr;
};

QtSliderFactory::QtSliderFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtSliderFactoryPrivate(this))
{
}

QtSliderFactory::~QtSliderFactory()
{
    // Editors go first and d_ptr second: the destroyed signals raised here still arrive at
    // slotEditorDestroyed, which reads d_ptr.
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

// Follows the value, the range and the step, the three manager settings that createEditor also
// copies into a slider.
void QtSliderFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*, int, int)), this, SLOT(slotRangeChanged(QtProperty*, int, int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*, int)), this, SLOT(slotSingleStepChanged(QtProperty*, int)));
}

QWidget* QtSliderFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    // QSlider is vertical unless told otherwise, so the orientation is passed explicitly.
    auto* editor = new QSlider(Qt::Horizontal, parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    // A new slider also spans 0 to 99, so the limits precede the value: 150 in a 0..200 property
    // would otherwise stick at 99.
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // Slider tracking is on by default, so a drag sends each new position to the manager, not just
    // the final one as with a finished spin box entry.
    connect(editor, SIGNAL(valueChanged(int)), this, SLOT(slotSetValue(int)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtSliderFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*, int, int)), this,
               SLOT(slotRangeChanged(QtProperty*, int, int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*, int)), this,
               SLOT(slotSingleStepChanged(QtProperty*, int)));
}

// Sets every slider of the property, the one the user moved included; that one does not move if it
// already stands at the value.
void QtSliderFactory::slotPropertyChanged(QtProperty* property, int value)
{
    applyValue(editorsOf(*d_ptr, property), value);
}

void QtSliderFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    QtIntPropertyManager* manager = propertyManager(property);
    // applyRange calls value() on the manager for each editor, so a null pointer has to be stopped
    // here.
    if (!manager)
        return;
    applyRange(editorsOf(*d_ptr, property), manager, property, min, max);
}

void QtSliderFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    applyStep(editorsOf(*d_ptr, property), step);
}

// During a drag this runs for each new position. An edit is dropped when no manager is found for
// the property.
void QtSliderFactory::slotSetValue(int value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtIntPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtSliderFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtScrollBarFactory

class QtScrollBarFactoryPrivate : public QtEditorBookkeeping<QScrollBar>
{
public:
    explicit QtScrollBarFactoryPrivate(QtScrollBarFactory* q) : q_ptr(q) {}
    QtScrollBarFactory* q_ptr;
};

QtScrollBarFactory::QtScrollBarFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtScrollBarFactoryPrivate(this))
{
}

QtScrollBarFactory::~QtScrollBarFactory()
{
    // The copied key list stays valid while slotEditorDestroyed runs for each scroll bar being
    // deleted.
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

// The manager's parameter lists must match these strings exactly, as they must in
// disconnectPropertyManager, which lists the same three pairs.
void QtScrollBarFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*, int, int)), this, SLOT(slotRangeChanged(QtProperty*, int, int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*, int)), this, SLOT(slotSingleStepChanged(QtProperty*, int)));
}

QWidget* QtScrollBarFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QScrollBar(Qt::Horizontal, parent);
    d_ptr->registerEditor(property, editor);
    // Only the single step comes from the manager; the page step keeps the widget's own default.
    editor->setSingleStep(manager->singleStep(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(int)), this, SLOT(slotSetValue(int)));
    // Covers scroll bars that are deleted together with their parent widget, ahead of the factory.
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtScrollBarFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*, int, int)), this,
               SLOT(slotRangeChanged(QtProperty*, int, int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*, int)), this,
               SLOT(slotSingleStepChanged(QtProperty*, int)));
}

// applyValue blocks signals, so moving the scroll bars here does not start another round through
// slotSetValue.
void QtScrollBarFactory::slotPropertyChanged(QtProperty* property, int value)
{
    applyValue(editorsOf(*d_ptr, property), value);
}

// The new limits come from the signal, but the value shown afterwards is read from the manager, so
// a value the old limits had clamped can reappear.
void QtScrollBarFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    QtIntPropertyManager* manager = propertyManager(property);
    if (!manager)
        return;
    applyRange(editorsOf(*d_ptr, property), manager, property, min, max);
}

void QtScrollBarFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    applyStep(editorsOf(*d_ptr, property), step);
}

// The scroll bar is identified by sender(), which lets one slot serve the editors of all
// properties.
void QtScrollBarFactory::slotSetValue(int value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtIntPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtScrollBarFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtCheckBoxFactory

class QtCheckBoxFactoryPrivate : public QtEditorBookkeeping<QtBoolEdit>
{
public:
    explicit QtCheckBoxFactoryPrivate(QtCheckBoxFactory* q) : q_ptr(q) {}
    QtCheckBoxFactory* q_ptr;
};

QtCheckBoxFactory::QtCheckBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtBoolPropertyManager>(parent), d_ptr(new QtCheckBoxFactoryPrivate(this))
{
}

QtCheckBoxFactory::~QtCheckBoxFactory()
{
    // Runs before d_ptr is freed because each deleted editor reports back to slotEditorDestroyed.
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

// A boolean has no range or step; besides the value, only the visibility of the editor's text is
// followed.
void QtCheckBoxFactory::connectPropertyManager(QtBoolPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, bool)), this, SLOT(slotPropertyChanged(QtProperty*, bool)));
    connect(manager, SIGNAL(textVisibleChanged(QtProperty*, bool)), this,
            SLOT(slotTextVisibleChanged(QtProperty*, bool)));
}

QWidget* QtCheckBoxFactory::createEditor(QtBoolPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QtBoolEdit(parent);
    d_ptr->registerEditor(property, editor);
    // State and text are set before toggled is connected, so a property that starts as true is not
    // reported back as a user's click.
    editor->setChecked(manager->value(property));
    editor->setTextVisible(manager->textVisible(property));
    connect(editor, SIGNAL(toggled(bool)), this, SLOT(slotSetValue(bool)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtCheckBoxFactory::disconnectPropertyManager(QtBoolPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, bool)), this, SLOT(slotPropertyChanged(QtProperty*, bool)));
    disconnect(manager, SIGNAL(textVisibleChanged(QtProperty*, bool)), this,
               SLOT(slotTextVisibleChanged(QtProperty*, bool)));
}

// Applies the value to each editor without comparing first. The bracketing call is the editor's
// own blockCheckBoxSignals, not the blockSignals used for the other widgets.
void QtCheckBoxFactory::slotPropertyChanged(QtProperty* property, bool value)
{
    for (QtBoolEdit* editor : editorsOf(*d_ptr, property))
    {
        editor->blockCheckBoxSignals(true);
        editor->setChecked(value);
        editor->blockCheckBoxSignals(false);
    }
}

void QtCheckBoxFactory::slotTextVisibleChanged(QtProperty* property, bool textVisible)
{
    const QList<QtBoolEdit*> editors = editorsOf(*d_ptr, property);
    // Leaves early when there is nothing to update or no manager is found. No signals are blocked
    // below, since the factory listens to an editor only for toggled and destroyed.
    if (editors.isEmpty() || !propertyManager(property))
        return;
    for (QtBoolEdit* editor : editors)
        editor->setTextVisible(textVisible);
}

// Carries a user's toggle to the manager; with no manager for the property the toggle goes no
// further than the widget.
void QtCheckBoxFactory::slotSetValue(bool value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtBoolPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtCheckBoxFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtDoubleSpinBoxFactory

class QtDoubleSpinBoxFactoryPrivate : public QtEditorBookkeeping<QDoubleSpinBox>
{
public:
    explicit QtDoubleSpinBoxFactoryPrivate(QtDoubleSpinBoxFactory* q) : q_ptr(q) {}
    QtDoubleSpinBoxFactory* q_ptr;
};

QtDoubleSpinBoxFactory::QtDoubleSpinBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtDoublePropertyManager>(parent), d_ptr(new QtDoubleSpinBoxFactoryPrivate(this))
{
}

QtDoubleSpinBoxFactory::~QtDoubleSpinBoxFactory()
{
    // As d_ptr is still valid here, the bookkeeping can be told about each spin box while the
    // copied list is worked through.
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

// Besides the signals of the integer spin box, this follows the number of decimals, which affects
// how a value is rounded in the widget.
void QtDoubleSpinBoxFactory::connectPropertyManager(QtDoublePropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, double)), this, SLOT(slotPropertyChanged(QtProperty*, double)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*, double, double)), this,
            SLOT(slotRangeChanged(QtProperty*, double, double)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*, double)), this,
            SLOT(slotSingleStepChanged(QtProperty*, double)));
    connect(manager, SIGNAL(decimalsChanged(QtProperty*, int)), this, SLOT(slotDecimalsChanged(QtProperty*, int)));
    connect(manager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this, SLOT(slotReadOnlyChanged(QtProperty*, bool)));
}

QWidget* QtDoubleSpinBoxFactory::createEditor(QtDoublePropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QDoubleSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    // Decimals come before range and value because the widget rounds what it is given. With the
    // default of 2, a value of 0.1234 set first would become 0.12, and raising the decimals to 4
    // afterwards would not bring the lost digits back.
    editor->setDecimals(manager->decimals(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // Holds back half-typed numbers: on the way to 1.25 the manager would otherwise receive 1 and
    // 1.2 as well.
    editor->setKeyboardTracking(false);
    editor->setReadOnly(manager->isReadOnly(property));
    connect(editor, SIGNAL(valueChanged(double)), this, SLOT(slotSetValue(double)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

// Has to name the same five pairs as connectPropertyManager, decimals included.
void QtDoubleSpinBoxFactory::disconnectPropertyManager(QtDoublePropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, double)), this,
               SLOT(slotPropertyChanged(QtProperty*, double)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*, double, double)), this,
               SLOT(slotRangeChanged(QtProperty*, double, double)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*, double)), this,
               SLOT(slotSingleStepChanged(QtProperty*, double)));
    disconnect(manager, SIGNAL(decimalsChanged(QtProperty*, int)), this, SLOT(slotDecimalsChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(readOnlyChanged(QtProperty*, bool)), this, SLOT(slotReadOnlyChanged(QtProperty*, bool)));
}

// The widget holds a rounded value, so the test may find a difference each time: 0.12345 in the
// manager against 0.12 in an editor with 2 decimals. Setting it again rounds to 0.12 once more,
// and blocking keeps that rounded number out of the manager.
void QtDoubleSpinBoxFactory::slotPropertyChanged(QtProperty* property, double value)
{
    for (QDoubleSpinBox* editor : editorsOf(*d_ptr, property))
    {
        // A NaN differs from every value.
        if (!(editor->value() != value))
            continue;
        editor->blockSignals(true);
        editor->setValue(value);
        editor->blockSignals(false);
    }
}

void QtDoubleSpinBoxFactory::slotRangeChanged(QtProperty* property, double min, double max)
{
    QtDoublePropertyManager* manager = propertyManager(property);
    // The editors keep their present limits when no manager can supply the value to restore.
    if (!manager)
        return;
    applyRange(editorsOf(*d_ptr, property), manager, property, min, max);
}

void QtDoubleSpinBoxFactory::slotSingleStepChanged(QtProperty* property, double step)
{
    applyStep(editorsOf(*d_ptr, property), step);
}

// Changing the decimals rounds the widget's number, so the full value is fetched from the manager
// again. If that is 1.2345 and the editor shows 1.23, going from 2 to 4 decimals alone would leave
// 1.23; the setValue below brings back 1.2345.
void QtDoubleSpinBoxFactory::slotDecimalsChanged(QtProperty* property, int prec)
{
    QtDoublePropertyManager* manager = propertyManager(property);
    if (!manager)
        return;
    for (QDoubleSpinBox* editor : editorsOf(*d_ptr, property))
    {
        // Covers both calls below, since either can change the number and would then report it as
        // an edit.
        editor->blockSignals(true);
        editor->setDecimals(prec);
        editor->setValue(manager->value(property));
        editor->blockSignals(false);
    }
}

void QtDoubleSpinBoxFactory::slotReadOnlyChanged(QtProperty* property, bool readOnly)
{
    if (!propertyManager(property))
        return;
    applyReadOnly(editorsOf(*d_ptr, property), readOnly);
}

// Receives the number as the widget rounded it, so an edit stores no more digits than the editor's
// decimals allow.
void QtDoubleSpinBoxFactory::slotSetValue(double value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtDoublePropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

// The argument is a plain QObject by now and serves to find the record, not to read a last value.
void QtDoubleSpinBoxFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
