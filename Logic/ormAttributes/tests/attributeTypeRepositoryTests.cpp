// The attribute-type tree of a configuration: sections of new types, automatic children,
// references followed one step, path walks, root types on demand and the two list queries.
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "Logic/ormAttributes/tests/ormAttributeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace OrmAttributeTest;
using OrmModel::XAttributeType;

// Keeps the order the list came in, so callers can check sorting with it. Names pass through
// Shown, which turns a null text into "(null)".
std::vector<std::string> Names(OrmModel::XAttributeTypeArray list)
{
    std::vector<std::string> names;
    for (OrmModel::CAttributeType* type : *list)
        names.push_back(Shown(type->GetName()));
    return names;
}

// An empty handle becomes "(empty)" instead of being dereferenced. A walk that reaches nothing can
// then be compared like any other result, and a failed check prints paths rather than pointers.
std::string NameOf(XAttributeType type)
{
    return type.IsEmpty() ? std::string("(empty)") : Shown(type->GetAttributeFullPath());
}

// A configured project over a store of its own.
class AttributeTypeRepository : public ::testing::Test
{
protected:
    // The configuration's root type of entities, made when missing and not flushed.
    XAttributeType EntityRoot()
    {
        return c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, XString("ENTITY"), false);
    }

    // Declaration order matters: the manager is built on the store and the configured project on
    // the manager, so each must exist before the next, and destruction runs the other way round.
    CModelStore store{"attributeTypes"};
    CModelEntityManager em{store};
    CConfigured c{em};
};
using AttributeType = AttributeTypeRepository;

TEST_F(AttributeTypeRepository, RootTypeIsCreatedOnceAsStructInSectionRootAndFlushedOnlyWhenAsked)
{
    // Writes whatever the fixture queued, so that the non-empty unit of work checked below can
    // only come from the new root.
    em.Flush();

    const Velkor::Orm::StaticObjectType entity = OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
    XAttributeType root = c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, entity, false);
    EXPECT_EQ(Shown(root->GetName()), "ENTITY");
    EXPECT_EQ(Shown(root->GetSection()), "root");
    EXPECT_EQ(Shown(root->GetClass()), "struct");
    EXPECT_EQ(Shown(root->GetType()), "(null)");
    EXPECT_EQ(root->GetOwnerProjectCfg(false).GetPtr(), c.cfg.GetPtr());
    EXPECT_FALSE(em.GetUnitOfWork().IsEmpty()) << "flush false leaves the new root queued";
    EXPECT_EQ(store.keeper.Rows("SELECT count(*) FROM AttributeType"), (std::vector<std::string>{"0"}));

    // Asks by name instead of by static type, while the root is queued and has no row yet. The
    // same object must come back, so the lookup can't rest on the table alone.
    EXPECT_EQ(c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, XString("ENTITY"), true).GetPtr(), root.GetPtr());
    // With this flush the row check holds whether or not the call above wrote the root by itself.
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT name, section, class FROM AttributeType"),
              (std::vector<std::string>{"ENTITY|root|struct"}));

    // A second manager over the same store has to find the root by its row. Ids are compared, not
    // pointers, because this manager loads its own object, and the count of 1 shows that no second
    // root was made.
    CModelEntityManager fresh(store);
    OrmModel::XProjectCfg cfg = OrmModel::RepositoryList(fresh).GetProjectCfgRepository().GetById(c.cfg->GetId());
    XAttributeType again =
        OrmModel::RepositoryList(fresh).GetAttributeTypeRepository().GetRootAttributeTypeForSpecifiedEntity(cfg, entity,
                                                                                                            true);
    EXPECT_EQ(again->GetId(), root->GetId());
    EXPECT_EQ(store.keeper.Rows("SELECT count(*) FROM AttributeType"), (std::vector<std::string>{"1"}));
    // A configuration is itself a model object but not a kind that carries attributes, so it is
    // refused by an exception that names its static type.
    EXPECT_EQ(
        MessageOf([&] { c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, c.cfg->GetStaticObjectType(), true); }),
        "Unsupported entity type for ORM attribute. Object [" + std::string(c.cfg->GetStaticObjectType()) +
            "] doesn't support ORM attributes");
}

