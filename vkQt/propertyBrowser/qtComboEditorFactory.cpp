/*
 * Builds the in-place editors for enum, cursor, colour and font properties and keeps them in step
 * with the property managers. The enum, colour and font factories share one loop: createEditor()
 * registers and connects a widget, a user's change goes to a slot that finds the property from
 * sender() and sets the manager, and the manager's valueChanged() refreshes the open editors.
 * Echoes are stopped by blocked signals and a flag for combo boxes, and by silent setValue()
 * methods for the colour and font widgets. The cursor factory borrows the enum factory's combo
 * boxes through a private enum manager.
 */
#include "vkQt/propertyBrowser/qtComboEditorFactory.h"

#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QToolButton>

namespace
{
// Names and icons by index into a combo box; icons outside the names are not used.
void fillComboBox(QComboBox* editor, const QStringList& names, const QMap<int, QIcon>& icons)
{
    // Expects an empty combo box: addItems() appends, while the icons are set from row 0. An index
    // without an entry in icons gets a null QIcon.
    editor->addItems(names);
    for (int i = 0; i < names.count(); ++i)
        editor->setItemIcon(i, icons.value(i));
}

// The picture, the text and the "..." button of the colour and font edit widgets.
QToolButton* buildValueRow(QWidget* widget, QLabel* pixmapLabel, QLabel* label, QObject* filter)
{
    auto* layout = new QHBoxLayout(widget);
    // The 4 pixels go on the side where the picture stands: left in a left-to-right layout, right
    // otherwise.
    if (QApplication::layoutDirection() == Qt::LeftToRight)
        layout->setContentsMargins(4, 0, 0, 0);
    else
        layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(pixmapLabel);
    layout->addWidget(label);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Ignored));

    auto* button = new QToolButton(widget);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(20);
    // Focus given to the edit widget goes on to the button, the one part that takes input, so both
    // accept focus in the same ways.
    widget->setFocusProxy(button);
    widget->setFocusPolicy(button->focusPolicy());
    button->setText(QStringLiteral("..."));
    button->installEventFilter(filter);
    layout->addWidget(button);
    return button;
}

// Escape, Enter and Return on the "..." button go on to the parent widgets unaccepted.
bool passesKeyOn(QObject* obj, QToolButton* button, QEvent* ev)
{
    // The type is tested before the cast below, which is valid for key events alone. A true result
    // keeps the key from the button, and the ignored event then travels up, so that a surrounding
    // dialog, for example, can react to Escape.
    if (obj != button || (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease))
        return false;
    switch (static_cast<QKeyEvent*>(ev)->key())
    {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return: ev->ignore(); return true;
    default: return false;
    }
}

void paintPlainWidget(QWidget* widget)
{
    QStyleOption opt;
    opt.initFrom(widget);
    QPainter p(widget);
    // A QWidget subclass does not draw a style sheet background by itself; drawing PE_Widget
    // through the style does it.
    widget->style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, widget);
}

// Sorts weights into two classes: 63 counts as bold, 50 does not. The values 75 and 50 that
// QtFontEditWidget::buttonClicked() writes fall on the matching sides of the limit.
bool fontIsBoldWeight(const QFont& font)
{
    return font.weight() > 57;
}
} // namespace

// QtEnumEditorFactory

class QtEnumEditorFactoryPrivate : public QtEditorBookkeeping<QComboBox>
{
public:
    explicit QtEnumEditorFactoryPrivate(QtEnumEditorFactory* q) : q_ptr(q) {}
    QtEnumEditorFactory* q_ptr;
    // Set while the factory fills a combo box itself: those rows are no user entries.
    bool m_filling = false;
};

QtEnumEditorFactory::QtEnumEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtEnumPropertyManager>(parent), d_ptr(new QtEnumEditorFactoryPrivate(this))
{
}

