/*
 * Calls Get on the schema's columns, indexes, associations and aliases so that their constructors
 * run, then returns the model they belong to.
 */
#include "testSchemaMaps.h"

namespace TestSchema
{
const CModelMap& RegisterTestSchema()
{
    // Entities, module and model need no line of their own: a column's constructor asks for its
    // entity, which asks for the rest. A new column or link needs a line here to be built by this
    // call.
    CProjectId::Get();
    CProjectName::Get();
    CProjectDescription::Get();
    CProjectVersion::Get();
    CProjectActive::Get();
    CProjectPublished::Get();
    CProjectMainDiagramId::Get();
    CDiagramId::Get();
    CDiagramName::Get();
    CDiagramProjectId::Get();
    CDiagramParentId::Get();
    CTagId::Get();
    CTagName::Get();
    CDiagramTagDiagramId::Get();
    CDiagramTagTagId::Get();
    CProjectNameIndex::Get();
    CDiagramNameIndex::Get();
    CProjectMainDiagramAssociation::Get();
    CDiagramProjectAssociation::Get();
    CDiagramParentAssociation::Get();
    CDiagramTagDiagramAssociation::Get();
    CDiagramTagTagAssociation::Get();
    CProjectMainDiagramAlias::Get();
    CDiagramMainOfProjectAlias::Get();
    CDiagramProjectAlias::Get();
    CProjectDiagramsAlias::Get();
    CDiagramParentAlias::Get();
    CDiagramChildrenAlias::Get();
    CDiagramTagDiagramAlias::Get();
    CDiagramTagsAlias::Get();
    CDiagramTagTagAlias::Get();
    CTagDiagramTagsAlias::Get();
    return CTestModel::Get();
}
} // namespace TestSchema
