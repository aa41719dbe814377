/*
 * Supplies ready-made sample commands, each built on the first call of its function and kept in a
 * function-local static. The table samples form a chain: Sample() copies the children of a base
 * sample into a new table, and a callable then adds what is special to the variant. Every later
 * call returns the same object by non-const reference, so a change made by one caller is seen by
 * the next, and by variants derived from it afterwards. The objects are allocated with new and
 * stay for the life of the program, so callers must not delete them.
 */
#include "vkLibraries/vkOrm/vql/vqlTables.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
namespace dataStructureExamples
{
namespace
{
// Passed as the size of columns that have no length, such as the integer ones; "name" passes 255
// and "uid" 32.
const unsigned long NoSize = ~0UL;

// The base comes as a function, not an object, so that calling it builds the base sample first if
// need be. A null base starts from an empty table. The new table belongs to the static of the
// calling function.
template <class TBuild>
CreateTable& Sample(CreateTable& (*base)(), TBuild build)
{
    CreateTable* table = new CreateTable();
    // Has to come before build(): the assignment replaces all five children and would wipe out
    // whatever build() had added.
    if (base)
        table->AssignChildrenFrom(base());
    build(*table);
    return *table;
}

// Adds each referencing column along with its relation, so both foreign-key samples share one
// definition. As a plain function it can be passed to Sample() directly or called from a lambda.
void AddFkColumnsAndRelations(CreateTable& t)
{
    t.GetColumnListDefinition().AddNewColumn("department_id", "integer", NoSize, true, nullptr);
    t.GetColumnListDefinition().AddNewColumn("status_id", "integer", NoSize, false, nullptr);
    t.GetRelationDefinitionList().AddRelation("FK_DEPARTMENT_ID", "department", "department_id", "id");
    t.GetRelationDefinitionList().AddRelation("FK_STATUS_ID", "status", "status_id", "id");
}
} // namespace

CreateTable& GetSimpleCreateTable()
{
    // The lambda's parameter t hides the static t, which is still being initialized while the
    // lambda runs.
    static CreateTable& t = Sample(nullptr, [](CreateTable& t) {
        t.SetTableName("contact");
        ColumnListDefinition& c = t.GetColumnListDefinition();
        c.AddNewColumn("id", "integer", NoSize, false, nullptr);
        c.AddNewColumn("name", "text", 255, false, nullptr);
        c.AddNewColumn("age", "integer", NoSize, true, nullptr);
        c.AddNewColumn("isWoman", "integer", NoSize, false, "0");
    });
    return t;
}

CreateTable& GetSimpleCaseInsensitiveCommand()
{
    // Ends with five columns: the four of the simple table and "tmpNameIC", the one marked as not
    // case sensitive.
    static CreateTable& t = Sample(&GetSimpleCreateTable, [](CreateTable& t) {
        t.GetColumnListDefinition().AddNewColumn("tmpNameIC", "text", 255, false, nullptr).SetCaseSensitive(false);
    });
    return t;
}

CreateTable& GetSimpleCreateWithPKCommand()
{
    static CreateTable& t =
        Sample(&GetSimpleCreateTable, [](CreateTable& t) { t.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id"); });
    return t;
}

CreateTable& GetSimpleCreateWithPKCommandAI()
{
    // Builds on the sample with the key on "id" and only switches the flag. The work is done on a
    // copy, so the base sample keeps its own setting.
    static CreateTable& t = Sample(&GetSimpleCreateWithPKCommand,
                                   [](CreateTable& t) { t.GetPrimaryKeyDefinition().SetAutoIncrement(true); });
    return t;
}

CreateTable& GetSimpleCreateWithMultiplePKCommand()
{
    // The key column "id" comes from the base, so adding "id2" gives the composite key (id, id2).
    static CreateTable& t = Sample(&GetSimpleCreateWithPKCommand, [](CreateTable& t) {
        t.GetColumnListDefinition().AddNewColumn("id2", "integer", NoSize, false, nullptr);
        t.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id2");
    });
    return t;
}

CreateTable& GetCreateWithFk()
{
    static CreateTable& t = Sample(&GetSimpleCreateWithPKCommand, &AddFkColumnsAndRelations);
    return t;
}

CreateTable& GetCreateWithFkDeferred()
{
    static CreateTable& t = Sample(&GetSimpleCreateWithPKCommand, [](CreateTable& t) {
        AddFkColumnsAndRelations(t);
        // Runs after the relations were added, since the loop only reaches those already in the
        // list; both become deferred.
        RelationDefinitionList& relations = t.GetRelationDefinitionList();
        for (size_t i = 0; i < relations.GetCount(); ++i)
            relations.GetByPosition(i).SetDeferredType(true);
    });
    return t;
}

CreateTable& GetCreateWithMultiFk()
{
    static CreateTable& t = Sample(&GetSimpleCreateWithPKCommand, [](CreateTable& t) {
        t.GetColumnListDefinition().AddNewColumn("department1_id", "integer", NoSize, true, nullptr);
        t.GetColumnListDefinition().AddNewColumn("department2_id", "integer", NoSize, true, nullptr);
        // The null column names make the constructor skip its single pair. The two calls below
        // then give one relation with two pairs, department1_id to id_1 and department2_id to
        // id_2.
        RelationDefinition& r =
            t.GetRelationDefinitionList().AddRelation("FK_DEPARTMENT_ID", "department", nullptr, nullptr);
        r.AddRelatedColumn("department1_id", "id_1");
        r.AddRelatedColumn("department2_id", "id_2");
    });
    return t;
}

CreateTable& GetCreateWithIx()
{
    static CreateTable& t = Sample(&GetSimpleCreateWithPKCommand, [](CreateTable& t) {
        t.GetColumnListDefinition().AddNewColumn("power", "integer", NoSize, false, nullptr);
        t.GetColumnListDefinition().AddNewColumn("indexed", "bool", NoSize, false, nullptr);
        t.GetColumnListDefinition().AddNewColumn("uid", "string", 32, false, nullptr);
        // Three indexes of one column each; only IX_UID is unique.
        IndexDefinitionList& ix = t.GetIndexDefinitionList();
        ix.AddIndex("IX_POWER", enmIndex).AddIndexColumn("power");
        ix.AddIndex("IX_INDEXED", enmIndex).AddIndexColumn("indexed");
        ix.AddIndex("IX_UID", enmUnique).AddIndexColumn("uid");
    });
    return t;
}

CreateColumn& GetCreateNewColumnCommand()
{
    // The lambda is called on the spot, so the command is fully set up before the static pointer
    // receives it.
    static CreateColumn* c = [] {
        CreateColumn* command = new CreateColumn("Table", "Column");
        command->SetDataType("integer");
        return command;
    }();
    return *c;
}

DropTable& GetDropTable()
{
    static DropTable* d = [] {
        DropTable* command = new DropTable();
        command->SetTableName("Table1");
        return command;
    }();
    return *d;
}
} // namespace dataStructureExamples
} // namespace Vql
} // namespace Orm
} // namespace Velkor
