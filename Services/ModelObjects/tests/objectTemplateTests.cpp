// The object-template service: creation from keys with the options of each operation, marks,
// updates, unique field names and template texts, through the project loader into the store.
#include "Services/ModelObjects/tests/modelObjectsTestSupport.h"

#include "Services/ModelObjects/serviceModelObjectTemplate.h"

#include "EditorOrm/OrmModel/projectModel/CIndex.h"

#include <map>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CModelObjectTemplateService;

// Runs CModelObjectTemplateService on a store and checks the object it returns as well as the rows
// it leaves. A test registers template texts under a tag, an operation and a name, builds a
// service over a parent element and calls it with the same three-part key. Parents come first: a
// module is created below the project, an entity below that module, and a field needs a service
// over the entity. The fixture helpers use the name "none", so a template registered under that
// key before they run takes part in what they create.
class ObjectTemplateTest : public ::testing::Test
{
protected:
    ObjectTemplateTest() : s("objectTemplates") {}

    // The service lives only for this call; the element it made stays valid through the returned
    // handle. The service hands back an untyped object, so its pointer is attached to a typed
    // handle for the caller.
    OrmModel::XModule NewModule(const char* name)
    {
        CModelObjectTemplateService service(s.em, Base(s.project));
        OrmModel::XModule module;
        module.Attach(service.CreateObjectByTemplate("module", "create", "none", name).GetPtr());
        return module;
    }
    OrmModel::XEntity NewEntity(OrmModel::XModule module, const char* name)
    {
        CModelObjectTemplateService service(s.em, Base(module));
        OrmModel::XEntity entity;
        entity.Attach(service.CreateObjectByTemplate("entity", "create", "none", name).GetPtr());
        return entity;
    }

    CServiceStore s;
};

TEST_F(ObjectTemplateTest, KeyWithoutTemplateCreatesAnEmptyElementOfItsKind)
{
    OrmModel::XModule module = NewModule("Sales");
    ASSERT_FALSE(module.IsEmpty());
    EXPECT_EQ(S(module->GetLocalName()), "Sales");
    EXPECT_EQ(s.Count("Module", "localName = 'Sales'"), 1) << "flushed by the call";

    OrmModel::XEntity entity = NewEntity(module, "Order");
    ASSERT_FALSE(entity.IsEmpty());
    EXPECT_EQ(S(entity->GetLocalName()), "Order");
    EXPECT_EQ(s.Count("Entity", "localName = 'Order'"), 1);
    // An entity made without a template gets no default fields, so later tests can count fields
    // from zero.
    EXPECT_EQ(s.Count("Field"), 0);
}

TEST_F(ObjectTemplateTest, NameOfTheTemplateAndTheForcedName)
{
    s.Template("entity", "create", "none", "<entity name='FromTemplate'><field name='id' type='integer'/></entity>");
    OrmModel::XModule module = NewModule("Sales");
    CModelObjectTemplateService service(s.em, Base(module));
    OrmModel::XEntity kept;
    kept.Attach(service.CreateObjectByTemplate("entity", "create", "none", "Given").GetPtr());
    // The name passed in is a fallback: the template's own name attribute wins over "Given". The
    // forced call below uses the same template and turns this around, giving "Forced".
    EXPECT_EQ(S(kept->GetLocalName()), "FromTemplate");
    // The id can be used in SQL at once because creation has already written the entity together
    // with the template's child field.
    EXPECT_EQ(s.Count("Field", "entity_id = " + std::to_string(kept->GetId())), 1);

    OrmModel::XEntity forced;
    forced.Attach(service.CreateObjectByTemplateForceName("entity", "create", "none", "Forced").GetPtr());
    EXPECT_EQ(S(forced->GetLocalName()), "Forced");
}

TEST_F(ObjectTemplateTest, ForcedNameWithoutAnyNameCreatesNothing)
{
    // Neither the template nor the argument supplies a name here. Both forcing calls answer with a
    // null object instead of raising, so a caller has to test the result before using it.
    s.Template("field", "create", "nameless", "<field type='string'/>");
    OrmModel::XModule module = NewModule("Sales");
    OrmModel::XEntity entity = NewEntity(module, "Order");
    CModelObjectTemplateService service(s.em, Base(entity));
    EXPECT_FALSE(service.CreateObjectByTemplateForceName("field", "create", "nameless", "").GetPtr());
    EXPECT_FALSE(service.CreateOrUpdateObjectByTemplateForceName("field", "create", "nameless", "").GetPtr());
    EXPECT_EQ(s.Count("Field"), 0);
}

