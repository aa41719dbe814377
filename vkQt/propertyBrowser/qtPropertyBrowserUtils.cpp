#include "vkQt/propertyBrowser/qtPropertyBrowserUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <memory>

// Resources of a static library are registered by hand, outside any namespace.
static void initPropertyBrowserResources()
{
    Q_INIT_RESOURCE(propertyBrowser);
}

namespace
{
void ensureResources()
{
    static const bool registered = (initPropertyBrowserResources(), true);
    Q_UNUSED(registered);
}

QString cursorName(const char* text)
{
    return QCoreApplication::translate("QtCursorDatabase", text);
}

QIcon cursorImage(const char* file)
{
    return QIcon(QStringLiteral(":/vkPropertyBrowser/qtpropertybrowser/images/") + QLatin1String(file));
}

// The catalogues of the managers and of the editor factories.
QtProcessSlot<QtCursorDatabase> g_managerCursorDatabase;
QtProcessSlot<QtCursorDatabase> g_editorFactoryCursorDatabase;
} // namespace

// QtCursorDatabase

QtCursorDatabase::QtCursorDatabase()
{
    ensureResources();
    appendCursor(Qt::ArrowCursor, cursorName("Arrow"), cursorImage("cursor-arrow.png"));
    appendCursor(Qt::UpArrowCursor, cursorName("Up Arrow"), cursorImage("cursor-uparrow.png"));
    appendCursor(Qt::CrossCursor, cursorName("Cross"), cursorImage("cursor-cross.png"));
    appendCursor(Qt::WaitCursor, cursorName("Wait"), cursorImage("cursor-wait.png"));
    appendCursor(Qt::IBeamCursor, cursorName("IBeam"), cursorImage("cursor-ibeam.png"));
    appendCursor(Qt::SizeVerCursor, cursorName("Size Vertical"), cursorImage("cursor-sizev.png"));
    appendCursor(Qt::SizeHorCursor, cursorName("Size Horizontal"), cursorImage("cursor-sizeh.png"));
    appendCursor(Qt::SizeFDiagCursor, cursorName("Size Backslash"), cursorImage("cursor-sizef.png"));
    appendCursor(Qt::SizeBDiagCursor, cursorName("Size Slash"), cursorImage("cursor-sizeb.png"));
    appendCursor(Qt::SizeAllCursor, cursorName("Size All"), cursorImage("cursor-sizeall.png"));
    appendCursor(Qt::BlankCursor, cursorName("Blank"), QIcon());
    appendCursor(Qt::SplitVCursor, cursorName("Split Vertical"), cursorImage("cursor-vsplit.png"));
    appendCursor(Qt::SplitHCursor, cursorName("Split Horizontal"), cursorImage("cursor-hsplit.png"));
    appendCursor(Qt::PointingHandCursor, cursorName("Pointing Hand"), cursorImage("cursor-hand.png"));
    appendCursor(Qt::ForbiddenCursor, cursorName("Forbidden"), cursorImage("cursor-forbidden.png"));
    appendCursor(Qt::OpenHandCursor, cursorName("Open Hand"), cursorImage("cursor-openhand.png"));
    appendCursor(Qt::ClosedHandCursor, cursorName("Closed Hand"), cursorImage("cursor-closedhand.png"));
    appendCursor(Qt::WhatsThisCursor, cursorName("What's This"), cursorImage("cursor-whatsthis.png"));
    appendCursor(Qt::BusyCursor, cursorName("Busy"), cursorImage("cursor-busy.png"));
}

void QtCursorDatabase::clear()
{
    m_cursorNames.clear();
    m_cursorIcons.clear();
    m_valueToCursorShape.clear();
    m_cursorShapeToValue.clear();
}

void QtCursorDatabase::appendCursor(Qt::CursorShape shape, const QString& name, const QIcon& icon)
{
    if (m_cursorShapeToValue.contains(shape))
        return;
    const int value = m_cursorNames.count();
    m_cursorNames.append(name);
    m_cursorIcons.insert(value, icon);
    m_valueToCursorShape.insert(value, shape);
    m_cursorShapeToValue.insert(shape, value);
}

QStringList QtCursorDatabase::cursorShapeNames() const
{
    return m_cursorNames;
}

QMap<int, QIcon> QtCursorDatabase::cursorShapeIcons() const
{
    return m_cursorIcons;
}

QString QtCursorDatabase::cursorToShapeName(const QCursor& cursor) const
{
    const int value = cursorToValue(cursor);
    if (value >= 0)
        return m_cursorNames.at(value);
    return QString();
}

QIcon QtCursorDatabase::cursorToShapeIcon(const QCursor& cursor) const
{
    const int value = cursorToValue(cursor);
    return m_cursorIcons.value(value);
}

int QtCursorDatabase::cursorToValue(const QCursor& cursor) const
{
    return m_cursorShapeToValue.value(cursor.shape(), -1);
}

