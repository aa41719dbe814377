// The attribute types offered below an attribute of a type, and the owner object that names an
// attribute tree's model object by its kind and ids.
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "Logic/ormAttributes/ormAttributeOwnerObject.h"
#include "Logic/ormAttributes/ormAttributeTypeManipulator.h"
#include "Logic/ormAttributes/tests/ormAttributeTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "vkCore/vkString/nullInteger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OwnerAndChildTypesTest
{
using namespace OrmAttributeTest;
using Logic::COrmAttributeOwnerObject;
using Logic::COrmAttributeTypeManipulator;
using OrmModel::XAttributeType;

// Keeps the order of the list, which the cases below rely on to check sorting.
std::vector<std::string> TypeNames(OrmModel::XAttributeTypeArray list)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < list->GetCount(); ++i)
        names.push_back(Shown(list->GetAt(i)->GetName()));
    return names;
}

// Each member is built from the one before it, so the declaration order has to stay store,
// manager, configured project.
struct CTypeTree
{
    explicit CTypeTree(const char* name) : store(name), em(store), c(em) {}
    CModelStore store;
    CModelEntityManager em;
    CConfigured c;
};

TEST(AttributeTypeManipulator, ChildTypesByClassAndReference)
{
    CTypeTree t("attributeChildTypes");
    XAttributeType scalar = t.c.Type(XAttributeType(), "scalar", "attribute", "string");
    XAttributeType structure = t.c.Type(XAttributeType(), "options", "struct");
    t.c.Type(structure, "inside", "attribute", "string");
    XAttributeType group = t.c.Type(XAttributeType(), "group", "group");
    // Added out of name order, so that a sorted result can't come from insertion order.
    for (const char* name : {"zeta", "alpha", "mid"})
        t.c.Type(group, name, "attribute", "string");
    XAttributeType ordered = t.c.Type(XAttributeType(), "numbers", "ordered", "integer");
    t.c.Type(ordered, "value", "attribute", "integer");
    XAttributeType unordered = t.c.Type(XAttributeType(), "bag", "unordered");
    for (const char* name : {"b", "c", "a"})
        t.c.Type(unordered, name, "attribute", "string");
    XAttributeType toGroup = t.c.Type(XAttributeType(), "byGroup", "indexed", "/group");
    toGroup->SetReferredAttributeType(group);
    XAttributeType toStruct = t.c.Type(XAttributeType(), "byStruct", "indexed", "/options");
    toStruct->SetReferredAttributeType(structure);
    XAttributeType toScalar = t.c.Type(XAttributeType(), "byScalar", "ordered", "/scalar");
    toScalar->SetReferredAttributeType(scalar);
    // A reference by its text alone: no referred object is set, which leads to the last refusal
    // below.
    XAttributeType toNothing = t.c.Type(XAttributeType(), "byNothing", "ordered", "/missing");
    // The types have to be written before the cases run, since each one is also asked for by id
    // through the repository.
    t.em.Flush();

    // Only containers offer children. The struct and the group have some here and still give an
    // empty list. A container without a reference offers its own children by name, so b, c, a
    // comes back as a, b, c. A reference to a group offers the group's children, and a reference
    // to a struct offers the struct itself as the single child.
    struct
    {
        XAttributeType type;
        std::vector<std::string> childs;
    } cases[] = {
        {scalar, {}},
        {structure, {}},
        {group, {}},
        {ordered, {"value"}},
        {unordered, {"a", "b", "c"}},
        {toGroup, {"alpha", "mid", "zeta"}},
        {toStruct, {"options"}},
    };
    for (auto& c : cases)
    {
        EXPECT_EQ(TypeNames(COrmAttributeTypeManipulator::GetAvailableChilds(t.em, c.type)), c.childs)
            << Shown(c.type->GetName());
        // By id, loaded through the repository.
        EXPECT_EQ(TypeNames(COrmAttributeTypeManipulator::GetAvailableChilds(t.em, c.type->GetId())), c.childs)
            << Shown(c.type->GetName());
    }

    // The message describes the referred type and not the container that refers to it:
    // attribute/string for the scalar, and two nulls when there is no referred object.
    EXPECT_EQ(MessageOf([&] { COrmAttributeTypeManipulator::GetAvailableChilds(t.em, toScalar); }),
              "Unknown attribute type for enumerating child [class: [attribute], type: [string]]");
    EXPECT_EQ(MessageOf([&] { COrmAttributeTypeManipulator::GetAvailableChilds(t.em, toNothing); }),
              "Unknown attribute type for enumerating child [class: [(NULL)], type: [(NULL)]]");
}

const long kNull = Velkor::kNullInteger;

