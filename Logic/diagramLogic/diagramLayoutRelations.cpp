/*
 * Passes the diagram's boxes and relation lines to the area manager in two passes: first a sort
 * key for the boxes, nested ones included, then a link for the lines that join two boxes. Both
 * passes identify a box by its UID, which is what ties a link to the keys.
 */
#include "Logic/diagramLogic/diagramLayoutRelations.h"

#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TextBox.h"

#include <vector>

namespace Logic
{
namespace
{
// The name is read from the concrete types, so a new kind of box needs its own cast here; until
// then it is keyed with a null string.
QString NameOf(Diagram::CObject* box)
{
    if (auto* table = dynamic_cast<Diagram::ERD::CTable*>(box))
        return table->m_name;
    if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(box))
        return region->m_name;
    if (auto* collection = dynamic_cast<Diagram::ERD::CCollection*>(box))
        return collection->m_name;
    if (auto* text = dynamic_cast<Diagram::ERD::CTextBox*>(box))
        return text->m_name;
    return QString();
}

void KeyBoxes(const std::list<Diagram::CObjectArea*>& boxes, Area::CAreaManager& areas)
{
    for (Diagram::CObjectArea* box : boxes)
    {
        if (!box)
            continue;
        areas.SetSortKey(static_cast<long>(box->GetUID()), NameOf(box));
        // A region is keyed like other boxes and then its children are keyed too, to whatever
        // depth regions are nested.
        if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(box))
            KeyBoxes(region->GetChildren(), areas);
    }
}
} // namespace

void FeedLayoutRelations(Diagram::ERD::CModel& model, Area::CAreaManager& areas)
{
    KeyBoxes(model.GetAreas().GetChildren(), areas);
    for (Diagram::CObjectRelation* relation : model.GetRelations().GetChildren())
    {
        auto* line = dynamic_cast<Diagram::CObjectRelationSingle*>(relation);
        auto* first = line ? dynamic_cast<Diagram::CObjectRelationConnection*>(line->GetPositionStart()) : nullptr;
        auto* second = line ? dynamic_cast<Diagram::CObjectRelationConnection*>(line->GetPositionEnd()) : nullptr;
        // A line is skipped when either end is not a connection or has no area. Two lines between
        // the same boxes add two links, and a line from a box to itself adds one with equal UIDs.
        if (first && second && first->GetArea() && second->GetArea())
            areas.AddLink(static_cast<long>(first->GetArea()->GetUID()),
                          static_cast<long>(second->GetArea()->GetUID()));
    }
}
} // namespace Logic
