#include "Services/ProjectSession/serviceDiagramGenerator.h"

#include "Diagram/ERD/Image.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Diagram/Extension/RasterRowWriter.h"
#include "Diagram/Extension/SelfTestDiagram.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkString/qtText.h"
#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkTranslation/translatedMessages.h"

#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QImageWriter>
#include <boost/current_function.hpp>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Velkor;

namespace Services
{
namespace
{
const char* const kRunCountSetting = "/cfg/runCount";
const long kBannerId = 99999;
const double kBannerMargin = 10.0;
const char* const kNoFont =
    "no font is installed to draw its texts (fontconfig finds none); install one, for instance Debian's "
    "fonts-liberation2";

// A text that may hold the output's name, as messages show a name (String::ShownName).
std::string Shown(const QString& text)
{
    const std::string bytes = String::QtToBytes(text);
    return String::ShownName(bytes.data(), bytes.size());
}

// The folder of a path, absolute and cleaned as QFileInfo::absolutePath gives it, but by text alone:
// QFileInfo writes a name that is not UTF-8 as another.
QString AbsoluteFolderOf(const QString& path)
{
    QString absolute = path;
    if (!path.startsWith('/'))
        if (char* current = ::getcwd(nullptr, 0))
        {
            absolute = String::BytesToQt(current, std::strlen(current)) + '/' + path;
            std::free(current);
        }
    absolute = QDir::cleanPath(absolute);
    const int slash = absolute.lastIndexOf('/');
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

// Where fontconfig finds no font at all, Qt measures every text with its box engine and draws no glyph.
bool NoFontInstalled()
{
    return QFontInfo(QFont(QString::fromLatin1(Diagram::ERD::g_fontDefault))).family().isEmpty();
}
} // namespace

namespace DiagramGenerator
{
XString ShownPath(const CFilePath& path)
{
    return XString(Shown(path.GetAsQString()).c_str());
}

const char* GetBannerResource(long runCount)
{
    return (runCount % 2) != 0 ? ":/Banner/modelBannerMaroka" : ":/Banner/modelBannerVantor";
}

long NextRunCount()
{
    // One step of the store: runs side by side each count once.
    return CSettingsSingleton::Instance().AddToLong(XString(kRunCountSetting), 1, 0);
}

Diagram::ERD::CImage* AddBanner(Diagram::ERD::CModel& model, long runCount)
{
    auto* banner = new Diagram::ERD::CImage(kBannerId);
    banner->SetName(QString::fromLatin1(GetBannerResource(runCount)));
    banner->m_drawBorder = false;
    model.AddChild(banner);
    banner->Init();
    PlaceBanner(model, *banner);
    return banner;
}

void PlaceBanner(Diagram::ERD::CModel& model, Diagram::ERD::CImage& banner)
{
    const Diagram::CSizeQuarto& bannerSize = *banner.GetPtrRetrieveSize();
    const double bannerWidth = bannerSize.GetWidth();
    const double bannerHeight = bannerSize.GetHeight();

    Diagram::CSize modelSize = model.GetPtrRetrieveSize()->GetSize();
    modelSize.SetSizeY(modelSize.GetSizeY() + bannerHeight);
    model.SetSize(modelSize);

    const Diagram::CSizeQuarto& grown = *model.GetPtrRetrieveSize();
    const double modelWidth = grown.GetWidth();
    const double modelHeight = grown.GetHeight();
    if (modelWidth > bannerWidth + kBannerMargin)
        banner.SetPosition(modelWidth - bannerWidth - grown.GetSizeLeft() - kBannerMargin,
                           modelHeight - bannerHeight - grown.GetSizeTop() - kBannerMargin);
    else
        banner.SetPosition(0, modelHeight - bannerHeight - grown.GetSizeTop());
}

void WriteDiagram(Diagram::ERD::CModel& model, const CFilePath& output, const std::function<void()>& letGo)
{
    WriteDiagram(model, output, Diagram::Extension::ExportFormat(output.GetAsQString()), letGo);
}

void WriteDiagram(Diagram::ERD::CModel& model, const CFilePath& output, const QByteArray& format,
                  const std::function<void()>& letGo)
{
    const QString path = output.GetAsQString();
    std::unique_ptr<Diagram::Extension::CManagerDrawQt> renderer(Diagram::Extension::CreateFileRenderer(path, format));
    auto* image = letGo ? dynamic_cast<Diagram::Extension::CManagerDrawImage*>(renderer.get()) : nullptr;
    if (image)
        image->SetBandsLater(true);
    model.Draw(renderer.get());
    if (image && image->HasBandsToPaint())
    {
        letGo();
        image->PaintBands();
    }
    // Drawing returns nothing; a file that was not written must not pass for an export.
    if (!renderer->IsSucceeded())
        VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: %s", ShownPath(output),
                               Shown(renderer->GetErrorText()).c_str());
}

void ReleaseModelObjects(Orm::IOrmEntityManager& entityManager)
{
    // Pending changes are stored first; the objects then have no holder left but a kept project,
    // and their rows stay in the store.
    entityManager.Flush();
    entityManager.Clear();
    CProjectSerializerService::ReleaseKeptProjects();
}

QByteArray RequireWritableOutput(const CFilePath& output)
{
    const QString path = output.GetAsQString();
    const XString shown = ShownPath(output);
    const QByteArray format = Diagram::Extension::ExportFormat(path);
    // PDF, PNG and JPEG need no image plug-in, so none is loaded to ask about them.
    if (format != "pdf" && !Diagram::Extension::CRasterRowWriter::Writes(format) &&
        (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)))
        VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: %s", shown,
                               Shown(Diagram::Extension::CManagerDrawImage::NoFormatFailure(path, format)).c_str());
    // The file system is asked by the name's bytes: Qt's own file classes would ask for another
    // name where it is not UTF-8.
    const QString folder = AbsoluteFolderOf(path);
    const std::string folderBytes = String::QtToBytes(folder);
    const std::string folderShown = Shown(QDir::toNativeSeparators(folder));
    // A folder that can't be reached (no right to search a folder on its way, a loop of links) is
    // there all the same: the system's reason is given.
    struct stat folderStatus;
    if (::stat(folderBytes.c_str(), &folderStatus) != 0)
    {
        const int reason = errno;
        if (reason != ENOENT && reason != ENOTDIR)
            VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: the folder [%s] can't be reached: %s", shown,
                                   folderShown.c_str(), std::strerror(reason));
        VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: the folder [%s] doesn't exist", shown,
                               folderShown.c_str());
    }
    if (!S_ISDIR(folderStatus.st_mode))
        VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: [%s] is not a folder", shown, folderShown.c_str());
    // The writer of the export makes its temporary file beside the target and drops it at once. A
    // device or a pipe is written into directly: opening one could wait for a reader, so it is not tried.
    const std::string bytes = String::QtToBytes(path);
    struct stat fileStatus;
    if (::stat(bytes.c_str(), &fileStatus) != 0 || S_ISREG(fileStatus.st_mode))
    {
        FileDetail::CReplacingFileWriter writer{boost::filesystem::path(bytes)};
        std::string reason;
        if (!writer.Open(reason))
            VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: cannot write '%ts': %s", shown, shown,
                                   reason.c_str());
        writer.Abort();
    }
    return format;
}