QtEnumEditorFactory::~QtEnumEditorFactory()
{
    // keys() returns a separate list, so the loop does not depend on the map while the editors go.
    // Their destroyed() signals still call slotEditorDestroyed(), which uses d_ptr, so d_ptr is
    // deleted last.
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtEnumEditorFactory::connectPropertyManager(QtEnumPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    connect(manager, SIGNAL(enumNamesChanged(QtProperty*, const QStringList&)), this,
            SLOT(slotEnumNamesChanged(QtProperty*, const QStringList&)));
    // Open editors also follow later icon changes.
    connect(manager, SIGNAL(enumIconsChanged(QtProperty*, const QMap<int, QIcon>&)), this,
            SLOT(slotEnumIconsChanged(QtProperty*, const QMap<int, QIcon>&)));
}

QWidget* QtEnumEditorFactory::createEditor(QtEnumPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QComboBox(parent);
    d_ptr->registerEditor(property, editor);
    // With the minimum length of 1 set next, long names do not widen the combo box; its popup list
    // elides them on the right.
    editor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    editor->setMinimumContentsLength(1);
    editor->view()->setTextElideMode(Qt::ElideRight);
    // In an editable combo box, text confirmed with Return can become a new row, which
    // slotRowsInserted() hands to the manager as a new enum value.
    editor->setEditable(manager->enumEditable(property));
    d_ptr->m_filling = true;
    fillComboBox(editor, manager->enumNames(property), manager->enumIcons(property));
    editor->setCurrentIndex(manager->value(property));
    d_ptr->m_filling = false;
    // Connected after the first fill, so the initial index is not sent back to the manager as a
    // user's choice.
    connect(editor, SIGNAL(currentIndexChanged(int)), this, SLOT(slotSetValue(int)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    // QComboBox has no signal for inserted rows, so its model is watched, and sender() in
    // slotRowsInserted() is the model.
    connect(editor->model(), SIGNAL(rowsInserted(const QModelIndex&, int, int)), this,
            SLOT(slotRowsInserted(const QModelIndex&, int, int)));
    return editor;
}

void QtEnumEditorFactory::disconnectPropertyManager(QtEnumPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, int)), this, SLOT(slotPropertyChanged(QtProperty*, int)));
    disconnect(manager, SIGNAL(enumNamesChanged(QtProperty*, const QStringList&)), this,
               SLOT(slotEnumNamesChanged(QtProperty*, const QStringList&)));
    disconnect(manager, SIGNAL(enumIconsChanged(QtProperty*, const QMap<int, QIcon>&)), this,
               SLOT(slotEnumIconsChanged(QtProperty*, const QMap<int, QIcon>&)));
}

// Blocked signals keep setCurrentIndex() from reaching slotSetValue() and writing the value back
// to the manager.
void QtEnumEditorFactory::slotPropertyChanged(QtProperty* property, int value)
{
    for (QComboBox* editor : d_ptr->m_createdEditors.value(property))
    {
        editor->blockSignals(true);
        editor->setCurrentIndex(value);
        editor->blockSignals(false);
    }
}

void QtEnumEditorFactory::slotEnumNamesChanged(QtProperty* property, const QStringList& names)
{
    const QList<QComboBox*> editors = d_ptr->m_createdEditors.value(property);
    QtEnumPropertyManager* manager = propertyManager(property);
    if (editors.isEmpty() || !manager)
        return;
    const QMap<int, QIcon> icons = manager->enumIcons(property);
    d_ptr->m_filling = true;
    for (QComboBox* editor : editors)
    {
        // There are two guards because there are two senders. Blocking silences the combo box,
        // whose index drops to -1 on clear() and would be stored as a value; the model is a
        // separate object that still emits rowsInserted(), and m_filling makes slotRowsInserted()
        // ignore it. The manager's value is restored once the rows are back.
        editor->blockSignals(true);
        editor->clear();
        fillComboBox(editor, names, icons);
        editor->setCurrentIndex(manager->value(property));
        editor->blockSignals(false);
    }
    d_ptr->m_filling = false;
}

