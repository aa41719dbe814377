#pragma once

// CProjectVisualSerializer moves the visual columns of model objects (every column whose name
// begins with "vis") between the model store and project documents: inline as XML attributes
// of the object's element, or in a visual-data element with one child per object, keyed by the
// object's uuid, in the project document or in a module document.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace XmlSerialization
{
struct stObjectVisualData
{
    XString m_sUuid;
    XString m_sElementName;
    std::map<XString, XString> m_mapProjectDocumentValues;
    std::map<XString, XString> m_mapModuleDocumentValues;
    // Whether a loaded object took the record.
    bool m_bApplied = false;
};

// A visual column of a table and the XML name it stands under.
struct stVisualColumn
{
    XString m_sColumn;
    XString m_sXmlName;
};

// An entry of a visual-data element: the record it was read into, its place among the element's
// children, its line and its element's name.
struct stVisualDataEntry
{
    const stObjectVisualData* m_record;
    size_t m_nEntry;
    int m_nLine;
    XString m_sElementName;
};

struct stProjectVisualSerializerData
{
    // The visual columns of each entity type, in column order, found on the type's first object.
    std::unordered_map<const void*, std::vector<stVisualColumn>> m_mapVisualColumns;
    std::map<XString, std::shared_ptr<stObjectVisualData>> m_mapByUuid;
    // The entries read from visual-data, in the order read.
    std::vector<stVisualDataEntry> m_entries;
    std::map<bool, std::set<const stObjectVisualData*>> m_mapRegistered;
    std::map<bool, std::map<XString, std::shared_ptr<stObjectVisualData>>> m_mapToWrite;
    bool m_bProjectDocumentDestination = true;
};

enum TenmVisualDataMode
{
    VisualDataInline = 0,
    VisualDataProjectDocument = 1,
    VisualDataByDestination = 2,
};

struct stProjectVisualSerializerCfg
{
    std::set<XString> m_setProjectDocumentAttributes;
    int m_eVisualDataMode = VisualDataInline;
};

class CProjectVisualSerializer
{
public:
    explicit CProjectVisualSerializer(Velkor::Orm::IOrmEntityManager& entityManager);
    ~CProjectVisualSerializer();
    CProjectVisualSerializer(const CProjectVisualSerializer&) = delete;
    CProjectVisualSerializer& operator=(const CProjectVisualSerializer&) = delete;

    // True: the project document; false: a module document.
    void ConfigureVisualDataDestination(bool projectDocument);
    void ReadVisualDataFromXml(const Velkor::XmlElement& element, bool projectDocument);
    void FlushVisualDataToXml(const Velkor::XmlElement& element);
    void LoadVisualAttributes(Velkor::Orm::IOrmObject* object, const Velkor::XmlElement& element);
    // The entries read from visual-data into records that no loaded object took, in the order they
    // were read.
    std::vector<stVisualDataEntry> UnappliedEntries() const;
    // Every entry read from visual-data, in the order read.
    const std::vector<stVisualDataEntry>& Entries() const { return m_data->m_entries; }
    void SaveVisualAttributes(Velkor::Orm::IOrmObject* object, const Velkor::XmlElement& element,
                              const stProjectVisualSerializerCfg& configuration);

    static XString GetValidObjectUuid(Velkor::Orm::IOrmObject* object);
    static XString GetXmlAttributeNameFromFieldName(const XString& name);

    const stProjectVisualSerializerData& GetData() const { return *m_data; }

private:
    std::shared_ptr<stObjectVisualData> GetOrCreateRecord(const XString& uuid, const XString& elementName);
    void Register(const std::shared_ptr<stObjectVisualData>& record, bool projectDocument);
    const std::vector<stVisualColumn>& VisualColumnsOf(Velkor::Orm::IOrmObject* object);
    // Calls visit(XML name, property) for each visual column of the object, looking up every
    // column's holder: the save's walk (the load looks a holder up only for a value it sets).
    template <class TVisit>
    void ForEachVisualColumn(Velkor::Orm::IOrmObject* object, TVisit visit);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    stProjectVisualSerializerData* m_data;
};
} // namespace XmlSerialization