QCursor QtCursorDatabase::valueToCursor(int value) const
{
    auto it = m_valueToCursorShape.constFind(value);
    if (it != m_valueToCursorShape.constEnd())
        return QCursor(it.value());
    return QCursor();
}

QtCursorDatabase* QtCursorDatabase::managerInstance()
{
    return g_managerCursorDatabase.get();
}

QtCursorDatabase* QtCursorDatabase::editorFactoryInstance()
{
    return g_editorFactoryCursorDatabase.get();
}

// QtPropertyBrowserUtils

QPixmap QtPropertyBrowserUtils::brushValuePixmap(const QBrush& b)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);

    QPainter painter(&img);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, img.width(), img.height(), b);
    QColor color = b.color();
    if (color.alpha() != 255)
    {
        QBrush opaqueBrush = b;
        color.setAlpha(255);
        opaqueBrush.setColor(color);
        painter.fillRect(img.width() / 4, img.height() / 4, img.width() / 2, img.height() / 2, opaqueBrush);
    }
    painter.end();
    return QPixmap::fromImage(img);
}

QIcon QtPropertyBrowserUtils::brushValueIcon(const QBrush& b)
{
    return QIcon(brushValuePixmap(b));
}

QString QtPropertyBrowserUtils::colorValueText(const QColor& c)
{
    return QCoreApplication::translate("QtPropertyBrowserUtils", "[%1, %2, %3] (%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QPixmap QtPropertyBrowserUtils::fontValuePixmap(const QFont& font)
{
    QFont f = font;
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    f.setPointSize(13);
    p.setFont(f);
    QTextOption t;
    t.setAlignment(Qt::AlignCenter);
    p.drawText(QRect(0, 0, 16, 16), QString(QLatin1Char('A')), t);
    p.end();
    return QPixmap::fromImage(img);
}

QIcon QtPropertyBrowserUtils::fontValueIcon(const QFont& f)
{
    return QIcon(fontValuePixmap(f));
}

QString QtPropertyBrowserUtils::fontValueText(const QFont& f)
{
    return QCoreApplication::translate("QtPropertyBrowserUtils", "[%1, %2]").arg(f.family()).arg(f.pointSize());
}

// Size bounding

namespace
{
template <class Size>
Size boundSize(const Size& minVal, const Size& val, const Size& maxVal)
{
    Size result = val;
    if (result.width() < minVal.width())
        result.setWidth(minVal.width());
    else if (result.width() > maxVal.width())
        result.setWidth(maxVal.width());
    if (result.height() < minVal.height())
        result.setHeight(minVal.height());
    else if (result.height() > maxVal.height())
        result.setHeight(maxVal.height());
    return result;
}
} // namespace

QSize qBound(QSize minVal, QSize val, QSize maxVal)
{
    return boundSize(minVal, val, maxVal);
}

QSizeF qBound(QSizeF minVal, QSizeF val, QSizeF maxVal)
{
    return boundSize(minVal, val, maxVal);
}

// QtBoolEdit

QtBoolEdit::QtBoolEdit(QWidget* parent) : QWidget(parent), m_checkBox(new QCheckBox(this)), m_textVisible(true)
{
    auto* layout = new QHBoxLayout;
    if (QApplication::layoutDirection() == Qt::LeftToRight)
        layout->setContentsMargins(4, 0, 0, 0);
    else
        layout->setContentsMargins(0, 0, 4, 0);
    layout->addWidget(m_checkBox);
    setLayout(layout);
    connect(m_checkBox, SIGNAL(toggled(bool)), this, SIGNAL(toggled(bool)));
    setFocusProxy(m_checkBox);
    m_checkBox->setText(tr("none"));
}

void QtBoolEdit::setTextVisible(bool textVisible)
{
    if (m_textVisible == textVisible)
        return;
    m_textVisible = textVisible;
    if (m_textVisible)
        m_checkBox->setText(isChecked() ? tr("True") : tr("False"));
    else
        m_checkBox->setText(QString());
}

Qt::CheckState QtBoolEdit::checkState() const
{
    return m_checkBox->checkState();
}

void QtBoolEdit::setCheckState(Qt::CheckState state)
{
    m_checkBox->setCheckState(state);
}

bool QtBoolEdit::isChecked() const
{
    return m_checkBox->isChecked();
}

void QtBoolEdit::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
    if (m_textVisible)
        m_checkBox->setText(isChecked() ? tr("True") : tr("False"));
}

bool QtBoolEdit::blockCheckBoxSignals(bool block)
{
    return m_checkBox->blockSignals(block);
}

void QtBoolEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_checkBox->click();
        event->accept();
    }
    else
    {
        QWidget::mousePressEvent(event);
    }
}

void QtBoolEdit::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

// QtLineEditHost

