#pragma once

#include "Diagram/Core/Children.h"
#include "Diagram/Core/Object.h"
#include "Diagram/ERD/TableChild.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Diagram
{
class CManagerDraw;

namespace ERD
{
// A group of rows of an entity box, ordered by sort order, measured, laid out top-down and
// drawn by its box; a hidden group measures 0 x 0 and draws nothing.
class CTableGroup : public CObject, public IObjectChildren<CTableChild>
{
public:
    CTableGroup();
    ~CTableGroup() override;

    void SetRectangle(CRectangle rectangle, bool);
    CSize CalculateSize();
    void UpdateChildSortOrder(CTableChild* row);
    void Draw(CManagerDraw* renderer);

    bool OnAddChild(CObject* child) override;
    bool OnRemoveChild(CObject* child) override;

    using Entry = std::pair<int64_t, CTableChild*>;

    CRectangle m_rectangle = CRectangle::None;
    CSize m_size;
    // The rows, each under the sort order it was filed with, in the order of a set of these pairs
    // (sort order, then address). The row keeps the order it was filed with, so a row costs one entry.
    std::vector<Entry> m_setSorted;
    bool m_shown = true;
    // The shown flag of the last CalculateSize; whether rows came, went or were re-filed since
    // the last SetRectangle placed them.
    bool m_sizedShown = true;
    bool m_changedSincePlaced = true;

private:
    // The row's entry; the end when it is not filed here.
    std::vector<Entry>::iterator FindFiled(CTableChild* row);
};
} // namespace ERD
} // namespace Diagram
