#include "Logic/modelLogic/rootTypesHelper.h"

#include "EditorOrm/OrmModel/projectModel/AssociationField.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <set>

using Logic::CRootTypesHelper;
using PM = OrmModel::ProjectModel;

TEST(RootTypesHelper, EveryKindTranslatesBothWays)
{
    const char* const names[] = {"PROJECT",
                                 "MODULE",
                                 "REGION",
                                 "ENTITY",
                                 "COMMENT",
                                 "UNIVERSALOBJECT",
                                 "COLLECTION",
                                 "COLLECTIONENTITY",
                                 "FIELD",
                                 "INDEX",
                                 "INDEXFIELD",
                                 "ASSOCIATION",
                                 "ASSOCIATIONCOLLECTION",
                                 "EMBEDDED",
                                 "EMBEDDEDCOLLECTION",
                                 "MANYTOMANY",
                                 "MANYTOMANYENTITY",
                                 "INHERITANCE",
                                 "INHERITANCE-CHILD"};
    std::set<Velkor::Orm::StaticObjectType> keys;
    for (const char* name : names)
    {
        const Velkor::Orm::StaticObjectType key =
            CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString(name));
        ASSERT_NE(nullptr, key) << name;
        keys.insert(key);
        EXPECT_EQ(name, VkTest::S(CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(key)));
    }
    EXPECT_EQ(19u, keys.size());
    EXPECT_EQ(PM::Project::Get().GetStaticObjectType(),
              CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString("PROJECT")));
    EXPECT_EQ(PM::ManyToManyAssociation::Get().GetStaticObjectType(),
              CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString("MANYTOMANY")));
    EXPECT_EQ(PM::InheritanceChild::Get().GetStaticObjectType(),
              CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString("INHERITANCE-CHILD")));
}

TEST(RootTypesHelper, AttributeGroupsStandForTheirOwner)
{
    const struct
    {
        const char* group;
        Velkor::Orm::StaticObjectType owner;
    } cases[] = {{"ENTITYFIELDS", PM::Entity::Get().GetStaticObjectType()},
                 {"ENTITYASSOCIATIONS", PM::Entity::Get().GetStaticObjectType()},
                 {"ENTITYEMBEDDEDS", PM::Entity::Get().GetStaticObjectType()},
                 {"ENTITYINDEXES", PM::Entity::Get().GetStaticObjectType()},
                 {"ENTITYINHERITANCES", PM::Entity::Get().GetStaticObjectType()},
                 {"COLLECTIONASSOCIATIONS", PM::Collection::Get().GetStaticObjectType()},
                 {"COLLECTIONEMBEDDEDS", PM::Collection::Get().GetStaticObjectType()},
                 {"COLLECTIONENTITIES", PM::Collection::Get().GetStaticObjectType()}};
    for (const auto& c : cases)
        EXPECT_EQ(c.owner, CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString(c.group))) << c.group;
    EXPECT_EQ("ENTITY", VkTest::S(CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(
                            CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString("ENTITYINDEXES")))));
}

TEST(RootTypesHelper, NullAndUnsupported)
{
    EXPECT_TRUE(CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(nullptr).IsNull());
    EXPECT_EQ(nullptr, CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(VkTest::Null()));
    EXPECT_EQ(nullptr, CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString("")));
    EXPECT_EQ("Unsupported root type name for ORM attribute. Object [entity] doesn't support ORM attributes",
              VkTest::MessageOf([] { CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(XString("entity")); }));
    const Velkor::Orm::StaticObjectType field = PM::AssociationField::Get().GetStaticObjectType();
    EXPECT_EQ(std::string("Unsupported entity type for ORM attribute. Object [") + field +
                  "] doesn't support ORM attributes",
              VkTest::MessageOf([&] { CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(field); }));
}
