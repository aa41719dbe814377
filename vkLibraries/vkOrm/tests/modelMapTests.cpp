/*
 * Checks the metadata model: how entities, fields, associations, aliases and indexes are
 * registered, found again, and counted or ordered. Look-ups go by name, by kind and name, or by
 * static type, and the tests compare addresses, because the registered object itself must come
 * back. Most tests share the schema that Model() registers, so each calls it first and can run
 * alone or in any order. A lone model and a side model cover cases kept out of that schema, and
 * the side model is built from the model downwards because each constructor takes its parent.
 */
#include "ormTestSupport.h"
#include "schema/testSchemaMaps.h"
#include "vkLibraries/vkOrm/modelMap/migrations/migrationRevisionMap.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

using namespace TestSchema;
using OrmTest::ThrownMessage;

namespace
{
const CModelMap& Model()
{
    return RegisterTestSchema();
}

// A model of its own with a link that has no alias toward its owner.
TS_MODEL(CLoneModel)
TS_MODULE(CLoneModule, CLoneModel, "LoneModule")
TS_ENTITY_OF(CLoneEntity, CLoneModule, "Lone")
TS_FIELD(CLoneId, CLoneEntity, "id", "integer", -1, false, true, false)
TS_FIELD(CLoneOtherId, CLoneEntity, "other_id", "integer", -1, true, false, true)
TS_ASSOCIATION(CLoneOtherAssociation, "FK_Lone_Other", CLoneEntity, CLoneEntity, AssociationOptional, CLoneOtherId,
               CLoneId, false, "")
TS_ALIAS(CLoneOtherAlias, CLoneOtherAssociation, CLoneEntity, "Other", false)
} // namespace

TEST(OrmModelMap, SchemaRegistersAndIsFoundByNameAndType)
{
    const CModelMap& model = Model();
    const CModuleMap& module = model.GetModuleByName("TestModule");
    EXPECT_EQ(&module, &CTestModule::Get());
    EXPECT_EQ(&module.GetEntityByName("Diagram"), &CDiagramEntity::Get());
    // The class given as template argument selects the kind, so only the name is passed.
    EXPECT_EQ(&model.GetFromGlobalMap<CEntityMap>("Project"), &CProjectEntity::Get());
    // Here the static type alone is the key, without kind or name.
    EXPECT_EQ(&model.GetFromGlobalMap(CDiagramName::Get().GetStaticObjectType()), &CDiagramName::Get());
    EXPECT_EQ(&model.GetFromGlobalMap(ObjectTypeIndex, "IX_Project_Name"), &CProjectNameIndex::Get());

    // Built after registration, from a model that is already filled. Its typed getter converts
    // what it finds to the class asked for.
    CModelObjectStaticMap statics(model);
    EXPECT_EQ(&statics.GetModelElementByType<CEntityMap>(CTagEntity::Get().GetStaticObjectType()), &CTagEntity::Get());
    EXPECT_EQ(&statics.GetModelElementByType<CAssociationAliasMap>(CDiagramChildrenAlias::Get().GetStaticObjectType()),
              &CDiagramChildrenAlias::Get());
    EXPECT_EQ(&statics.GetModelElementByType<CIndexMap>(CDiagramNameIndex::Get().GetStaticObjectType()),
              &CDiagramNameIndex::Get());
    EXPECT_EQ(&statics.GetModelMap(), &model);
}

TEST(OrmModelMap, LookupFailuresNameWhatIsMissing)
{
    const CModelMap& model = Model();
    const CModelObjectStaticMap statics(model);
    // An equal text at another address is another key.
    const std::string copy(CProjectEntity::Get().GetStaticObjectType());
    const std::string missing = "Required static type [" + copy + "] wasn't found in map";

    // The indexes in these calls are zero-based, so the value 1 is the first invalid one for an
    // entity with a single key or data field. The messages repeat the request along with the
    // limit.
    struct
    {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { statics.GetModelElementByTypeVirtual(copy.c_str()); }, missing},
        {[&] { model.GetModuleByName("Other"); }, "Can't find module with name [Other]"},
        {[&] { CProjectEntity::Get().GetPrimaryKey(1); }, "Entity [Project] has only 1 PKs, requested was: 1"},
        {[&] { CTagEntity::Get().GetDataFieldByPosition(1); }, "Invalid data field index [1] - max 1"},
        {[&] { CTagEntity::Get().GetFieldByName("nope"); }, "Can't find field with name [nope]"},
        {[&] { CTagEntity::Get().GetIndexByName("IX_x"); }, "Can't find index with name [IX_x]"},
        {[&] { CTagEntity::Get().GetFirstAssociationByDestination(CProjectEntity::Get()); },
         "Association from entity [Tag] to specified destination [Project] doesn't exists."},
        {[&] { CTagEntity::Get().GetInheritanceMap(); }, "Entity doesn't have inheritance mapping"},
        {[&] { statics.GetModelElementByType<CEntityMap>(CTagName::Get().GetStaticObjectType()); },
         std::string("Convert from IModelMapObject to [") + typeid(CEntityMap).name() + "] for type [" +
             CTagName::Get().GetStaticObjectType() + "] failed"},
        {[&] { CDiagramProjectAssociation::Get().GetReverseAlias(CTagDiagramTagsAlias::Get()); },
         "Passed alias isn't alias from this association"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownMessage(c.call), c.message);
    // The model's own look-up by static type compares addresses too, so the copied text fails here
    // as well.
    EXPECT_THROW(model.GetFromGlobalMap(copy.c_str()), Velkor::CException);
}

