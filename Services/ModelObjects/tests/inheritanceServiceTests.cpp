// The inheritance service over the fixture project: parent and child records found or made
// from the configuration's templates and refreshed from its update templates, and the base
// entity's discriminator field, for a framework with templates ("Test"), one without ("Test2")
// and one whose parent update template uses a mark it is not given ("Test3").
#include "Services/ModelObjects/serviceModelInheritance.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace
{
using namespace ModelObjectsTest;
using Services::CInheritanceModelService;

// Gives a test a session on the fixture project under a chosen framework, the service, and two SQL
// readers that show the stored records as text. Parent and Child look a record up by the uuid of
// its base or derived entity, so a test can compare what the service returned with what really
// reached the store. The tests call the find-or-make methods first, since the update methods work
// on the record these return. Framework "Test" shows templates at work, "Test2" the result without
// them, and "Test3" a failing update template.
struct CInheritanceFixture
{
    explicit CInheritanceFixture(const char* orm) : s("inheritance", orm) {}
    long Entity(const char* uuid) { return s.IdOf("Entity", uuid); }
    std::string Parent(const std::string& entityUuid)
    {
        // In the result "(NULL)" stands for a null column of the record, while '-' stands for a
        // missing type or discriminator field. The left joins are needed for the latter, as an
        // inner join would lose the whole row.
        return s.Value("SELECT ip.discriminatorValueBase, ip.description, coalesce(t.name, '-'), "
                       "coalesce(f.name, '-') FROM InheritanceParent ip JOIN Entity e ON e.id = ip.baseEntity_id "
                       "LEFT JOIN InheritanceType t ON t.id = ip.inheritanceType_id LEFT JOIN Field f ON f.id = "
                       "ip.discriminatorField_id WHERE e.uuid = '" +
                       entityUuid + "'");
    }
    std::string Child(const std::string& entityUuid)
    {
        // The uuid of the base entity comes first, which shows under which parent record the child
        // was placed.
        return s.Value("SELECT be.uuid, ic.discriminatorValue, ic.caption, ic.description FROM InheritanceChild ic "
                       "JOIN Entity e ON e.id = ic.childEntity_id JOIN InheritanceParent ip ON ip.id = "
                       "ic.inheritanceParent_id JOIN Entity be ON be.id = ip.baseEntity_id WHERE e.uuid = '" +
                       entityUuid + "'");
    }
    CFixtureSession s;
    CInheritanceModelService service;
};

TEST(InheritanceService, RecordsFromTheCreationTemplates)
{
    // The parent text lists base value, description, type and field: "Customer|parent of
    // \Shop\Customer|JOINED|dtype". The child text lists base uuid, value, caption and
    // description. The last column tells whether making the parent also made a "dtype" field on
    // Customer, which happens just where a template names one.
    struct stCase
    {
        const char* orm;
        const char* parent;
        const char* child;
        const char* dtypeFields;
    } cases[] = {
        {"Test", "Customer|parent of \\Shop\\Customer|JOINED|dtype",
         "u-customer|Order|Order from Customer|"
         "\\Shop\\Order of \\Shop\\Customer",
         "1"},
        // Without templates the records come from bare elements.
        {"Test2", "(NULL)|(NULL)|-|-", "u-customer|(NULL)|(NULL)|(NULL)", "0"},
    };
    for (const stCase& c : cases)
    {
        // A new session for each case, so that the parent record is really made and not found from
        // the case before.
        CInheritanceFixture f(c.orm);
        const long parents = f.s.Count("InheritanceParent");
        OrmModel::XInheritanceParent parent = f.service.GetOrCreateNewInheritanceParent(f.s.em, f.Entity("u-customer"));
        ASSERT_FALSE(parent.IsEmpty()) << c.orm;
        EXPECT_EQ(f.s.Count("InheritanceParent"), parents + 1) << c.orm;
        EXPECT_EQ(f.Parent("u-customer"), c.parent) << c.orm;
        EXPECT_EQ(std::to_string(f.s.Count("Field f JOIN Entity e ON e.id = f.entity_id",
                                           "e.uuid = 'u-customer' AND f.name = 'dtype'")),
                  c.dtypeFields)
            << c.orm;
        // Starts as true so that the check below proves the service wrote false for a record it
        // had to make.
        bool existed = true;
        OrmModel::XInheritanceChild child =
            f.service.GetOrCreateNewInheritanceChild(f.s.em, f.Entity("u-customer"), f.Entity("u-order"), &existed);
        ASSERT_FALSE(child.IsEmpty()) << c.orm;
        EXPECT_FALSE(existed) << c.orm;
        // "derived-from" of the template is replaced by the base entity.
        EXPECT_EQ(f.Child("u-order"), c.child) << c.orm;
        // Both are the same object: the child joined the parent record made a few lines earlier,
        // and no second one was created for Customer.
        EXPECT_EQ(child->GetInheritanceParent(false).GetPtr(), parent.GetPtr()) << c.orm;
    }
}

TEST(InheritanceService, ExistingRecordsComeBackUnchanged)
{
    CInheritanceFixture f("Test");
    // The counts are compared again after the last lookup, so a record made by mistake in a lookup
    // would be noticed.
    const std::map<std::string, long> before = f.s.Counts();
    const std::string parentA = f.Parent("u-a");
    OrmModel::XInheritanceParent parent = f.service.GetOrCreateNewInheritanceParent(f.s.em, f.Entity("u-a"));
    ASSERT_FALSE(parent.IsEmpty());
    EXPECT_EQ(S(parent->GetUuid()), "u-a-parent");
    EXPECT_EQ(f.Parent("u-a"), parentA);

    struct stCase
    {
        const char* base;
        const char* derived;
        const char* uuid;
    } cases[] = {
        {"u-b", "u-c", "u-c-child"},
        // Found by the derived entity alone, also under another base entity.
        {"u-customer", "u-c", "u-c-child"},
        {"u-order", "u-b", "u-b-child"},
    };
    for (const stCase& c : cases)
    {
        // Starts as false, the opposite of the expected answer, so an untouched flag fails the
        // check.
        bool existed = false;
        OrmModel::XInheritanceChild child =
            f.service.GetOrCreateNewInheritanceChild(f.s.em, f.Entity(c.base), f.Entity(c.derived), &existed);
        EXPECT_TRUE(existed) << c.derived;
        EXPECT_EQ(S(child->GetUuid()), c.uuid);
        EXPECT_EQ(S(f.service.GetOrCreateNewInheritanceChild(f.s.em, f.Entity(c.base), f.Entity(c.derived))->GetUuid()),
                  c.uuid)
            << "without a flag";
    }
    EXPECT_EQ(f.s.Counts(), before);
}

TEST(InheritanceService, UpdateTemplates)
{
    {
        CInheritanceFixture f("Test");
        OrmModel::XInheritanceParent parent = f.service.GetOrCreateNewInheritanceParent(f.s.em, f.Entity("u-a"));
        f.service.UpdateInheritanceParentByTemplate(f.s.em, parent);
        OrmModel::XInheritanceChild child =
            f.service.GetOrCreateNewInheritanceChild(f.s.em, f.Entity("u-b"), f.Entity("u-c"));
        f.service.UpdateInheritanceChildByTemplate(f.s.em, child);
        // Parent and Child read the store by SQL, so pending changes of the objects are written
        // out first.
        f.s.em.Flush();
        // Just the description comes from the update template. The null base value, the type and
        // the field "kind" are as they were.
        EXPECT_EQ(f.Parent("u-a"), "(NULL)|updated A \\Shop\\A|SINGLE_TABLE|kind");
        // The value "c" is kept although the template ran. The marks give the local names of
        // derived and base entity and then their full names.
        EXPECT_EQ(f.Child("u-c"), "u-b|c|(NULL)|updated C of B (\\Shop\\C, \\Shop\\B)");
    }
    {
        // No update templates: nothing changes and nothing is raised.
        CInheritanceFixture f("Test2");
        const std::string parentA = f.Parent("u-a");
        const std::string childC = f.Child("u-c");
        f.service.UpdateInheritanceParentByTemplate(f.s.em,
                                                    f.service.GetOrCreateNewInheritanceParent(f.s.em, f.Entity("u-a")));
        f.service.UpdateInheritanceChildByTemplate(
            f.s.em, f.service.GetOrCreateNewInheritanceChild(f.s.em, f.Entity("u-b"), f.Entity("u-c")));
        f.s.em.Flush();
        EXPECT_EQ(f.Parent("u-a"), parentA);
        EXPECT_EQ(f.Child("u-c"), childC);
    }
    {
        // "entity-parent" is no mark of a parent update template: the record's row stays.
        CInheritanceFixture f("Test3");
        const std::string parentA = f.Parent("u-a");
        OrmModel::XInheritanceParent parent = f.service.GetOrCreateNewInheritanceParent(f.s.em, f.Entity("u-a"));
        // The raised text is searched for the message and not compared as a whole, as it may hold
        // more than this part.
        EXPECT_NE(Raised([&] {
                      f.service.UpdateInheritanceParentByTemplate(f.s.em, parent);
                  }).find("Unknown mark name [entity-parent]"),
                  std::string::npos);
        EXPECT_EQ(f.Parent("u-a"), parentA);
    }
}

TEST(InheritanceService, TemplateValuesAndBareDocuments)
{
    CInheritanceFixture f("Test");
    Velkor::CXmlManipulator document;
    // Without entities there is nothing to fill in, and the result is a bare document whose root
    // is "template". The same document object is loaded again and again below, each load replacing
    // the content before it.
    f.service.LoadXmlForNewInheritanceChild(document, f.s.em, OrmModel::XEntity(), OrmModel::XEntity());
    EXPECT_EQ(S(document.GetRootElement()->GetName()), "template");
    f.service.LoadXmlForNewInheritanceParent(document, f.s.em, OrmModel::XEntity());
    EXPECT_EQ(S(document.GetRootElement()->GetName()), "template");

    OrmModel::XEntity customer = f.s.Entity("u-customer");
    OrmModel::XEntity order = f.s.Entity("u-order");
    f.service.LoadXmlForNewInheritanceChild(document, f.s.em, customer, order);
    EXPECT_EQ(S(Services::GetInheritanceValueFromTemplate(document, XString("derived-from"))), "\\Shop\\Customer");
    EXPECT_EQ(S(Services::GetInheritanceValueFromTemplate(document, XString("discriminator-value"))), "Order");
    // A value that the template does not have comes back as an empty text and not as a null one,
    // which callers can tell apart.
    XString missing = Services::GetInheritanceValueFromTemplate(document, XString("type"));
    EXPECT_TRUE(missing.IsEmpty() && !missing.IsNull());
    f.service.LoadXmlForNewInheritanceParent(document, f.s.em, customer);
    EXPECT_EQ(S(Services::GetInheritanceValueFromTemplate(document, XString("discriminator-field"))), "dtype");
}

TEST(InheritanceService, DiscriminatorFieldFoundOrMade)
{
    // A name that the entity already has returns that field, as with "code" on B. A null and an
    // empty name both fall back to the template's "dtype". "Test2" has no template to fall back
    // to, so a null name gives no field at all, while "disc" gives a field with a name and no
    // type. The name "it's" shows that a quote in a name does no harm to the lookup.
    struct stCase
    {
        const char* orm;
        const char* entity;
        const char* name;
        const char* field; // name|type|description of the result, "-" for none
        long newFields;
    } cases[] = {
        {"Test", "u-a", "kind", "kind", 0},
        {"Test", "u-b", "code", "code|string|", 0},
        {"Test", "u-customer", nullptr, "dtype|string|", 1},
        {"Test", "u-customer", "", "dtype|string|", 1},
        {"Test", "u-customer", "it's", "it's|string|", 1},
        {"Test2", "u-customer", nullptr, "-", 0},
        {"Test2", "u-customer", "disc", "disc||", 1},
    };
    for (const stCase& c : cases)
    {
        CInheritanceFixture f(c.orm);
        const long fields = f.s.Count("Field");
        OrmModel::XField field = f.service.GetOrCreateDiscriminatorField(f.s.em, f.Entity(c.entity), XString(c.name));
        // A new field has to be in the store before the SQL count sees it.
        f.s.em.Flush();
        EXPECT_EQ(f.s.Count("Field"), fields + c.newFields) << c.orm << " " << (c.name ? c.name : "(null)");
        // An empty result is right just for the case marked "-". There is no id to read then, so
        // the loop goes on.
        if (field.IsEmpty())
        {
            EXPECT_STREQ(c.field, "-");
            continue;
        }
        const std::string row = f.s.Value("SELECT name || '|' || coalesce(type, '') || '|' || coalesce(description, "
                                          "'') FROM Field WHERE id = " +
                                          std::to_string(field->GetId()));
        // Just the beginning is compared, as far as the expected text reaches. "kind" leaves type
        // and description open, and "dtype|string|" leaves the description open.
        EXPECT_EQ(row.substr(0, std::string(c.field).size()), c.field) << c.orm << " " << (c.name ? c.name : "(null)");
    }
    CInheritanceFixture f("Test");
    const std::map<std::string, long> before = f.s.Counts();
    // The unknown entity is refused before anything is written, as the unchanged counts show.
    EXPECT_EQ(Raised([&] { f.service.GetOrCreateDiscriminatorField(f.s.em, 99999, XString("x")); }),
              "Unknown entity with id [99999]");
    EXPECT_EQ(f.s.Counts(), before);
}

TEST(InheritanceService, DiscriminatorFieldRenamedThroughItsUpdateTemplate)
{
    // A null name keeps the name and still runs the update template, so the description reads
    // "discriminator name of A \Shop\A". Without a template the new name is set and the
    // description stays empty.
    struct stCase
    {
        const char* orm;
        const char* name;
        const char* row;
    } cases[] = {
        // The "field" mark carries the new name.
        {"Test", "renamed", "renamed|discriminator renamed of A \\Shop\\A"},
        {"Test", nullptr, "name|discriminator name of A \\Shop\\A"},
        {"Test2", "renamed", "renamed|"},
    };
    for (const stCase& c : cases)
    {
        CInheritanceFixture f(c.orm);
        // The entity A already has a field "name" with the uuid u-a-name, so this finds it. The
        // result is read by that uuid because the name changes.
        OrmModel::XField field = f.service.GetOrCreateDiscriminatorField(f.s.em, f.Entity("u-a"), XString("name"));
        ASSERT_FALSE(field.IsEmpty());
        OrmModel::XField updated = f.service.UpdateDiscriminatorField(f.s.em, field, XString(c.name));
        // The update works on the given object and returns it, so references held elsewhere see
        // the new name.
        EXPECT_EQ(updated.GetPtr(), field.GetPtr());
        f.s.em.Flush();
        EXPECT_EQ(f.s.Value("SELECT name || '|' || coalesce(description, '') FROM Field WHERE uuid = 'u-a-name'"),
                  c.row)
            << c.orm;
    }
    CInheritanceFixture f("Test");
    const std::map<std::string, long> before = f.s.Counts();
    // An empty field is accepted and given back empty, and nothing is written.
    EXPECT_TRUE(f.service.UpdateDiscriminatorField(f.s.em, OrmModel::XField(), XString("x")).IsEmpty());
    EXPECT_EQ(f.s.Counts(), before);
}
} // namespace
