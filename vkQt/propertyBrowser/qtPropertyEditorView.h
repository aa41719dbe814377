#pragma once

// The tree view and item delegate of the tree property browser: row backgrounds and grid lines,
// icon buttons at the right end of value cells, editors opened on a click or a key, and the
// commit of an edited value.

#include <QItemDelegate>
#include <QMap>
#include <QTreeWidget>

class QtProperty;
class QtTreePropertyBrowserPrivate;

class QtPropertyEditorView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QtPropertyEditorView(QWidget* parent = nullptr);

    void setEditorPrivate(QtTreePropertyBrowserPrivate* browserPrivate) { m_browserPrivate = browserPrivate; }
    QTreeWidgetItem* indexToItem(const QModelIndex& index) const { return itemFromIndex(index); }

    bool isEditing() const;
    void stopEditing();

signals:
    void doubleClicked(bool bClickedOnName);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QtTreePropertyBrowserPrivate* m_browserPrivate = nullptr;
};

class QtPropertyEditorDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit QtPropertyEditorDelegate(QObject* parent = nullptr);

    void setEditorPrivate(QtTreePropertyBrowserPrivate* browserPrivate) { m_browserPrivate = browserPrivate; }

    bool eventFilter(QObject* object, QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Schedules the property's open editor for deletion; nothing when it has none.
    void closeEditor(QtProperty* property);
    int indentation(const QModelIndex& index) const;

    QTreeWidgetItem* editedItem() const { return m_editedItem; }

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;
    void drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                        const QPixmap& pixmap) const override;

    // Measures the button labels and lays the painted property's buttons out; the strip width.
    int calculateIconsSizes(QPainter* painter) const;
    void drawIcons(QPainter* painter, const QStyleOptionViewItem& option, const QRect& strip) const;
    static void setupIconsFont(QPainter* painter);

private slots:
    void slotEditorDestroyed(QObject* object);

private:
    mutable QMap<QWidget*, QtProperty*> m_editorToProperty;
    mutable QMap<QtProperty*, QWidget*> m_propertyToEditor;
    QtTreePropertyBrowserPrivate* m_browserPrivate = nullptr;
    mutable QTreeWidgetItem* m_editedItem = nullptr;
    mutable QWidget* m_editedWidget = nullptr;
    mutable bool m_paintingSuppressed = false;
    mutable QtProperty* m_paintedProperty = nullptr;
    mutable const QModelIndex* m_paintedIndex = nullptr;
};
