#pragma once

// The change logs of a project's modules as an editor sees them: the changes since the last
// revision committed as new revisions, revisions switched, removed and cleared, and the logs
// turned into a tree of datapack rows (revisions, the objects they changed, their parents and
// changed properties).

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "Services/ModelObjects/serviceModelObjectBase.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{
class CXmlManipulator;
}

namespace Services
{
class CProjectModelMigrationsService : public Velkor::Services::CService
{
public:
    // The operations that store work on the entity manager that owns the project object.
    void AddChangesToMigrationLogs(OrmModel::XProject project, bool removeLastRevisionFirst, bool revisionFlag);
    void EnableDisableRevision(OrmModel::XProject project, XString revisionUuid, bool enable);
    void RemoveLastMigrationRevision(OrmModel::XProject project);
    void ClearMigrationLog(OrmModel::XProject project);

    // The display trees; they change nothing in the store.
    Velkor::XDatapack GetVisualUncommitedMigrationChanges(OrmModel::XProject project, bool removeLastRevisionFirst);
    Velkor::XDatapack GetVisualAllMigrations(OrmModel::XProject project);

    Velkor::XDatapack ConvertChangelogXmlToDatapack(Velkor::CXmlManipulator& document);
    void ConvertChangelogXmlToDatapackCreateElementHierarchy(Velkor::XmlElement xml, Velkor::XDatapack row);
    Velkor::XDatapack ConvertChangelogXmlToDatapackPrepareParents(Velkor::XmlElement element, Velkor::XDatapack row);
    void ConvertChangelogXmlPropertiesToDatapack(Velkor::XmlElement element, Velkor::XDatapack row);

    XString GetVisualNameForObject(Velkor::XmlElement& element);
    // Raises "Unknown enum value [%s] for enum [%s]" for an action outside the five of the log.
    XString GetImageNameForObject(XString type, XString action);
    // Always the empty path.
    Velkor::vkPath GetDebugStorage(XString first, XString second);
};
} // namespace Services
