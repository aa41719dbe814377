#pragma once

// The self-test diagram: a two-table model drawn into two images, with the model's border and
// without it.

#include <QString>

namespace Diagram
{
namespace ERD
{
class CModel;
}

namespace Extension
{
// A new model of 1000 x 1000: the tables Person (ID, Name) at (100, 100) and Role (ID,
// Person_ID, Name) at (300, 150), joined by the relation "Person Has Role"; an "ID" column shows
// the not-null field image.
ERD::CModel* CreateSelfTestModel();

// Draws the model through an editor of its own, which takes it: with its border into the first
// image, without it into the second. The reason the first image not written gives, or an empty
// text (also when the editor keeps no diagram, and nothing is drawn).
QString DrawSelfTestImages(ERD::CModel* model, const QString& withBorder, const QString& withoutBorder);
} // namespace Extension
} // namespace Diagram