TEST(AttributeOwnerObject, RootIdsOfAnEntityWithAndWithoutItsRootAttribute)
{
    COwnedEntity s("attributeOwnerObject");
    const long entityId = s.entity->GetId();

    // Without a root attribute and without create: the type a new root would get.
    COrmAttributeOwnerObject bare(s.em, XString("ENTITY"), entityId, false);
    EXPECT_EQ(bare.GetRootAttributeId(), kNull);
    // The expected type id comes from the manipulator, so the owner object and the manipulator
    // must agree on the root type.
    const long rootTypeId = Logic::COrmAttributeManipulator::GetRootAttributeType(s.em, s.entity.GetPtr())->GetId();
    EXPECT_EQ(bare.GetRootAttributeTypeId(), rootTypeId);
    // Asking for the type id must not create the attribute itself.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"0"});
    EXPECT_EQ(bare.GetOwnerObject().GetPtr(), static_cast<Velkor::Orm::IOrmObject*>(s.entity.GetPtr()));
    EXPECT_EQ(Shown(bare.GetRootAttributeType()->GetName()), "ENTITY");
    EXPECT_TRUE(bare.GetRootAttribute(false).IsEmpty());

    // With create: made, written and its id held.
    COrmAttributeOwnerObject created(s.em, XString("ENTITY"), entityId, true);
    // Stops the test here on failure, because the checks below build on this id.
    ASSERT_NE(created.GetRootAttributeId(), kNull);
    // The entity's own row must point to the new root; an attribute row without that link would
    // not be found again.
    EXPECT_EQ(s.Rows("SELECT attribute_id FROM Entity"),
              std::vector<std::string>{std::to_string(created.GetRootAttributeId())});
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"1"});

    // An existing root: its id, the type id only once asked for, then cached.
    COrmAttributeOwnerObject found(s.em, OrmModel::ProjectModel::Entity::Get().GetStaticObjectType(), entityId, false);
    EXPECT_EQ(found.GetRootAttributeId(), created.GetRootAttributeId());
    EXPECT_EQ(Shown(found.GetOwnerObjectRootType()), "ENTITY");
    EXPECT_EQ(found.GetRootAttributeTypeId(), rootTypeId);
    // The type id was read just before, so it stays the same after the change and is not looked up
    // again from 12345.
    found.ChangeRootAttributeId(12345);
    EXPECT_EQ(found.GetRootAttributeId(), 12345);
    EXPECT_EQ(found.GetRootAttributeTypeId(), rootTypeId);

    // An extra name of the kind is held as the kind's own name.
    COrmAttributeOwnerObject byFields(s.em, XString("ENTITYFIELDS"), entityId, false);
    EXPECT_EQ(Shown(byFields.GetOwnerObjectRootType()), "ENTITY");
    EXPECT_EQ(byFields.GetOwnerObjectType(), OrmModel::ProjectModel::Entity::Get().GetStaticObjectType());
    EXPECT_FALSE(byFields.IsObjectEmpty());

    // Copy and assignment carry every id.
    COrmAttributeOwnerObject copy(found);
    // The changed id shows that the copy takes the held values: reading the entity again would
    // give the real root id.
    EXPECT_EQ(copy.GetRootAttributeId(), 12345);
    // Built from a manager alone, the object names nothing and counts as empty until it is
    // assigned.
    COrmAttributeOwnerObject assigned(s.em);
    EXPECT_TRUE(assigned.IsEmpty());
    assigned = found;
    EXPECT_EQ(assigned.GetOwnerObjectId(), entityId);
    EXPECT_EQ(assigned.GetRootAttributeTypeId(), rootTypeId);
}

TEST(AttributeOwnerObject, MissingOwnersAndRootIdsAlone)
{
    COwnedEntity s("attributeOwnerMissing");
    // Create is true, but without an owner there is nothing to hang a root on. The object quietly
    // becomes empty, with a null kind name and a null static type, and no attribute row is
    // written.
    COrmAttributeOwnerObject missing(s.em, XString("ENTITY"), 999999, true);
    EXPECT_TRUE(missing.IsObjectEmpty());
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_TRUE(missing.GetOwnerObjectRootType().IsNull());
    EXPECT_EQ(missing.GetOwnerObjectType(), nullptr);
    EXPECT_TRUE(missing.GetOwnerObject().IsEmpty());
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Attribute"), std::vector<std::string>{"0"});

    // A root id without an owner: IsEmpty is false because an id is held, while IsObjectEmpty is
    // true because no owner is named.
    COrmAttributeOwnerObject rootOnly(s.em, 42);
    EXPECT_FALSE(rootOnly.IsEmpty());
    EXPECT_TRUE(rootOnly.IsObjectEmpty());
    // The Attribute table has no rows, so id 42 leads to no type. Asking for the root with true
    // gives an empty handle as well, since there is no owner to create it for.
    EXPECT_EQ(rootOnly.GetRootAttributeTypeId(), kNull);
    EXPECT_TRUE(rootOnly.GetRootAttribute(true).IsEmpty());

    // An unknown kind throws, whereas a known kind with a missing id does not. Only the fact of an
    // exception is checked, not its text.
    EXPECT_NE(MessageOf([&] { COrmAttributeOwnerObject(s.em, XString("NOSUCHKIND"), 1, false); }), "<no exception>");
}
} // namespace OwnerAndChildTypesTest
