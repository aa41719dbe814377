/*
 * Writes a migration log as XML and reads it back. Saving goes from log to revision to item, each
 * a nested element; loading walks the same tree and appends to a new log, so document order
 * becomes log order. Both directions share the version text and the date format. Logs saved to a
 * file and to a string differ in the name of their root element, which loading doesn't check, so
 * either can be read. A document that can't be created, a failed write and an unknown version end
 * in an exception.
 */
#include "Logic/migrations/migrationLogSerializer.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <boost/filesystem/operations.hpp>

namespace Logic
{
namespace Migrations
{
namespace
{
// Compared as exact text on loading: after a change here, logs saved with the former value are
// rejected.
const char* const kVersion = "1.0";
// Used for writing and parsing dates. The merger matches revisions by time, so both sides need the
// same format.
const char* const kDateFormat = "%Y-%m-%d %H:%M:%S%F";

Velkor::XmlElement NewDocument(Velkor::CXmlManipulator& document, const char* rootName)
{
    if (!document.NewDocument(rootName, Velkor::XmlNamespace()))
        VK_THROW_EXCEPTION_MSG("Can't create XML document [%s] for a migration log", rootName);
    return document.GetRootElement();
}

// The text of the first child of that name; the empty string when there is none.
XString FirstChildText(const Velkor::XmlElement& element, const char* name)
{
    const Velkor::XmlElement child = element->GetFirstChildElemenByTagName(name);
    if (!child)
        return XString();
    const XString text = child->GetInnerContent();
    return text.IsNull() ? XString() : text;
}
} // namespace

void CMigrationLogSerializer::SaveToFile(Velkor::CFilePath path, const CMigrationLog& log) const
{
    Velkor::CXmlManipulator document;
    SaveToXml(NewDocument(document, "migration-log"), log);
    // The text is produced before the folder or the file is touched, so an exception while
    // building it leaves the disk as it was.
    const XString text = document.SaveToBufferA(false);
    const Velkor::CFilePath folder = path.GetPath();
    // A bare file name has no folder part, and there is nothing to create.
    if (!folder.IsEmpty())
    {
        boost::system::error_code error;
        // Creates missing parent folders too. A folder that already exists is no error, so this
        // can run before every save.
        boost::filesystem::create_directories(folder.GetAsBoostPath(), error);
        if (error)
            VK_THROW_EXCEPTION_MSG("Can't create folder [%ts] for file [%ts]. Error: %ts", folder, path,
                                   XString(error.message().c_str()));
    }
    std::string error;
    if (!Velkor::FileDetail::WriteFileReplacing(path.GetAsBoostPath(), text.GetString(), text.GetLength(), error))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]. Error: %ts", path, XString(error.c_str()));
}

XString CMigrationLogSerializer::SaveToString(const CMigrationLog& log) const
{
    Velkor::CXmlManipulator document;
    SaveToXml(NewDocument(document, "migrations"), log);
    return document.SaveToBufferA(false);
}

void CMigrationLogSerializer::SaveToXml(Velkor::XmlElement target, const CMigrationLog& log) const
{
    // The version goes on the element that holds the revisions, which is the one LoadFromXml must
    // be given later.
    target->SetAttribute("version", kVersion);
    for (const CMigrationLogRevision& revision : log)
        SaveLogRevision(target, revision);
}

void CMigrationLogSerializer::SaveLogRevision(Velkor::XmlElement parent, const CMigrationLogRevision& revision) const
{
    const Velkor::XmlElement element = parent->AddElement("revision");
    element->SetAttribute("uuid", revision.m_uuid.GetString());
    element->SetAttribute("date", revision.m_time.ToString(kDateFormat).GetString());
    element->SetAttribute("exportable", revision.m_exportable ? "true" : "false");
    for (const CMigrationLogItem& item : revision.m_items)
        SaveLogItem(element, item);
    // The queries follow the items; an empty one is not written.
    if (!revision.m_beforeQuery.IsNullOrEmpty())
        element->AddElement("before-query", revision.m_beforeQuery);
    if (!revision.m_afterQuery.IsNullOrEmpty())
        element->AddElement("after-query", revision.m_afterQuery);
}

void CMigrationLogSerializer::SaveLogItem(Velkor::XmlElement parent, const CMigrationLogItem& item) const
{
    const XString action = TMigrationActionMetaData::Translate(item.m_action);
    const Velkor::XmlElement element = parent->AddElement("element");
    element->SetAttribute("action", action.GetString());
    element->SetAttribute("uuid", item.m_uuid.GetString());
    element->SetAttribute("parent-uuid", item.m_parentUuid.GetString());
    element->SetAttribute("sibling-uuid", item.m_siblingUuid.GetString());
    element->SetAttribute("type", item.m_type.GetString());
    // A delete is fully described by its attributes. Properties held by such an item are not
    // written and are gone after saving and loading.
    if (item.m_action == MigrationAction::Delete)
        return;
    for (const auto& property : item.m_properties)
    {
        const Velkor::XmlElement child = element->AddElement("property");
        child->SetAttribute("name", property.first.GetString());
        child->SetAttribute("value", property.second.GetString());
    }
    // A removed property is written with its name and no value attribute. The missing attribute is
    // what tells the loader that it was removed, so an empty value must not be written here.
    for (const XString& name : item.m_removedProperties)
        element->AddElement("property")->SetAttribute("name", name.GetString());
}

XMigrationLog CMigrationLogSerializer::LoadFromFile(Velkor::CFilePath path) const
{
    Velkor::CXmlManipulator document;
    document.LoadFromFile(path);
    return LoadFromXml(document.GetRootElement());
}

XMigrationLog CMigrationLogSerializer::LoadFromString(XString text) const
{
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(text, Velkor::CFilePath());
    return LoadFromXml(document.GetRootElement());
}

XMigrationLog CMigrationLogSerializer::LoadFromXml(Velkor::XmlElement element) const
{
    XMigrationLog log = std::make_shared<CMigrationLog>();
    // A missing root element is rejected in the same way as a wrong or absent version.
    if (!element || element->GetAttribute("version") != kVersion)
        VK_THROW_EXCEPTION_MSG("Unkown migration log format");
    LoadLogRevisions(element, log);
    return log;
}

void CMigrationLogSerializer::LoadLogRevisions(Velkor::XmlElement element, XMigrationLog log) const
{
    const Velkor::XmlElementList revisions = element->GetChildElementsByTagName("revision");
    for (const Velkor::XmlElement& child : *revisions)
    {
        const XString uuid = child->GetAttribute("uuid");
        const Velkor::CTime time = child->GetAttribute("date").AsTime(kDateFormat);
        // A revision without this attribute counts as exportable.
        const bool exportable = child->GetAttribute("exportable", "true").AsBool();
        // When the document gives no uuid, the revision gets a new random one, so loading the same
        // text twice yields different uuids.
        CMigrationLogRevision& revision = log->AddRevision(uuid, time);
        revision.m_exportable = exportable;
        LoadLogItems(child, revision);
        // A missing query is loaded as the empty string, which saving leaves out again.
        revision.m_beforeQuery = FirstChildText(child, "before-query");
        revision.m_afterQuery = FirstChildText(child, "after-query");
    }
}

void CMigrationLogSerializer::LoadLogItems(Velkor::XmlElement revisionElement, CMigrationLogRevision& revision) const
{
    const Velkor::XmlElementList elements = revisionElement->GetChildElementsByTagName("element");
    for (const Velkor::XmlElement& child : *elements)
    {
        const MigrationAction action = TMigrationActionMetaData::Translate(child->GetAttribute("action"));
        // The item is already in the revision's list and is filled through the reference.
        CMigrationLogItem& item = revision.AddItem(action);
        item.m_uuid = child->GetAttribute("uuid");
        // Two spellings of the attribute are accepted, and "parentUuid" wins if both are present.
        // Saving uses "parent-uuid".
        item.m_parentUuid =
            child->HasAttribute("parentUuid") ? child->GetAttribute("parentUuid") : child->GetAttribute("parent-uuid");
        item.m_siblingUuid = child->GetAttribute("sibling-uuid");
        item.m_type = child->GetAttribute("type");
        const Velkor::XmlElementList properties = child->GetChildElementsByTagName("property");
        for (const Velkor::XmlElement& property : *properties)
        {
            const XString name = property->GetAttribute("name");
            // The value attribute comes first, and the element's text is used when the attribute
            // is missing or empty. Attribute "5" gives "5"; an empty attribute with text "7" gives
            // "7"; an empty attribute without text stays an empty value.
            XString value = property->GetAttribute("value");
            if (value.IsNullOrEmpty())
            {
                const XString text = property->GetInnerContent();
                // Empty text must not replace the value: a null would turn into an empty string,
                // and the test below would take a removed property for one that was set.
                if (!text.IsNullOrEmpty())
                    value = text;
            }
            // Only a property with neither a value attribute nor text was removed; value=""
            // is an empty value.
            if (value.IsNull())
                item.m_removedProperties.insert(name);
            else
                item.m_properties[name] = value;
        }
    }
}
} // namespace Migrations
} // namespace Logic