TEST(OrmModelMap, FieldListsPositionsAndFlags)
{
    Model();
    const CEntityMap& project = CProjectEntity::Get();
    // The three groups do not overlap for Project: 1 key + 5 data + 1 link column = 7 fields.
    EXPECT_EQ(project.GetPrimaryKeySize(), 1u);
    EXPECT_EQ(project.GetDataFieldsCount(), 5u);
    EXPECT_EQ(project.GetAssociationFieldsCount(), 1u);
    EXPECT_EQ(project.GetAllFieldsCount(), 7u);
    EXPECT_TRUE(project.HasAutoIncrementPrimaryKey());
    // Field positions count from the key, data positions from the first column after it. With id,
    // name, description, version, active and published, the last is field 5 but data field 4.
    EXPECT_EQ(CProjectPublished::Get().GetFieldPosition(), 5u);
    EXPECT_EQ(CProjectPublished::Get().GetDataPosition(), 4u);
    EXPECT_TRUE(CProjectName::Get().IsTextValue());
    // Case sensitivity is a setting of its own: name is text and not case sensitive, while the
    // link column below is.
    EXPECT_FALSE(CProjectName::Get().IsCaseSensitive());
    EXPECT_TRUE(CProjectMainDiagramId::Get().IsCaseSensitive());
    EXPECT_FALSE(CProjectVersion::Get().IsTextValue());

    // The link entity: both key columns are link columns, so they are not data fields.
    const CEntityMap& link = CDiagramTagEntity::Get();
    // The same two columns are counted as key and as link, so the sums of Project do not hold
    // here.
    EXPECT_EQ(link.GetPrimaryKeySize(), 2u);
    EXPECT_EQ(link.GetAssociationFieldsCount(), 2u);
    EXPECT_EQ(link.GetDataFieldsCount(), 0u);
    // True when the key is made of link columns, so the key values come from the linked objects;
    // Project has a key of its own.
    EXPECT_TRUE(link.IsKeyAttached());
    EXPECT_FALSE(project.IsKeyAttached());
    // Diagram points to itself through its parent; Project links to another entity.
    EXPECT_TRUE(CDiagramEntity::Get().IsSelfReferring());
    EXPECT_FALSE(project.IsSelfReferring());
}

