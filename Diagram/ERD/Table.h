#pragma once

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/CoreManagers/ManagerEditorToolCreateObject.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/TableGroup.h"
#include "Diagram/ERD/Common.h"

#include <QColor>
#include <QString>

#include <list>
#include <utility>
#include <vector>

namespace Diagram
{
namespace ERD
{
class CTableSymbol;

// The box of one entity: a header strip with the name and header symbols above three row
// groups (own fields, derived fields, many-to-many rows).
class CTable : public CObjectRectangle,
               public IObjectChildren<CTableGroup>,
               public IObjectMove,
               public IObjectHover,
               public IObjectContextMenu,
               public CManagerEditorToolCreateObject::IObjectHighlight,
               public TBackgroundQColor<CTable>,
               public TShowsCoordinates<CTable>
{
public:
    explicit CTable(long uid);
    ~CTable() override;

    void AutoSize();
    // Whether the last AutoSize measured the header and the groups as they are now and the row
    // as it shows now, so that sizing again would change nothing.
    bool IsSizedWith(CTableChild& row);
    void SetShowDerivedFields(bool show);
    CTableGroup* GetGroup(int index) const;

    void OnInit() override {}
    void OnUpdate() override;
    void OnDelete() override;
    bool OnAddChild(CObject* child) override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    QColor GetHdrQColor() const;

    QString m_name;
    std::list<CTableSymbol*> m_listSymbols;
    CColor m_colorBackground;
    CColor m_colorHeader;

private:
    CTableGroup* m_groups[3] = {nullptr, nullptr, nullptr};
    // The header as the last AutoSize measured it.
    bool m_sized = false;
    QString m_sizedName;
    std::vector<std::pair<CTableSymbol const*, double>> m_sizedSymbols;
};

// Deletes the relation lines attached to an area that is being deleted on its own.
void DeleteAttachedRelations(CObjectArea* area);
} // namespace ERD
} // namespace Diagram
