/*
 * Finds, creates and saves the rows that belong to one project configuration (named rows,
 * settings, templates, script files) and finds the configuration of a project or entity. Look-ups
 * go through inherited finders or a query built with CQueryBuilder; new rows get their key values
 * first and are then handed to Persist. Only ClearAll always flushes, and SaveSettingValue does so
 * on request; after the other creating calls flushing is left to the caller. Reading a setting
 * passes from CApplicationSettingRepository to CProjectCfgRepository, while writing stays in the
 * former.
 */
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/ApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CContainerType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CContainerTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporter.h"
#include "EditorOrm/OrmModel/projectConfiguration/CExternalImporterRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFile.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/Template.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

namespace OrmModel
{
namespace
{
// These name the table descriptions whose nested types serve as columns and associations in the
// queries; the model classes with a leading C, such as CApplicationSetting, are the row objects.
typedef ProjectConfiguration::ApplicationSetting CfgSettingTable;
typedef ProjectConfiguration::ProjectCfg CfgProjectCfgTable;
typedef ProjectConfiguration::Template CfgTemplateTable;
typedef ProjectModel::Project CfgProjectTable;
typedef ProjectModel::Entity CfgEntityTable;

// Query conditions take their value as text, so a numeric id goes through here first: 42 becomes
// "42".
XString CfgIdText(long id)
{
    return XString(std::to_string(id).c_str());
}

// Runs a query that selects whole configuration entities and turns the untyped result into a typed
// handle. The builder must select only ProjectCfg rows, as nothing here checks the type.
XProjectCfg CfgSingleConfiguration(Velkor::Orm::CQueryBuilder& builder)
{
    Velkor::Orm::XOrmObjectBase found = Velkor::Orm::CQuery(builder).GetSingleResult(false);
    XProjectCfg result;
    // Without a match the handle stays empty, so callers test IsEmpty() before using it.
    if (found.GetPtr())
        result.Attach(found.GetPtr());
    return result;
}

// Converts a scalar query result to an id: "12" gives 12, and null or empty text gives
// kNullInteger. A missing row and a row without a configuration therefore look the same to the
// caller.
long CfgIdOrNull(const XString& text)
{
    return text.IsNullOrEmpty() ? Velkor::kNullInteger : text.AsInt(false);
}
} // namespace

// The row is looked up through this repository and persisted through its entity manager.
template <class TBaseRepository, class TObject, class THandle>
THandle CConfigurationRowRepository<TBaseRepository, TObject, THandle>::GetOrCreate(XProjectCfg configuration,
                                                                                    XString name)
{
    // The base class depends on a template parameter, so inherited members are found only through
    // this->.
    Velkor::Orm::IOrmEntityManager& entityManager = this->GetEntityManager();
    THandle found = this->GetByNameAndProjectCfg(name, configuration);
    if (!found.IsEmpty())
        return found;
    THandle created(new TObject());
    // Name and configuration are the two values the look-up above goes by, so both are set before
    // the row is persisted; a later call with the same pair can then find it.
    created->SetName(name);
    created->SetProjectCfg(configuration);
    entityManager.Persist(created.GetPtr());
    return created;
}

// The body of GetOrCreate is visible only in this source file, so other units link against the
// instantiations listed here. A further repository built on the frame needs its own line, or its
// GetOrCreate stays an unresolved symbol.
template class CConfigurationRowRepository<BaseObjects::CApplicationSettingBaseRepository, CApplicationSetting,
                                           XApplicationSetting>;
template class CConfigurationRowRepository<BaseObjects::CContainerTypeBaseRepository, CContainerType, XContainerType>;
template class CConfigurationRowRepository<BaseObjects::CDataTypeBaseRepository, CDataType, XDataType>;
template class CConfigurationRowRepository<BaseObjects::CExternalImporterBaseRepository, CExternalImporter,
                                           XExternalImporter>;
template class CConfigurationRowRepository<BaseObjects::CImportExportFormatBaseRepository, CImportExportFormat,
                                           XImportExportFormat>;
template class CConfigurationRowRepository<BaseObjects::CScriptFileBaseRepository, CScriptFile, XScriptFile>;
template class CConfigurationRowRepository<BaseObjects::CInheritanceTypeBaseRepository, CInheritanceType,
                                           XInheritanceType>;

// The name is passed on unchanged, without the leading slash that SaveSettingValue adds, so
// callers give the full stored key, such as "/a/b".
XString CApplicationSettingRepository::GetValue(long projectCfgId, XString name, XString defaultValue)
{
    return RepositoryList(GetEntityManager())
        .GetProjectCfgRepository()
        .GetConfigurationValueForProjectAndName(projectCfgId, name, defaultValue);
}

// Updates the setting of that key or makes it when missing, so saving twice changes one row
// instead of adding a second.
void CApplicationSettingRepository::SaveSettingValue(XProjectCfg configuration, const XString& name,
                                                     const XString& value, bool flush)
{
    // Stored keys start with a slash: "a/b" becomes "/a/b", while "/a/b" stays as it is. Look-up
    // and creation both use this form; using the raw name in one of them would produce duplicates.
    const XString key = name.StartsWith("/") ? name : XString("/") + name;
    XApplicationSetting setting = GetByNameAndProjectCfg(key, configuration);
    if (setting.IsEmpty())
    {
        setting = XApplicationSetting(new CApplicationSetting());
        setting->SetProjectCfg(configuration);
        setting->SetName(key);
    }
    // New and found settings meet here, so both get the value and both are persisted.
    setting->SetValue(value);
    GetEntityManager().Persist(setting.GetPtr());
    // The flush goes to the entity manager as a whole, not just to this setting. Callers that save
    // many settings can pass false and flush once at the end.
    if (flush)
        GetEntityManager().Flush();
}

// Joins a two-part path: "a" and "b" give "a/b", and the overload above makes it "/a/b".
void CApplicationSettingRepository::SaveSettingValue(XProjectCfg configuration, const XString& a, const XString& b,
                                                     const XString& value, bool flush)
{
    SaveSettingValue(configuration, a + XString("/") + b, value, flush);
}

// Same for three parts: "a", "b" and "c" end up under the key "/a/b/c".
void CApplicationSettingRepository::SaveSettingValue(XProjectCfg configuration, const XString& a, const XString& b,
                                                     const XString& c, const XString& value, bool flush)
{
    SaveSettingValue(configuration, a + XString("/") + b + XString("/") + c, value, flush);
}

// Loads the settings as objects and removes them one by one through the entity manager, then
// flushes once. Unlike the other methods here, it leaves no choice about the flush.
void CApplicationSettingRepository::ClearAll(long projectCfgId)
{
    Velkor::Orm::IOrmEntityManager& entityManager = GetEntityManager();
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectEntity("s");
    builder.FromEntity<CfgSettingTable>("s");
    builder.GetConditions().AddFieldCondition<CfgSettingTable::ProjectCfgId>("s", CfgIdText(projectCfgId),
                                                                             Velkor::Orm::enmOperatorEqual);
    Velkor::Orm::XOrmObjectBaseArray settings = Velkor::Orm::CQuery(builder).GetResult();
    for (size_t i = 0; i < settings->size(); ++i)
        entityManager.Remove(settings->GetAt(i));
    entityManager.Flush();
}

// Reads just the configuration id column of the project row, without loading a project or
// configuration object. An unknown project gives kNullInteger.
long CProjectCfgRepository::GetProjectCfgIdFromProjectId(long projectId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<CfgProjectTable::ProjectCfgId>("p", "cfg");
    builder.FromEntity<CfgProjectTable>("p");
    builder.GetConditions().AddFieldCondition<CfgProjectTable::Id>("p", CfgIdText(projectId),
                                                                   Velkor::Orm::enmOperatorEqual);
    return CfgIdOrNull(Velkor::Orm::CQuery(builder).GetScalarResult());
}

long CProjectCfgRepository::GetProjectCfgIdFromEntityId(long entityId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<CfgProjectTable::ProjectCfgId>("p", "cfg");
    builder.FromEntity<CfgProjectTable>("p");
    // The first alias is the newly joined table, the second the one it is joined from: entity "e"
    // hangs on project "p". The condition can then go by the entity while the selected column
    // comes from its project.
    builder.JoinEntity<CfgProjectTable::Associations::Entities>("e", "p");
    builder.GetConditions().AddFieldCondition<CfgEntityTable::Id>("e", CfgIdText(entityId),
                                                                  Velkor::Orm::enmOperatorEqual);
    return CfgIdOrNull(Velkor::Orm::CQuery(builder).GetScalarResult());
}

// Unlike GetProjectCfgIdFromProjectId, this yields the configuration object, so the query starts
// at the configuration and reaches the project through a join. The handle is empty when nothing
// matches.
XProjectCfg CProjectCfgRepository::GetProjectCfgFromProjectId(long projectId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("pCfg");
    builder.FromEntity<CfgProjectCfgTable>("pCfg");
    builder.JoinEntity<CfgProjectCfgTable::Associations::OwnerProject>("p", "pCfg");
    builder.GetConditions().AddFieldCondition<CfgProjectTable::Id>("p", CfgIdText(projectId),
                                                                   Velkor::Orm::enmOperatorEqual);
    return CfgSingleConfiguration(builder);
}

XProjectCfg CProjectCfgRepository::GetProjectCfgFromEntityId(long entityId)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("pCfg");
    builder.FromEntity<CfgProjectCfgTable>("pCfg");
    builder.JoinEntity<CfgProjectCfgTable::Associations::OwnerProject>("p", "pCfg");
    // This join starts from "p", so it follows the one that introduces that alias. The chain runs
    // from configuration to project to entity.
    builder.JoinEntity<CfgProjectTable::Associations::Entities>("e", "p");
    builder.GetConditions().AddFieldCondition<CfgEntityTable::Id>("e", CfgIdText(entityId),
                                                                  Velkor::Orm::enmOperatorEqual);
    return CfgSingleConfiguration(builder);
}

