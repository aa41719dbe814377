#include "vkQt/propertyBrowser/qtPropertyEditorView.h"

#include "vkQt/propertyBrowser/qtTreePropertyBrowserPrivate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
constexpr Qt::ItemFlags kEditableAndEnabled = Qt::ItemIsEditable | Qt::ItemIsEnabled;

bool isEditableAndEnabled(const QTreeWidgetItem* item)
{
    return (item->flags() & kEditableAndEnabled) == kEditableAndEnabled;
}

QColor gridLineColor(const QStyleOptionViewItem& option)
{
    return QColor(static_cast<QRgb>(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &option)));
}
} // namespace

QtPropertyEditorView::QtPropertyEditorView(QWidget* parent) : QTreeWidget(parent)
{
    connect(header(), SIGNAL(sectionDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
}

bool QtPropertyEditorView::isEditing() const
{
    return m_browserPrivate && m_browserPrivate->isEditing();
}

void QtPropertyEditorView::stopEditing()
{
    if (m_browserPrivate)
        m_browserPrivate->stopEditing();
}

void QtPropertyEditorView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    QtBrowserItem* browserItem = m_browserPrivate ? m_browserPrivate->indexToBrowserItem(index) : nullptr;
    if (browserItem && !browserItem->property()->hasValue() && m_browserPrivate->m_propertiesWithoutValueMarked)
    {
        const QColor color = option.palette.color(QPalette::Dark);
        painter->fillRect(option.rect, color);
        opt.palette.setColor(QPalette::AlternateBase, color);
    }
    else if (m_browserPrivate)
    {
        const QColor color = m_browserPrivate->calculatedBackgroundColor(browserItem);
        if (color.isValid())
        {
            painter->fillRect(option.rect, color);
            opt.palette.setColor(QPalette::AlternateBase, color.lighter(112));
        }
    }
    QTreeWidget::drawRow(painter, opt, index);
    painter->save();
    painter->setPen(QPen(gridLineColor(opt)));
    painter->drawLine(opt.rect.x(), opt.rect.bottom(), opt.rect.right(), opt.rect.bottom());
    painter->restore();
}

void QtPropertyEditorView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->localPos().toPoint();
    QTreeWidgetItem* item = itemAt(p);
    if (!item)
    {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    if (m_browserPrivate && item != m_browserPrivate->editedItem() && event->button() == Qt::LeftButton &&
        header()->logicalIndexAt(p.x()) == 1 && isEditableAndEnabled(item))
    {
        const QModelIndex index = indexAt(p);
        QtProperty* property = m_browserPrivate->indexToProperty(index);
        if (property && property->hasButtons())
        {
            const int right = visualRect(index).right();
            const int width = property->buttonsSize();
            if (p.x() > right - 3 - width)
            {
                // A press on the button strip is the button's alone.
                property->emitIconClickAsPosition(p.x() - right + width);
                return;
            }
        }
        QTreeWidget::mousePressEvent(event);
        editItem(item, 1);
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (!m_browserPrivate)
        return;
    QtBrowserItem* browserItem = m_browserPrivate->m_treeToBrowser.value(item);
    if (browserItem && browserItem->property()->hasValue())
        return;
    if (!m_browserPrivate->m_propertiesWithoutValueMarked || rootIsDecorated())
        return;
    if (p.x() + header()->offset() > 19)
        return;
    // The indicator icon of a marked group row acts as its expander.
    item->setExpanded(!item->isExpanded());
}

void QtPropertyEditorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit doubleClicked(header()->logicalIndexAt(event->localPos().toPoint().x()) == 0);
}

void QtPropertyEditorView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!m_browserPrivate || !m_browserPrivate->editedItem())
        {
            QTreeWidgetItem* item = currentItem();
            if (item && item->columnCount() >= 2 && isEditableAndEnabled(item))
            {
                event->accept();
                QModelIndex index = currentIndex();
                if (index.column() == 0)
                {
                    index = index.sibling(index.row(), 1);
                    setCurrentIndex(index);
                }
                edit(index);
                return;
            }
        }
        break;
    default: break;
    }
    QTreeWidget::keyPressEvent(event);
}

QtPropertyEditorDelegate::QtPropertyEditorDelegate(QObject* parent) : QItemDelegate(parent) {}

bool QtPropertyEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    return QItemDelegate::eventFilter(object, event);
}

int QtPropertyEditorDelegate::indentation(const QModelIndex& index) const
{
    if (!m_browserPrivate)
        return 0;
    QTreeWidgetItem* item = m_browserPrivate->indexToItem(index);
    int levels = 0;
    for (QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent; parent = parent->parent())
        ++levels;
    QTreeWidget* view = m_browserPrivate->m_treeWidget;
    if (view->rootIsDecorated())
        ++levels;
    return levels * view->indentation();
}

void QtPropertyEditorDelegate::slotEditorDestroyed(QObject* object)
{
    // Matched by address: the object is no longer a widget while it is being destroyed.
    for (auto it = m_editorToProperty.begin(); it != m_editorToProperty.end(); ++it)
    {
        if (static_cast<QObject*>(it.key()) != object)
            continue;
        QtProperty* property = it.value();
        if (m_propertyToEditor.value(property) == it.key())
            m_propertyToEditor.remove(property);
        m_editorToProperty.erase(it);
        break;
    }
    if (m_editedWidget && static_cast<QObject*>(m_editedWidget) == object)
    {
        m_editedWidget = nullptr;
        m_editedItem = nullptr;
    }
}

void QtPropertyEditorDelegate::closeEditor(QtProperty* property)
{
    if (QWidget* editor = m_propertyToEditor.value(property))
        editor->deleteLater();
}

