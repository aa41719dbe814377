#pragma once

#include "Diagram/Core/Children.h"
#include "Diagram/Core/Object.h"
#include "Diagram/ERD/TableChild.h"

#include <map>
#include <set>
#include <utility>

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

    CRectangle m_rectangle = CRectangle::None;
    CSize m_size;
    std::set<std::pair<int64_t, CTableChild*>> m_setSorted;
    std::map<CTableChild*, int64_t> m_mapSortOrder;
    bool m_shown = true;
    // The shown flag of the last CalculateSize; whether rows came, went or were re-filed since
    // the last SetRectangle placed them.
    bool m_sizedShown = true;
    bool m_changedSincePlaced = true;
};
} // namespace ERD
} // namespace Diagram
