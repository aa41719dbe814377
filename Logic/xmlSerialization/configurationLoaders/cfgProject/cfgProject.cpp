/*
 * Turns the matching sections of XML configuration documents into rows that belong to one project
 * configuration row. A constructor settles the two frameworks, gathers the extension names and
 * persists that row; LoadConfiguration can then be called once per document, and builds XPath
 * expressions that RunSectionLoaders hands to the section loaders in turn. Rows found by a key are
 * updated in place, so a later section or document overwrites an earlier one, while script hooks
 * pile up. The document path is shared state, set at the start of a load because relative script
 * paths are resolved against it.
 */
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/cfgProject.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtension.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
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
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFile.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptHook.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/attributeTypeLoader.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/pathConstantsHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMapObject.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"

#include <cctype>
#include <cstring>

namespace XmlSerialization
{
using Velkor::CFilePath;
using Velkor::XmlElement;
namespace MessageCenter = Velkor::MessageCenter;

namespace
{
// Compared in exact letter case, so "import-FUNCTION" does not end in it.
const char* const s_functionPostfix = "-function";

// Picks the quoting for a name that goes into an expression: O'Neil comes back as "O'Neil" in
// double quotes, where plain single quotes would end the literal after the O.
XString Literal(const XString& text)
{
    return Velkor::XmlManipulatorInternals::MakeXPathStringLiteral(text);
}

// Copies the hits into a vector, so a caller can test for empty and loop without handling a
// missing list.
std::vector<XmlElement> Select(XmlElement& root, const XString& expression)
{
    std::vector<XmlElement> result;
    // No namespace is registered, so the unprefixed names in the expressions match elements in no
    // namespace; a section under xmlns='urn:y' is not selected.
    Velkor::XmlElementList list = root->GetXPathAsElements(expression.GetString(), Velkor::XmlNamespaceList2());
    if (list)
        result.assign(list->begin(), list->end());
    return result;
}

// Extends a section expression by two steps: "//global-configuration" with "data-types" and
// "data-type" gives "//global-configuration/data-types/data-type". Because it extends the
// expression rather than one element, it reaches into all the sections that the expression
// selects.
XString Child(const XString& expression, const char* container, const char* item)
{
    return XString(XString::FromFormat("%ts/%ts/%ts", expression, XString(container), XString(item)));
}

// Asked before a trace call so that nothing is formatted while the channel is off.
bool TraceActive()
{
    return Velkor::IsChannelActive(MessageCenter::g_channelTrace);
}

// Stays silent for an empty selection, so the trace shows headings just for kinds that occur in
// the section.
void TraceHeading(const std::vector<XmlElement>& elements, const char* heading)
{
    if (!elements.empty() && TraceActive())
        VK_TRACE(MessageCenter::g_channelTrace, "%s", heading);
}

// "get-module-info-function" gives "scriptFunctionGetModuleInfo".
XString ScriptFunctionColumn(const XString& type)
{
    // A missing type attribute is read as an empty text, which then fails the postfix test and
    // raises the same error as a wrong type.
    const std::string text = type.IsNull() ? std::string() : std::string(type.GetString());
    const size_t postfix = std::strlen(s_functionPostfix);
    // The length is compared first because the subtraction is unsigned: "function" has 8
    // characters against the postfix's 9, and the start position would wrap round.
    if (text.size() < postfix || text.compare(text.size() - postfix, postfix, s_functionPostfix) != 0)
        VK_THROW_EXCEPTION_MSG("Invalid script function def. Postfix `%ts` required", XString(s_functionPostfix));
    const std::string rest = text.substr(0, text.size() - postfix);
    std::string stem;
    bool upper = true;
    // Raises the first letter of each hyphen-separated part and drops the hyphens. Other letters
    // keep their case, so "import" and "Import" both give "Import".
    for (char c : rest)
    {
        if (c == '-')
        {
            upper = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char above 0x7F can have.
        stem += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return XString(("scriptFunction" + stem).c_str());
}

// Sets the named column of the row through its property holder.
void SetColumn(Velkor::Orm::IOrmObject& row, const XString& column, const XString& value)
{
    // The try block spans the name lookup as well as the search below it, so either failure leaves
    // with the column name in its trace data.
    try
    {
        const Velkor::Orm::ModelMap::CFieldMap& field = row.GetEntityMap().GetFieldByName(column);
        for (Velkor::Orm::IOrmObjectProperty* property : row.GetDataHolder().GetPropertyList())
        {
            // Matches by the identity of the field map, not by name. The cast to the base class
            // gives both addresses the same type before they are compared.
            if (&property->GetFieldMap() == static_cast<const Velkor::Orm::ModelMap::IModelMapObject*>(&field))
            {
                property->SetValue(value);
                return;
            }
        }
        // Reached when the entity map knows the column but no property of this row carries it.
        VK_THROW_EXCEPTION_MSG("Can't find field with name [%ts]", column);
    }
    catch (Velkor::CException& e)
    {
        e.AppendTraceData(XString("Can't set script name to field [%ts]"), column);
        // Rethrows the caught object itself, so the message stays as raised and the appended trace
        // data travels with it.
        throw;
    }
}

// Takes in the text of nested elements too: x<b>y</b> gives "xy".
XString TextContent(XmlElement& element)
{
    return element->GetContent(false);
}
} // namespace

CProjectCfgLoader::CProjectCfgLoader(OrmModel::XOrmFramework orm, OrmModel::XMvcFramework mvc,
                                     Velkor::Orm::IOrmEntityManager& entityManager, bool flush)
    : m_flush(flush), m_entityManager(entityManager), m_orm(orm), m_mvc(mvc)
{
    // The names are read back from the rows, since the section expressions compare them with the
    // name attributes letter by letter.
    m_ormName = m_orm->GetName();
    m_mvcName = m_mvc->GetName();
    InitializeProjectCfgLoader();
}

CProjectCfgLoader::CProjectCfgLoader(XString ormName, XString mvcName, Velkor::Orm::IOrmEntityManager& entityManager,
                                     bool flush)
    : m_flush(flush), m_entityManager(entityManager), m_ormName(ormName), m_mvcName(mvcName)
{
    OrmModel::RepositoryList repositories(m_entityManager);
    m_orm = repositories.GetOrmFrameworkRepository().GetByName(ormName);
    m_mvc = repositories.GetMvcFrameworkRepository().GetByName(mvcName);
    // Both checks have to come before the initialisation, which reads through m_orm and persists a
    // new row.
    if (m_orm.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Orm type [%ts] doesn't exists", ormName);
    if (m_mvc.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Mvc type [%ts] doesn't exists", mvcName);
    InitializeProjectCfgLoader();
}

// Shared last step of both constructors; m_orm and m_mvc must be set by then. It leaves a
// persisted project row behind even if no document is loaded afterwards.
void CProjectCfgLoader::InitializeProjectCfgLoader()
{
    OrmModel::XOrmAndExtensionArray pairings = m_orm->GetOrmAndExtension(false);
    for (size_t i = 0; i < pairings->size(); ++i)
    {
        OrmModel::XExtensionFramework extension = pairings->GetAt(i)->GetExtensionFramework(false);
        // A pairing without an extension row has no name to look for, so it is passed over.
        if (extension.IsEmpty())
            continue;
        m_extensions->Add(extension.GetPtr());
        // The set drops repeated names and fixes the order in which LoadConfiguration visits the
        // extensions. Added as beta, O'Neil, Alpha, they are visited as Alpha, O'Neil, beta.
        m_extensionNames.insert(extension->GetName());
    }
    m_projectCfg = OrmModel::XProjectCfg(new OrmModel::CProjectCfg());
    m_projectCfg->SetOrm(m_orm);
    m_projectCfg->SetMvc(m_mvc);
    m_entityManager.Persist(m_projectCfg.GetPtr());
}

void CProjectCfgLoader::LoadConfiguration(Velkor::CXmlManipulator& document)
{
    // Has to be set before the first query, because script files in this document are resolved
    // against it. The next call replaces it.
    m_documentPath = document.GetFileName(true);
    if (TraceActive())
        VK_TRACE(MessageCenter::g_channelTrace, "Loading Project configuration [%ts]\n", m_documentPath.GetAsString());
    XmlElement root = document.GetRootElement();
    // A document without a root element adds nothing, but the flush below still takes place.
    if (root)
    {
        // The order of the queries is the order of precedence: general sections come first, so
        // that more specific ones can overwrite the same keys. The leading "//" finds a section at
        // any depth, for instance inside a grouping element.
        LoadConfigurationQuery(root, "//%ts", XString("global-configuration"));
        if (!m_ormName.IsNull())
            LoadConfigurationQuery(root, "//%ts[@name=%ts]", XString("orm-configuration"), Literal(m_ormName));
        if (!m_mvcName.IsNull())
            LoadConfigurationQuery(root, "//%ts[@name=%ts]", XString("mvc-configuration"), Literal(m_mvcName));
        // Both attributes must match, so a pairing of the same MVC framework with another ORM is
        // left out.
        if (!m_ormName.IsNull() && !m_mvcName.IsNull())
            LoadConfigurationQuery(root, "//%ts[@mvc-name=%ts and @orm-name=%ts]", XString("mvc-support-orm"),
                                   Literal(m_mvcName), Literal(m_ormName));
        // Each extension's own section runs before its pairing with the ORM, so the pairing has
        // the last word on a shared key.
        for (const XString& extension : m_extensionNames)
        {
            LoadConfigurationQuery(root, "//%ts[@name=%ts]", XString("extension-configuration"), Literal(extension));
            LoadConfigurationQuery(root, "//%ts[@extension-name=%ts and @orm-name=%ts]",
                                   XString("orm-support-extension"), Literal(extension), Literal(m_ormName));
        }
    }
    // Runs once per document. With m_flush off, writing the rows is left to the caller, who can
    // then flush once after several documents.
    if (m_flush)
        m_entityManager.Flush();
}

void CProjectCfgLoader::RunSectionLoaders(XmlElement& root, const XString& expression)
{
    stAppliedSection applied;
    applied.expression = expression;
    for (XmlElement& section : Select(root, expression))
        applied.lines.push_back(section->GetElementLine());
    // Recorded before the early return, so an expression that selected nothing still shows up,
    // with an empty list of lines.
    m_appliedSections.push_back(applied);
    // Every loader reads below the sections: an expression that selects none loads nothing.
    if (applied.lines.empty())
        return;

    LoadDataTypes(root, expression);
    LoadContainerDataTypes(root, expression);
    LoadScriptFiles(root, expression);
    // The functions of a section go into columns of the project row itself; external importers
    // handle their own functions in LoadExternalImporters.
    LoadScriptFunctions(root, expression, m_projectCfg.GetPtr());
    LoadScriptHooks(root, expression);
    LoadElementTemplates(root, expression);
    LoadImportExportFormats(root, expression);
    LoadInheritanceTypes(root, expression);
    LoadExternalImporters(root, expression);
    LoadApplicationSettings(root, expression);

    // The attribute type loader is built anew for each expression and gets the project row to
    // attach to.
    CZurnAttributeTypeLoader attributeTypes(m_entityManager, m_projectCfg);
    attributeTypes.LoadAttributeTypes(root, expression);
}

void CProjectCfgLoader::LoadDataTypes(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "data-types", "data-type"));
    TraceHeading(elements, "  - Loading data types\n");
    OrmModel::CDataTypeRepository& repository = OrmModel::RepositoryList(m_entityManager).GetDataTypeRepository();
    for (const XmlElement& element : elements)
    {
        const XString name = element->GetAttribute("name");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts\n", name);
        // Looked up by project and name, so a "string" type named in both the global and the ORM
        // section ends as one row.
        OrmModel::XDataType row = repository.GetOrCreate(m_projectCfg, name);
        m_entityManager.Persist(row.GetPtr());
    }
}

// Container types sit beside the data types under the same "data-types" element but go to a table
// of their own.
void CProjectCfgLoader::LoadContainerDataTypes(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "data-types", "container-type"));
    // Leaves before the flag is touched: a section without container types neither sets nor clears
    // the support that another section switched on.
    if (elements.empty())
        return;
    m_projectCfg->SetIsDatatypeContainerSupport(1);
    m_entityManager.Persist(m_projectCfg.GetPtr());
    TraceHeading(elements, "  - Loading container types\n");
    OrmModel::CContainerTypeRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetContainerTypeRepository();
    for (const XmlElement& element : elements)
    {
        const XString name = element->GetAttribute("name");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts\n", name);
        OrmModel::XContainerType row = repository.GetOrCreate(m_projectCfg, name);
        m_entityManager.Persist(row.GetPtr());
    }
}

void CProjectCfgLoader::LoadScriptFiles(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "script-settings", "script-file"));
    TraceHeading(elements, "  - Loading script files\n");
    LoadScriptFilesOf(elements);
}

