/*
 * Checks the SQL that the query creators and the SQLite generator give for a small shop model and
 * some edge entities. A creator builds a command tree from an entity map, and the generator turns
 * the tree into text, which is compared directly or run in an in-memory SQLite database whose
 * schema is then read back. A derived entity has no table of its own, so its columns and deletes
 * go to the base entity's table.
 */
#include "ormWriteTestModel.h"
#include "vkLibraries/vkOrm/vql/tests/sqliteRows.h"

#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataManipulation.h"
#include "vkLibraries/vkOrm/queryCreator/queryCreatorDataStructure.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

using namespace OrmWriteTest;
using namespace Velkor::Orm::Vql;

namespace
{
struct Generator
{
    static Velkor::XAbstractFile Template()
    {
        // Called before the file is opened; the path starting with ":/" names a Qt resource and
        // not a file on disk.
        InitVqlDatabaseTemplates();
        return Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
            Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt")));
    }
    Generator() : generator(Velkor::Database::Adapters::SqliteAdapter::Instance(), Template(), cache) {}
    // Takes ownership of the command and frees it after the conversion. A creator that returns
    // null gives "(none)", so a test can expect that no command was made.
    template <class T>
    std::string Sql(T* command) const
    {
        std::unique_ptr<T> owned(command);
        return owned ? generator.ConvertVql(*owned).GetString() : "(none)";
    }
    // Declared before the generator: members are built in this order, and the generator's
    // constructor is given the cache.
    CVqlQueryGeneratorCacheSimple cache;
    CVqlQueryGenerator generator;
};

std::vector<std::string> Rows(sqlite3* db, const std::string& sql)
{
    return VqlTest::SqliteRows(db, sql);
}

// Customer(id, name: unique index Name); Tag(code: text key); Order(id, customer_id required
// CASCADE deferred, parent_id optional self link, note, index "Customer" named like its
// relation); OrderTag(order_id, tag_code: key and links); Vehicle with derived Car.
struct ShopModel
{
    // Entities are made before the links that name them. The tests use the pointers only while the
    // model, and with it the builder, is alive.
    ShopModel()
    {
        const CModuleMap& shop = b.Module("Shop");
        customer = &b.Entity(shop, "Customer");
        b.Key(*customer);
        const CFieldMap& customerName = b.Data(*customer, "name", "string", false);
        b.Index(*customer, "Name", true, {&customerName});

        tag = &b.Entity(shop, "Tag");
        // This key is a text column named code, not the id column b.Key gives the other entities,
        // so it is built by hand.
        DynField& code = b.Keep(new DynField("tag-code", *tag, XString("code"), XString("string"), 64,
                                             XString("(NULL)"), false, true, false, false));
        code.SetTextValue(true);

        order = &b.Entity(shop, "Order");
        b.Key(*order);
        DynAssociation& toCustomer = b.Link(*order, *customer, "Customer", true, "customer_id");
        toCustomer.SetDeferred(true);
        toCustomer.SetOnDelete(XString("CASCADE"));
        toCustomer.SetOnUpdate(XString("CASCADE"));
        b.Link(*order, *order, "Parent", false, "parent_id");
        b.Data(*order, "note", "text");
        b.Index(*order, "Customer", false, {&order->GetFieldByName(XString("customer_id"))});

        orderTag = &b.Entity(shop, "OrderTag");
        // The last argument makes the link part of the key. The table check below finds order_id
        // as key column 1 and tag_code as 2.
        b.Link(*orderTag, *order, "Order", true, "order_id", true);
        b.Link(*orderTag, *tag, "Tag", true, "tag_code", true);

        vehicle = &b.Entity(shop, "Vehicle");
        b.Key(*vehicle);
        const CFieldMap& kind = b.Data(*vehicle, "kind", "string", false);
        b.Data(*vehicle, "wheels", "integer");
        car = &b.Entity(shop, "Car");
        b.Key(*car);
        b.Data(*car, "kind", "string", false);
        b.Data(*car, "seats", "integer");
        // Ties both entities to the kind column with the values "vehicle" and "car". Car declares
        // a kind of its own too, so the merge into one table meets a repeated column.
        const CInheritanceMap& inheritance = b.Keep(new Typed<CInheritanceMap>("vehicle-inheritance", *vehicle, kind));
        vehicle->onRegisterBaseEntity(inheritance, XString("vehicle"));
        car->onRegisterDerivedEntity(inheritance, XString("car"));
    }
    CModelBuilder b;
    const CEntityMap* customer;
    const CEntityMap* tag;
    const CEntityMap* order;
    const CEntityMap* orderTag;
    const CEntityMap* vehicle;
    const CEntityMap* car;
};
} // namespace