void QtEnumEditorFactory::slotEnumIconsChanged(QtProperty* property, const QMap<int, QIcon>& icons)
{
    const QList<QComboBox*> editors = d_ptr->m_createdEditors.value(property);
    QtEnumPropertyManager* manager = propertyManager(property);
    if (editors.isEmpty() || !manager)
        return;
    const int count = manager->enumNames(property).count();
    for (QComboBox* editor : editors)
    {
        editor->blockSignals(true);
        // Bounded by both counts, as the combo box may hold more or fewer rows than the manager
        // has names: with 3 names and 4 rows, rows 0 to 2 are set. An index missing from icons
        // loses its old icon.
        for (int i = 0; i < count && i < editor->count(); ++i)
            editor->setItemIcon(i, icons.value(i));
        editor->setCurrentIndex(manager->value(property));
        editor->blockSignals(false);
    }
}

// Relies on sender(), so it works as the slot of an editor's signal and not as a plain call.
void QtEnumEditorFactory::slotSetValue(int value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtEnumPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

// Turns an entry typed by the user into an enum value of the property. The editor is found by
// comparing models. Reading the first new row is enough, as a typed entry adds one row at a time.
void QtEnumEditorFactory::slotRowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    Q_UNUSED(last)
    if (d_ptr->m_filling)
        return;
    auto* model = qobject_cast<QStandardItemModel*>(sender());
    if (!model || !model->item(first, 0))
        return;
    const QString text = model->item(first, 0)->data(Qt::DisplayRole).toString();
    for (auto it = d_ptr->m_editorToProperty.cbegin(); it != d_ptr->m_editorToProperty.cend(); ++it)
    {
        if (it.key()->model() != model)
            continue;
        QtEnumPropertyManager* manager = propertyManager(it.value());
        if (!manager)
            return;
        manager->insertEnumValue(it.value(), text);
    }
}

void QtEnumEditorFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// QtCursorEditorFactory

class QtCursorEditorFactoryPrivate
{
public:
    explicit QtCursorEditorFactoryPrivate(QtCursorEditorFactory* q) : q_ptr(q) {}

    QtCursorEditorFactory* q_ptr;
    QtEnumEditorFactory* m_enumEditorFactory = nullptr;
    QtEnumPropertyManager* m_enumPropertyManager = nullptr;
    // A cursor property with open editors has one companion enum property, whose value stands for
    // the cursor shape. This map and the next are inverse to each other and have to change
    // together.
    QMap<QtProperty*, QtProperty*> m_propertyToEnum;
    QMap<QtProperty*, QtProperty*> m_enumToProperty;
    QMap<QtProperty*, QList<QWidget*>> m_enumToEditors;
    QMap<QWidget*, QtProperty*> m_editorToEnum;
    // Set while a cursor change is copied to the companion, so that slotEnumChanged() does not
    // convert it back and set the cursor again.
    bool m_updatingEnum = false;
};

QtCursorEditorFactory::QtCursorEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtCursorPropertyManager>(parent), d_ptr(new QtCursorEditorFactoryPrivate(this))
{
    // The enum factory and manager are children of this object, so Qt deletes them after the
    // destructor, which frees d_ptr alone.
    d_ptr->m_enumEditorFactory = new QtEnumEditorFactory(this);
    d_ptr->m_enumPropertyManager = new QtEnumPropertyManager(this);
    connect(d_ptr->m_enumPropertyManager, SIGNAL(valueChanged(QtProperty*, int)), this,
            SLOT(slotEnumChanged(QtProperty*, int)));
    d_ptr->m_enumEditorFactory->addPropertyManager(d_ptr->m_enumPropertyManager);
}

QtCursorEditorFactory::~QtCursorEditorFactory()
{
    delete d_ptr;
}

void QtCursorEditorFactory::connectPropertyManager(QtCursorPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, const QCursor&)), this,
            SLOT(slotPropertyChanged(QtProperty*, const QCursor&)));
}