// Shared by the plain script files and those of external importers; in both cases the rows belong
// to the project.
void CProjectCfgLoader::LoadScriptFilesOf(std::vector<XmlElement> elements)
{
    OrmModel::CScriptFileRepository& repository = OrmModel::RepositoryList(m_entityManager).GetScriptFileRepository();
    for (XmlElement& element : elements)
    {
        // Resolved before the lookup because the resolved path is the key. Two spellings of one
        // relative path therefore meet in one row.
        const CFilePath resolved = MakeRelativePathsAbsolute(m_documentPath, element->GetAttribute("name"));
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts\n", resolved.GetAsString());
        OrmModel::XScriptFile row = repository.GetOrCreate(m_projectCfg, resolved.GetPathInUniversalFormat());
        row->SetStorageFile(resolved.GetAsString());
        m_entityManager.Persist(row.GetPtr());
    }
}

// Writes each function name into the column that its type selects, so "file-scanner-function"
// fills scriptFunctionFileScanner. A second function of the same type replaces the first.
void CProjectCfgLoader::LoadScriptFunctions(XmlElement root, XString expression, Velkor::Orm::IOrmObject* target)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "script-settings", "function"));
    TraceHeading(elements, "  - Loading script functions\n");
    for (const XmlElement& element : elements)
    {
        const XString name = element->GetAttribute("name");
        const XString type = element->GetAttribute("type");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts [%ts]\n", name, type);
        SetColumn(*target, ScriptFunctionColumn(type), name);
        m_entityManager.Persist(target);
    }
}

