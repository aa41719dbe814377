#pragma once

// Creates one project configuration for an ORM and an MVC framework and fills it from the
// sections of the configuration documents that concern them: global, ORM, MVC, their pairing,
// then each extension of the ORM and its pairing.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/signedByteOrder.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <set>
#include <utility>
#include <vector>

namespace XmlSerialization
{
class CProjectCfgLoader
{
public:
    // One section expression as applied, with the lines of the section elements it selected.
    struct stAppliedSection
    {
        XString expression;
        std::vector<int> lines;
    };

    // Both handles must hold a row.
    CProjectCfgLoader(OrmModel::XOrmFramework orm, OrmModel::XMvcFramework mvc,
                      Velkor::Orm::IOrmEntityManager& entityManager, bool flush);
    // Raises "Orm type [%ts] doesn't exists", then "Mvc type [%ts] doesn't exists", before any row
    // is made.
    CProjectCfgLoader(XString ormName, XString mvcName, Velkor::Orm::IOrmEntityManager& entityManager, bool flush);

    void LoadConfiguration(Velkor::CXmlManipulator& document);
    // Formats one section expression ("%ts" takes a text) and runs every section loader on it;
    // names reach the expression as XPath string literals, never pasted between quotes.
    template <class... TArgs>
    void LoadConfigurationQuery(Velkor::XmlElement root, const char* format, TArgs&&... args)
    {
        RunSectionLoaders(root, XString(XString::FromFormat(format, std::forward<TArgs>(args)...)));
    }

    void LoadDataTypes(Velkor::XmlElement root, XString expression);
    void LoadContainerDataTypes(Velkor::XmlElement root, XString expression);
    void LoadScriptFiles(Velkor::XmlElement root, XString expression);
    void LoadScriptFunctions(Velkor::XmlElement root, XString expression, Velkor::Orm::IOrmObject* target);
    void LoadScriptHooks(Velkor::XmlElement root, XString expression);
    void LoadElementTemplates(Velkor::XmlElement root, XString expression);
    void LoadImportExportFormats(Velkor::XmlElement root, XString expression);
    void LoadInheritanceTypes(Velkor::XmlElement root, XString expression);
    void LoadExternalImporters(Velkor::XmlElement root, XString expression);
    void LoadApplicationSettings(Velkor::XmlElement root, XString expression);

    // "$" constants replaced; a URI or an absolute path as it is; else joined to the document's
    // folder and normalised.
    static Velkor::CFilePath MakeRelativePathsAbsolute(Velkor::CFilePath documentPath, XString path);

    OrmModel::XProjectCfg GetProjectCfg() const { return m_projectCfg; }
    // Every section expression in the order applied, since construction.
    const std::vector<stAppliedSection>& GetAppliedSections() const { return m_appliedSections; }

private:
    void InitializeProjectCfgLoader();
    void RunSectionLoaders(Velkor::XmlElement& root, const XString& expression);
    void LoadScriptFilesOf(std::vector<Velkor::XmlElement> elements);

    bool m_flush;
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::XProjectCfg m_projectCfg;
    XString m_ormName;
    XString m_mvcName;
    std::set<XString, stSignedByteOrder> m_extensionNames;
    OrmModel::XOrmFramework m_orm;
    OrmModel::XMvcFramework m_mvc;
    OrmModel::XExtensionFrameworkArray m_extensions;
    std::vector<stAppliedSection> m_appliedSections;
    // The path of the document being read.
    Velkor::CFilePath m_documentPath;
};
} // namespace XmlSerialization
