#include "Logic/xmlSerialization/projectUpdater/projectUpdater.h"

#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectUpdater/marokaProjectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn1projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn1to2projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn2projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn2toMarokaProjectUpdater.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

using namespace Velkor;

namespace XmlSerialization
{
namespace Doc = ProjectDocument;

namespace
{
// The steps of a generation for a project of a build up to its last one, after its status text;
// each step reports its number through the progress format.
void RunGeneration(CXmlManipulator& document, long build, long lastBuild, const XString& status,
                   const stProjectUpdateStep* table, const XString& progress)
{
    if (build > lastBuild)
        return;
    SendProgressText("status", status);
    RunProjectUpdateSteps(table, document, build, progress.GetString());
}
} // namespace

void CProjectUpdater::PreupdateZurnProjectFile(CXmlManipulator& document)
{
    SendProgressText("status", VK_PROJECT_TR("Preparing Maroka project file"));
    const long build = GetProjectVersionNumber(document);
    CZurn1ProjectUpdater().UpdateZurnProject(document, build);
    CZurn1to2ProjectUpdater().PreupdateZurnProject(document, build);
}

void CProjectUpdater::UpdateZurnProjectFile(CXmlManipulator& document)
{
    SendProgressText("status", VK_PROJECT_TR("Updating project file"));
    const long build = GetProjectVersionNumber(document);
    CZurn1to2ProjectUpdater().UpdateZurnProject(document, build);
    CZurn2ProjectUpdater().UpdateZurnProject(document, build);
    CZurn2toMarokaProjectUpdater().UpdateZurnProject(document, build);
    CMarokaProjectUpdater().UpdateMarokaProject(document, build);
    RemoveCurrentVersionAttribute(document);
}

long CProjectUpdater::GetProjectVersionNumber(CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (!root || !root->HasAttribute(Doc::Attribute::kVersion))
        return 0;
    const XString version = root->GetAttribute(Doc::Attribute::kVersion, nullptr);
    const XString build = version.SubstringAfterLast(".", true, false);
    return build.AsLong(true);
}

void CProjectUpdater::RemoveCurrentVersionAttribute(CXmlManipulator& document)
{
    XmlElement root = document.GetRootElement();
    if (root)
        root->RemoveAttribute(Doc::Attribute::kVersion);
}

// ---- generation updaters ----------------------------------------------------------------

void CZurn1ProjectUpdater::UpdateZurnProject(CXmlManipulator& document, long build)
{
    RunProjectUpdateSteps(GetProjectUpdaterStepTables().m_zurn1, document, build, nullptr);
}

void CZurn1to2ProjectUpdater::PreupdateZurnProject(CXmlManipulator& document, long build)
{
    if (build > 599)
        return;
    SendProgressText("status", VK_PROJECT_TR("Migrating old Maroka project to version 2.0"));
    GetProjectUpdaterStepTables().m_zurn1to2Include(document);
}

void CZurn1to2ProjectUpdater::UpdateZurnProject(CXmlManipulator& document, long build)
{
    if (build > 599)
        return;
    SendProgressText("status", VK_PROJECT_TR("Migrating old Maroka project to version 2.0"));
    GetProjectUpdaterStepTables().m_zurn1to2Convert(document);
}

void CZurn2ProjectUpdater::UpdateZurnProject(CXmlManipulator& document, long build)
{
    RunGeneration(document, build, 650, VK_PROJECT_TR("Updating Maroka.0 project"),
                  GetProjectUpdaterStepTables().m_zurn2, VK_PROJECT_TR("Updating Maroka.0 project to version %d"));
}

void CZurn2toMarokaProjectUpdater::UpdateZurnProject(CXmlManipulator& document, long build)
{
    if (build > 999)
        return;
    SendProgressText("status", VK_PROJECT_TR("Migrating old Zurnova project to Maroka."));
    GetProjectUpdaterStepTables().m_zurn2toMarokaRename(document);
}

void CZurn2toMarokaProjectUpdater::RenameMarokaElement(CXmlManipulator& document)
{
    XmlElement old = document.GetXPathOneAsElement("//zurnova", XmlNamespaceList2());
    if (old)
        old->RenameElement(Doc::Element::kMaroka);
}

void CMarokaProjectUpdater::UpdateMarokaProject(CXmlManipulator& document, long build)
{
    RunGeneration(document, build, 1583, VK_PROJECT_TR("Updating Maroka project"),
                  GetProjectUpdaterStepTables().m_maroka, VK_PROJECT_TR("Updating Maroka project to version %d"));
}
} // namespace XmlSerialization
