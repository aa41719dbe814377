#pragma once

// What the automatic layout needs to know of the diagram beyond the boxes' sizes: the relation
// lines between boxes, and the names that order boxes where no relation does.

namespace Area
{
class CAreaManager;
}

namespace Diagram
{
namespace ERD
{
class CModel;
}
} // namespace Diagram

namespace Logic
{
// Gives the area manager one link per relation line (by the UIDs of its two boxes) and a sort
// key per box (its name).
void FeedLayoutRelations(Diagram::ERD::CModel& model, Area::CAreaManager& areas);
} // namespace Logic
