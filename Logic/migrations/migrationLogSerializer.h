#pragma once

// The XML form of a migration log: a root (any name) with version "1.0", its "revision"
// children holding "element" items with their "property" children.

#include "Logic/migrations/migration.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Logic
{
namespace Migrations
{
class CMigrationLogSerializer
{
public:
    // Written with the root "migration-log"; the folder is created when missing.
    void SaveToFile(Velkor::CFilePath path, const CMigrationLog& log) const;
    // The text form, root "migrations".
    XString SaveToString(const CMigrationLog& log) const;
    // Writes onto the given element, whose name is kept.
    void SaveToXml(Velkor::XmlElement target, const CMigrationLog& log) const;
    void SaveLogRevision(Velkor::XmlElement parent, const CMigrationLogRevision& revision) const;
    void SaveLogItem(Velkor::XmlElement parent, const CMigrationLogItem& item) const;

    XMigrationLog LoadFromFile(Velkor::CFilePath path) const;
    XMigrationLog LoadFromString(XString text) const;
    // Raises "Unkown migration log format" unless the element's version is "1.0".
    XMigrationLog LoadFromXml(Velkor::XmlElement element) const;
    void LoadLogRevisions(Velkor::XmlElement element, XMigrationLog log) const;
    void LoadLogItems(Velkor::XmlElement revisionElement, CMigrationLogRevision& revision) const;
};
} // namespace Migrations
} // namespace Logic
