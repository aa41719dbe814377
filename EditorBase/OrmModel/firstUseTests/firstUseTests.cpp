// Runs without the start-up registration: the first use of one column builds only the maps it
// stands on.
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

using namespace Velkor::Orm::ModelMap;

TEST(OrmModelFirstUse, OneColumnBuildsItsModelModuleAndTableOnly)
{
    const CFieldMap& column = OrmModel::ProjectModel::Entity::Name::Get();
    const CModelMap& model = OrmModel::Get();
    ASSERT_EQ(model.GetModules().size(), 1u);
    const CModuleMap& module = model.GetModuleByName("ProjectModel");
    ASSERT_EQ(module.GetEntities().size(), 1u);
    const CEntityMap& entity = module.GetEntityByName("Entity");
    EXPECT_EQ(&column.GetEntity(), &entity);
    EXPECT_EQ(entity.GetAllFieldsCount(), 1u);
    EXPECT_EQ(entity.GetIndexes().size(), 0u);
    EXPECT_TRUE(entity.GetOwnedAssociations().empty());
    EXPECT_EQ(VkTest::S(column.GetName()), "name");
}
