// Relation ends named in a document with a global and a namespaced entity of the same local
// name: a bare name in a module without namespace and a name with a leading backslash only
// stand for the global entity, a qualified name for the entity of its namespace.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace
{
using namespace LoaderTest;

// The project document with the namespaced module first (so its Table2 is the older row) and
// the global one, each module with the relation elements given, loaded in project mode.
void LoadTwins(CLoaderStore& s, const std::string& globalRelations, const std::string& namespacedRelations)
{
    const std::string file = s.folder.path().toStdString() + "/twins.xml";
    const std::string text = "<?xml version='1.0' encoding='UTF-8'?>"
                             "<maroka version='1.1.3.1584' mvc='Symfony' orm='Doctrine2' name='Twins'>"
                             "<module name='behavior' namespace='\\X\\Y'>"
                             "<entity name='\\X\\Y\\Table2'><field name='id' type='integer' primary='true'/></entity>"
                             "<entity name='\\X\\Y\\Table3'><field name='id' type='integer' primary='true'/>"
                             "<field name='table2_id' type='integer'/></entity>" +
                             namespacedRelations +
                             "</module>"
                             "<module name='default'>"
                             "<entity name='Table1'><field name='id' type='integer' primary='true'/></entity>"
                             "<entity name='Table2'><field name='id' type='integer' primary='true'/>"
                             "<field name='table1_id' type='integer'/></entity>" +
                             globalRelations + "</module></maroka>";
    QFile out(QString::fromStdString(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.c_str());
    out.close();
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(file);
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);
}

// Every field as "entity.field:type", and every association as "from>to:from field>to field".
std::vector<std::string> Fields(CLoaderStore& s)
{
    return s.Rows("SELECT e.name || '.' || f.name || ':' || ifnull(f.type, '-') FROM Field f JOIN Entity e ON "
                  "f.entity_id = e.id ORDER BY e.name, f.name");
}
std::vector<std::string> Associations(CLoaderStore& s)
{
    return s.Rows("SELECT o.name || '>' || i.name || ':' || (SELECT group_concat(ff.name || '>' || tf.name) FROM "
                  "AssociationField af JOIN Field ff ON af.fromField_id = ff.id JOIN Field tf ON af.toField_id = tf.id "
                  "WHERE af.association_id = a.id) FROM Association a JOIN Entity o ON a.fromEntity_id = o.id JOIN "
                  "Entity i ON a.toEntity_id = i.id ORDER BY a.id");
}

TEST(NamespaceLookup, RelationEndsResolveToTheEntityOfTheirNamespaceOnly)
{
    struct Case
    {
        const char* what;
        const char* globalRelations;
        const char* namespacedRelations;
        const char* association;
    };
    const std::vector<Case> cases = {
        {"bare names in the global module",
         "<association from='Table2' to='Table1'>"
         "<association-field from='table1_id' to='id'/></association>",
         "", "\\Table2>\\Table1:table1_id>id"},
        {"leading backslashes",
         "<association from='\\Table2' to='\\Table1'>"
         "<association-field from='table1_id' to='id'/></association>",
         "", "\\Table2>\\Table1:table1_id>id"},
        {"a qualified end from the global module",
         "<association from='Table2' to='X\\Y\\Table2'>"
         "<association-field from='table1_id' to='id'/></association>",
         "", "\\Table2>\\X\\Y\\Table2:table1_id>id"},
        {"qualified ends from the global module",
         "<association from='\\X\\Y\\Table3' to='\\X\\Y\\Table2'>"
         "<association-field from='table2_id' to='id'/></association>",
         "", "\\X\\Y\\Table3>\\X\\Y\\Table2:table2_id>id"},
        {"bare names in the namespaced module", "",
         "<association from='Table3' to='Table2'><association-field from='table2_id' to='id'/></association>",
         "\\X\\Y\\Table3>\\X\\Y\\Table2:table2_id>id"},
        {"a global end from the namespaced module", "",
         "<association from='Table3' to='\\Table2'><association-field from='table2_id' to='id'/></association>",
         "\\X\\Y\\Table3>\\Table2:table2_id>id"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLoaderStore s("namespaceLookup");
        LoadTwins(s, c.globalRelations, c.namespacedRelations);
        // No end gains a field of its own: every key field is one the document gives, typed.
        EXPECT_EQ(Fields(s),
                  (std::vector<std::string>{"\\Table1.id:integer", "\\Table2.id:integer", "\\Table2.table1_id:integer",
                                            "\\X\\Y\\Table2.id:integer", "\\X\\Y\\Table3.id:integer",
                                            "\\X\\Y\\Table3.table2_id:integer"}));
        EXPECT_EQ(Associations(s), std::vector<std::string>{c.association});
        EXPECT_EQ(s.Count("Entity"), 4);
    }
}
} // namespace
