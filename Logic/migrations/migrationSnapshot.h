#pragma once

// The state of one module's model as a flat set of items (one per element of the project
// document), built from a project document or by replaying a migration log.

#include "Logic/migrations/migration.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <memory>
#include <utility>

namespace Logic
{
namespace Migrations
{
class CMigrationSnapshotItem
{
public:
    CMigrationSnapshotItem();
    CMigrationSnapshotItem(XString uuid, XString parentUuid, XString siblingUuid, XString type,
                           const std::mapEx<XString, XString>& properties);
    // The log item's identity and changed properties; its removed properties are ignored.
    explicit CMigrationSnapshotItem(const CMigrationLogItem& item);

    // The value under name, or the null string.
    XString GetPropertyValue(const XString& name) const;
    void RemoveProperty(const XString& name);

    XString m_uuid;
    XString m_parentUuid;
    XString m_siblingUuid;
    XString m_type;
    std::mapEx<XString, XString> m_properties;
};

// Items are kept once, in a list that is never shortened; the indexes point into it, so an
// entry stays valid after its item was deleted from the indexes.
class CMigrationSnapshot
{
public:
    typedef std::pair<XString, XString> TTypeName;

    CMigrationSnapshot() = default;
    CMigrationSnapshot(const CMigrationSnapshot&) = delete;
    CMigrationSnapshot& operator=(const CMigrationSnapshot&) = delete;

    const CMigrationSnapshotItem& GetItemByUuid(XUuid uuid) const;
    bool HasItemByUuid(XUuid uuid) const;
    bool HasItemByTypeName(XString type, XString name) const;
    const CMigrationSnapshotItem& GetItemByTypeName(XString type, XString name) const;
    // The uuids of the parent's children; an empty set for a parent without children.
    const std::setEx<XString>& GetChildItems(XUuid parentUuid) const;

    void AddSnapshotItem(const CMigrationSnapshotItem& item);
    // Applies one change: raises "Unknown action type" and "Can't find snapshot item [%s]"
    // before changing anything.
    void AddLogItem(const CMigrationLogItem& logItem);

    std::listEx<CMigrationSnapshotItem> m_items;
    std::mapEx<XString, CMigrationSnapshotItem*> m_itemsByUuid;
    std::mapEx<TTypeName, CMigrationSnapshotItem*> m_itemsByTypeName;
    std::mapEx<XString, std::setEx<XString>> m_childrenByParentUuid;
    const std::setEx<XString> m_noChildren{};

private:
    void Index(CMigrationSnapshotItem& item, const XString& type, const XString& name, const XString& parentUuid);
};

typedef std::shared_ptr<CMigrationSnapshot> XMigrationSnapshot;

struct stXmlToModelVisitor
{
    XMigrationSnapshot m_snapshot;
};

// Every element of a project document becomes an item, except "orm-attributes" elements
// and what lies below them, which become properties of their element.
class CMigrationSnapshotFillerFromMarokaProject
{
public:
    // The project file as the preloader reads it (format updates on, default arrangement).
    XMigrationSnapshot FillFromFile(Velkor::CFilePath path);
    XMigrationSnapshot FillFromXml(Velkor::XmlElement element);

    void TraverseProjectXml(Velkor::XmlElement element, stXmlToModelVisitor& visitor, XString parentUuid,
                            XString siblingUuid) const;
    std::mapEx<XString, XString> GetPropertiesFromElement(Velkor::XmlElement element) const;
    void TraverseProjectXmlOrmAttributes(Velkor::XmlElement element, Velkor::CFilePath path,
                                         std::mapEx<XString, XString>& properties) const;
};

class CMigrationSnapshotFillerFromMigrationLog
{
public:
    // Replays every item of every revision, exportable or not.
    XMigrationSnapshot FillFromLog(CMigrationLog& log);
};
} // namespace Migrations
} // namespace Logic