TEST(OrmModelMap, InsertOrderVectorAndDenseAssociationPositions)
{
    Model();
    // For the link entity the full list has four places, two for the key and two for the links.
    // The key places hold -1 and the link places hold 0 and 1, so each of the two columns is named
    // once. The other cases are the matching parts of that list.
    struct
    {
        Velkor::Orm::TenmSerializeParts parts;
        std::vector<int> expected;
    } cases[] = {
        {Velkor::Orm::SerializeAll, {-1, -1, 0, 1}},
        {Velkor::Orm::SerializePrimaryKey, {-1, -1}},
        {Velkor::Orm::SerializeProperties, {}},
        {Velkor::Orm::SerializeAssociations, {0, 1}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> order;
        // The return value tells that this entity needs an order vector.
        EXPECT_TRUE(CDiagramTagEntity::Get().FillInsertOrderVectorForObjectSerialization(order, c.parts));
        EXPECT_EQ(order, c.expected) << c.parts;
        std::vector<int> none;
        // Project's key is not made of links, so the vector stays empty for every choice of parts.
        CProjectEntity::Get().FillInsertOrderVectorForObjectSerialization(none, c.parts);
        EXPECT_TRUE(none.empty());
    }
    // Diagram: key 1 + data 1, then project_id at 2, parent_id at 3.
    EXPECT_EQ(CDiagramProjectAssociation::Get().GetAssociationPosition(), 0u);
    EXPECT_EQ(CDiagramParentAssociation::Get().GetAssociationPosition(), 1u);
    // The association position counts links from 0; the field position adds the key and data
    // fields before them, so project_id gets 1 + 1 + 0 = 2.
    EXPECT_EQ(CDiagramProjectAssociation::Get().m_field.GetAssociationFieldPosition(), 2u);
    EXPECT_EQ(CDiagramParentAssociation::Get().m_field.GetAssociationFieldPosition(), 3u);
    // Here the key has two columns and there are no data fields: 2 + 0 + 1 = 3 for the second
    // link.
    EXPECT_EQ(CDiagramTagTagAssociation::Get().m_field.GetAssociationFieldPosition(), 3u);
    EXPECT_EQ(CDiagramEntity::Get().GetAllAssociationsSize(), 2u);
}

TEST(OrmModelMap, AssociationsAliasesAndDestinations)
{
    Model();
    const CAssociationMap& parent = CDiagramParentAssociation::Get();
    EXPECT_TRUE(parent.IsDeferred());
    EXPECT_FALSE(parent.IsRequired());
    EXPECT_TRUE(CDiagramProjectAssociation::Get().IsRequired());
    EXPECT_EQ(OrmTest::S(CDiagramProjectAssociation::Get().GetOnDelete()), "CASCADE");
    // The association leads from Diagram to Diagram, so the aliases of both directions have the
    // same source entity.
    EXPECT_EQ(&CDiagramParentAlias::Get().GetSourceEntity(), &CDiagramEntity::Get());
    EXPECT_EQ(&CDiagramChildrenAlias::Get().GetSourceEntity(), &CDiagramEntity::Get());
    EXPECT_EQ(&CProjectDiagramsAlias::Get().GetSourceEntity(), &CProjectEntity::Get());
    // Given one alias of an association, this yields the alias for the opposite direction.
    EXPECT_EQ(CDiagramProjectAssociation::Get().GetReverseAlias(CDiagramProjectAlias::Get()),
              &CProjectDiagramsAlias::Get());
    EXPECT_EQ(CProjectMainDiagramAssociation::Get().GetReverseAlias(CProjectMainDiagramAlias::Get()),
              &CDiagramMainOfProjectAlias::Get());
    // The results are dropped on purpose: the calls bring in both fields, id first, before the
    // association that uses them.
    CLoneId::Get();
    CLoneOtherId::Get();
    // A missing opposite alias is a normal answer here, whereas asking for the owning alias
    // throws.
    EXPECT_EQ(CLoneOtherAssociation::Get().GetReverseAlias(CLoneOtherAlias::Get()), nullptr);
    EXPECT_EQ(OrmTest::ThrownMessage([] { CLoneOtherAssociation::Get().GetOwningAlias(); }), "Missing owning alias");

    // Owned first, then targeting.
    EXPECT_EQ(&CProjectEntity::Get().GetFirstAssociationByDestination(CDiagramEntity::Get()),
              &CProjectMainDiagramAssociation::Get());
    // Tag owns no association, so the search falls back to the one that points at it from
    // DiagramTag.
    EXPECT_EQ(&CTagEntity::Get().GetFirstAssociationByDestination(CDiagramTagEntity::Get()),
              &CDiagramTagTagAssociation::Get());
    // An entity without inheritance is its own base, yet does not count as a base entity, and its
    // hierarchy holds itself alone.
    EXPECT_EQ(&CDiagramEntity::Get().GetBaseEntity(), &CDiagramEntity::Get());
    EXPECT_FALSE(CDiagramEntity::Get().IsBaseEntity());
    EXPECT_FALSE(CDiagramEntity::Get().IsDerivedEntity());
    EXPECT_EQ(CDiagramEntity::Get().GetAllEntitiesInInheritanceHierarchy(),
              std::vector<const CEntityMap*>{&CDiagramEntity::Get()});
}

namespace
{
// A private model for what the test schema does not show: duplicate names, inheritance,
// migration logs and registration after the first static-type look-up.
struct CSideModel : CModelMap
{
    // The name comes from the type, so each class here has a static type of its own.
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideModel).name(); }
};
struct CSideModule : CModuleMap
{
    using CModuleMap::CModuleMap;
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideModule).name(); }
};
// The number serves only to make separate types: CSideEntity<1> and CSideEntity<2> get different
// type names and so different keys.
template <int N>
struct CSideEntity : CEntityMap
{
    using CEntityMap::CEntityMap;
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideEntity).name(); }
};
// Numbered for the same reason, so two fields can carry the same name and still differ in type.
template <int N>
struct CSideField : CFieldMap
{
    using CFieldMap::CFieldMap;
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideField).name(); }
};
struct CSideInheritance : CInheritanceMap
{
    using CInheritanceMap::CInheritanceMap;
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideInheritance).name(); }
};
struct CSideLog : CMigrationLogMap
{
    using CMigrationLogMap::CMigrationLogMap;
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideLog).name(); }
};
struct CSideRevision : CMigrationRevisionMap
{
    using CMigrationRevisionMap::CMigrationRevisionMap;
    StaticObjectType GetStaticObjectType() const override { return typeid(CSideRevision).name(); }
};
} // namespace

