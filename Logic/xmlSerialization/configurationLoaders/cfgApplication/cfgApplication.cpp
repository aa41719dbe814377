#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/cfgApplication.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporter.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtension.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtensionRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace XmlSerialization
{
using Velkor::CFilePath;
using Velkor::XmlElement;

namespace
{
bool IsGiven(const XString& value)
{
    return !value.IsNullOrEmpty();
}

// The elements an expression selects from the node, in document order.
std::vector<XmlElement> Select(XmlElement& node, const char* expression)
{
    std::vector<XmlElement> result;
    Velkor::XmlElementList list = node->GetXPathAsElements(expression, Velkor::XmlNamespaceList2());
    if (list)
        result.assign(list->begin(), list->end());
    return result;
}

// The first value an expression selects below the element, or null.
XString SelectValue(XmlElement& element, const char* expression)
{
    Velkor::XmlNode node = element->GetXPathOne(expression, Velkor::XmlNamespaceList2());
    return node ? node->GetContent(false) : String::NullString();
}

// Caption, image and visual order of a framework row.
template <class THandle>
void SetFrameworkValues(THandle& framework, XmlElement& element)
{
    const XString caption = element->GetAttribute("caption");
    const XString visualOrder = element->GetAttribute("visual-order");
    const CFilePath image = CApplicationCfgLoader::MakePathAbsolute(CFilePath(element->GetAttribute("image")), element);
    if (IsGiven(caption))
        framework->SetCaption(caption);
    if (!image.IsEmpty())
        framework->SetImage(image.GetAsString());
    if (IsGiven(visualOrder))
        framework->SetVisualOrder(visualOrder.AsInt(false));
}
} // namespace

CApplicationCfgLoader::CApplicationCfgLoader(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
}

void CApplicationCfgLoader::LoadConfiguration(Velkor::CXmlManipulator& document)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace, "Loading ZURN configuration [%ts]\n",
             document.GetFileName(true).GetAsString());
    XmlElement root = document.GetRootElement();
    if (root)
    {
        LoadMvcList(root);
        LoadOrmList(root);
        LoadMvcSupportOrmList(root);
        LoadExtensionList(root);
        LoadOrmSupportExtenionList(root);
        LoadProjectImporterList(root);
    }
    m_entityManager.Flush();
}

void CApplicationCfgLoader::LoadMvcList(XmlElement& root)
{
    OrmModel::CMvcFrameworkRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetMvcFrameworkRepository();
    for (XmlElement& element : Select(root, "mvc-configuration"))
    {
        OrmModel::XMvcFramework framework = repository.GetOrCreate(element->GetAttribute("name"));
        SetFrameworkValues(framework, element);
        m_entityManager.Persist(framework.GetPtr());
    }
}

void CApplicationCfgLoader::LoadOrmList(XmlElement& root)
{
    OrmModel::COrmFrameworkRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetOrmFrameworkRepository();
    for (XmlElement& element : Select(root, "orm-configuration"))
    {
        OrmModel::XOrmFramework framework = repository.GetOrCreate(element->GetAttribute("name"));
        SetFrameworkValues(framework, element);
        if (IsGiven(SelectValue(element, "script-settings/function[@type='import-function']/@name")))
            framework->SetImportSupport(true);
        if (SelectValue(element, "application-settings/setting[@name='Model/Migrations/Allow']/@value").AsBool(false))
            framework->SetMigrationsSupport(true);
        m_entityManager.Persist(framework.GetPtr());
    }
}

void CApplicationCfgLoader::LoadMvcSupportOrmList(XmlElement& root)
{
    OrmModel::RepositoryList repositories(m_entityManager);
    for (XmlElement& element : Select(root, "mvc-support-orm"))
    {
        OrmModel::XMvcFramework mvc =
            repositories.GetMvcFrameworkRepository().GetOrCreate(element->GetAttribute("mvc-name"));
        OrmModel::XOrmFramework orm =
            repositories.GetOrmFrameworkRepository().GetOrCreate(element->GetAttribute("orm-name"));
        repositories.GetMvcWithOrmRepository().GetOrCreate(mvc, orm);
    }
}

void CApplicationCfgLoader::LoadExtensionList(XmlElement& root)
{
    OrmModel::CExtensionFrameworkRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetExtensionFrameworkRepository();
    for (XmlElement& element : Select(root, "extension-configuration"))
    {
        OrmModel::XExtensionFramework extension = repository.GetOrCreate(element->GetAttribute("name"));
        const XString caption = element->GetAttribute("caption");
        if (IsGiven(caption))
            extension->SetCaption(caption);
        m_entityManager.Persist(extension.GetPtr());
    }
}

// A name that no document defines creates its framework with the name only, as the
// MVC-ORM pairings do.
void CApplicationCfgLoader::LoadOrmSupportExtenionList(XmlElement& root)
{
    OrmModel::RepositoryList repositories(m_entityManager);
    for (XmlElement& element : Select(root, "orm-support-extension"))
    {
        OrmModel::XExtensionFramework extension =
            repositories.GetExtensionFrameworkRepository().GetOrCreate(element->GetAttribute("extension-name"));
        OrmModel::XOrmFramework orm =
            repositories.GetOrmFrameworkRepository().GetOrCreate(element->GetAttribute("orm-name"));
        OrmModel::XOrmAndExtension pairing = repositories.GetOrmAndExtensionRepository().GetOrCreate(extension, orm);
        m_entityManager.Persist(pairing.GetPtr());
    }
}

void CApplicationCfgLoader::LoadProjectImporterList(XmlElement& root)
{
    OrmModel::CNewProjectImporterRepository& repository =
        OrmModel::RepositoryList(m_entityManager).GetNewProjectImporterRepository();
    for (XmlElement& element : Select(root, "//external-importer"))
    {
        const XString description = element->GetAttribute("description");
        const XString caption = element->GetAttribute("caption");
        const CFilePath image = MakePathAbsolute(CFilePath(element->GetAttribute("image")), element);
        OrmModel::XNewProjectImporter importer = repository.GetOrCreate(element->GetAttribute("name"));
        if (IsGiven(description))
            importer->SetDescription(description);
        if (IsGiven(caption))
            importer->SetCaption(caption);
        if (!image.IsEmpty())
            importer->SetImage(image.GetAsString());
        m_entityManager.Persist(importer.GetPtr());
    }
}

CFilePath CApplicationCfgLoader::MakePathAbsolute(CFilePath path, XmlElement& element)
{
    if (path.IsEmpty() || path.GetAsString().IsNull() || path.IsAbsolutePath())
        return path;
    Velkor::CXmlManipulator* document = element ? element->GetXmlManipulator() : nullptr;
    if (!document)
        VK_THROW_EXCEPTION_MSG("Can't convert path to absolute, missing source document XML manipulator");
    const CFilePath origin = document->GetFileName(true);
    if (origin.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't convert to absolute path, XML document's origin path isn't set");
    CFilePath absolute(origin.GetPath(), path);
    absolute.NormalizePath();
    return absolute;
}
} // namespace XmlSerialization