TEST(QueryCreator, DataManipulationCommands)
{
    ShopModel m;
    Generator g;
    // In the expected texts the mark of a text value, such as note or code, is followed by [E],
    // while integer marks stand alone. The multi delete has a single mark inside IN for the whole
    // list of ids.
    struct Case
    {
        std::string sql;
        const char* expected;
    } cases[] = {
        {g.Sql(CVqlDataManipulationCreator::CreateInsertCommand(*m.order)),
         "INSERT INTO [Order]([id],[customer_id],[parent_id],[note]) VALUES ([[?]],[[?]],[[?]],[[?]][E]);\n"},
        {g.Sql(CVqlDataManipulationCreator::CreateUpdateCommand(*m.order)),
         "UPDATE [Order] SET \n  [id] = [[?]],\n  [customer_id] = [[?]],\n  [parent_id] = [[?]],\n  [note] = [[?]][E]\n"
         "WHERE\n([id] = [[?]]);\n"},
        {g.Sql(CVqlDataManipulationCreator::CreateDeleteCommand(*m.orderTag)),
         "DELETE FROM [OrderTag]\nWHERE\n([order_id] = [[?]] AND [tag_code] = [[?]][E]);\n"},
        {g.Sql(CVqlDataManipulationCreator::CreateDeleteCommand(*m.tag)),
         "DELETE FROM [Tag]\nWHERE\n([code] = [[?]][E]);\n"},
        {g.Sql(CVqlDataManipulationCreator::CreateMultiDeleteCommand(*m.order)),
         "DELETE FROM [Order]\nWHERE\n[id] IN ([[?]]);\n"},
        // A derived entity writes to its base entity's table.
        {g.Sql(CVqlDataManipulationCreator::CreateDeleteCommand(*m.car)),
         "DELETE FROM [Vehicle]\nWHERE\n([id] = [[?]]);\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sql, c.expected);
}

TEST(QueryCreator, EdgeEntities)
{
    CModelBuilder b;
    const CModuleMap& module = b.Module("M");
    const CEntityMap& empty = b.Entity(module, "Empty");
    const CEntityMap& keyless = b.Entity(module, "Keyless");
    b.Data(keyless, "value", "integer");
    Generator g;
    // With no columns there is no list to write, and SQLite accepts no empty one, so the insert
    // uses DEFAULT VALUES.
    EXPECT_EQ(g.Sql(CVqlDataManipulationCreator::CreateInsertCommand(empty)), "INSERT INTO [Empty] DEFAULT VALUES;\n");
    // Without a key there is no column to compare, and the condition becomes 1=1, which every row
    // meets.
    EXPECT_EQ(g.Sql(CVqlDataManipulationCreator::CreateDeleteCommand(keyless)),
              "DELETE FROM [Keyless]\nWHERE\n(1=1);\n");
    std::unique_ptr<CreateTable> table(CVqlDataStructureCreator::CreateCreateTable(keyless));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Slot<2>().IsEmpty()) << "no primary-key definition";
    EXPECT_TRUE(table->Slot<3>().IsEmpty()) << "no relation list";

    ShopModel m;
    // The command needs exactly one key column. Keyless has none and OrderTag has two, and both
    // get the same message.
    for (const CEntityMap* entity : {&keyless, m.orderTag})
    {
        try
        {
            // The delete frees the command if no exception comes, before the failure is reported.
            delete CVqlDataManipulationCreator::CreateMultiDeleteCommand(*entity);
            ADD_FAILURE() << "no exception for " << entity->GetName().GetString();
        }
        catch (const Velkor::CException& e)
        {
            EXPECT_STREQ(e.GetMessage().GetString(),
                         "Can't use Multi delete command on Entities with more than one PK!");
        }
    }
}

TEST(QueryCreator, CreateTableOnSqlite)
{
    ShopModel m;
    Generator g;
    const std::string order = g.Sql(CVqlDataStructureCreator::CreateCreateTable(*m.order));
    EXPECT_NE(order.find("[note] text(255) COLLATE NOCASE"), std::string::npos) << order;
    EXPECT_NE(order.find("DEFERRABLE INITIALLY DEFERRED"), std::string::npos) << order;
    EXPECT_NE(order.find("ON DELETE CASCADE"), std::string::npos) << order;
    // The index named like the relation "Customer" of its table is created.
    EXPECT_NE(order.find("CREATE INDEX [IX_Order_Customer] ON [Order]([customer_id])"), std::string::npos) << order;
    // A derived entity gets no CREATE TABLE, yet the drop command is still made and names the
    // entity's own table.
    EXPECT_EQ(g.Sql(CVqlDataStructureCreator::CreateCreateTable(*m.car)), "(none)");
    EXPECT_EQ(g.Sql(CVqlDataStructureCreator::CreateDropTable(*m.car)), "DROP TABLE IF EXISTS [Car];\n");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    std::string all;
    // Each table comes after the other tables it refers to, and Car is left out because it gives
    // no statement.
    for (const CEntityMap* entity : {m.customer, m.tag, m.order, m.orderTag, m.vehicle})
        all += g.Sql(CVqlDataStructureCreator::CreateCreateTable(*entity));
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n"
                                                                                  << all;

    // The columns of a row are joined by "|". The required customer link shows as not null, the
    // optional parent link as nullable.
    EXPECT_EQ(Rows(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('Order')"),
              (std::vector<std::string>{"id|INTEGER|1|1", "customer_id|INTEGER|1|0", "parent_id|INTEGER|0|0",
                                        "note|text(255)|0|0"}));
    // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out those SQLite makes for keys
    // and unique constraints.
    EXPECT_EQ(Rows(db, "SELECT name, \"unique\" FROM pragma_index_list('Customer') WHERE origin = 'c'"),
              (std::vector<std::string>{"IX_Customer_Name|1"}));
    // The parent link was given no actions, so SQLite reports its default, NO ACTION, next to the
    // two cascades set on the customer link.
    EXPECT_EQ(Rows(db, "SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('Order') "
                       "ORDER BY \"from\""),
              (std::vector<std::string>{"Customer|customer_id|id|CASCADE|CASCADE",
                                        "Order|parent_id|id|NO ACTION|NO ACTION"}));
    EXPECT_EQ(Rows(db, "SELECT name, pk FROM pragma_table_info('OrderTag') ORDER BY name"),
              (std::vector<std::string>{"order_id|1", "tag_code|2"}));
    // The derived entity's own columns join the base table once; its key and the repeated
    // discriminator are not added again.
    EXPECT_EQ(Rows(db, "SELECT name FROM pragma_table_info('Vehicle')"),
              (std::vector<std::string>{"id", "kind", "wheels", "seats"}));
    // Filtering on key = 1 drops the row id that SQLite appends to the index. With NOCASE the
    // unique index treats "Ann" and "ANN" as the same name.
    EXPECT_EQ(Rows(db, "SELECT coll FROM pragma_index_xinfo('IX_Customer_Name') WHERE key = 1"),
              (std::vector<std::string>{"NOCASE"}));
    sqlite3_close(db);
}

TEST(QueryCreator, AlterTableAddFieldReportsAFailedCheck)
{
    ShopModel m;
    // Static, so the handler can count without a capture; a lambda with captures would not convert
    // to a plain function pointer. It is set to 0 apart from its definition because a static keeps
    // its value if the test runs again in the process.
    static int failures;
    failures = 0;
    TCustomAssertHandler previous = g_customAssertHandler;
    g_customAssertHandler = [](bool) { ++failures; };
    AlterTable* command = CVqlDataStructureCreator::CreateAlterTableAddField(m.order->GetFieldByName(XString("note")));
    // The earlier handler is put back before the expectations, so the counter sees only checks
    // that fail inside the creator.
    g_customAssertHandler = previous;
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(failures, 1);
}
