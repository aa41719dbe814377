#pragma once

// The routes of the relation lines that have no stored middle point, around every box of the
// model, and the places of their captions where they collide with nothing: computed for the
// whole model at once, before it is drawn.

namespace Diagram
{
namespace ERD
{
class CModel;

struct stRelationLayoutFigures
{
    int routed = 0;          // lines given a route around the boxes
    int unrouted = 0;        // lines that found none (drawn through their middle point)
    int overlaps = 0;        // track steps two routes share in one direction
    int captionsOnLine = 0;  // captions on their own line
    int captionsBeside = 0;  // captions beside their line, touching it or with a short leader
    int captionsLeftOut = 0; // captions with no free place near their line
};

stRelationLayoutFigures LayOutRelations(CModel& model);
} // namespace ERD
} // namespace Diagram
