/*
 * Fills one datapack per list in the same sequence: Prepare clears the caller's datapack and
 * declares its columns, a query builder selects fields under aliases that repeat those column
 * names, and AppendQueryRows brings the result into the datapack. Project lists pass through
 * OfConfiguration, which turns the project id into a configuration id and filters by it.
 * Application lists read their tables directly, and the two framework lists can be narrowed
 * through a pairing table. The methods return true however many rows the query gives, so an empty
 * list is not reported as a failure.
 */
#include "Services/ModelObjects/serviceConfigurationModels.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/ExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/ContainerType.h"
#include "EditorOrm/OrmModel/projectConfiguration/DataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/ImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/InheritanceType.h"
#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <utility>
#include <vector>

namespace Services
{
namespace
{
using AC = OrmModel::ApplicationConfiguration;
using PC = OrmModel::ProjectConfiguration;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// Stands for "no framework chosen" in the two framework lists, which compare against it before
// they join the pairing table.
const long c_nullId = Velkor::kNullInteger;

// A vector keeps the columns in the order they are written, and DefineColumn is called in that
// order. An entry holds the column name, then its data type paired with its column type.
typedef std::vector<std::pair<const char*, std::pair<DatapackDataType, DatapackColumnType>>> TColumns;

// Brings the datapack to a known shape before a query is appended. It must run before
// AppendQueryRows, because it clears the datapack and because the empty row has to be in place
// before the query rows arrive.
void Prepare(Velkor::CDatapack& datapack, const TColumns& columns, bool emptyRow)
{
    // Clearing comes before the column definitions, so a datapack that is filled a second time
    // does not start from its former content.
    datapack.Clear(true);
    for (const auto& column : columns)
        datapack.DefineColumn(XString(column.first), column.second.first, column.second.second);
    // The row gets no values. Added at this point it becomes the first row, which a combo box can
    // offer as "nothing selected".
    if (emptyRow)
        datapack.AddRow();
}

// Shared by all the lists here: the id travels with its row as an integer, but in a hidden column.
const std::pair<DatapackDataType, DatapackColumnType> c_idColumn{DatapackDataType::Integer, DatapackColumnType::Hidden};
// Shorthand for a string column, so that the column tables below differ only in how the column is
// presented.
std::pair<DatapackDataType, DatapackColumnType> Text(DatapackColumnType type)
{
    return {DatapackDataType::String, type};
}

// Configuration entities are filtered by the id of a project configuration, not by the project id
// that callers hold, so this lookup has to come first.
long ProjectCfgId(Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    OrmModel::CProjectCfgRepository& repository = OrmModel::RepositoryList(entityManager).GetProjectCfgRepository();
    // The repository works through the entity manager it is given, so this is set before the
    // lookup below.
    repository.SetEntityManager(&entityManager);
    return repository.GetProjectCfgIdFromProjectId(projectId);
}

// Adds the source table and the configuration filter for a project list. TTable must have a
// ProjectCfgId field. The alias "e" is fixed here, so callers have to select and sort under "e" as
// well.
template <class TTable>
void OfConfiguration(Velkor::Orm::CQueryBuilder& builder, Velkor::Orm::IOrmEntityManager& entityManager, long projectId)
{
    // Callers have already selected fields from "e" by now; the builder collects the parts, and
    // the query is run later by AppendQueryRows.
    builder.FromEntity<TTable>("e");
    // The configuration id is looked up while this condition is being built, so the lookup is
    // finished before the list query itself runs.
    builder.GetConditions().template AddFieldCondition<typename TTable::ProjectCfgId>(
        "e", XString::FromLong(ProjectCfgId(entityManager, projectId)), Velkor::Orm::enmOperatorEqual);
}
} // namespace

// Name, caption and the file flag are declared editable, unlike the other lists here, where the
// visible columns are read-only. No sort order is set, so the database decides the order of the
// rows.
bool CProjectCfgModelService::GenerateImportExportFormatsDatapackByProjectId(
    Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long projectId, bool addEmptyRow)
{
    Prepare(datapack,
            {{"id", c_idColumn},
             {"caption", Text(DatapackColumnType::Editable)},
             {"name", Text(DatapackColumnType::Editable)},
             {"isFile", {DatapackDataType::Integer, DatapackColumnType::Editable}}},
            addEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    // The aliases must stay equal to the column names given to Prepare. The fields are selected
    // with name before caption, while the datapack declares caption first.
    builder.SelectField<PC::ImportExportFormat::Id>("e", "id");
    builder.SelectField<PC::ImportExportFormat::Name>("e", "name");
    builder.SelectField<PC::ImportExportFormat::Caption>("e", "caption");
    builder.SelectField<PC::ImportExportFormat::IsFile>("e", "isFile");
    OfConfiguration<PC::ImportExportFormat>(builder, entityManager, projectId);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}

// The name is carried in a hidden column and the caption is the visible text, so code can work
// with the name while the user reads the caption.
bool CProjectCfgModelService::GenerateInheritanceTypesDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                          Velkor::CDatapack& datapack, long projectId,
                                                                          bool addEmptyRow)
{
    Prepare(datapack,
            {{"id", c_idColumn},
             {"name", Text(DatapackColumnType::Hidden)},
             {"caption", Text(DatapackColumnType::ReadOnly)}},
            addEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<PC::InheritanceType::Id>("e", "id");
    builder.SelectField<PC::InheritanceType::Name>("e", "name");
    builder.SelectField<PC::InheritanceType::Caption>("e", "caption");
    OfConfiguration<PC::InheritanceType>(builder, entityManager, projectId);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}

// Here the name itself is the visible text, and no caption is selected.
bool CProjectCfgModelService::GenerateDataTypesDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   Velkor::CDatapack& datapack, long projectId,
                                                                   bool addEmptyRow)
{
    Prepare(datapack, {{"id", c_idColumn}, {"name", Text(DatapackColumnType::ReadOnly)}}, addEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<PC::DataType::Id>("e", "id");
    builder.SelectField<PC::DataType::Name>("e", "name");
    OfConfiguration<PC::DataType>(builder, entityManager, projectId);
    // The only project list with a sort order: the query rows come by name, below the empty row if
    // one was asked for.
    builder.AddOrderBy<PC::DataType::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}

// Takes no addEmptyRow argument and passes a fixed true to Prepare, so the result has one row even
// when the configuration defines no container types.
bool CProjectCfgModelService::GenerateContainerTypesDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        Velkor::CDatapack& datapack, long projectId)
{
    Prepare(datapack, {{"id", c_idColumn}, {"name", Text(DatapackColumnType::ReadOnly)}}, true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<PC::ContainerType::Id>("e", "id");
    builder.SelectField<PC::ContainerType::Name>("e", "name");
    OfConfiguration<PC::ContainerType>(builder, entityManager, projectId);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}

// Of the filter values only enmFilterAllWithEmptyRow has an effect here, and it only adds the
// empty row. The other two give the same list of MVC frameworks; the choice of rows depends on
// ormFrameworkId alone.
bool CZurnCfgModelService::GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapack& datapack, long ormFrameworkId,
                                                        TenmOrmMvcFilterType filter)
{
    Prepare(datapack,
            {{"id", c_idColumn},
             {"name", Text(DatapackColumnType::ReadOnly)},
             {"caption", Text(DatapackColumnType::ReadOnly)},
             {"image", Text(DatapackColumnType::ReadOnly)}},
            filter == enmFilterAllWithEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<AC::MvcFramework::Id>("e", "id");
    builder.SelectField<AC::MvcFramework::Name>("e", "name");
    builder.SelectField<AC::MvcFramework::Caption>("e", "caption");
    builder.SelectField<AC::MvcFramework::Image>("e", "image");
    builder.FromEntity<AC::MvcFramework>("e");
    // The join is made only when an ORM framework is given. Joined without a condition, a
    // framework paired with three ORMs would come back three times.
    if (ormFrameworkId != c_nullId)
    {
        // "p" is the pairing row between the two kinds of framework. The condition on it keeps the
        // MVC frameworks that have a pairing with the given ORM.
        builder.JoinEntity<AC::MvcFramework::Associations::MvcWithOrms>("p", "e");
        builder.GetConditions().AddFieldCondition<AC::MvcWithOrm::OrmFrameworkId>(
            "p", XString::FromLong(ormFrameworkId), Velkor::Orm::enmOperatorEqual);
    }
    // VisualOrder decides the order; the name settles it between frameworks with an equal
    // VisualOrder.
    builder.AddOrderBy<AC::MvcFramework::VisualOrder>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    builder.AddOrderBy<AC::MvcFramework::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}

// Mirrors GenerateAvailableMvcDatapack with the two sides of the pairing exchanged, but here the
// filter also limits the rows. Pairing and filter are combined: a framework has to pass both.
bool CZurnCfgModelService::GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapack& datapack, long mvcFrameworkId,
                                                        TenmOrmMvcFilterType filter)
{
    Prepare(datapack,
            {{"id", c_idColumn},
             {"name", Text(DatapackColumnType::ReadOnly)},
             {"caption", Text(DatapackColumnType::ReadOnly)},
             {"image", Text(DatapackColumnType::ReadOnly)},
             {"importSupported", Text(DatapackColumnType::ReadOnly)},
             {"migrationsSupported", Text(DatapackColumnType::ReadOnly)}},
            filter == enmFilterAllWithEmptyRow);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<AC::OrmFramework::Id>("e", "id");
    builder.SelectField<AC::OrmFramework::Name>("e", "name");
    builder.SelectField<AC::OrmFramework::Caption>("e", "caption");
    builder.SelectField<AC::OrmFramework::Image>("e", "image");
    builder.SelectField<AC::OrmFramework::ImportSupport>("e", "importSupported");
    builder.SelectField<AC::OrmFramework::MigrationsSupport>("e", "migrationsSupported");
    builder.FromEntity<AC::OrmFramework>("e");
    if (mvcFrameworkId != c_nullId)
    {
        builder.JoinEntity<AC::OrmFramework::Associations::MvcWithOrms>("p", "e");
        builder.GetConditions().AddFieldCondition<AC::MvcWithOrm::MvcFrameworkId>(
            "p", XString::FromLong(mvcFrameworkId), Velkor::Orm::enmOperatorEqual);
    }
    // The entry is recognised by its stored name, so this text has to change together with that
    // name. The import filter tests the support flag instead and does not look at the name. With
    // enmFilterAllWithEmptyRow neither condition is added.
    if (filter == enmFilterRealFrameworks)
        builder.GetConditions().AddFieldCondition<AC::OrmFramework::Name>("e", "Without ORM",
                                                                          Velkor::Orm::enmOperatorNotEqual);
    else if (filter == enmFilterImportSupported)
        builder.GetConditions().AddFieldCondition<AC::OrmFramework::ImportSupport>("e", "1",
                                                                                   Velkor::Orm::enmOperatorEqual);
    // Same order as in the MVC list: VisualOrder first, then the name for equal values.
    builder.AddOrderBy<AC::OrmFramework::VisualOrder>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    builder.AddOrderBy<AC::OrmFramework::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}

// Takes neither filter nor pairing: the rows are the whole extension table, without an empty row.
bool CZurnCfgModelService::GenerateAvailableExtensionsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                               Velkor::CDatapack& datapack)
{
    Prepare(datapack,
            {{"id", c_idColumn},
             {"name", Text(DatapackColumnType::ReadOnly)},
             {"caption", Text(DatapackColumnType::ReadOnly)}},
            false);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<AC::ExtensionFramework::Id>("e", "id");
    builder.SelectField<AC::ExtensionFramework::Name>("e", "name");
    builder.SelectField<AC::ExtensionFramework::Caption>("e", "caption");
    builder.FromEntity<AC::ExtensionFramework>("e");
    // Sorted by name alone, where the framework lists sort by VisualOrder first.
    builder.AddOrderBy<AC::ExtensionFramework::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}
} // namespace Services