void CProjectCfgLoader::LoadScriptHooks(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "script-settings", "hook"));
    TraceHeading(elements, "  - Loading script hooks\n");
    for (const XmlElement& element : elements)
    {
        const XString name = element->GetAttribute("name");
        const XString type = element->GetAttribute("type");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts[%ts]\n", name, type);
        // Made without a lookup, so the same name and type in three sections gives three rows.
        OrmModel::XScriptHook hook(new OrmModel::CScriptHook());
        hook->SetProjectCfg(m_projectCfg);
        hook->SetType(type);
        hook->SetName(name);
        m_entityManager.Persist(hook.GetPtr());
    }
}

void CProjectCfgLoader::LoadElementTemplates(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "element-templates", "template"));
    TraceHeading(elements, "  - Loading templates\n");
    OrmModel::CTemplateRepository& repository = OrmModel::RepositoryList(m_entityManager).GetTemplateRepository();
    for (XmlElement element : elements)
    {
        XString elementName = element->GetAttribute("element");
        XString useCase = element->GetAttribute("use-case");
        XString selector = element->GetAttribute("selector");
        // Just a missing attribute gets the default; an empty one is kept as it is.
        if (selector.IsNull())
            selector = XString("none");
        XString caption = element->GetAttribute("caption");
        // Runs before the older form below changes the selector. A template with name='blank' and
        // no caption thus ends with selector "blank" but caption "none".
        if (caption.IsNull())
            caption = selector;
        const XString captionGroup = element->GetAttribute("caption-group");
        const XString olderName = element->GetAttribute("name");
        // Accepts the older form, which has a name and no element. With name='blank' and
        // use-case='new-project' it becomes element "project", use case "wizard-create", selector
        // "blank"; other use cases give element "field".
        if (!olderName.IsNull() && elementName.IsNullOrEmpty())
        {
            selector = olderName;
            elementName = XString(useCase == XString("new-project") ? "project" : "field");
            useCase = XString("wizard-create");
        }
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts(u:%ts, s:%ts, c:%ts, cg:%ts)\n", elementName, useCase,
                     selector, caption, captionGroup);
        // Element and use case are part of the row's key, so neither may be empty. The older form
        // has had both filled in by now.
        if (elementName.IsNullOrEmpty() || useCase.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Invalid <template> element, missing `element` or `use-case`");

        // A single child element is stored without its <template> wrapper. With none or several,
        // the template element itself is stored, which keeps the content down to one root.
        XmlElement content = element->GetChildElementsCount() == 1 ? element->GetFirstChildElement() : element;
        Velkor::CXmlManipulator copy;
        copy.NewDocumentFromNode(*element->GetXmlManipulator(), content);
        // Keyed by project, element, use case and selector; a later template with the same key
        // replaces content, caption and caption group.
        OrmModel::XTemplate row = repository.GetOrCreate(m_projectCfg, elementName, useCase, selector);
        row->SetContent(copy.SaveToBuffer(true));
        row->SetCaption(caption);
        row->SetCaptionGroup(captionGroup);
        m_entityManager.Persist(row.GetPtr());
    }
}