void GenerateProjectDiagram(Orm::IOrmEntityManager& entityManager, long projectId, const CFilePath& output,
                            stGenerateDiagramSettings& settings)
{
    const QByteArray format = RequireWritableOutput(output);
    const stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    TraceTranslated(MessageCenter::g_channelMessage, location, "Generating model diagram...\n");
    // The diagram is read from the store's rows: the model objects an open left in memory are let go
    // first (the load reads back the few whose places it stores).
    if (settings.m_releaseModelObjects)
        ReleaseModelObjects(entityManager);
    auto* model = new Diagram::ERD::CModel();
    Diagram::Extension::CManagerEditorZurn editor(true);
    editor.SetNewDiagram(model, true);
    Logic::CDiagramInitter().InitDiagram(*model);

    Logic::stLoaderSettings loaderSettings;
    loaderSettings.m_bReadOnly = true;
    loaderSettings.m_bCenterHorizontally = settings.m_centerEntitiesHorizontally;
    loaderSettings.m_bCenterVertically = settings.m_centerEntitiesVertically;
    loaderSettings.m_bVariedRelationLineColors = settings.m_variedRelationColors;
    loaderSettings.m_bVariedInheritanceLineColors = settings.m_variedInheritanceColors;
    loaderSettings.m_bSkipRearrange = false;
    loaderSettings.m_bWithoutContextMenus = true;
    {
        // The loader's end runs the updates held back while loading.
        Logic::CDiagramSerializerLoad loader(*model, entityManager, loaderSettings);
        loader.LoadFromProjectById(projectId);
    }
    // The open's freed blocks, still resident, took the diagram's objects; what is left of them goes
    // back before the routing and the drawing take blocks of their own.
    if (settings.m_releaseModelObjects)
        ::malloc_trim(0);

    // A page without any object is said, not left to be found blank.
    if (model->Diagram::IObjectChildren<Diagram::CObjectArea>::GetChildren().empty() &&
        model->Diagram::IObjectChildren<Diagram::CObjectRelation>::GetChildren().empty())
        VK_TRACE(MessageCenter::g_channelError,
                 "Warning: The project holds nothing to draw; the page of [%ts] is empty\n", ShownPath(output));
    // Without any font Qt draws no text at all: a page of boxes without a name is refused. Its texts were
    // measured by now, so this reads no font configuration of its own.
    else if (NoFontInstalled())
        VK_THROW_EXCEPTION_MSG("Can't export diagram to [%ts]: %s", ShownPath(output), kNoFont);
    Diagram::ERD::CImage* banner = settings.m_banner ? AddBanner(*model, NextRunCount()) : nullptr;
    model->m_drawBorder = settings.m_border;
    TraceTranslated(MessageCenter::g_channelMessage, location, "Creating image from model diagram. [%ts]\n",
                    ShownPath(output));
    // A caption or a line stored far beyond the boxes is not cut off: the page grows to hold it, and
    // the banner goes below all again. The routing this needs says its captions left out after the
    // line above, as the drawing did.
    if (model->HoldDrawing() && banner)
        PlaceBanner(*model, *banner);
    // The bands are painted from the pass's record alone: the diagram's memory goes back before.
    WriteDiagram(*model, output, format, [&editor] {
        editor.SetNewDiagram(nullptr, false);
        ::malloc_trim(0);
    });
}
} // namespace DiagramGenerator

