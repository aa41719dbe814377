#pragma once

#include "vkLibraries/vkOrm/vql/vqlSelect.h"
#include "vkLibraries/vkOrm/vql/vqlTables.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"

#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <string>

namespace VqlTest
{
inline const XString Null = String::NullString();

// A translation stylesheet from the module's resources, by file name ("vql2Sqlite.xslt").
inline Velkor::XAbstractFile OpenTemplate(const std::string& name)
{
    Velkor::Orm::Vql::InitVqlDatabaseTemplates();
    return Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
        Velkor::CFilePath(XString((":/Velkor/Orm/" + name).c_str())));
}

inline Velkor::XAbstractFile OpenSqliteTemplate()
{
    return OpenTemplate("vql2Sqlite.xslt");
}

// The compact XML form without the variables' values.
inline std::string Xml(const Velkor::Metadata::BaseObject& tree, bool showValues = false)
{
    return tree.ShowAsString(Velkor::Metadata::ShowAsXml, true, showValues).GetString();
}

// The trees of the worked examples: a CREATE TABLE with key, relation and index, a SELECT
// with join, WHERE, ORDER BY and LIMIT, and an INSERT of a text and a plain value.
inline Velkor::Orm::Vql::CreateTable ContactTable()
{
    using namespace Velkor::Orm::Vql;
    CreateTable table;
    table.SetTableName("contact");
    ColumnListDefinition& columns = table.GetColumnListDefinition();
    columns.AddNewColumn("id", "integer", ~0UL, false, nullptr);
    columns.AddNewColumn("name", "text", 255, false, nullptr).SetCaseSensitive(false);
    columns.AddNewColumn("status_id", "integer", ~0UL, true, nullptr);
    table.GetPrimaryKeyDefinition().AddPrimaryKeyColumn("id");
    table.GetPrimaryKeyDefinition().SetAutoIncrement(true);
    table.GetRelationDefinitionList().AddRelation("FK_STATUS_ID", "status", "status_id", "id");
    table.GetIndexDefinitionList().AddIndex("IX_contact_name", enmUnique).AddIndexColumn("name");
    return table;
}

inline Velkor::Orm::Vql::SelectCommand EntitySelect(const XString& nameValue)
{
    using namespace Velkor::Orm;
    using namespace Velkor::Orm::Vql;
    SelectCommand select;
    select.GetColumnList().AddColumn(ObjectName(XString("e"), XString("id")), XString("e_id"));
    select.GetColumnList().AddColumn(ObjectName(XString("e"), XString("name")), XString("e_name"));
    select.GetFromSource().SetTable(TableDefByName(XString("Entity"), XString("e")));
    select.GetFromSource().AddJoin(JoinTableByExpr(TableDefByName(XString("Module"), XString("m")),
                                                   Equal(Constant("m.id"), Constant("e.module_id")),
                                                   XString("LEFT JOIN")));
    Group conditions(enmGroupOperatorAnd);
    conditions.Add(Equal(Constant("e.name"), Variable(nameValue, true)));
    conditions.Add(IsNull(Constant("e.comment")));
    select.GetWhereConditions().SetCondition(conditions);
    select.GetResultModificators().GetOrderByList().AddOrderBy(Constant("e.name"), true);
    select.GetResultModificators().GetSelectOffsetLimit().SetLimit(10);
    select.GetResultModificators().GetSelectOffsetLimit().SetOffset(20);
    return select;
}

// A select from T AS "default" of a constant as "default", a nameless column as "unique" and two
// casts of one constant, the first to float as c, the second to the type given without alias.
inline Velkor::Orm::Vql::SelectCommand AliasedCastsSelect(const char* secondCast)
{
    using namespace Velkor::Orm::Vql;
    SelectCommand s;
    s.GetColumnList().AddColumn(Constant("x"), XString("default"));
    s.GetColumnList().AddColumn(ObjectName(XString(""), XString("b")), XString("unique"));
    s.GetColumnList().AddColumn(Cast(Constant("y"), "float"), XString("c"));
    s.GetColumnList().AddColumn(Cast(Constant("y"), secondCast), Null);
    s.GetFromSource().SetTable(TableDefByName(XString("T"), XString("default")));
    return s;
}

inline Velkor::Orm::Vql::InsertCommand ContactInsert()
{
    using namespace Velkor::Orm::Vql;
    InsertCommand insert("contact");
    insert.GetColumnValuePairList().Add("name", Variable(Null, true));
    insert.GetColumnValuePairList().Add("age", Variable(Null, false));
    return insert;
}

inline std::string Prefix(const Velkor::Metadata::BaseObject& tree, bool showValues = false)
{
    return tree.ShowAsString(Velkor::Metadata::ShowAsStringPrefix, false, showValues).GetString();
}
} // namespace VqlTest