TEST_F(AttributeTypeRepository, NewTypesTakeTheirSectionFromTheParent)
{
    XAttributeType root = EntityRoot();
    XAttributeType custom = c.Type(root, "custom", "struct");
    // The sections are set by hand to get three kinds of parent: "root", one of its own, and null.
    custom->SetSection("doctrine");
    XAttributeType unsectioned = c.Type(root, "unsectioned", "struct");
    unsectioned->SetSection(String::NullString());

    // CreateAttributeType passes on a parent's section except in two cases: "root" and null both
    // give "orm". So root gives "orm", "doctrine" stays "doctrine", null gives "orm", and a type
    // without a parent lands in "root".
    EXPECT_EQ(Shown(c.Types().CreateAttributeType(c.cfg, root, "a")->GetSection()), "orm");
    EXPECT_EQ(Shown(c.Types().CreateAttributeType(c.cfg, custom, "b")->GetSection()), "doctrine");
    EXPECT_EQ(Shown(c.Types().CreateAttributeType(c.cfg, unsectioned, "c")->GetSection()), "orm");
    EXPECT_EQ(Shown(c.Types().CreateAttributeType(c.cfg, XAttributeType(), "TOP")->GetSection()), "root");
    // Automatic children keep a null section, and turn "root" into "orm".
    EXPECT_EQ(Shown(c.Types().CreateAutomaticallyChildAttributeType(unsectioned, "d")->GetSection()), "(null)");
    EXPECT_EQ(Shown(c.Types().CreateAutomaticallyChildAttributeType(root, "e")->GetSection()), "orm");
    EXPECT_EQ(Shown(c.Types().CreateAutomaticallyChildAttributeType(custom, "f")->GetSection()), "doctrine");
}

// FindOrCreateCorrectChild may change the parent as well as add a child, while FindCorrectChild
// throws when a child is missing.
TEST_F(AttributeTypeRepository, MissingChildrenAreCreatedUnderStructsGroupsAndSingleValuesOnly)
{
    XAttributeType root = EntityRoot();
    XAttributeType scalar = c.Type(root, "table", "attribute", "string");
    XAttributeType group = c.Type(root, "options", "group");
    XAttributeType ordered = c.Type(root, "list", "ordered", "integer");

    // Asking a single value for a child turns the parent into a structure: "table" goes from
    // attribute/string to struct with a null type, since only then can it hold "name". The new
    // child starts as attribute/string.
    XAttributeType child = c.Types().FindOrCreateCorrectChild(scalar, "name");
    EXPECT_EQ(Shown(scalar->GetClass()), "struct");
    EXPECT_EQ(Shown(scalar->GetType()), "(null)");
    EXPECT_EQ(Shown(child->GetClass()), "attribute");
    EXPECT_EQ(Shown(child->GetType()), "string");
    EXPECT_EQ(NameOf(child), "ENTITY/table/name");
    // The second call finds the child made by the first, so repeated loading adds no duplicates.
    EXPECT_EQ(c.Types().FindOrCreateCorrectChild(scalar, "name").GetPtr(), child.GetPtr());
    EXPECT_EQ(Shown(c.Types().FindOrCreateCorrectChild(group, "x")->GetClass()), "attribute");

    // An ordered container is refused rather than converted. The message gives its class, its type
    // and its full path.
    EXPECT_EQ(MessageOf([&] { c.Types().FindOrCreateCorrectChild(ordered, "value"); }),
              "Unsupported parent type. Can't create new child for unknow parent type [ordered,integer]. "
              "FullPath[ENTITY/list]");
    EXPECT_FALSE(ordered->HasAnyChildAttributeTypes()) << "a refused child leaves nothing behind";
    EXPECT_EQ(MessageOf([&] { c.Types().FindCorrectChild(group, "missing"); }),
              "Unknown attribute type [ENTITY/options/missing]");
    // Without a parent the name is looked up among the configuration's root types. A missing root
    // gives an empty handle, unlike a missing child below a parent, which throws.
    EXPECT_TRUE(c.Types().FindCorrectChild(XAttributeType(), "NOTHERE", c.cfg).IsEmpty());
    EXPECT_EQ(c.Types().FindCorrectChild(XAttributeType(), "ENTITY", c.cfg).GetPtr(), root.GetPtr());
    // With neither a parent nor a configuration there is nowhere to search, so even the name of an
    // existing root is refused.
    EXPECT_EQ(MessageOf([&] { c.Types().FindCorrectChild(XAttributeType(), "ENTITY"); }),
              "Can't get or create child attribute when Parent and ProjectCFG is missing");
    EXPECT_EQ(NameOf(c.Types().FindOrCreateCorrectChild(XAttributeType(), "FIELD", c.cfg)), "FIELD");
}

