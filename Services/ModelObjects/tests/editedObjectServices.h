#pragma once

// The services of association collections, embedded objects and collections, comments,
// universal objects, regions, collections and collection members, for the tests that edit
// several kinds together.

#include "Services/ModelObjects/serviceModelAssociationCollection.h"
#include "Services/ModelObjects/serviceModelCollection.h"
#include "Services/ModelObjects/serviceModelCollectionEntity.h"
#include "Services/ModelObjects/serviceModelComment.h"
#include "Services/ModelObjects/serviceModelEmbedded.h"
#include "Services/ModelObjects/serviceModelEmbeddedCollection.h"
#include "Services/ModelObjects/serviceModelRegion.h"
#include "Services/ModelObjects/serviceModelUniversalObject.h"

namespace ModelObjectsTest
{
// The services of the kinds, each created on the stack as the editors do.
struct stObjectServices
{
    ::Services::CAssociationCollectionModelService associationCollections;
    ::Services::CEmbeddedModelService embeddeds;
    ::Services::CEmbeddedCollectionModelService embeddedCollections;
    ::Services::CCommentModelService comments;
    ::Services::CUniversalObjectModelService universalObjects;
    ::Services::CRegionModelService regions;
    ::Services::CCollectionModelService collections;
    ::Services::CCollectionEntityModelService members;
};
} // namespace ModelObjectsTest
