#pragma once

// The verbose export of a change log: its revisions with their changes, previous values and
// context, rebuilt by replaying the log into a snapshot, chosen by filters.

#include "Logic/migrations/migration.h"
#include "Logic/migrations/migrationSnapshot.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <set>

namespace Logic
{
namespace Migrations
{
// What a verbose export writes.
struct stExportFilters
{
    stExportFilters();

    // Only the revision of this uuid, when not null or empty.
    XString m_revisionUuid;
    // Only the change items of this module key, when not null or empty.
    XString m_moduleUuid;
    // Keeps revision elements and the export's "migrations" element that end up empty.
    bool m_keepEmptyElements;
    // Writes revisions that are not exportable too.
    bool m_includeNonExportable;
    // Nests an earlier child under its parent's change element only when the actions match.
    bool m_groupChildrenBySameActionOnly;
    // Types never nested under the change element of their parent.
    std::set<XString> m_topLevelTypes;
};

// Writes a change log as the verbose export document. Stateless.
class CMigrationLogExporter
{
public:
    enum EnmFindItem
    {
        FindRequired = 0,
        FindIfExists = 1,
    };

    void ExportToFile(const CMigrationLog& log, const Velkor::CFilePath& path, const stExportFilters& filters) const;
    XString ExportToString(const CMigrationLog& log, const stExportFilters& filters) const;
    Velkor::XmlElement ExportToXml(const CMigrationLog& log, const Velkor::XmlElement& parent,
                                   const stExportFilters& filters) const;

    void FillRevisionFromLog(const CMigrationLog& log, const Velkor::XmlElement& migrations,
                             const stExportFilters& filters) const;
    void FillRevisionItemsFromLog(const CMigrationLogRevision& revision, const Velkor::XmlElement& revisionElement,
                                  CMigrationSnapshot& replay, const stExportFilters& filters) const;
    void FillLogItemProperties(const CMigrationLogItem& item, const CMigrationSnapshot& replay,
                               const Velkor::XmlElement& element) const;
    void FillParentIfExists(const XString& uuid, const CMigrationSnapshot& replay,
                            const Velkor::XmlElement& element) const;
    void FillSiblingsIfExists(const XString& uuid, const CMigrationSnapshot& replay,
                              const Velkor::XmlElement& element) const;
    void FillChildrensIfExists(const XString& uuid, const CMigrationSnapshot& replay,
                               const Velkor::XmlElement& element) const;
    void FillReferredItemsBasedOnType(const CMigrationLogItem& item, const CMigrationSnapshot& replay,
                                      const Velkor::XmlElement& element) const;
    Velkor::XmlElement FillSnapshotItemToOutputXml(const XString& uuid, const XString& tag,
                                                   const CMigrationSnapshot& replay, const Velkor::XmlElement& element,
                                                   EnmFindItem mode) const;
    Velkor::XmlElement FillSnapshotItemWithExternalFallbackToOutputXml(const XString& type, const XString& name,
                                                                       const XString& tag,
                                                                       const CMigrationSnapshot& replay,
                                                                       const Velkor::XmlElement& element) const;
    Velkor::XmlElement FillExternalItemToOutputXml(const XString& type, const XString& name, const XString& tag,
                                                   const Velkor::XmlElement& element) const;
};
} // namespace Migrations
} // namespace Logic
