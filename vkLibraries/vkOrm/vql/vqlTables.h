/*
 * Defines the commands that act on whole tables. CreateTable gathers the table name, columns,
 * primary key, relations and indexes as five optional children that its getters create on demand,
 * so a table without relations simply lacks that child. DropTable needs only a name. The sample
 * functions at the end return shared, fully built commands.
 */
#pragma once

// The table commands: CREATE TABLE, DROP TABLE and the untranslated ALTER TABLE.

#include "vkLibraries/vkOrm/vql/vqlKeys.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
VK_VQL_STRING_ATOM(PropertyTableName, "Table");
VK_VQL_STRING_ATOM(PropertyTableNameOriginal, "TableOriginal");

// Slots: 0 name, 1 columns, 2 primary key, 3 relations, 4 indexes. A getter called only for
// reading still creates its child.
class CreateTable
    : public CommandObject,
      public Containers::CSinglesContainer5<PropertyTableName, ColumnListDefinition, PrimaryKeyDefinition,
                                            RelationDefinitionList, IndexDefinitionList, DuplicateAllocator>
{
public:
    void SetTableName(const char* table) { Slot<0>().GetOrCreate().SetValue(table); }
    ColumnListDefinition& GetColumnListDefinition() { return Slot<1>().GetOrCreate(); }
    PrimaryKeyDefinition& GetPrimaryKeyDefinition() { return Slot<2>().GetOrCreate(); }
    RelationDefinitionList& GetRelationDefinitionList() { return Slot<3>().GetOrCreate(); }
    IndexDefinitionList& GetIndexDefinitionList() { return Slot<4>().GetOrCreate(); }
    // Replaces all five children by copies of the source's (absent stays absent).
    void AssignChildrenFrom(const CreateTable& source)
    {
        // The casts limit the assignment to the container base, so the CommandObject part of the
        // target stays as it was.
        static_cast<CSinglesContainerN&>(*this) = static_cast<const CSinglesContainerN&>(source);
    }
    VK_VQL_NODE(CreateTable, "CreateTable")
};

class DropTable : public CommandObject, public Containers::CSinglesContainer1<PropertyTableName, DuplicateAllocator>
{
public:
    void SetTableName(const char* table) { Slot<0>().GetOrCreate().SetValue(table); }
    VK_VQL_NODE(DropTable, "DropTable")
};

// Here the original name is slot 0 and the new name slot 1, the reverse of the order in the index
// and relation definitions.
class AlterTable
    : public CommandObject,
      public Containers::CSinglesContainer2<PropertyTableNameOriginal, PropertyTableName, DuplicateAllocator>
{
    VK_VQL_NODE(AlterTable, "AlterTable")
};

namespace dataStructureExamples
{
// Each of these functions returns the same object on every call; copy it with AssignChildrenFrom
// before changing it.
CreateTable& GetSimpleCreateTable();
CreateTable& GetSimpleCaseInsensitiveCommand();
CreateTable& GetSimpleCreateWithPKCommand();
CreateTable& GetSimpleCreateWithPKCommandAI();
CreateTable& GetSimpleCreateWithMultiplePKCommand();
CreateTable& GetCreateWithFk();
CreateTable& GetCreateWithFkDeferred();
CreateTable& GetCreateWithMultiFk();
CreateTable& GetCreateWithIx();
CreateColumn& GetCreateNewColumnCommand();
DropTable& GetDropTable();
} // namespace dataStructureExamples
} // namespace Vql
} // namespace Orm
} // namespace Velkor