void CProjectCfgLoader::LoadImportExportFormats(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements =
        Select(root, Child(expression, "import-export-formats", "import-export-format"));
    TraceHeading(elements, "  - Loading import export formats\n");
    OrmModel::CImportExportFormatRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetImportExportFormatRepository();
    for (const XmlElement& element : elements)
    {
        const XString name = element->GetAttribute("name");
        const XString type = element->GetAttribute("type");
        const XString caption = element->GetAttribute("caption");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts [%ts]\n", name, type);
        OrmModel::XImportExportFormat row = repository.GetOrCreate(m_projectCfg, name);
        // The comparison is exact: "file" sets the flag, "File" does not.
        row->SetIsFile(!type.IsNull() && type == XString("file"));
        // Falls back on the name, so a format has something to show without a caption.
        row->SetCaption(caption.IsNullOrEmpty() ? name : caption);
        m_entityManager.Persist(row.GetPtr());
    }
}

void CProjectCfgLoader::LoadInheritanceTypes(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "inheritances-types", "inheritance-type"));
    TraceHeading(elements, "  - Loading inheritance types\n");
    OrmModel::CInheritanceTypeRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetInheritanceTypeRepository();
    for (const XmlElement& element : elements)
    {
        const XString name = element->GetAttribute("name");
        const XString caption = element->GetAttribute("caption");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts [%ts]\n", name, caption);
        OrmModel::XInheritanceType row = repository.GetOrCreate(m_projectCfg, name);
        // Stored as read, with no fallback on the name: a type without a caption keeps a null one.
        row->SetCaption(caption);
        m_entityManager.Persist(row.GetPtr());
    }
}