TEST_F(AttributeTypeRepository, ReferencesAreFollowedOneStepIntoAGroupOrToAStructure)
{
    XAttributeType shared = c.Type(XAttributeType(), "shared", "group");
    XAttributeType length = c.Type(shared, "length", "attribute", "integer");
    XAttributeType column = c.Type(XAttributeType(), "column", "struct");
    XAttributeType root = EntityRoot();

    // A reference has three parts that must agree: the type text with a leading slash, the
    // referred object, and the class text of that object, which decides how a child is found.
    XAttributeType options = c.Type(root, "options", "struct", "/shared");
    options->SetReferredAttributeType(shared);
    options->SetReferredAttributeTypeClass("group");
    XAttributeType columns = c.Type(root, "columns", "indexed", "/column");
    columns->SetReferredAttributeType(column);
    columns->SetReferredAttributeTypeClass("struct");

    // For a referred group the search goes on among the group's own children, so "length" is found
    // although "options" has no child of that name.
    EXPECT_EQ(c.Types().FindCorrectChild(options, "length").GetPtr(), length.GetPtr());
    XAttributeType created = c.Types().FindOrCreateCorrectChild(options, "scale");
    EXPECT_EQ(NameOf(created), "shared/scale") << "a missing child of a referred group is created in the group";
    // For a referred struct the struct itself is the child, so the only name accepted is its own,
    // compared with case: "column" matches and "Column" throws.
    EXPECT_EQ(c.Types().FindCorrectChild(columns, "column").GetPtr(), column.GetPtr());
    EXPECT_EQ(MessageOf([&] { c.Types().FindCorrectChild(columns, "Column"); }),
              "Invalid attribute in loader. Attribute type refer to [column] but loading type is [Column]. Probable "
              "<struct> element is missing. Didn't you want to use <group>?");

    // The leading slash alone marks the type as a reference. With no referred object set, even the
    // creating call throws instead of adding "x" below "dangling".
    XAttributeType dangling = c.Type(root, "dangling", "struct", "/nowhere");
    EXPECT_EQ(MessageOf([&] { c.Types().FindOrCreateCorrectChild(dangling, "x"); }),
              "Invalid referred flag. Attribute [/nowhere] refer to external attribute, but referred object is NULL. "
              "ChildName[x]");
    XAttributeType odd = c.Type(root, "odd", "struct", "/column");
    odd->SetReferredAttributeType(column);
    // This class text is compared exactly: "Struct" is unknown here, although
    // COrmAttributeDataType accepts the same spelling as a class.
    odd->SetReferredAttributeTypeClass("Struct");
    EXPECT_EQ(MessageOf([&] { c.Types().FindCorrectChild(odd, "column"); }), "Unknown refered class type [Struct]");
}