// The first editor of a cursor property creates the companion enum property; further editors share
// it and so follow each other. The result is null if a companion has to be created and there is no
// cursor database.
QWidget* QtCursorEditorFactory::createEditor(QtCursorPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    QtCursorDatabase* database = QtCursorDatabase::editorFactoryInstance();
    QtProperty* enumProperty = d_ptr->m_propertyToEnum.value(property, nullptr);
    if (!enumProperty)
    {
        if (!database)
            return nullptr;
        enumProperty = d_ptr->m_enumPropertyManager->addProperty(property->propertyName());
        d_ptr->m_enumPropertyManager->setEnumNames(enumProperty, database->cursorShapeNames());
        d_ptr->m_enumPropertyManager->setEnumIcons(enumProperty, database->cursorShapeIcons());
        // The maps are filled after this call, so slotEnumChanged() finds no cursor property yet
        // and the initial value is not written back.
        d_ptr->m_enumPropertyManager->setValue(enumProperty, database->cursorToValue(manager->value(property)));
        d_ptr->m_propertyToEnum[property] = enumProperty;
        d_ptr->m_enumToProperty[enumProperty] = property;
    }
    // The two-argument createEditor() is called through the base type, because the three-argument
    // one in QtEnumEditorFactory hides that name.
    QtAbstractEditorFactoryBase* enumFactory = d_ptr->m_enumEditorFactory;
    QWidget* editor = enumFactory->createEditor(enumProperty, parent);
    if (!editor)
        return nullptr;
    d_ptr->m_enumToEditors[enumProperty].append(editor);
    d_ptr->m_editorToEnum[editor] = enumProperty;
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtCursorEditorFactory::disconnectPropertyManager(QtCursorPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, const QCursor&)), this,
               SLOT(slotPropertyChanged(QtProperty*, const QCursor&)));
}

void QtCursorEditorFactory::slotPropertyChanged(QtProperty* property, const QCursor& cursor)
{
    QtProperty* enumProperty = d_ptr->m_propertyToEnum.value(property, nullptr);
    QtCursorDatabase* database = QtCursorDatabase::editorFactoryInstance();
    // No companion means that no editor is open for the property, so there is nothing to refresh.
    if (!enumProperty || !database)
        return;
    d_ptr->m_updatingEnum = true;
    d_ptr->m_enumPropertyManager->setValue(enumProperty, database->cursorToValue(cursor));
    d_ptr->m_updatingEnum = false;
}

// Carries a choice in the combo box over to the cursor property. The property passed in is the
// companion, not the cursor property itself.
void QtCursorEditorFactory::slotEnumChanged(QtProperty* property, int value)
{
    if (d_ptr->m_updatingEnum)
        return;
    QtProperty* cursorProperty = d_ptr->m_enumToProperty.value(property, nullptr);
    QtCursorDatabase* database = QtCursorDatabase::editorFactoryInstance();
    if (!cursorProperty || !database)
        return;
    if (QtCursorPropertyManager* manager = propertyManager(cursorProperty))
        manager->setValue(cursorProperty, database->valueToCursor(value));
}

// Drops the companion with its last editor. With two editors open, the first to go leaves a list
// of one and the companion stays. After the last, the next createEditor() builds a new companion
// from the current cursor.
void QtCursorEditorFactory::slotEditorDestroyed(QObject* object)
{
    for (auto it = d_ptr->m_editorToEnum.begin(); it != d_ptr->m_editorToEnum.end(); ++it)
    {
        // Compared by address: the editor is no longer a widget here.
        if (static_cast<QObject*>(it.key()) != object)
            continue;
        // Key and value are copied out before erase() makes the iterator invalid.
        QWidget* editor = it.key();
        QtProperty* enumProperty = it.value();
        d_ptr->m_editorToEnum.erase(it);
        QList<QWidget*>& editors = d_ptr->m_enumToEditors[enumProperty];
        editors.removeAll(editor);
        if (editors.isEmpty())
        {
            d_ptr->m_enumToEditors.remove(enumProperty);
            QtProperty* cursorProperty = d_ptr->m_enumToProperty.value(enumProperty, nullptr);
            d_ptr->m_enumToProperty.remove(enumProperty);
            d_ptr->m_propertyToEnum.remove(cursorProperty);
            // The enum factory connected to destroyed() before this factory did, so its own slot
            // has already run for this editor.
            delete enumProperty;
        }
        return;
    }
}

// QtColorEditWidget

