#pragma once

// The steps of the diagram generator that work on a built model: the banner below it and the
// export into the renderer that the output file's extension selects.

#include "Services/ProjectSession/sessionServices.h"

#include <QtCore/QByteArray>

#include <functional>

namespace Diagram
{
namespace ERD
{
class CImage;
class CModel;
} // namespace ERD
} // namespace Diagram

namespace Services
{
namespace DiagramGenerator
{
// The banner resource of a run: the Maroka one for an odd count, the Vantor one for an even.
const char* GetBannerResource(long runCount);

// Adds the banner of the run to the model, grows the model by its height and places it in the
// lower-right corner (at x 0 when the model is not wider than the banner plus 10). The model
// must be bound to an editor. Returns the banner, a child of the model.
Diagram::ERD::CImage* AddBanner(Diagram::ERD::CModel& model, long runCount);
// Grows the model by the banner's height and places the banner in the lower-right corner, as
// AddBanner does.
void PlaceBanner(Diagram::ERD::CModel& model, Diagram::ERD::CImage& banner);

// Reads "/cfg/runCount", stores it raised by one and returns the value read.
long NextRunCount();

// Stores what the unit of work holds changed, then lets go of the model objects in memory (the
// unit of work's and the projects kept to the process end). The freed heap stays with the process:
// the export gives back what the diagram's objects leave of it once they are read.
void ReleaseModelObjects(Velkor::Orm::IOrmEntityManager& entityManager);

// Raises what the export would refuse only after the diagram is made: an extension that names no
// image format (other than "pdf"), a folder of the output that is not there or is no folder, and a
// target or folder the run may not write (the writer's reason, as the export gives it). Gives the
// format the output's name chooses (Diagram::Extension::ExportFormat).
QByteArray RequireWritableOutput(const Velkor::CFilePath& output);

// The output's name as the export's messages show it: each byte that is not UTF-8 text (and each
// control byte) as \xHH.
XString ShownPath(const Velkor::CFilePath& path);

// The diagram of the stored project: built from the store and laid out, given the banner and the
// frame the settings ask for, and written to the output file (see WriteDiagram).
void GenerateProjectDiagram(Velkor::Orm::IOrmEntityManager& entityManager, long projectId,
                            const Velkor::CFilePath& output, stGenerateDiagramSettings& settings);

// Draws the model into a PDF document for the lower-cased extension "pdf", else into a raster
// image of the extension's format. Raises with the renderer's reason when the file was not
// written; an existing file then stays as it was. A raster image drawn in bands is painted from
// the pass's record: letGo, when given, is called between the two, when the model is no longer
// needed (it may delete it).
void WriteDiagram(Diagram::ERD::CModel& model, const Velkor::CFilePath& output,
                  const std::function<void()>& letGo = {});
// The same in the format given, as ExportFormat gives it for the output.
void WriteDiagram(Diagram::ERD::CModel& model, const Velkor::CFilePath& output, const QByteArray& format,
                  const std::function<void()>& letGo = {});
} // namespace DiagramGenerator
} // namespace Services
