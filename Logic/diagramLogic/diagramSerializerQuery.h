#pragma once

// The parts of the serializers' queries that several kinds share, over a project-model table T
// (its fields named as the model names them) at the alias the query gives it.

#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

namespace Logic
{
namespace DiagramQuery
{
using Velkor::Orm::CQueryBuilder;

// The x and y columns of one stored point.
template <class X, class Y>
void SelectPoint(CQueryBuilder& builder, const char* alias, const char* x, const char* y)
{
    builder.SelectField<X>(alias, x);
    builder.SelectField<Y>(alias, y);
}

// The two caption positions and the centre offset of a line.
template <class T>
void SelectLinePlaces(CQueryBuilder& builder, const char* alias)
{
    SelectPoint<typename T::VisCaption1PositionX, typename T::VisCaption1PositionY>(builder, alias, "captionPosX",
                                                                                    "captionPosY");
    SelectPoint<typename T::VisCaption2PositionX, typename T::VisCaption2PositionY>(builder, alias, "captionPosX2",
                                                                                    "captionPosY2");
    SelectPoint<typename T::VisCenterPositionX, typename T::VisCenterPositionY>(builder, alias, "centerPosX",
                                                                                "centerPosY");
}

// The stored extents (left, top, right, bottom) and position of a box.
template <class T>
void SelectBoxGeometry(CQueryBuilder& builder, const char* alias)
{
    SelectPoint<typename T::VisSizeX, typename T::VisSizeY>(builder, alias, "sizeX", "sizeY");
    SelectPoint<typename T::VisSizeX2, typename T::VisSizeY2>(builder, alias, "sizeX2", "sizeY2");
    SelectPoint<typename T::VisPositionX, typename T::VisPositionY>(builder, alias, "positionX", "positionY");
}

// The id and uid of the row.
template <class T>
void SelectIdentity(CQueryBuilder& builder, const char* alias)
{
    builder.SelectField<typename T::Id>(alias, "id");
    builder.SelectField<typename T::Uid>(alias, "uid");
}

// The columns of a line that its own row holds: identity, caption, split, places, colour and
// dirty flag.
template <class T>
void SelectLineColumns(CQueryBuilder& builder, const char* alias)
{
    SelectIdentity<T>(builder, alias);
    builder.SelectField<typename T::Caption>(alias, "caption");
    builder.SelectField<typename T::VisSplit>(alias, "split");
    SelectLinePlaces<T>(builder, alias);
    builder.SelectField<typename T::VisColor>(alias, "color");
    builder.SelectField<typename T::TmpDirtyFlag>(alias, "dirtyFlag");
}

// The rows of the project, or only its dirty ones.
template <class T>
void FilterProject(CQueryBuilder& builder, const char* alias, long projectId, bool onlyDirty)
{
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<typename T::OwnerProjectId>(alias, projectId, Velkor::Orm::enmOperatorEqual);
    if (onlyDirty)
        conditions.AddFieldCondition<typename T::TmpDirtyFlag>(alias, 1, Velkor::Orm::enmOperatorEqual);
}
} // namespace DiagramQuery
} // namespace Logic
