#pragma once

// Shared pieces of the property browser: the cursor catalogue, the texts and small images of
// colour, brush and font values, the component-wise bounding of sizes, and two edit widgets
// (a check box with a text and a key-sequence recorder).

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;

// The fixed catalogue of cursor shapes; a cursor's value is its place in the name list.
class QtCursorDatabase
{
public:
    QtCursorDatabase();

    void clear();
    QStringList cursorShapeNames() const;
    QMap<int, QIcon> cursorShapeIcons() const;
    QString cursorToShapeName(const QCursor& cursor) const;
    QIcon cursorToShapeIcon(const QCursor& cursor) const;
    int cursorToValue(const QCursor& cursor) const;
    QCursor valueToCursor(int value) const;
    void appendCursor(Qt::CursorShape shape, const QString& name, const QIcon& icon);

    // The process-wide catalogues of the cursor manager and of the cursor editor factory,
    // each created on first use and destroyed at exit (null after that).
    static QtCursorDatabase* managerInstance();
    static QtCursorDatabase* editorFactoryInstance();

private:
    QStringList m_cursorNames;
    QMap<int, QIcon> m_cursorIcons;
    QMap<int, Qt::CursorShape> m_valueToCursorShape;
    QMap<Qt::CursorShape, int> m_cursorShapeToValue;
};

class QtPropertyBrowserUtils
{
public:
    static QPixmap brushValuePixmap(const QBrush& b);
    static QIcon brushValueIcon(const QBrush& b);
    static QString colorValueText(const QColor& c);
    static QPixmap fontValuePixmap(const QFont& f);
    static QIcon fontValueIcon(const QFont& f);
    static QString fontValueText(const QFont& f);
};

// One process-wide object: made on the first get under a lock, destroyed with the slot at exit;
// after that get gives null.
template <class T>
class QtProcessSlot
{
public:
    T* get()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_object && !m_destroyed)
            m_object.reset(new T);
        return m_object.get();
    }
    ~QtProcessSlot()
    {
        m_object.reset();
        m_destroyed = true;
    }

private:
    QMutex m_mutex;
    std::unique_ptr<T> m_object;
    bool m_destroyed = false;
};

// Width and height each held between the minimum's and the maximum's.
QSize qBound(QSize minVal, QSize val, QSize maxVal);
QSizeF qBound(QSizeF minVal, QSizeF val, QSizeF maxVal);

// A check box with the texts "True" and "False"; a left click anywhere on the widget toggles it.
class QtBoolEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QtBoolEdit(QWidget* parent = nullptr);

    bool textVisible() const { return m_textVisible; }
    void setTextVisible(bool textVisible);

    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);

    bool isChecked() const;
    void setChecked(bool checked);

    bool blockCheckBoxSignals(bool block);

signals:
    void toggled(bool);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    QCheckBox* m_checkBox;
    bool m_textVisible;
};

// A widget around a read-only line edit that takes the key presses itself: the line edit shows
// the value, and its context menu, without shortcuts, starts with an action that clears it.
class QtLineEditHost : public QWidget
{
public:
    bool eventFilter(QObject* o, QEvent* e) override;

protected:
    // The clear action shows the text.
    QtLineEditHost(QWidget* parent, const QString& clearText);

    // Whether there is a value to clear, and the clearing.
    virtual bool hasValue() const = 0;
    virtual void clearValue() = 0;
    virtual void handleKeyEvent(QKeyEvent* e) = 0;

    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

    QLineEdit* m_lineEdit;

private:
    QString m_clearText;
};

// Records up to four key presses as one key sequence.
class QtKeySequenceEdit : public QtLineEditHost
{
    Q_OBJECT
public:
    explicit QtKeySequenceEdit(QWidget* parent = nullptr);

    QKeySequence keySequence() const;

public slots:
    void setKeySequence(const QKeySequence& sequence);

signals:
    void keySequenceChanged(const QKeySequence& sequence);

protected:
    bool hasValue() const override { return !m_keySequence.isEmpty(); }
    void clearValue() override;
    void handleKeyEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int translateModifiers(Qt::KeyboardModifiers state, const QString& text) const;

    int m_num = 0;
    QKeySequence m_keySequence;
};
