#pragma once

// Settings kept in an XML file: the elements of a key path are a chain of nested elements
// below the root, and the value is the text of the last one ("/cfg/system/x" is
// <root><cfg><system><x>value</x></system></cfg></root>).

#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace Velkor
{

class CSettingsStorageXml : public ISettingsStorage
{
public:
    // Loads the file, or creates it (with its folder) holding only the empty root element.
    CSettingsStorageXml(CFilePath path, XString rootElementName);
    // Unflushed changes are dropped.
    ~CSettingsStorageXml() override;

    using ISettingsStorage::GetValue;

    void Clear() override;
    bool HasValue(const XString& key) override;
    XString GetValue(const XString& key, bool& found) override;
    void SetValue(const XString& key, const XString& value) override;
    void RemoveValue(const XString& key) override;
    // Writes the file (through a temporary file renamed over it) when something changed.
    void FlushStorage() override;
    // Every leaf element below the root.
    void FillSetOfAllAvailableProperties(std::set<XString>& keys) override;

    bool IsModified() const { return m_modified; }

protected:
    void InitXmlStorage(CFilePath path);
    // The element of the key, reached by child element names (never by XPath); with create
    // the missing elements are added. Null when there is none, or when the key names no
    // element (no segment, or a segment that is not an XML name).
    XmlElement GetPathElement(XString key, bool create);

private:
    void SaveDocument();

    XString m_rootElementName;
    CFilePath m_filePath;
    CXmlManipulator m_document;
    bool m_modified;
};

} // namespace Velkor