// Fetches the value by configuration id and exact name. The default stands in for a missing
// setting and also for one stored with an empty value, so a caller can't tell the two apart: a
// stored "" with default "x" gives "x".
XString CProjectCfgRepository::GetConfigurationValueForProjectAndName(long projectCfgId, XString name,
                                                                      XString defaultValue)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectField<CfgSettingTable::Value>("s", "v");
    builder.FromEntity<CfgSettingTable>("s");
    builder.JoinEntity<CfgSettingTable::Associations::ProjectCfg>("pc", "s");
    builder.GetConditions().AddFieldCondition<CfgProjectCfgTable::Id>("pc", CfgIdText(projectCfgId),
                                                                      Velkor::Orm::enmOperatorEqual);
    builder.GetConditions().AddFieldCondition<CfgSettingTable::Name>("s", name, Velkor::Orm::enmOperatorEqual);
    const XString value = Velkor::Orm::CQuery(builder).GetScalarResult();
    return value.IsNullOrEmpty() ? defaultValue : value;
}

// Collects the names in the order of the configuration's own file array. The handle must not be
// empty, since it is dereferenced at once.
CScriptFileRepository::TlistOfScriptFiles CScriptFileRepository::GetListOfScriptFiles(XProjectCfg configuration)
{
    TlistOfScriptFiles names;
    XScriptFileArray files = configuration->GetScriptFiles(false);
    for (size_t i = 0; i < files->size(); ++i)
        names.push_back(files->GetAt(i)->GetName());
    return names;
}