QWidget* QtPropertyEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    if (index.column() != 1 || !m_browserPrivate)
        return nullptr;
    QtProperty* property = m_browserPrivate->indexToProperty(index);
    QTreeWidgetItem* item = m_browserPrivate->indexToItem(index);
    if (!property || !item || !(item->flags() & Qt::ItemIsEnabled))
        return nullptr;
    QWidget* editor = m_browserPrivate->createEditor(property, parent);
    if (!editor)
        return nullptr;
    auto* self = const_cast<QtPropertyEditorDelegate*>(this);
    editor->setAutoFillBackground(true);
    editor->installEventFilter(self);
    connect(editor, SIGNAL(destroyed(QObject*)), self, SLOT(slotEditorDestroyed(QObject*)));
    m_propertyToEditor[property] = editor;
    m_editorToProperty[editor] = property;
    m_editedItem = item;
    m_editedWidget = editor;
    return editor;
}

void QtPropertyEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const
{
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

void QtPropertyEditorDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex& index) const
{
    if (m_browserPrivate)
        m_browserPrivate->commitItem(index);
}

QSize QtPropertyEditorDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(3, 4);
}

void QtPropertyEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    m_paintedIndex = &index;
    bool hasValue = true;
    if (m_browserPrivate)
    {
        m_paintedProperty = m_browserPrivate->indexToProperty(index);
        if (m_paintedProperty)
            hasValue = m_paintedProperty->hasValue();
    }
    QStyleOptionViewItem opt = option;
    if (m_browserPrivate && (index.column() == 0 || !hasValue) && m_paintedProperty && m_paintedProperty->isModified())
    {
        opt.font.setWeight(75);
        opt.fontMetrics = QFontMetrics(opt.font);
    }
    QColor color;
    if (!hasValue && m_browserPrivate->m_propertiesWithoutValueMarked)
    {
        color = opt.palette.color(QPalette::Dark);
        opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::BrightText));
    }
    else if (m_browserPrivate)
    {
        color = m_browserPrivate->calculatedBackgroundColor(m_browserPrivate->indexToBrowserItem(index));
        if (color.isValid() && (opt.features & QStyleOptionViewItem::Alternate))
            color = color.lighter(112);
    }
    if (color.isValid())
        painter->fillRect(option.rect, color);
    opt.state &= ~QStyle::State_HasFocus;
    if (index.column() == 1 && m_browserPrivate && m_editedItem && m_editedItem == m_browserPrivate->indexToItem(index))
        m_paintingSuppressed = true;
    QItemDelegate::paint(painter, opt, index);
    m_paintingSuppressed = false;

    opt.palette.setCurrentColorGroup(QPalette::Active);
    painter->save();
    painter->setPen(QPen(gridLineColor(opt)));
    if (!m_browserPrivate || (!m_browserPrivate->lastColumn(index.column()) && hasValue))
    {
        const int x = option.direction == Qt::LeftToRight ? option.rect.right() : option.rect.left();
        painter->drawLine(x, option.rect.y(), x, option.rect.bottom());
    }
    painter->restore();
    m_paintedIndex = nullptr;
    m_paintedProperty = nullptr;
}

void QtPropertyEditorDelegate::drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                              const QPixmap& pixmap) const
{
    if (m_paintingSuppressed)
        return;
    QItemDelegate::drawDecoration(painter, option, rect, pixmap);
}

void QtPropertyEditorDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                           const QString& text) const
{
    if (m_paintingSuppressed)
        return;
    QRect textRect = rect;
    if (m_paintedProperty && m_paintedIndex && m_paintedIndex->column() == 1)
    {
        int width = m_paintedProperty->buttonsSize();
        if (width == -1)
            width = calculateIconsSizes(painter);
        if (width > 0)
        {
            QRect strip = rect;
            strip.setLeft(rect.right() - width + 1);
            strip.setTop(rect.top() - 1);
            drawIcons(painter, option, strip);
            textRect.setWidth(rect.width() - width);
        }
    }
    QItemDelegate::drawDisplay(painter, option, textRect, text);
}

void QtPropertyEditorDelegate::setupIconsFont(QPainter* painter)
{
    QFont font = painter->font();
    if (font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 1);
    painter->setFont(font);
}

int QtPropertyEditorDelegate::calculateIconsSizes(QPainter* painter) const
{
    painter->save();
    setupIconsFont(painter);
    const QFontMetrics metrics = painter->fontMetrics();
    for (QtPropertyButton* button : m_paintedProperty->buttons())
        button->textWidth = metrics.horizontalAdvance(button->text);
    painter->restore();
    return m_paintedProperty->calculateButtonSizes();
}

void QtPropertyEditorDelegate::drawIcons(QPainter* painter, const QStyleOptionViewItem&, const QRect& strip) const
{
    setupIconsFont(painter);
    QStyle* style = m_browserPrivate ? m_browserPrivate->m_treeWidget->style() : QApplication::style();
    for (QtPropertyButton* button : m_paintedProperty->buttons())
    {
        if (button->drawButton)
        {
            QStyleOptionButton frame;
            frame.rect = QRect(QPoint(strip.left() + button->left, strip.top()),
                               QPoint(strip.left() + button->right - 1, strip.bottom()));
            style->drawPrimitive(QStyle::PE_Frame, &frame, painter, nullptr);
        }
        painter->drawPixmap(strip.left() + button->iconLeft,
                            strip.top() + (strip.height() - button->pixmapSize.height()) / 2, button->pixmap);
        if (!button->text.isEmpty())
        {
            const QRect textRect(QPoint(strip.left() + button->textLeft, strip.top()),
                                 QPoint(strip.left() + button->textRight, strip.bottom()));
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, button->text);
        }
    }
}
