/*
 * Moves the visual columns of model objects between the objects and XML, either as attributes of
 * an object's own element or as entries of a visual-data element. One record per uuid holds two
 * sets of values, for the project document and for a module document. For loading,
 * ReadVisualDataFromXml fills the records and LoadVisualAttributes then merges them with the
 * element's attributes. For saving, SaveVisualAttributes sorts values into the records by the
 * current destination, and FlushVisualDataToXml writes one document and resets the destination.
 */
#include "Logic/xmlSerialization/visualSerializer/visualSerializer.h"

#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <string>

namespace XmlSerialization
{
namespace
{
const char* const kVisualData = "visual-data";
// Names both the attribute of an entry and the object's column, so a change here alters the file
// format and the property lookup together.
const char* const kUuid = "uuid";

bool IsVisualColumn(const XString& name)
{
    // The length test comes first because the string constructor reads exactly three characters.
    // The match is case-sensitive.
    return name.GetLength() >= 3 && std::string(name.GetString(), 3) == "vis";
}

// The uuid column of the object; null when its table has none.
Velkor::Orm::IOrmObjectProperty* UuidProperty(Velkor::Orm::IOrmObject* object)
{
    Velkor::Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    return properties.ExistsHolder(kUuid) ? &properties.GetHolder(kUuid) : nullptr;
}

// The current value as text; the null string for a null value or an empty text, and for a
// false flag (false is a flag's null value).
XString CurrentText(const Velkor::Orm::IOrmObjectProperty& property)
{
    if (property.IsNullValue())
        return String::NullString();
    XString text = property.GetValueAsString(Velkor::Orm::SerializationCurrent);
    // Empty text must come back as null too, since SaveVisualAttributes tests only for null.
    if (text.IsNullOrEmpty())
        return String::NullString();
    return text;
}
} // namespace

// Builds the list once per object type, XML names included, and answers later calls from the
// cache. It is shared by all objects of the type, so it may hold names but no property holders.
// Columns keep the table's field order, which is also the order of inline attributes.
const std::vector<stVisualColumn>& CProjectVisualSerializer::VisualColumnsOf(Velkor::Orm::IOrmObject* object)
{
    auto found = m_data->m_mapVisualColumns.find(object->GetStaticObjectType());
    if (found != m_data->m_mapVisualColumns.end())
        return found->second;
    const Velkor::Orm::ModelMap::CEntityMap& map =
        m_entityManager.GetStaticMap().GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(
            object->GetStaticObjectType());
    std::vector<stVisualColumn> columns;
    for (size_t i = 0; i < map.GetDataFieldsCount(); ++i)
    {
        const XString name = map.GetDataFieldByPosition(i).GetName();
        if (IsVisualColumn(name))
            columns.push_back(stVisualColumn{name, GetXmlAttributeNameFromFieldName(name)});
    }
    return m_data->m_mapVisualColumns.emplace(object->GetStaticObjectType(), std::move(columns)).first->second;
}

template <class TVisit>
void CProjectVisualSerializer::ForEachVisualColumn(Velkor::Orm::IOrmObject* object, TVisit visit)
{
    Velkor::Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    for (const stVisualColumn& column : VisualColumnsOf(object))
        visit(column.m_sXmlName, properties.GetHolder(column.m_sColumn));
}

CProjectVisualSerializer::CProjectVisualSerializer(Velkor::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager), m_data(new stProjectVisualSerializerData())
{
}

CProjectVisualSerializer::~CProjectVisualSerializer()
{
    delete m_data;
}

// Holds only until the next flush, so it has to be called with false before the objects of each
// module document are saved.
void CProjectVisualSerializer::ConfigureVisualDataDestination(bool projectDocument)
{
    m_data->m_bProjectDocumentDestination = projectDocument;
}

// The element name counts only when the record is created: if u-2 was read from an entry called
// anything, a later call with entity returns that record with its name unchanged.
std::shared_ptr<stObjectVisualData> CProjectVisualSerializer::GetOrCreateRecord(const XString& uuid,
                                                                                const XString& elementName)
{
    // Bound by reference, so filling the empty pointer also puts the new record into the map.
    std::shared_ptr<stObjectVisualData>& record = m_data->m_mapByUuid[uuid];
    if (!record)
    {
        record = std::make_shared<stObjectVisualData>();
        record->m_sUuid = uuid;
        record->m_sElementName = elementName;
    }
    return record;
}

void CProjectVisualSerializer::Register(const std::shared_ptr<stObjectVisualData>& record, bool projectDocument)
{
    // Saving comes here once per value; the pointer set ends repeats before the key is built
    // again.
    if (!m_data->m_mapRegistered[projectDocument].insert(record.get()).second)
        return;
    // A key such as entity#u-a sorts the entries by element name and then uuid, whatever the order
    // of saving.
    XString key = record->m_sElementName;
    key += "#";
    key += record->m_sUuid;
    m_data->m_mapToWrite[projectDocument][key] = record;
}

// Has to run before the objects are loaded, as LoadVisualAttributes only consults records that
// exist by then. Each entry is also queued, so a flush for the same document writes it back even
// if no object was saved.
void CProjectVisualSerializer::ReadVisualDataFromXml(const Velkor::XmlElement& element, bool projectDocument)
{
    SendProgressText("status", VK_PROJECT_TR("Preloading visual settings for all objects"));
    Velkor::XmlElement data = element->GetFirstChildElemenByTagName(kVisualData);
    if (!data)
        return;
    Velkor::XmlElementList children = data->GetChildElements();
    size_t entry = 0;
    for (const Velkor::XmlElement& child : *children)
    {
        const XString uuid = child->GetAttribute(kUuid, nullptr);
        // Entries with the same uuid share a record; if both carry an attribute, the later value
        // replaces the earlier.
        std::shared_ptr<stObjectVisualData> record = GetOrCreateRecord(uuid, child->GetName());
        // The raw pointer stays valid because m_mapByUuid shares ownership and nothing here
        // removes records from it. The index restarts at 0 with each call.
        m_data->m_entries.push_back({record.get(), entry++, child->GetElementLine(), child->GetName()});
        Register(record, projectDocument);
        std::map<XString, XString>& values =
            projectDocument ? record->m_mapProjectDocumentValues : record->m_mapModuleDocumentValues;
        Velkor::XmlAttributeList attributes = child->GetAttributes();
        for (const Velkor::XmlAttribute& attribute : *attributes)
        {
            const XString name = attribute->GetName();
            // The uuid is kept out of the values because the flush writes it itself, ahead of
            // them.
            if (std::string(name.GetString()) != kUuid)
                values[name] = attribute->GetValue();
        }
    }
}

// Writes the entries queued for the current destination, so the element passed in must belong to
// that document.
void CProjectVisualSerializer::FlushVisualDataToXml(const Velkor::XmlElement& element)
{
    const bool destination = m_data->m_bProjectDocumentDestination;
    auto entries = m_data->m_mapToWrite.find(destination);
    if (entries != m_data->m_mapToWrite.end() && !entries->second.empty())
    {
        Velkor::XmlElement data = element->AddElement(kVisualData);
        for (const auto& entry : entries->second)
        {
            const stObjectVisualData& record = *entry.second;
            Velkor::XmlElement child = data->AddElement(record.m_sElementName.GetString());
            child->SetAttribute(kUuid, record.m_sUuid.GetString());
            const std::map<XString, XString>& values =
                destination ? record.m_mapProjectDocumentValues : record.m_mapModuleDocumentValues;
            for (const auto& value : values)
                child->SetAttribute(value.first.GetString(), value.second.GetString());
        }
        // Both are cleared together: a record left in the registered set would be turned away by
        // Register and miss later flushes. Its values stay, and are written again if it is queued
        // again.
        m_data->m_mapToWrite.erase(destination);
        m_data->m_mapRegistered.erase(destination);
    }
    // Runs even when nothing was queued.
    m_data->m_bProjectDocumentDestination = true;
}

// For each column the first non-empty text wins: the module document's, the project document's,
// then the element's own attribute. With 10 in a project entry and 1 on the element the object
// gets 10; with no text anywhere the property keeps its value.
void CProjectVisualSerializer::LoadVisualAttributes(Velkor::Orm::IOrmObject* object, const Velkor::XmlElement& element)
{
    const XString uuid = GetValidObjectUuid(object);
    auto found = m_data->m_mapByUuid.find(uuid);
    stObjectVisualData* record = found == m_data->m_mapByUuid.end() ? nullptr : found->second.get();
    if (record)
        record->m_bApplied = true;
    // A column's holder is looked up only for a value to set: most objects have none.
    Velkor::Orm::CPropertyListHolder& properties = object->GetDataHolder().GetPropertyList();
    for (const stVisualColumn& column : VisualColumnsOf(object))
    {
        const XString& name = column.m_sXmlName;
        XString value;
        if (record)
        {
            auto module = record->m_mapModuleDocumentValues.find(name);
            if (module != record->m_mapModuleDocumentValues.end())
                value = module->second;
            if (value.IsNullOrEmpty())
            {
                auto project = record->m_mapProjectDocumentValues.find(name);
                if (project != record->m_mapProjectDocumentValues.end())
                    value = project->second;
            }
        }
        if (value.IsNullOrEmpty())
            value = element->GetAttribute(name.GetString(), nullptr);
        if (!value.IsNullOrEmpty())
            properties.GetHolder(column.m_sColumn).SetValue(value);
    }
}

// Gives, in reading order, the entries whose uuid no object has claimed, so it tells something
// only after loading. Entries sharing a uuid drop out together; one without a uuid stays.
std::vector<stVisualDataEntry> CProjectVisualSerializer::UnappliedEntries() const
{
    std::vector<stVisualDataEntry> entries;
    for (const stVisualDataEntry& entry : m_data->m_entries)
        if (!entry.m_record->m_bApplied)
            entries.push_back(entry);
    return entries;
}

void CProjectVisualSerializer::SaveVisualAttributes(Velkor::Orm::IOrmObject* object, const Velkor::XmlElement& element,
                                                    const stProjectVisualSerializerCfg& configuration)
{
    // The entry is named after the object's table, not after the element passed in.
    const XString elementName = GetXmlAttributeNameFromFieldName(
        m_entityManager.GetStaticMap()
            .GetModelElementByType<Velkor::Orm::ModelMap::CEntityMap>(object->GetStaticObjectType())
            .GetName());
    const XString uuid = GetValidObjectUuid(object);
    std::shared_ptr<stObjectVisualData> record = GetOrCreateRecord(uuid, elementName);
    ForEachVisualColumn(object, [&](const XString& name, Velkor::Orm::IOrmObjectProperty& property) {
        const XString text = CurrentText(property);
        if (text.IsNull())
            return;
        if (configuration.m_eVisualDataMode == VisualDataInline)
        {
            element->SetAttribute(name.GetString(), text.GetString());
            return;
        }
        // With the destination at the module document and position-x in the configured set,
        // position-x goes to the project document and size-x to the module document.
        const bool toProject = configuration.m_eVisualDataMode == VisualDataProjectDocument ||
                               m_data->m_bProjectDocumentDestination ||
                               configuration.m_setProjectDocumentAttributes.count(name) != 0;
        (toProject ? record->m_mapProjectDocumentValues : record->m_mapModuleDocumentValues)[name] = text;
        // Queued per value and not per object, so an object without values gets no entry and one
        // with divided values gets an entry in both documents.
        Register(record, toProject);
    });
}

XString CProjectVisualSerializer::GetValidObjectUuid(Velkor::Orm::IOrmObject* object)
{
    // A null object and one without a uuid column are refused alike, so the pointer is valid
    // below.
    Velkor::Orm::IOrmObjectProperty* uuid = object ? UuidProperty(object) : nullptr;
    if (!uuid)
        VK_THROW_EXCEPTION_MSG("Error, trying to serialize visual attributes for object without UUIDable behavior");
    const XString text = uuid->GetValueAsString(Velkor::Orm::SerializationCurrent);
    if (text.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Error, trying to serialize visual attributes to object wihtout UUID");
    return text;
}

XString CProjectVisualSerializer::GetXmlAttributeNameFromFieldName(const XString& name)
{
    // visBgColor is cut to BgColor and becomes bg-color; a table name such as
    // ManyToManyAssociation is converted whole.
    XString rest = IsVisualColumn(name) ? XString(name.GetString() + 3) : name;
    return String::CStringNameHelper::ConvertCamelCaseToUnderline(rest, '-', true, false);
}
} // namespace XmlSerialization