CScriptFileRepository::TlistOfScriptFiles CScriptFileRepository::GetListOfScriptFiles(long configurationId)
{
    XProjectCfg configuration =
        RepositoryList(GetEntityManager()).GetProjectCfgRepository().GetById(static_cast<int>(configurationId));
    // An unknown id raises here, because the overload called below needs a real configuration.
    if (configuration.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid ProjectCfgId [%d]", static_cast<int>(configurationId));
    return GetListOfScriptFiles(configuration);
}

// A template is identified by element, use case, selector and configuration together, so it can't
// use the frame's look-up by name. A new one has just these four values set; its content is for
// the caller to fill in.
XTemplate CTemplateRepository::GetOrCreate(XProjectCfg configuration, XString element, XString useCase,
                                           XString selector)
{
    XTemplate found = GetByElementAndUseCaseAndSelectorAndProjectCfg(configuration, element, useCase, selector);
    if (!found.IsEmpty())
        return found;
    XTemplate created(new CTemplate());
    created->SetElement(element);
    created->SetUseCase(useCase);
    created->SetSelector(selector);
    created->SetProjectCfg(configuration);
    GetEntityManager().Persist(created.GetPtr());
    return created;
}

// Never creates a row. A missing template gives the null string, whereas a found one gives its
// content as it is, even when empty.
XString CTemplateRepository::GetTemplateContent(XProjectCfg configuration, XString element, XString useCase,
                                                XString selector)
{
    XTemplate found = GetByElementAndUseCaseAndSelectorAndProjectCfg(configuration, element, useCase, selector);
    return found.IsEmpty() ? XString(XString::GetNullString()) : found->GetContent();
}

// Lists the selectors of one element and use case as a datapack with the columns name, caption and
// group. The configuration must be a real one, as its id is read for the condition.
Velkor::XDatapack CTemplateRepository::GetTemplateSelectors(XProjectCfg configuration, XString element, XString useCase)
{
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.FromEntity<CfgTemplateTable>("t");
    builder.SelectField<CfgTemplateTable::Selector>("t", "s");
    builder.SelectField<CfgTemplateTable::Caption>("t", "c");
    builder.SelectField<CfgTemplateTable::CaptionGroup>("t", "cg");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<CfgTemplateTable::ProjectCfgId>("t", CfgIdText(configuration->GetId()),
                                                                 Velkor::Orm::enmOperatorEqual);
    conditions.AddFieldCondition<CfgTemplateTable::Element>("t", element, Velkor::Orm::enmOperatorEqual);
    conditions.AddFieldCondition<CfgTemplateTable::UseCase>("t", useCase, Velkor::Orm::enmOperatorEqual);
    // Group comes before caption in the ordering, so rows of one group arrive next to each other,
    // sorted by caption within it.
    builder.AddOrderBy<CfgTemplateTable::CaptionGroup>("t", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    builder.AddOrderBy<CfgTemplateTable::Caption>("t", true, Velkor::Orm::DataTypes::enmDataTypeNone);

    Velkor::XDatapack selectors = Velkor::NewDatapack();
    Velkor::Orm::XArrayResult rows = Velkor::Orm::CQuery(builder).GetArrayResult(Velkor::kNullInteger);
    // Without a result the caller still gets a datapack, just one with no rows.
    if (!rows.Get())
        return selectors;
    for (size_t row = 0; row < rows->GetRowsCount(); ++row)
    {
        Velkor::XDatapackRow added =
            selectors->AddRowHelper(XString(XString::GetNullString()), Velkor::CDatapack::enmSharedRow);
        // "s", "c" and "cg" are the aliases given to SelectField above; renaming one there means
        // renaming it here too.
        added->SetValueString(XString("name"), rows->GetRowData(row, "s"));
        added->SetValueString(XString("caption"), rows->GetRowData(row, "c"));
        added->SetValueString(XString("group"), rows->GetRowData(row, "cg"));
    }
    return selectors;
}
} // namespace OrmModel