QtLineEditHost::QtLineEditHost(QWidget* parent, const QString& clearText)
    : QWidget(parent), m_lineEdit(new QLineEdit(this)), m_clearText(clearText)
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_lineEdit);
    layout->setContentsMargins(0, 0, 0, 0);
    m_lineEdit->installEventFilter(this);
    m_lineEdit->setReadOnly(true);
    m_lineEdit->setFocusProxy(this);
    setFocusPolicy(m_lineEdit->focusPolicy());
    setAttribute(Qt::WA_InputMethodEnabled);
}

bool QtLineEditHost::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_lineEdit && e->type() == QEvent::ContextMenu)
    {
        auto* c = static_cast<QContextMenuEvent*>(e);
        QMenu* menu = m_lineEdit->createStandardContextMenu();
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions)
        {
            action->setShortcut(QKeySequence());
            QString actionString = action->text();
            const int pos = actionString.lastIndexOf(QLatin1Char('\t'));
            if (pos > 0)
            {
                actionString.remove(pos, actionString.length() - pos);
                action->setText(actionString);
            }
        }
        QAction* actionBefore = actions.isEmpty() ? nullptr : actions.first();
        auto* clearAction = new QAction(m_clearText, menu);
        menu->insertAction(actionBefore, clearAction);
        menu->insertSeparator(actionBefore);
        clearAction->setEnabled(hasValue());
        connect(clearAction, &QAction::triggered, this, [this] {
            if (hasValue())
                clearValue();
        });
        menu->exec(c->globalPos());
        delete menu;
        e->accept();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void QtLineEditHost::focusInEvent(QFocusEvent* e)
{
    static_cast<QObject*>(m_lineEdit)->event(e);
    m_lineEdit->selectAll();
    QWidget::focusInEvent(e);
}

void QtLineEditHost::focusOutEvent(QFocusEvent* e)
{
    static_cast<QObject*>(m_lineEdit)->event(e);
    QWidget::focusOutEvent(e);
}

void QtLineEditHost::keyPressEvent(QKeyEvent* e)
{
    handleKeyEvent(e);
    e->accept();
}

void QtLineEditHost::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

bool QtLineEditHost::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut || e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease)
    {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

// QtKeySequenceEdit

QtKeySequenceEdit::QtKeySequenceEdit(QWidget* parent) : QtLineEditHost(parent, QStringLiteral("Clear Shortcut")) {}

void QtKeySequenceEdit::clearValue()
{
    setKeySequence(QKeySequence());
    emit keySequenceChanged(m_keySequence);
}

void QtKeySequenceEdit::handleKeyEvent(QKeyEvent* e)
{
    int nextKey = e->key();
    if (nextKey == Qt::Key_Control || nextKey == Qt::Key_Shift || nextKey == Qt::Key_Meta || nextKey == Qt::Key_Alt ||
        nextKey == Qt::Key_Super_L || nextKey == Qt::Key_AltGr)
        return;

    nextKey |= translateModifiers(e->modifiers(), e->text());
    int k0 = 0;
    int k1 = 0;
    int k2 = 0;
    int k3 = 0;
    switch (m_num)
    {
    case 0: k0 = nextKey; break;
    case 1:
        k0 = m_keySequence[0];
        k1 = nextKey;
        break;
    case 2:
        k0 = m_keySequence[0];
        k1 = m_keySequence[1];
        k2 = nextKey;
        break;
    default:
        k0 = m_keySequence[0];
        k1 = m_keySequence[1];
        k2 = m_keySequence[2];
        k3 = nextKey;
        break;
    }
    ++m_num;
    if (m_num > 3)
        m_num = 0;
    m_keySequence = QKeySequence(k0, k1, k2, k3);
    m_lineEdit->setText(m_keySequence.toString(QKeySequence::NativeText));
    e->accept();
    emit keySequenceChanged(m_keySequence);
}

void QtKeySequenceEdit::setKeySequence(const QKeySequence& sequence)
{
    if (sequence == m_keySequence)
        return;
    m_num = 0;
    m_keySequence = sequence;
    m_lineEdit->setText(m_keySequence.toString(QKeySequence::NativeText));
}

QKeySequence QtKeySequenceEdit::keySequence() const
{
    return m_keySequence;
}

int QtKeySequenceEdit::translateModifiers(Qt::KeyboardModifiers state, const QString& text) const
{
    int result = 0;
    // A shifted punctuation mark or digit is recorded as the character alone.
    if ((state & Qt::ShiftModifier) &&
        (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isLetter() || text.at(0).isSpace()))
        result |= Qt::SHIFT;
    if (state & Qt::ControlModifier)
        result |= Qt::CTRL;
    if (state & Qt::MetaModifier)
        result |= Qt::META;
    if (state & Qt::AltModifier)
        result |= Qt::ALT;
    return result;
}

void QtKeySequenceEdit::focusOutEvent(QFocusEvent* e)
{
    m_num = 0;
    QtLineEditHost::focusOutEvent(e);
}