TEST_F(AttributeTypeRepository, PathWalksIgnoreEmptyStepsAndStopAtTheTop)
{
    XAttributeType root = EntityRoot();
    XAttributeType a = c.Type(root, "a", "struct");
    XAttributeType b = c.Type(a, "b", "attribute", "string");

    struct stCase
    {
        const char* path;
        // An empty start means that the walk begins at the configuration's root types.
        XAttributeType start;
        XAttributeType expected;
    };
    // Empty steps from leading, doubled or trailing slashes are skipped. "a/b/../.." from ENTITY
    // goes to a, to b, back to a and back to ENTITY. One more ".." above a root gives an empty
    // handle, and so does ".." with no start. An empty path returns the start itself.
    const stCase cases[] = {
        {"ENTITY/a/b", XAttributeType(), b},
        {"/ENTITY/a/b", XAttributeType(), b},
        {"ENTITY//a/b/", XAttributeType(), b},
        {"a/b/../..", root, root},
        {"..", root, XAttributeType()},
        {"..", XAttributeType(), XAttributeType()},
        {"", a, a},
        {"", XAttributeType(), XAttributeType()},
    };
    // Both walks must agree on every row here; they differ only in the missing steps checked after
    // the loop.
    for (const stCase& t : cases)
    {
        EXPECT_EQ(NameOf(c.Types().GetByPathWithoutRefEvaluating(c.cfg, t.path, t.start)), NameOf(t.expected))
            << t.path;
        EXPECT_EQ(NameOf(c.Types().FindByPath(c.cfg, t.path, t.start)), NameOf(t.expected)) << t.path;
    }
    // A step missing below an existing root gives an empty handle in one walk and an exception in
    // the other. A missing first step is empty even for FindByPath.
    EXPECT_TRUE(c.Types().GetByPathWithoutRefEvaluating(c.cfg, "ENTITY/x").IsEmpty());
    EXPECT_EQ(MessageOf([&] { c.Types().FindByPath(c.cfg, "ENTITY/x"); }), "Unknown attribute type [ENTITY/x]");
    EXPECT_TRUE(c.Types().FindByPath(c.cfg, "NOTHERE/a").IsEmpty());
}

TEST_F(AttributeTypeRepository, ListsComeFromTheStoreByConfigurationAndInNameOrder)
{
    // The second configuration shares the store and has a root of the same name, so a list that
    // ignored the configuration would show ENTITY twice.
    CConfigured other(em, 2);
    XAttributeType root = EntityRoot();
    for (const char* name : {"b", "C", "a"})
        c.Type(root, name, "attribute", "string");
    other.Types().GetRootAttributeTypeForSpecifiedEntity(other.cfg, XString("ENTITY"), false);
    // The lists are read from the store, so types that are only queued have to be written first.
    em.Flush();

    // The order ignores case: a plain byte comparison would put "C" before "a".
    EXPECT_EQ(Names(c.Types().GetOrderedChildAttributeTypes(root)), (std::vector<std::string>{"a", "b", "C"}));
    EXPECT_TRUE(Names(c.Types().GetOrderedChildAttributeTypes(c.Types().FindCorrectChild(root, "a"))).empty());
    std::vector<std::string> all = Names(c.Types().GetAllAttributeTypes(c.cfg));
    // Sorted here because no order is expected of this list. std::sort compares bytes, hence the
    // capitals first.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"C", "ENTITY", "a", "b"}));
    EXPECT_EQ(Names(other.Types().GetAllAttributeTypes(other.cfg)), (std::vector<std::string>{"ENTITY"}));
}

// The alias gives these checks a suite name of their own over the same fixture.
TEST_F(AttributeType, FullPathAndParentSetterCarryTheConfiguration)
{
    CConfigured other(em, 2);
    XAttributeType root = EntityRoot();
    XAttributeType a = c.Type(root, "a", "struct");

    XAttributeType moved(new OrmModel::CAttributeType());
    moved->SetName("b");
    // The type starts in the other configuration on purpose: setting a parent from c must replace
    // that owner, so a type and its parent share one configuration.
    moved->SetOwnerProjectCfg(other.cfg);
    moved->SetParentAttributeType(a);
    EXPECT_EQ(moved->GetOwnerProjectCfg(false).GetPtr(), c.cfg.GetPtr());
    EXPECT_EQ(NameOf(moved), "ENTITY/a/b");
    EXPECT_TRUE(a->HasChildAttributeTypes(moved));

    moved->SetParentAttributeType(XAttributeType());
    EXPECT_EQ(moved->GetOwnerProjectCfg(false).GetPtr(), c.cfg.GetPtr()) << "detaching keeps the configuration";
    EXPECT_FALSE(a->HasChildAttributeTypes(moved));
    EXPECT_EQ(NameOf(moved), "b");
    // Without a parent the id reads as this value and not as 0, so a check for "no parent" must
    // not compare with 0.
    EXPECT_EQ(moved->GetParentAttributeTypeId(), 0x7FFFFFFE);
    // A null type text prints as "(NULL)" here, while the helper Shown writes "(null)".
    EXPECT_EQ(Shown(a->GetAttributeTypeTranslated().GetTypeAsString()), "class: [struct], type: [(NULL)]");
}
} // namespace
