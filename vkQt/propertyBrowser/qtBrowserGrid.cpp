/*
 * Opens or closes a row in a grid layout by moving the items at or below it by one.
 */
#include "vkQt/propertyBrowser/qtBrowserGrid.h"

#include <QGridLayout>
#include <QMap>
#include <QRect>

namespace
{
// Takes out every item whose row passes the test and puts it back moved by the offset.
template <class Test>
void moveRows(QGridLayout* layout, Test takes, int offset)
{
    // Items are collected first and put back later, so moved ones are not visited twice. The
    // rectangle merely carries row, column and spans.
    QMap<QLayoutItem*, QRect> itemToPos;
    int index = 0;
    while (index < layout->count())
    {
        int r = 0, c = 0, rs = 0, cs = 0;
        layout->getItemPosition(index, &r, &c, &rs, &cs);
        // Taking an item shifts the later ones down, so the index advances only past items that
        // stay.
        if (takes(r))
            itemToPos[layout->takeAt(index)] = QRect(r + offset, c, rs, cs);
        else
            ++index;
    }
    for (auto it = itemToPos.constBegin(); it != itemToPos.constEnd(); ++it)
    {
        const QRect r = it.value();
        layout->addItem(it.key(), r.x(), r.y(), r.width(), r.height());
    }
}
} // namespace

void QtBrowserGrid::insertRow(QGridLayout* layout, int row)
{
    moveRows(
        layout, [row](int r) { return r >= row; }, 1);
}

void QtBrowserGrid::removeRow(QGridLayout* layout, int row)
{
    moveRows(
        layout, [row](int r) { return r > row; }, -1);
}
