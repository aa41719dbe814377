#pragma once

// The shared styles and object type codes of the entity-relationship diagram. Every constant
// is a compile-time value, so no order of static initialisation can leave one unset.

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/ManagerDraw.h"

#include <cstdint>

namespace Diagram
{
namespace ERD
{
// A fixed size usable in constant expressions; converts to the observable CSize.
struct stSizeConstant
{
    double width;
    double height;
    operator CSize() const { return CSize(width, height); }
};

constexpr char const g_fontDefault[] = "Arial";

constexpr CColor g_colorHighlightLine = 0x5E83D9;
constexpr CColor g_colorHighlightHeader = 0xC1D2ED;
constexpr CColor g_colorHighlightText = 0x000000;
constexpr CColor g_colorLine = 0x969696;
constexpr CColor g_colorBackground = 0xFFFFFF;
constexpr CColor g_colorHeader = 0xD2D2D2;
constexpr CColor g_colorText = 0x000000;
constexpr CColor g_colorCollectionBackground = 0xE1E1E1;

constexpr char const* g_fontRegion = g_fontDefault;
constexpr char const* g_fontTable = g_fontDefault;
constexpr char const* g_fontComment = g_fontDefault;
constexpr char const* g_fontUniversalObject = g_fontDefault;
constexpr char const* g_fontForeignKeyCaption = g_fontDefault;
constexpr char const* g_fontInheritanceCaption = g_fontDefault;
constexpr char const* g_fontEmbeddedCaption = g_fontDefault;
constexpr char const* g_fontCollection = g_fontDefault;

constexpr stSizeConstant g_sizeRegionMin{50, 50};
constexpr stSizeConstant g_sizeRegionDefault{100, 100};
constexpr stSizeConstant g_sizeCommentMin{3, 3};
constexpr stSizeConstant g_sizeUniversalObjectMin{3, 3};

// The entity box's and rows' names for the shared colours: aliases, not copies.
constexpr CColor g_colorTableLine = g_colorLine;
constexpr CColor g_colorTableBackground = g_colorBackground;
constexpr CColor g_colorTableHeader = g_colorHeader;
constexpr CColor g_colorTableText = g_colorText;
constexpr CColor g_colorTableFrame = g_colorHighlightLine;
constexpr CColor g_colorTableChildHighlightLine = g_colorHighlightLine;
constexpr CColor g_colorTableChildHighlightFill = g_colorHighlightHeader;

// Object type codes.
enum TenmObjectType : int64_t
{
    ObjectTypeModel = 1,
    ObjectTypeModule = 2,
    ObjectTypeRegion = 3,
    ObjectTypeTable = 4,
    ObjectTypeTableColumn = 5,
    ObjectTypeForeignKey = 7,
    ObjectTypeForeignKeyCollection = 8,
    ObjectTypeEmbedded = 9,
    ObjectTypeEmbeddedCollection = 10,
    ObjectTypeInheritance = 11,
    ObjectTypeComment = 12,
    ObjectTypeManyToManyRow = 13,
    ObjectTypeManyToManyRelation = 14,
    ObjectTypeUniversalObject = 15,
    ObjectTypeCollection = 16,
    ObjectTypeCollectionRelation = 17,
};

// Drawing layers. Relation captions come last, over the boxes they stand beside.
enum : int64_t
{
    LayerRegion = 0,
    LayerRelation = 1,
    LayerBox = 4,
    LayerRow = 5,
    LayerCaption = 6,
};
} // namespace ERD
} // namespace Diagram