TEST(OrmModelMap, DuplicatesInheritanceLogsAndLateRegistration)
{
    // Children are declared after their parents and so destroyed before them, which keeps the
    // references they were given valid.
    CSideModel model;
    CSideModule module(model, "m");
    CSideEntity<1> base(module, "Base");
    CSideField<1> first(base, "name", "string", 255, "(NULL)", true, false, false, false);
    CSideField<2> second(base, "name", "integer", -1, "(NULL)", true, false, false, false);
    // Of two fields with the same name the later one is found, though both stay in the lists and
    // are counted.
    EXPECT_EQ(&base.GetFieldByName("name"), &second);
    EXPECT_EQ(base.GetAllFieldsCount(), 2u);
    EXPECT_EQ(base.GetDataFieldsCount(), 2u);

    // The field passed here belongs to the base entity and is the one that tells the entity types
    // apart.
    CSideInheritance inheritance(base, first);
    CSideEntity<2> derived(module, "Derived");
    // Base and derived entity are both entered in the one inheritance map, which connects them for
    // the checks below.
    base.onRegisterBaseEntity(inheritance, "");
    derived.onRegisterDerivedEntity(inheritance, XString(""));
    EXPECT_TRUE(base.IsBaseEntity());
    EXPECT_TRUE(derived.IsDerivedEntity());
    EXPECT_EQ(&derived.GetBaseEntity(), &base);
    // The value entered for an entity is its own name: Derived in the map, Base for the base
    // entity.
    EXPECT_EQ(inheritance.GetDerivedByValue().count(XString("Derived")), 1u);
    EXPECT_EQ(OrmTest::S(inheritance.GetBaseDiscriminatorValue()), "Base");
    // Asked from the derived side, the hierarchy still includes the base.
    EXPECT_EQ(derived.GetAllEntitiesInInheritanceHierarchy().size(), 2u);

    // The static-type map is filled once; a later object is found by kind and name only.
    EXPECT_EQ(&model.GetFromGlobalMap(base.GetStaticObjectType()), &base);
    // Created after the look-up above on purpose; created before it, the entity would be in the
    // static-type map too.
    CSideEntity<3> late(module, "Late");
    EXPECT_EQ(&model.GetFromGlobalMap(ObjectTypeEntity, "Late"), &late);
    EXPECT_THROW(model.GetFromGlobalMap(late.GetStaticObjectType()), Velkor::CException);

    CSideLog log(module);
    // r1 and r3 share this time, while r2 gets a default time, which sorts before it.
    Velkor::CTime later = Velkor::CTime::FromTimestampLong(2000, Velkor::CTime::TenmTimestampType(1));
    CSideRevision r1(log, "r1", later);
    CSideRevision r2(log, "r2", Velkor::CTime());
    CSideRevision r3(log, "r3", later);
    // The module's log counts revisions, the global one groups them by time: three revisions give
    // two entries.
    EXPECT_EQ(log.GetRevisions().size(), 3u);
    ASSERT_EQ(model.GetGlobalMigrationLog().GetRevisionsByTime().size(), 2u);
    EXPECT_EQ(model.GetGlobalMigrationLog().GetRevisionsByTime().begin()->second.front(), &r2);
    // Revisions with equal times keep the order in which they were created.
    EXPECT_EQ(model.GetGlobalMigrationLog().GetRevisionsByTime().rbegin()->second,
              (std::vector<const CMigrationRevisionMap*>{&r1, &r3}));
    EXPECT_EQ(OrmTest::S(model.GetGlobalMigrationLog().GetName()), "global-migration-map");
}
