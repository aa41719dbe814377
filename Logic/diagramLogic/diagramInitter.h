#pragma once

// Prepares a new entity-relationship model before diagram objects are loaded into it, and
// supplies the colours stored for objects that have none.

#include <QColor>

namespace Diagram
{
namespace ERD
{
class CModel;
}
} // namespace Diagram

namespace Logic
{

class CDiagramInitter
{
public:
    CDiagramInitter() = default;

    // Registers the named images of the field rows on the model.
    void InitDiagram(Diagram::ERD::CModel& model);
};

class CDiagramColorGenerator
{
public:
    // The next colour of the pale background palette.
    static QColor GetRandomBackgroundColor();
    // With true the next colour of the line palette, with false the fixed line colour.
    static QColor GetAssociationLineColor(bool useColors);
    // The same palette and counter as the association lines.
    static QColor GetEmbeddedLineColor(bool useColors);

    static QColor GetDefaultEntityBackgroundColor();
    static QColor GetDefaultEntityHeaderColor();
    static QColor GetDefaultCommentTextColor();
    static QColor GetDefaultCommentBackgroundColor();
    static QColor GetDefaultUniversalObjectTextColor();
    static QColor GetDefaultUniversalObjectBackgroundColor();
    static QColor GetDefaultCollectionBackgroundColor();
    static QColor GetDefaultCollectionLineColor();
    static QColor GetDefaultModuleColor();
    static QColor GetDefaultRegionColor();

    // Seeds the standard random generator once per process.
    static void InitRand();
    // Starts both palettes at entries drawn from the model's name: colours the model leaves open
    // are then the same in every run and on every machine.
    static void SeedFromModel(const XString& name);
};

} // namespace Logic