QtColorEditWidget::QtColorEditWidget(QWidget* parent)
    : QWidget(parent), m_pixmapLabel(new QLabel), m_label(new QLabel), m_button(nullptr)
{
    // The event filter is installed inside this call, before m_button is assigned. Until then
    // m_button is null, and passesKeyOn() matches no object.
    m_button = buildValueRow(this, m_pixmapLabel, m_label, this);
    connect(m_button, SIGNAL(clicked()), this, SLOT(buttonClicked()));
    m_pixmapLabel->setPixmap(QtPropertyBrowserUtils::brushValuePixmap(QBrush(m_color)));
    m_label->setText(QtPropertyBrowserUtils::colorValueText(m_color));
}

// Emits nothing, unlike buttonClicked(), so the factory can pass on a manager's change without
// starting another round. An equal colour returns before the pixmap and text are rebuilt.
void QtColorEditWidget::setValue(const QColor& value)
{
    if (m_color == value)
        return;
    m_color = value;
    m_pixmapLabel->setPixmap(QtPropertyBrowserUtils::brushValuePixmap(QBrush(value)));
    m_label->setText(QtPropertyBrowserUtils::colorValueText(value));
}

void QtColorEditWidget::buttonClicked()
{
    // The comparison uses 8-bit rgba() values: the dialog starts from that colour, and choosing it
    // again counts as no change. A cancelled dialog gives an invalid colour.
    const QRgb oldRgba = m_color.rgba();
    const QColor chosen =
        QColorDialog::getColor(QColor::fromRgba(oldRgba), this, QString(), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid() || chosen.rgba() == oldRgba)
        return;
    // Stored before the signal goes out, so that setValue() finds an equal colour and stops if the
    // manager reports the change back.
    setValue(QColor::fromRgba(chosen.rgba()));
    emit valueChanged(m_color);
}

bool QtColorEditWidget::eventFilter(QObject* obj, QEvent* ev)
{
    if (passesKeyOn(obj, m_button, ev))
        return true;
    return QWidget::eventFilter(obj, ev);
}

void QtColorEditWidget::paintEvent(QPaintEvent*)
{
    paintPlainWidget(this);
}

// QtFontEditWidget

QtFontEditWidget::QtFontEditWidget(QWidget* parent)
    : QWidget(parent), m_pixmapLabel(new QLabel), m_label(new QLabel), m_button(nullptr)
{
    m_button = buildValueRow(this, m_pixmapLabel, m_label, this);
    connect(m_button, SIGNAL(clicked()), this, SLOT(buttonClicked()));
    m_pixmapLabel->setPixmap(QtPropertyBrowserUtils::fontValuePixmap(m_font));
    m_label->setText(QtPropertyBrowserUtils::fontValueText(m_font));
}

// Silent like the colour widget's setValue(); a change made by the user is announced in
// buttonClicked().
void QtFontEditWidget::setValue(const QFont& value)
{
    if (m_font == value)
        return;
    m_font = value;
    m_pixmapLabel->setPixmap(QtPropertyBrowserUtils::fontValuePixmap(value));
    m_label->setText(QtPropertyBrowserUtils::fontValueText(value));
}