TEST_F(ObjectTemplateTest, TemplateRootStandsForItsChildrenAndTheLastIsReturned)
{
    // The root <template> makes no element of its own. Its children are created in document order,
    // and a caller that needs "First" or "Second" has to look them up, since only the last one is
    // returned.
    s.Template("module", "create", "three",
               "<template><module name='First'/><module name='Second'/><module name='Third'/></template>");
    CModelObjectTemplateService service(s.em, Base(s.project));
    OrmModel::XModule last;
    last.Attach(service.CreateObjectByTemplate("module", "create", "three", "").GetPtr());
    ASSERT_FALSE(last.IsEmpty());
    EXPECT_EQ(S(last->GetLocalName()), "Third");
    EXPECT_EQ(s.Rows("SELECT localName FROM Module ORDER BY id"),
              (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(ObjectTemplateTest, MarksAreFilledFromTheCallersMap)
{
    // The part after # changes the value before it is put in: "order_item" becomes "OrderItem" and
    // "invoice" becomes "Invoice". The plain mark {module} takes its value with only the XML
    // escaping.
    s.Template("entity", "create", "marked", "<entity name='{entity#CFU}' description='of {module}'/>");
    OrmModel::XModule module = NewModule("Sales");
    CModelObjectTemplateService service(s.em, Base(module));
    std::map<XString, XString> marks{{XString("entity"), XString("order_item")}, {XString("module"), XString("Sales")}};
    // The service keeps referring to this map instead of copying it, which is why the later
    // changes to marks take effect without another call. The map must therefore outlive the calls
    // that fill templates.
    service.SetTemplateMarksMap(marks);
    EXPECT_EQ(S(service.GetTemplateXml("entity", "create", "marked", false)),
              "<entity name='OrderItem' description='of Sales'/>");
    marks[XString("entity")] = XString("invoice");
    OrmModel::XEntity entity;
    entity.Attach(service.CreateObjectByTemplate("entity", "create", "marked", "").GetPtr());
    EXPECT_EQ(S(entity->GetLocalName()), "Invoice") << "the map is read at each call";
    // A value is escaped for XML as it replaces its mark: it stays the one attribute's value.
    marks[XString("module")] = XString("R&D' name='Hacked");
    EXPECT_EQ(S(service.GetTemplateXml("entity", "create", "marked", false)),
              "<entity name='Invoice' description='of R&amp;D&apos; name=&apos;Hacked'/>");
    entity.Attach(service.CreateObjectByTemplate("entity", "create", "marked", "").GetPtr());
    // Parsing the filled template undoes the escaping, so the stored description is the raw text
    // again and the quote inside it has not started a second name attribute.
    EXPECT_EQ(S(entity->GetDescription()), "of R&D' name='Hacked");
    // "Invoice" already belongs to the entity created above in the same module, so the second one
    // gets a number appended.
    EXPECT_EQ(S(entity->GetLocalName()), "Invoice2");

    std::map<XString, XString> none;
    service.SetTemplateMarksMap(none);
    // Both marks are unknown to the empty map; the error names the first one in the text.
    EXPECT_EQ(Raised([&] { service.GetTemplateXml("entity", "create", "marked", false); }),
              "Unknown mark name [entity]");
    s.Template("entity", "create", "open", "<entity name='{entity'/>");
    // The position is the zero-based offset of the opening brace: "<entity" takes 0 to 6, the
    // blank 7, "name=" 8 to 12 and the quote 13, so the brace is at 14.
    EXPECT_EQ(
        Raised([&] { service.GetTemplateXml("entity", "create", "open", false); }),
        "Template integrity error, can't find end mark '}' from position: 14 in template [<entity name='{entity'/>]");
}

TEST_F(ObjectTemplateTest, TemplateTextOfAMissingKey)
{
    CModelObjectTemplateService service(s.em, Base(s.project));
    // The last argument decides what a key without a template gives: false returns empty text,
    // true returns an empty element named after the tag.
    EXPECT_EQ(S(service.GetTemplateXml("comment", "create", "none", false)), "");
    EXPECT_EQ(S(service.GetTemplateXml("comment", "create", "none", true)), "<comment/>");
}

TEST_F(ObjectTemplateTest, UniqueFieldNames)
{
    s.Template("field", "create", "none", "<field name='name' type='string'/>");
    OrmModel::XModule module = NewModule("Sales");
    OrmModel::XEntity entity = NewEntity(module, "Order");
    CModelObjectTemplateService service(s.em, Base(entity));
    // The template's name is the base, and it is returned unchanged while no field has it. Asking
    // for a name creates nothing, as the count of two after the two creations shows.
    EXPECT_EQ(S(service.GenerateUniqueFieldName("none")), "name");
    service.CreateObjectByTemplate("field", "create", "none", "");
    service.CreateObjectByTemplateForceName("field", "create", "none", "name2");
    EXPECT_EQ(s.Count("Field"), 2);
    // "name" and "name2" are taken by now, so the next free number is 3. The service was built
    // before those fields existed and still takes them into account.
    EXPECT_EQ(S(service.GenerateUniqueFieldName("none")), "name3");
}

TEST_F(ObjectTemplateTest, UpdateWithoutTemplateReturnsTheObject)
{
    CModelObjectTemplateService service(s.em, Base(s.project));
    Velkor::Orm::XOrmObjectBase project = Base(s.project);
    // Pointers are compared, so the caller must get back the very object it passed, not an equal
    // copy.
    EXPECT_EQ(service.UpdateObjectByTemplate("project", "update", "none", project).GetPtr(), s.project.GetPtr());
}

TEST_F(ObjectTemplateTest, UpdateAppliesTheTemplateToTheObjectItself)
{
    // The operation is part of the key, so this "update" template does not affect NewModule, which
    // asks for "create".
    s.Template("module", "update", "none", "<module description='refreshed'/>");
    OrmModel::XModule module = NewModule("Sales");
    CModelObjectTemplateService service(s.em, Base(s.project));
    // The service is built over the project while the object to change is passed separately. The
    // template sets only the description, so the name must survive and no second module may
    // appear.
    Velkor::Orm::XOrmObjectBase updated = service.UpdateObjectByTemplate("module", "update", "none", Base(module));
    EXPECT_EQ(updated.GetPtr(), module.GetPtr());
    EXPECT_EQ(S(module->GetLocalName()), "Sales");
    EXPECT_EQ(S(module->GetDescription()), "refreshed");
    EXPECT_EQ(s.Count("Module"), 1);
}

TEST_F(ObjectTemplateTest, ParentWithoutConfiguration)
{
    // A new project that was given no configuration fails already in the constructor, with the
    // same message as a null parent or an id that finds nothing.
    OrmModel::XProject orphan(new OrmModel::CProject());
    EXPECT_EQ(Raised([&] { CModelObjectTemplateService service(s.em, Base(orphan)); }),
              "Error, can't find ObjectCfg from passed parent");
    EXPECT_EQ(Raised([&] { CModelObjectTemplateService service(s.em, Velkor::Orm::XOrmObjectBase()); }),
              "Error, can't find ObjectCfg from passed parent");
    // By type and id.
    EXPECT_EQ(Raised([&] {
                  CModelObjectTemplateService service(s.em, typeid(OrmModel::ProjectModel::Project).name(), 99999);
              }),
              "Error, can't find ObjectCfg from passed parent");
    CModelObjectTemplateService byId(s.em, typeid(OrmModel::ProjectModel::Project).name(), s.project->GetId());
    EXPECT_FALSE(byId.CreateObjectByTemplate("module", "create", "none", "ById").IsEmpty());
}

TEST_F(ObjectTemplateTest, ElementsNeedTheirParentKind)
{
    s.Template("field", "create", "none", "<field name='name'/>");
    OrmModel::XModule module = NewModule("Sales");
    CModelObjectTemplateService service(s.em, Base(module));
    // A field needs an entity above the parent.
    EXPECT_NE(Raised([&] { service.CreateObjectByTemplate("field", "create", "none", ""); }), "");
    EXPECT_EQ(Raised([&] { service.CreateObjectByTemplate("unknown-tag", "create", "none", ""); }),
              "Unknown tag [unknown-tag]");
}
} // namespace
