/*
 * Stores settings as nested XML elements below the document's root, so the key "/a/b" is element b
 * inside element a. The constructor loads the file or creates it, and the other methods work on
 * the document in memory through GetPathElement. FlushStorage writes the file when m_modified is
 * set.
 */
#include "vkCore/vkSettings/settingsStorageXml.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <boost/filesystem/exception.hpp>
#include <libxml/tree.h>

#include <vector>

namespace Velkor
{
namespace
{
// xmlValidateName answers 0 for a valid name, and its second argument of 0 refuses blanks around
// the name.
bool IsXmlName(const XString& name)
{
    return !name.IsNullOrEmpty() && xmlValidateName(BAD_CAST name.GetString(), 0) == 0;
}

// The key's element names; empty segments (leading, doubled or trailing "/") are skipped.
// False when a segment is not an XML name.
bool SplitKey(const XString& key, std::vector<XString>& names)
{
    CStringTokenizer tokenizer(key.GetString(), "/", nullptr, true);
    for (const XString& item : tokenizer.GetAsListString(true))
    {
        if (!IsXmlName(item))
            return false;
        names.push_back(item);
    }
    return true;
}

// Reports just the elements without child elements. The root's name isn't part of a key, so a root
// holding a with b inside gives "/a/b". Repeated siblings of one name give one key.
void CollectLeafKeys(const XmlElement& element, const XString& path, std::set<XString>& keys)
{
    XmlElementList children = element->GetChildElements();
    for (const XmlElement& child : *children)
    {
        XString childPath = path + "/" + child->GetName();
        if (child->HasAnyChildElement())
            CollectLeafKeys(child, childPath, keys);
        else
            keys.insert(childPath);
    }
}
} // namespace

CSettingsStorageXml::CSettingsStorageXml(CFilePath path, XString rootElementName)
    : m_rootElementName(rootElementName), m_modified(false)
{
    InitXmlStorage(path);
}

CSettingsStorageXml::~CSettingsStorageXml() = default;

void CSettingsStorageXml::InitXmlStorage(CFilePath path)
{
    m_filePath = path;
    // An existing file is loaded as it is, and its root name isn't compared with
    // m_rootElementName.
    if (CFileHelper::CheckIfFileExists(path))
    {
        try
        {
            if (!m_document.LoadFromFile(path))
                VK_THROW_EXCEPTION_MSG("Error loading XML file [%ts]", path.GetAsString());
        }
        catch (CException& e)
        {
            // The exception is completed in place and thrown on, so its original message is kept.
            e.SetExceptionOwner("Error loading XML configuration");
            throw;
        }
        return;
    }
    // The name is checked before the directory is made, so a bad name leaves nothing on disk.
    if (!IsXmlName(m_rootElementName))
        VK_THROW_EXCEPTION_MSG("Settings root element name [%ts] is no XML name", m_rootElementName);
    if (!path.GetPath().IsEmpty())
        CDirectoryHelper::CreateDirectoryPath(path.GetPath());
    m_document.NewDocument(m_rootElementName.GetString(), XmlNamespace());
    // Saving at once makes a path that can't be written fail here instead of at the first flush.
    SaveDocument();
}

void CSettingsStorageXml::SaveDocument()
{
    // A save can fail by exception or by a false result. Both are turned into an error that names
    // the file.
    bool saved = false;
    try
    {
        saved = m_document.SaveToFile(m_filePath);
    }
    catch (const boost::filesystem::filesystem_error& e)
    {
        VK_THROW_EXCEPTION_MSG("Can't save XML settings to file [%ts]: %s", m_filePath.GetAsString(), e.what());
    }
    if (!saved)
        VK_THROW_EXCEPTION_MSG("Can't save XML settings to file [%ts]", m_filePath.GetAsString());
}

// Walks down from the root one name at a time. The whole key is checked first, so a bad segment
// adds no elements even with create set. A key without names, such as "/", gives null and not the
// root, which keeps RemoveValue from removing the root.
XmlElement CSettingsStorageXml::GetPathElement(XString key, bool create)
{
    std::vector<XString> names;
    if (!SplitKey(key, names) || names.empty())
        return XmlElement();
    XmlElement element = m_document.GetRootElement();
    for (const XString& name : names)
    {
        XmlElement child = element->GetFirstChildElemenByTagName(name.GetString(), true);
        if (!child)
        {
            if (!create)
                return XmlElement();
            child = element->AddElement(name.GetString());
        }
        element = child;
    }
    return element;
}

void CSettingsStorageXml::Clear()
{
    XmlElement root = m_document.GetRootElement();
    // Removes the first child until none is left. The root stays, since GetPathElement starts from
    // it.
    while (XmlNode child = root->GetFirstChildNode())
        child->RemoveNode();
    m_modified = true;
}

bool CSettingsStorageXml::HasValue(const XString& key)
{
    return GetPathElement(key, false) != nullptr;
}

XString CSettingsStorageXml::GetValue(const XString& key, bool& found)
{
    XmlElement element = GetPathElement(key, false);
    found = element != nullptr;
    return found ? element->GetInnerContent() : String::NullString();
}

void CSettingsStorageXml::SetValue(const XString& key, const XString& value)
{
    XmlElement element = GetPathElement(key, true);
    if (!element)
        VK_THROW_EXCEPTION_MSG("Settings key [%ts] can't be stored as XML elements", key);
    if (element->GetInnerContent() == value)
        return;
    element->SetInnerContent(value.GetString(), true);
    m_modified = true;
}

void CSettingsStorageXml::RemoveValue(const XString& key)
{
    XmlElement element = GetPathElement(key, false);
    if (!element)
        return;
    XmlElement root = m_document.GetRootElement();
    // The parent is fetched before the element is removed, while the link to it still exists.
    XmlElement parent = element->GetParent();
    element->RemoveElement();
    // A group left without content would read as a key of its own.
    while (parent && parent->GetNode() != root->GetNode() && !parent->GetFirstChildNode())
    {
        XmlElement next = parent->GetParent();
        parent->RemoveElement();
        parent = next;
    }
    m_modified = true;
}

void CSettingsStorageXml::FlushStorage()
{
    if (!m_modified)
        return;
    SaveDocument();
    // Cleared after the save, so when SaveDocument throws, the change stays marked and the next
    // flush tries again.
    m_modified = false;
}

void CSettingsStorageXml::FillSetOfAllAvailableProperties(std::set<XString>& keys)
{
    // The empty start path gives each key its leading slash.
    CollectLeafKeys(m_document.GetRootElement(), XString(""), keys);
}

} // namespace Velkor