CDiagramGeneratorController::CDiagramGeneratorController(Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager)
{
}

void CDiagramGeneratorController::GenerateDiagram(Logic::XProjectSession session, CFilePath output,
                                                  stGenerateDiagramSettings& settings)
{
    if (!session)
        VK_THROW_EXCEPTION_MSG("Can't generate diagram without project session");
    DiagramGenerator::GenerateProjectDiagram(m_entityManager, static_cast<long>(session->GetProjectId()), output,
                                             settings);
}

void CDiagramGeneratorController::GenerateDemoDiagram()
{
    // Nothing is written over a file this run read (the data file or the executable behind a link).
    for (const char* name : {"diagram-with-borders.png", "diagram-without-borders.png"})
        Velkor::CRunInputs::RequireNotInput(Velkor::CFilePath(name));
    // Its diagrams are texts on boxes: without a font they would hold no text at all.
    if (NoFontInstalled())
        VK_THROW_EXCEPTION_MSG("Can't write the self-test diagrams: %s", kNoFont);
    Diagram::ERD::CModel* model = Diagram::Extension::CreateSelfTestModel();
    Logic::CDiagramInitter().InitDiagram(*model);
    const QString reason = Diagram::Extension::DrawSelfTestImages(model, QStringLiteral("diagram-with-borders.png"),
                                                                  QStringLiteral("diagram-without-borders.png"));
    if (!reason.isEmpty())
        VK_THROW_EXCEPTION_MSG("Can't write the self-test diagrams: %s", reason.toUtf8().constData());
}
} // namespace Services