void QtFontEditWidget::buttonClicked()
{
    bool ok = false;
    const QFont newFont = QFontDialog::getFont(&ok, m_font, this, QStringLiteral("Select Font"));
    if (!ok || newFont == m_font)
        return;
    // Starting from the old font keeps the attributes that are not compared below.
    QFont f = m_font;
    // Only the attributes that differ are taken over.
    if (newFont.family() != f.family())
        f.setFamily(newFont.family());
    if (newFont.pointSize() != f.pointSize())
        f.setPointSize(newFont.pointSize());
    // Compared as bold or not: going from 50 to 75 sets 75, while going from 63 to 75 leaves 63 in
    // place.
    if (fontIsBoldWeight(newFont) != fontIsBoldWeight(f))
        f.setWeight(fontIsBoldWeight(newFont) ? 75 : 50);
    // Italic and oblique count as the same here, so an oblique font stays oblique when the dialog
    // returns italic. Leaving the normal style gives italic.
    if ((newFont.style() != QFont::StyleNormal) != (f.style() != QFont::StyleNormal))
        f.setStyle(newFont.style() != QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
    if (newFont.underline() != f.underline())
        f.setUnderline(newFont.underline());
    if (newFont.strikeOut() != f.strikeOut())
        f.setStrikeOut(newFont.strikeOut());
    setValue(f);
    emit valueChanged(m_font);
}

bool QtFontEditWidget::eventFilter(QObject* obj, QEvent* ev)
{
    if (passesKeyOn(obj, m_button, ev))
        return true;
    return QWidget::eventFilter(obj, ev);
}

void QtFontEditWidget::paintEvent(QPaintEvent*)
{
    paintPlainWidget(this);
}

// QtColorEditorFactory

class QtColorEditorFactoryPrivate : public QtEditorBookkeeping<QtColorEditWidget>
{
public:
    explicit QtColorEditorFactoryPrivate(QtColorEditorFactory* q) : q_ptr(q) {}
    QtColorEditorFactory* q_ptr;
};

QtColorEditorFactory::QtColorEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtColorPropertyManager>(parent), d_ptr(new QtColorEditorFactoryPrivate(this))
{
}

QtColorEditorFactory::~QtColorEditorFactory()
{
    // The editors go while d_ptr still exists, since their destroyed() signals lead to
    // slotEditorDestroyed().
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtColorEditorFactory::connectPropertyManager(QtColorPropertyManager* manager)
{
    // Qt normalises const QColor& to QColor in signal and slot signatures, so this short form
    // matches the slot's reference parameter.
    connect(manager, SIGNAL(valueChanged(QtProperty*, QColor)), this, SLOT(slotPropertyChanged(QtProperty*, QColor)));
}

QWidget* QtColorEditorFactory::createEditor(QtColorPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QtColorEditWidget(parent);
    d_ptr->registerEditor(property, editor);
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(QColor)), this, SLOT(slotSetValue(QColor)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtColorEditorFactory::disconnectPropertyManager(QtColorPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, QColor)), this,
               SLOT(slotPropertyChanged(QtProperty*, QColor)));
}

// The editor where a change began is in this list too; it already holds the colour and returns
// early from setValue().
void QtColorEditorFactory::slotPropertyChanged(QtProperty* property, const QColor& value)
{
    for (QtColorEditWidget* editor : d_ptr->m_createdEditors.value(property))
        editor->setValue(value);
}

void QtColorEditorFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// The property's other editors learn of the change by way of the manager and
// slotPropertyChanged().
void QtColorEditorFactory::slotSetValue(const QColor& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtColorPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

// QtFontEditorFactory

class QtFontEditorFactoryPrivate : public QtEditorBookkeeping<QtFontEditWidget>
{
public:
    explicit QtFontEditorFactoryPrivate(QtFontEditorFactory* q) : q_ptr(q) {}
    QtFontEditorFactory* q_ptr;
};

QtFontEditorFactory::QtFontEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtFontPropertyManager>(parent), d_ptr(new QtFontEditorFactoryPrivate(this))
{
}

QtFontEditorFactory::~QtFontEditorFactory()
{
    qDeleteAll(d_ptr->m_editorToProperty.keys());
    delete d_ptr;
}

void QtFontEditorFactory::connectPropertyManager(QtFontPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*, QFont)), this, SLOT(slotPropertyChanged(QtProperty*, QFont)));
}

QWidget* QtFontEditorFactory::createEditor(QtFontPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QtFontEditWidget(parent);
    d_ptr->registerEditor(property, editor);
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(QFont)), this, SLOT(slotSetValue(QFont)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

// The signatures have to name the same signal and slot as connectPropertyManager(), or the manager
// would go on updating the editors of this factory.
void QtFontEditorFactory::disconnectPropertyManager(QtFontPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*, QFont)), this, SLOT(slotPropertyChanged(QtProperty*, QFont)));
}

void QtFontEditorFactory::slotPropertyChanged(QtProperty* property, const QFont& value)
{
    for (QtFontEditWidget* editor : d_ptr->m_createdEditors.value(property))
        editor->setValue(value);
}

void QtFontEditorFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}

// The font arrives as buttonClicked() merged it, so the manager gets the kept attributes together
// with the changed ones.
void QtFontEditorFactory::slotSetValue(const QFont& value)
{
    QtProperty* property = d_ptr->propertyOfEditor(sender());
    if (QtFontPropertyManager* manager = propertyManager(property))
        manager->setValue(property, value);
}