void CProjectCfgLoader::LoadExternalImporters(XmlElement root, XString expression)
{
    // These elements lie directly below the section with no container between, so the path has one
    // step where Child would add two.
    const std::vector<XmlElement> elements =
        Select(root, XString(XString::FromFormat("%ts/%ts", expression, XString("external-importer"))));
    TraceHeading(elements, "  - Loading external importers\n");
    OrmModel::CExternalImporterRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetExternalImporterRepository();
    for (XmlElement element : elements)
    {
        const XString name = element->GetAttribute("name");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts\n", name);
        OrmModel::XExternalImporter importer = repository.GetOrCreate(m_projectCfg, name);
        // The expression is relative and starts at this importer, which keeps the functions of its
        // siblings out.
        for (const XmlElement& function : Select(element, XString("script-settings/function")))
        {
            // The column must exist on the importer's own entity: "import-function" is accepted,
            // while "export-function" raises from SetColumn.
            SetColumn(*importer.GetPtr(), ScriptFunctionColumn(function->GetAttribute("type")),
                      function->GetAttribute("name"));
            m_entityManager.Persist(importer.GetPtr());
        }
        LoadScriptFilesOf(Select(element, XString("script-settings/script-file")));
    }
}

void CProjectCfgLoader::LoadApplicationSettings(XmlElement root, XString expression)
{
    const std::vector<XmlElement> elements = Select(root, Child(expression, "application-settings", "setting"));
    TraceHeading(elements, "  - Loading application settings\n");
    OrmModel::CApplicationSettingRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetApplicationSettingRepository();
    for (XmlElement element : elements)
    {
        const XString name = element->GetAttribute("name");
        XString value = element->GetAttribute("value");
        // The attribute wins when it has a value. Otherwise the element's text is used, so
        // value='' around x<b>y</b> gives "xy".
        if (value.IsNullOrEmpty())
            value = TextContent(element);
        // Keeps a null from reaching SetValue when there is neither attribute nor text.
        if (value.IsNull())
            value = XString("");
        if (TraceActive())
            VK_TRACE(MessageCenter::g_channelTrace, "     - %ts\n", name);
        OrmModel::XApplicationSetting row = repository.GetOrCreate(m_projectCfg, name);
        row->SetValue(value);
        m_entityManager.Persist(row.GetPtr());
    }
}

CFilePath CProjectCfgLoader::MakeRelativePathsAbsolute(CFilePath documentPath, XString path)
{
    // Constants go first, since a replaced constant may turn the path into an absolute one or a
    // URI.
    const XString text = Velkor::CPathConstantsHelper::ReplaceFilePathConstants(path);
    const std::string raw = text.IsNull() ? std::string() : std::string(text.GetString());
    const size_t marker = raw.find("://");
    bool uri = marker != std::string::npos && marker > 0;
    for (size_t i = 0; uri && i < marker; ++i)
        uri = std::isalpha(static_cast<unsigned char>(raw[i])) != 0;
    CFilePath result(text);
    // Returned as given, without normalising and without needing a document path.
    if (uri || result.IsAbsolutePath())
        return result;
    if (documentPath.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't compute absolute path because ConfigurationXML path is missing");
    // Joins to the folder of the document: "../Scripts/./b.js" in
    // "/cfg/Configurations/d.maroka.cfg.xml" becomes "/cfg/Scripts/b.js" once normalised.
    CFilePath joined(documentPath.GetPath(), result);
    joined.NormalizePath();
    return joined;
}
} // namespace XmlSerialization
