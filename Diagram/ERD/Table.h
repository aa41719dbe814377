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
    // Whether sizing again would change nothing: the last AutoSize measured the header, the groups
    // and every shown row as they are now, through the editor that measures now, and giving the box
    // that width and height again leaves its size as it stands.
    bool IsSizedAsItIs();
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
    // The header and the groups are as the last AutoSize measured them.
    bool IsSizedHeaderAndGroups() const;

    CTableGroup* m_groups[3] = {nullptr, nullptr, nullptr};
    // The header as the last AutoSize measured it.
    bool m_sized = false;
    QString m_sizedName;
    std::vector<std::pair<CTableSymbol const*, double>> m_sizedSymbols;
    // The editor that measured, and the width and height the box was given.
    CManagerEditor const* m_sizedEditor = nullptr;
    double m_sizedWidth = 0;
    double m_sizedHeight = 0;
};

// Deletes the relation lines attached to an area that is being deleted on its own.
void DeleteAttachedRelations(CObjectArea* area);
} // namespace ERD
} // namespace Diagram
