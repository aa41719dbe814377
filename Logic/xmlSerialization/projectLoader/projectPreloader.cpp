#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"

#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectUpdater/projectUpdater.h"
#include "vkCore/vkApplication/crashReportFiles.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkXmlManipulator/XmlInputLimits.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkString/Helpers/StringJoin.h"

#include <boost/filesystem.hpp>
#include <QColor>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using Velkor::CException;
using Velkor::CFilePath;
using Velkor::XmlElement;

namespace XmlSerialization
{
namespace Doc = ProjectDocument;

namespace
{
[[noreturn]] void RaiseAtRoot(const XmlElement& root, const CFilePath& path, const XString& message)
{
    VK_THROW_EXCEPTION(CException() << Velkor::exception_formatted_message(message)
                                    << Velkor::exception_location_file(path.GetAsString())
                                    << Velkor::exception_location_line(root->GetElementLine()));
}

// The numbers of a version text ("1.1.3.1584" gives 1, 1, 3, 1584; letters after the last
// number are no part of it).
std::vector<unsigned long long> VersionNumbers(const std::string& text)
{
    std::vector<unsigned long long> numbers;
    unsigned long long number = 0;
    bool digits = false;
    for (const char c : text)
    {
        if (c >= '0' && c <= '9')
        {
            // A number too long to hold counts as the largest.
            number = number > (~0ULL - 9) / 10 ? ~0ULL : number * 10 + static_cast<unsigned>(c - '0');
            digits = true;
        }
        else if (c == '.')
        {
            numbers.push_back(number);
            number = 0;
            digits = false;
        }
        else
            break;
    }
    if (digits)
        numbers.push_back(number);
    return numbers;
}

// True when the version is newer than the current format's, number by number from the first (a
// missing number counts as 0, so 1.1.3.1584.1 is newer and 1.1.3 older).
bool NewerThanCurrentFormat(const std::string& version)
{
    const std::vector<unsigned long long> mine = VersionNumbers(version);
    const std::vector<unsigned long long> current = VersionNumbers(Doc::kCurrentFormatVersion);
    for (size_t i = 0; i < std::max(mine.size(), current.size()); ++i)
    {
        const unsigned long long a = i < mine.size() ? mine[i] : 0;
        const unsigned long long b = i < current.size() ? current[i] : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

// The file a path names, links followed, by device and inode; false when it can't be looked at.
bool FileKey(const CFilePath& path, std::pair<dev_t, ino_t>& key)
{
    struct stat status;
    if (::stat(path.GetAsBoostPath().c_str(), &status) != 0)
        return false;
    key = std::make_pair(status.st_dev, status.st_ino);
    return true;
}

// A document read from a file is a project or module document this build reads: its root is
// "maroka" or "zurnova", and the format version it names, if any, is a version ("1.1.3.1584",
// digits between dots, the build last) no newer than the current format, as a whole and in its
// build number (which chooses the update steps).
void RequireReadableDocument(Velkor::CXmlManipulator& document, const CFilePath& path)
{
    const XmlElement root = document.GetRootElement();
    if (!root)
        return;
    const XString name = root->GetName();
    if (name != Doc::Element::kMaroka && name != Doc::Element::kZurnova)
        RaiseAtRoot(root, path,
                    XString(XString::FromFormat("Invalid element [%ts] as the document root, expected [%s] or [%s]",
                                                name, Doc::Element::kMaroka, Doc::Element::kZurnova)));
    // The load reads no element of a namespace: a root in one is no project document.
    if (const xmlNs* space = root->GetNode() ? root->GetNode()->ns : nullptr)
        RaiseAtRoot(root, path,
                    XString(XString::FromFormat("Invalid element [%ts] of the namespace [%s] as the document root, "
                                                "expected [%s] or [%s] of none",
                                                name, space->href ? reinterpret_cast<const char*>(space->href) : "",
                                                Doc::Element::kMaroka, Doc::Element::kZurnova)));
    if (!root->HasAttribute(Doc::Attribute::kVersion))
        return;
    const XString version = root->GetAttribute(Doc::Attribute::kVersion, nullptr);
    static const std::regex form("[0-9]+(\\.[0-9]+)+[A-Za-z]*");
    if (version.IsNull() || !std::regex_match(version.GetString(), form))
        RaiseAtRoot(root, path,
                    XString(XString::FromFormat("Invalid format version [%ts] in attribute [%s] of element [%ts]",
                                                version, Doc::Attribute::kVersion, name)));
    if (NewerThanCurrentFormat(version.GetString()) ||
        CProjectUpdater::GetProjectVersionNumber(document) > Doc::kCurrentFormatBuild)
        RaiseAtRoot(root, path,
                    XString(XString::FromFormat("The document was made by a newer version [%ts] of the format than "
                                                "this build reads (up to [%s])",
                                                version, Doc::kCurrentFormatVersion)));
}
// A document that loads, but not as it is written, is told in one warning line per place.
void WarnAt(const CFilePath& path, long line, const XString& text)
{
    CountLoaderWarning();
    VK_TRACE(Velkor::MessageCenter::g_channelError, "Warning: %ts (%ts:%d)\n", text, path.GetAsString(),
             static_cast<int>(line));
}

// Positions and sizes beyond this many points give no drawable page.
constexpr long long kLargestVisualValue = 1000000;

// The integer a visual value reads as; false for a text that is no integer (left to the loader).
bool ReadVisualInteger(const std::string& text, long long& value)
{
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+'))
        at = 1;
    if (at == text.size())
        return false;
    long long number = 0;
    for (; at < text.size(); ++at)
    {
        if (text[at] < '0' || text[at] > '9')
            return false;
        number = number > kLargestVisualValue ? number : number * 10 + (text[at] - '0');
    }
    value = negative ? -number : number;
    return true;
}

// The integer visual values; the first four are the positions and sizes a page must hold.
const char* const kVisualValueNames[] = {"position-x",
                                         "position-y",
                                         "size-x",
                                         "size-y",
                                         "size-x2",
                                         "size-y2",
                                         "caption1-position-x",
                                         "caption1-position-y",
                                         "caption2-position-x",
                                         "caption2-position-y",
                                         "center-position-x",
                                         "center-position-y"};
constexpr size_t kPageValueNames = 4;

// The colour values; each name ends in "color".
const char* const kColorValueNames[] = {"bg-color", "hdr-color", "txt-color", "line-color", "color"};

// The place of a visual value's name in kVisualValueNames, or after them the place in
// kColorValueNames plus their count; -1 for any other name. Every integer name ends in "-x", "-y",
// "-x2" or "-y2" and every colour name in "r", which turns most others down at once.
int VisualValueName(const xmlChar* name)
{
    const size_t length = xmlStrlen(name);
    if (length < 2)
        return -1;
    const xmlChar last = name[length - 1];
    if (last == 'r')
    {
        for (size_t i = 0; i < std::size(kColorValueNames); ++i)
            if (xmlStrEqual(name, BAD_CAST kColorValueNames[i]))
                return static_cast<int>(std::size(kVisualValueNames) + i);
        return -1;
    }
    if (last != 'x' && last != 'y' && last != '2')
        return -1;
    for (size_t i = 0; i < std::size(kVisualValueNames); ++i)
        if (xmlStrEqual(name, BAD_CAST kVisualValueNames[i]))
            return static_cast<int>(i);
    return -1;
}

// Whether a colour's text is written as the drawing reads it: "#" and six or eight hexadecimal
// digits, or the decimal digits of a value of 32 bits.
bool WrittenAsColor(const std::string& text)
{
    if (!text.empty() && text[0] == '#')
        return (text.size() == 7 || text.size() == 9) && std::all_of(text.begin() + 1, text.end(), [](char c) {
                   return std::isxdigit(static_cast<unsigned char>(c));
               });
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoull(text) <= 0xFFFFFFFFULL;
}

// The int a visual value's text gives in the store (an optional '-' and the digits that follow,
// up to the first other character, held within the int limits); what is wrong with the text when
// it is not written so, or lies beyond the limits; null when it reads as written.
const char* ReadAsStored(const std::string& text, int& value)
{
    const bool negative = !text.empty() && text[0] == '-';
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long number = 0;
    size_t at = negative ? 1 : 0;
    const size_t digits = at;
    // Counted one past the limit, so that a value beyond it is told apart from the limit itself.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = std::min(limit + 1, number * 10 + (text[at] - '0'));
    if (negative)
        value = number >= limit ? INT_MIN : -static_cast<int>(number);
    else
        value = number >= limit ? INT_MAX : static_cast<int>(number);
    if (at != text.size() || at == digits)
        return "is not an integer";
    return (negative ? number <= limit : number < limit) ? nullptr : "is out of range";
}

// Calls `visit` with each element of the document, the root first, in document order: one walk
// of the tree, without an XPath evaluation.
template <typename Visit>
void ForEachElement(Velkor::CXmlManipulator& document, Visit visit)
{
    XmlElement rootElement = document.GetRootElement();
    xmlNode* root = rootElement ? rootElement->GetNode() : nullptr;
    for (xmlNode* node = root; node;)
    {
        if (node->type == XML_ELEMENT_NODE)
        {
            visit(node);
            if (node->children)
            {
                node = node->children;
                continue;
            }
        }
        while (node != root && !node->next)
            node = node->parent;
        node = node == root ? nullptr : node->next;
    }
}

// The elements of the document, in document order, with a visual value: an attribute of one of
// the integer or colour names and no namespace.
std::vector<xmlNode*> ElementsWithVisualValues(Velkor::CXmlManipulator& document)
{
    std::vector<xmlNode*> found;
    ForEachElement(document, [&found](xmlNode* node) {
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
            if (!attribute->ns && VisualValueName(attribute->name) >= 0)
            {
                found.push_back(node);
                break;
            }
    });
    return found;
}

// Positions and sizes a page can't hold (beyond a million points, or a negative size) are left
// out, so the object is placed as one without them. A value the store reads otherwise than it is
// written ("abc", "12.5", "+5", beyond the int limits) is kept and told with what it reads as, and
// so is a colour the drawing reads otherwise ("blue", "#12345").
void DropUnusableVisualValues(Velkor::CXmlManipulator& document, const CFilePath& path)
{
    for (xmlNode* node : ElementsWithVisualValues(document))
    {
        const XmlElement element(new Velkor::CXmlElement(&document, node));
        // The integer values by their place in kVisualValueNames, the colours after them.
        std::vector<size_t> found;
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
        {
            if (attribute->ns)
                continue;
            const int index = VisualValueName(attribute->name);
            if (index >= 0)
                found.push_back(static_cast<size_t>(index));
        }
        for (const size_t index : found)
        {
            const bool color = index >= std::size(kVisualValueNames);
            const char* name =
                color ? kColorValueNames[index - std::size(kVisualValueNames)] : kVisualValueNames[index];
            const XString text = element->GetAttribute(name, nullptr);
            // An empty value is not read: the object keeps what it has.
            if (text.IsNullOrEmpty())
                continue;
            const std::string written(text.GetString(), text.GetLength());
            if (color)
            {
                if (!WrittenAsColor(written))
                    WarnAt(path, element->GetElementLine(),
                           XString(XString::FromFormat("The %s [%ts] of the [%ts] element is not written #RRGGBB, "
                                                       "#RRGGBBAA or as a decimal number; it is read as %ts",
                                                       name, text, element->GetName(),
                                                       XString(XString::FromQColor(text.AsQColor(true))))));
                continue;
            }
            long long value = 0;
            if (index < kPageValueNames && ReadVisualInteger(written, value))
            {
                const bool size = name[0] == 's';
                if (value > kLargestVisualValue || value < (size ? 0 : -kLargestVisualValue))
                {
                    WarnAt(path, element->GetElementLine(),
                           XString(XString::FromFormat("The %s [%ts] of the [%ts] element lies outside %s to %lld; it "
                                                       "is left out",
                                                       name, text, element->GetName(), size ? "0" : "-1000000",
                                                       kLargestVisualValue)));
                    element->RemoveAttribute(name);
                    continue;
                }
            }
            int stored = 0;
            if (const char* problem = ReadAsStored(written, stored))
                WarnAt(path, element->GetElementLine(),
                       XString(XString::FromFormat("The %s [%ts] of the [%ts] element %s; it is read as %d", name, text,
                                                   element->GetName(), problem, stored)));
        }
    }
}

// The first element of each name, names alike without regard to letter case counting as one: the
// texts CLessNoCase orders as equal are those whose bytes, folded by the C library's lower-casing,
// are the same, and the null text is only like itself.
class CFirstOfName
{
public:
    // The folding is read once: the locale stays as it is while one document is checked.
    CFirstOfName()
    {
        for (int c = 0; c < 256; ++c)
            m_fold[c] = static_cast<char>(std::tolower(c));
    }
    // The first element noted under the name, or null when the name is new (the node is noted).
    xmlNode* Note(const XString& name, xmlNode* node)
    {
        const char* text = name.GetString();
        if (!text)
        {
            if (!m_null)
                m_null = node;
            return m_null == node ? nullptr : m_null;
        }
        m_key.clear();
        for (const char* c = text; *c; ++c)
            m_key.push_back(m_fold[static_cast<unsigned char>(*c)]);
        // A few names are searched in place; a long list is hashed.
        if (m_many.empty())
        {
            for (const auto& entry : m_few)
                if (entry.first == m_key)
                    return entry.second;
            if (m_few.size() < kFew)
            {
                m_few.emplace_back(m_key, node);
                return nullptr;
            }
            m_many.reserve(4 * kFew);
            for (auto& entry : m_few)
                m_many.emplace(std::move(entry.first), entry.second);
            m_few.clear();
        }
        const auto found = m_many.emplace(m_key, node);
        return found.second ? nullptr : found.first->second;
    }
    void Clear()
    {
        m_few.clear();
        m_many.clear();
        m_null = nullptr;
    }

private:
    static constexpr size_t kFew = 16;
    std::vector<std::pair<std::string, xmlNode*>> m_few;
    std::unordered_map<std::string, xmlNode*> m_many;
    xmlNode* m_null = nullptr;
    std::string m_key;
    char m_fold[256];
};

// Names the store tells apart without regard to letter case: a second entity of a module, or
// field of an entity, of such a name is loaded into the first, which is said. The element's
// name is read from the node (a handle bound to no document reads attributes as any other); its
// line, and the first one's, through a handle of the document, which knows lines past 65535.
void WarnOnRepeatedName(CFirstOfName& first, Velkor::CXmlManipulator* document, xmlNode* node, const CFilePath& path,
                        const char* kind, const char* within, const XString& owner)
{
    Velkor::CXmlElement element(nullptr, node);
    if (!element.HasAttribute(Doc::Attribute::kName))
        return;
    const XString name = element.GetAttribute(Doc::Attribute::kName, nullptr);
    xmlNode* earlier = first.Note(name, node);
    if (!earlier)
        return;
    const int firstLine = Velkor::CXmlElement(document, earlier).GetElementLine();
    WarnAt(path, Velkor::CXmlElement(document, node).GetElementLine(),
           XString(XString::FromFormat("The %s [%ts] of %s [%ts] is written a second time (first at line %d); "
                                       "the two are loaded as one",
                                       kind, name, within, owner, firstLine)));
}

// The module's own entities in document order: its entity children and those of its regions, at
// any depth, not those of a module inside it.
void CollectOwnEntities(Velkor::CXmlManipulator* document, xmlNode* parent, std::vector<XmlElement>& found)
{
    for (xmlNode* child = parent->children; child; child = child->next)
    {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(child->name, BAD_CAST Doc::Element::kEntity))
            found.emplace_back(new Velkor::CXmlElement(document, child));
        else if (xmlStrEqual(child->name, BAD_CAST Doc::Element::kRegion))
            CollectOwnEntities(document, child, found);
    }
}

std::vector<XmlElement> OwnEntities(Velkor::CXmlManipulator* document, xmlNode* module)
{
    std::vector<XmlElement> found;
    CollectOwnEntities(document, module, found);
    return found;
}

void WarnOnRepeatedEntitiesAndFields(Velkor::CXmlManipulator& document, const CFilePath& path)
{
    Velkor::XmlElementList modules = document.GetXPathAsElements("//module", {});
    if (!modules)
        return;
    // Modules written twice of one name and namespace (in any letter case) are loaded as one: their
    // entities meet there.
    std::map<XString, CFirstOfName, String::CLessNoCase> entityNamesOfModule;
    CFirstOfName fieldNames;
    for (const XmlElement& module : *modules)
    {
        const XString moduleName = module->GetAttribute(Doc::Attribute::kName, nullptr);
        const std::vector<XmlElement> entities = OwnEntities(&document, module->GetNode());
        if (entities.empty())
            continue;
        CFirstOfName& entityNames =
            entityNamesOfModule[moduleName + XString("\n") + module->GetAttribute(Doc::Attribute::kNamespace, nullptr)];
        for (const XmlElement& entity : entities)
            WarnOnRepeatedName(entityNames, entity->GetXmlManipulator(), entity->GetNode(), path, "entity", "module",
                               moduleName);
        for (const XmlElement& entity : entities)
        {
            fieldNames.Clear();
            XString entityName;
            bool named = false;
            // The entity's field children, as its child elements of the tag are listed.
            for (xmlNode* child = entity->GetNode()->children; child; child = child->next)
            {
                if (child->type != XML_ELEMENT_NODE ||
                    std::strcmp(reinterpret_cast<const char*>(child->name), Doc::Element::kField) != 0)
                    continue;
                if (!named)
                {
                    entityName = entity->GetAttribute(Doc::Attribute::kName, nullptr);
                    named = true;
                }
                WarnOnRepeatedName(fieldNames, entity->GetXmlManipulator(), child, path, "field", "entity", entityName);
            }
        }
    }
}

// Modules of the joined document whose names differ at most in letter case are loaded as one;
// each later one is named at its file (a module file's, else the project file's) and line.
void WarnOnRepeatedModules(Velkor::CXmlManipulator& document, const CFilePath& projectPath)
{
    Velkor::XmlElementList modules = document.GetXPathAsElements("/*/module", {});
    if (!modules)
        return;
    std::map<XString, std::pair<XString, int>, String::CLessNoCase> first;
    for (const XmlElement& module : *modules)
    {
        if (!module->HasAttribute(Doc::Attribute::kName))
            continue;
        const XString name = module->GetAttribute(Doc::Attribute::kName, nullptr);
        const XString storage = module->GetAttribute(Doc::Attribute::kStoragePath, nullptr);
        const XString file = storage.IsNullOrEmpty() ? projectPath.GetAsString() : storage;
        if (name.IsNullOrEmpty())
            WarnAt(CFilePath(file), module->GetElementLine(),
                   XString("The [module] element has an empty name; it is loaded without one"));
        const auto found = first.emplace(name, std::make_pair(file, module->GetElementLine()));
        if (found.second)
            continue;
        const XString where =
            found.first->second.first == file
                ? XString(XString::FromFormat("line %d", found.first->second.second))
                : XString(XString::FromFormat("%ts:%d", found.first->second.first, found.first->second.second));
        WarnAt(CFilePath(file), module->GetElementLine(),
               XString(XString::FromFormat("The module [%ts] is written a second time (first at %ts); the two are "
                                           "loaded as one",
                                           name, where)));
    }
}

// Entities of one name in modules of one name and namespace that come from different files (the
// project file and module files) meet in the joined module as one; each later one is named at its file
// and line with the first's. Repeats within one file were told when that file was read.
void WarnOnRepeatedEntitiesAcrossFiles(Velkor::CXmlManipulator& document, const CFilePath& projectPath)
{
    Velkor::XmlElementList modules = document.GetXPathAsElements("/*/module", {});
    if (!modules || modules->size() < 2)
        return;
    const XString projectFile = projectPath.GetAsString();
    const auto fileOf = [&projectFile](const XmlElement& module) {
        const XString storage = module->GetAttribute(Doc::Attribute::kStoragePath, nullptr);
        return storage.IsNullOrEmpty() ? projectFile : storage;
    };
    std::map<XString, std::vector<XmlElement>, String::CLessNoCase> sameModule;
    for (const XmlElement& module : *modules)
        sameModule[module->GetAttribute(Doc::Attribute::kName, nullptr) + XString("\n") +
                   module->GetAttribute(Doc::Attribute::kNamespace, nullptr)]
            .push_back(module);
    for (const auto& group : sameModule)
    {
        bool twoFiles = false;
        for (const XmlElement& module : group.second)
            twoFiles = twoFiles || fileOf(module) != fileOf(group.second.front());
        if (!twoFiles)
            continue;
        CFirstOfName names;
        std::map<xmlNode*, std::pair<XString, int>> placeOf;
        // The names met in each file: a repeat within one file was told when the file was read.
        std::map<XString, CFirstOfName> namesOfFile;
        for (const XmlElement& module : group.second)
        {
            const XString file = fileOf(module);
            if (Velkor::Xml::IsOwnDocumentPath(CFilePath(file)))
                continue;
            const XString moduleName = module->GetAttribute(Doc::Attribute::kName, nullptr);
            for (const XmlElement& entity : OwnEntities(&document, module->GetNode()))
            {
                if (!entity->HasAttribute(Doc::Attribute::kName))
                    continue;
                const XString name = entity->GetAttribute(Doc::Attribute::kName, nullptr);
                const int line = entity->GetElementLine();
                if (namesOfFile[file].Note(name, entity->GetNode()))
                    continue;
                xmlNode* earlier = names.Note(name, entity->GetNode());
                if (!earlier)
                {
                    placeOf[entity->GetNode()] = std::make_pair(file, line);
                    continue;
                }
                const std::pair<XString, int>& first = placeOf[earlier];
                if (first.first == file)
                    continue;
                WarnAt(CFilePath(file), line,
                       XString(XString::FromFormat("The entity [%ts] of module [%ts] is written a second time (first "
                                                   "at %ts:%d); the two are loaded as one",
                                                   name, moduleName, first.first, first.second)));
            }
        }
    }
}

// Attributes the format update renames, the step that does, and the element they belong to (any
// when null; not an entry of the visual-data, which step 1195 leaves).
struct stRenamedAttribute
{
    const char* old;
    const char* current;
    long step;
    const char* element;
};
const stRenamedAttribute kRenamedAttributes[] = {{"bk-color", "bg-color", 1000, nullptr},
                                                 {"splitted", "split", 1000, nullptr},
                                                 {"import-path", "export-path", 1195, "module"},
                                                 {"import-format", "export-format", 1195, "module"}};

// Whether the node's attribute is there and not empty.
bool HoldsValue(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
    const bool held = value && *value;
    xmlFree(value);
    return held;
}

// Whether an entry of a document's visual-data (the element's own file, or the joined document read
// before it) gives the element, by its uuid, a value of the attribute (in its old name too where the
// update renames it): the loader reads the entry's value in place of the element's.
bool VisualDataEntryGives(xmlNode* node, const stRenamedAttribute& renamed, bool renames,
                          std::initializer_list<Velkor::CXmlManipulator*> documents)
{
    xmlChar* uuid = xmlGetNoNsProp(node, BAD_CAST Doc::Attribute::kUuid);
    bool gives = false;
    for (Velkor::CXmlManipulator* document : documents)
    {
        XmlElement root = document ? document->GetRootElement() : XmlElement();
        for (xmlNode* data = root && uuid && *uuid ? xmlFirstElementChild(root->GetNode()) : nullptr; data && !gives;
             data = xmlNextElementSibling(data))
        {
            if (!xmlStrEqual(data->name, BAD_CAST Doc::Element::kVisualData))
                continue;
            for (xmlNode* entry = xmlFirstElementChild(data); entry && !gives; entry = xmlNextElementSibling(entry))
            {
                xmlChar* of = xmlGetNoNsProp(entry, BAD_CAST Doc::Attribute::kUuid);
                gives = xmlStrEqual(of, uuid) &&
                        (HoldsValue(entry, renamed.current) || (renames && HoldsValue(entry, renamed.old)));
                xmlFree(of);
            }
        }
    }
    xmlFree(uuid);
    return gives;
}

// An element that holds an attribute in its old name beside its current one: an update from below
// the renaming step writes the old value over the current one, and without it the old one is not
// read. Either way one value is lost, which is said; where a visual-data entry gives the element the
// value (of the element's file or of `joined`, the document read before it), neither is read. `build`
// is where the update pass starts, -1 when none runs.
void WarnOnOldAndCurrentNames(Velkor::CXmlManipulator& document, const CFilePath& path, long build,
                              Velkor::CXmlManipulator* joined)
{
    ForEachElement(document, [&](xmlNode* node) {
        for (const stRenamedAttribute& renamed : kRenamedAttributes)
        {
            if (!xmlHasNsProp(node, BAD_CAST renamed.old, nullptr) ||
                !xmlHasNsProp(node, BAD_CAST renamed.current, nullptr))
                continue;
            if (renamed.element &&
                (!xmlStrEqual(node->name, BAD_CAST renamed.element) ||
                 (node->parent && xmlStrEqual(node->parent->name, BAD_CAST Doc::Element::kVisualData))))
                continue;
            Velkor::CXmlElement element(&document, node);
            const bool renames = build >= 0 && build < renamed.step;
            const char* name = reinterpret_cast<const char*>(node->name);
            if (!renamed.element && VisualDataEntryGives(node, renamed, renames, {&document, joined}))
                WarnAt(path, element.GetElementLine(),
                       XString(XString::FromFormat("The [%s] element holds both %s and %s; neither is read, its "
                                                   "visual-data entry's %s is",
                                                   name, renamed.old, renamed.current, renamed.current)));
            else
                WarnAt(path, element.GetElementLine(),
                       XString(XString::FromFormat(
                           renames ? "The [%s] element holds both %s and %s; the older %s is read in place of %s"
                                   : "The [%s] element holds both %s and %s; the older %s is not read, only %s",
                           name, renamed.old, renamed.current, renamed.old, renamed.current)));
        }
    });
}

// Checks of a document read from a file, before it is joined to others. The documents an import
// writes into its own place repeat names on purpose (a class and its table, one module per
// namespace part): they are merged without a word.
void CheckReadDocument(Velkor::CXmlManipulator& document, const CFilePath& path)
{
    DropUnusableVisualValues(document, path);
    if (!Velkor::Xml::IsOwnDocumentPath(path))
        WarnOnRepeatedEntitiesAndFields(document, path);
}
} // namespace

CProjectPreloader::CProjectPreloader(bool updateEnabled, TenmProjectArrangerSettings settings)
    : m_updater(new CProjectUpdater()), m_arranger(new CProjectArranger(enmNsForModuleRegionEntity)),
      m_completeProjectFound(false), m_updateEnabled(updateEnabled), m_arrangerSettings(settings)
{
    SendProgressText("operation", VK_PROJECT_TR("Preparing Maroka project"));
    m_arranger->ChangeArrangerOrganizationType(settings);
}

CProjectPreloader::~CProjectPreloader() {}

void CProjectPreloader::PreloadZurnProject(CFilePath path)
{
    m_projectFilePath = path;
    LoadAllProjectFiles(path);
    if (!Velkor::Xml::IsOwnDocumentPath(path))
    {
        WarnOnRepeatedModules(m_document, path);
        WarnOnRepeatedEntitiesAcrossFiles(m_document, path);
    }
    if (m_updateEnabled)
        m_updater->UpdateZurnProjectFile(m_document);
    m_arranger->ArrangeModulesAndRegions(m_document);
    PreloadProject(m_document.GetRootElement());
}

void CProjectPreloader::PreloadZurnProject(Velkor::CXmlManipulator& document)
{
    m_document.NewDocumentFromNode(document, document.GetRootElement());
    if (m_updateEnabled)
    {
        m_updater->PreupdateZurnProjectFile(m_document);
        m_updater->UpdateZurnProjectFile(m_document);
    }
    m_arranger->ArrangeModulesAndRegions(m_document);
    PreloadProject(m_document.GetRootElement());
}

void CProjectPreloader::PreloadZurnModules(CFilePath projectPath, const std::list<CFilePath>& files)
{
    m_projectFilePath = projectPath;
    m_updateBuild = -1;
    m_document.NewDocument(Doc::Element::kMaroka, Velkor::XmlNamespace());
    for (const CFilePath& file : files)
        LoadAndAttachModuleFile(file);
    m_arranger->ArrangeModulesAndRegions(m_document);
    PreloadProject(m_document.GetRootElement());
}

CFilePath CProjectPreloader::ProjectFolder() const
{
    // A project file opened through a link keeps its module files beside the file it links to, as
    // the system itself reads a path through a link.
    const CFilePath folder = m_projectFilePath.GetPath();
    boost::system::error_code error;
    if (!boost::filesystem::is_symlink(m_projectFilePath.GetAsBoostPath(), error) || error)
        return folder;
    const boost::filesystem::path real = boost::filesystem::canonical(m_projectFilePath.GetAsBoostPath(), error);
    return error ? folder : Velkor::ConvertBoostPathToVelkorPath(real.parent_path());
}

CFilePath CProjectPreloader::ResolveModuleStoragePath(const CFilePath& storagePath) const
{
    const CFilePath folder = ProjectFolder();
    const CFilePath resolved = storagePath.IsAbsolutePath() ? storagePath : CFilePath(folder, storagePath);
    const bool inside = Doc::LiesInsideFolder(folder, resolved);
    if (!inside)
    {
        // A path under the folder whose links can't be followed (a loop) is not known to lead out of it;
        // both are made absolute, as one may be relative to the working folder and the other not.
        const auto absolute = [](const CFilePath& path) {
            return Velkor::ConvertBoostPathToVelkorPath(
                boost::filesystem::absolute(path.IsEmpty() ? boost::filesystem::path(".") : path.GetAsBoostPath())
                    .lexically_normal());
        };
        if (absolute(resolved).HasParentPath(absolute(folder)))
        {
            const Velkor::CFileHelper::stReadability readability = Velkor::CFileHelper::GetReadability(resolved);
            if (readability.kind == Velkor::CFileHelper::enmUnresolvable)
                VK_THROW_EXCEPTION_MSG("External module [%ts] referred from file [%ts] can't be read: %s", resolved,
                                       m_projectFilePath, std::strerror(readability.error));
        }
        VK_THROW_EXCEPTION_MSG("External module [%ts] referred from file [%ts] lies outside the project's folder",
                               storagePath, m_projectFilePath);
    }
    return resolved;
}

CFilePath CProjectPreloader::ResolvedAt(const XmlElement& place, const CFilePath& file,
                                        const CFilePath& storagePath) const
{
    try
    {
        return ResolveModuleStoragePath(storagePath);
    }
    catch (CException& exception)
    {
        // Placed at the element that names the module.
        exception.SetLocationFile(file.GetAsString());
        exception.SetLocationLine(place->GetElementLine());
        throw;
    }
}

void CProjectPreloader::LoadAllProjectFiles(CFilePath path)
{
    try
    {
        const XString fileText =
            path.GetExtension(true) == ".tmp" ? XString(VK_PROJECT_TR("with project")) : path.GetAsString();
        SendProgressText("status", VK_PROJECT_TR("Loading file") + fileText);
        RegisterFileForCrashReport(path);
        m_document.LoadFromFile(path);
        RequireReadableDocument(m_document, path);
        CheckReadDocument(m_document, path);
        m_updateBuild = m_updateEnabled ? CProjectUpdater::GetProjectVersionNumber(m_document) : -1;
        WarnOnOldAndCurrentNames(m_document, path, m_updateBuild, nullptr);
        if (m_updateEnabled)
        {
            // The project file's version chooses the update steps of the joined document: without one
            // every step runs, which a file of the current form may not come through as written.
            const XmlElement root = m_document.GetRootElement();
            if (root && !root->HasAttribute(Doc::Attribute::kVersion) && !Velkor::Xml::IsOwnDocumentPath(path))
                WarnAt(path, root->GetElementLine(),
                       XString("The project file names no format version; it is read as the oldest format, "
                               "every update step running on it"));
            m_updater->PreupdateZurnProjectFile(m_document);
        }
        Velkor::XmlElementList modules =
            m_document.GetRootElement()->GetXPathAsElements(Doc::Element::kExternalModule, {});
        // Each file is read once: the project file named as its own module, or a module file
        // named twice, would load its content again. The files read are kept by device and inode.
        std::pair<dev_t, ino_t> projectKey;
        const bool projectKnown = FileKey(path, projectKey);
        std::set<std::pair<dev_t, ino_t>> read;
        if (modules)
            for (const XmlElement& module : *modules)
            {
                const XString storagePath = module->GetAttribute(Doc::Attribute::kStoragePath, nullptr);
                // Without a path the project's own folder would be read as the module file.
                if (storagePath.IsNullOrEmpty())
                    RaiseAtRoot(module, path,
                                XString(XString::FromFormat("The [%s] element names no module file: its [%s] is %s",
                                                            Doc::Element::kExternalModule, Doc::Attribute::kStoragePath,
                                                            storagePath.IsNull() ? "missing" : "empty")));
                const CFilePath resolved = ResolvedAt(module, path, CFilePath(storagePath));
                std::pair<dev_t, ino_t> key;
                // A file that can't be looked at is not known to be one read before: reading it fails.
                const bool known = FileKey(resolved, key);
                const bool itself = known && projectKnown && key == projectKey;
                if (itself || (known && read.count(key)))
                {
                    WarnAt(path, module->GetElementLine(),
                           XString(XString::FromFormat(itself ? "External module [%ts] is the project file itself; it "
                                                                "is not read again"
                                                              : "External module [%ts] is named a second time; it is "
                                                                "not read again",
                                                       storagePath)));
                    continue;
                }
                if (known)
                    read.insert(key);
                LoadAndAttachModuleFile(resolved, module);
            }
    }
    catch (CException& exception)
    {
        exception.SetExceptionOwner(XString("Error loading project XML"));
        exception.AppendTraceData("Error while loading root file [%ts]", path);
        throw;
    }
}

void CProjectPreloader::LoadAndAttachModuleFile(CFilePath path, const XmlElement& place)
{
    if (!Velkor::CFileHelper::CheckIfFileExists(path))
    {
        // A path that is there is named with its kind or the system's reason; the failure is placed at the
        // element that names the module.
        const Velkor::CFileHelper::stReadability readability = Velkor::CFileHelper::GetReadability(path);
        std::string why;
        if (readability.kind == Velkor::CFileHelper::enmFolder)
            why = "is a folder, not a module file";
        else if (readability.kind == Velkor::CFileHelper::enmNotRegularFile)
            why = "is no regular file";
        else if (readability.kind == Velkor::CFileHelper::enmDanglingLink)
            why = "is a link to a file that does not exist";
        else if (readability.kind == Velkor::CFileHelper::enmUnresolvable)
            why = std::string("can't be read: ") + std::strerror(readability.error);
        const XString message =
            why.empty() ? XString(XString::FromFormat("Can't find external module [%ts] referred from file [%ts].",
                                                      path, m_projectFilePath))
                        : XString(XString::FromFormat("External module [%ts] referred from file [%ts] %s", path,
                                                      m_projectFilePath, why.c_str()));
        if (place)
            RaiseAtRoot(place, m_projectFilePath, message);
        VK_THROW_EXCEPTION_MSG("%ts", message);
    }
    try
    {
        SendProgressText("status", VK_PROJECT_TR("Loading {{module}} file") + path.GetAsString());
        RegisterFileForCrashReport(path);
        Velkor::CXmlManipulator module;
        try
        {
            module.LoadFromFile(path);
        }
        catch (CException& exception)
        {
            // A file that can't be read, or is empty, is placed at the element that names it; a
            // parse error keeps its place in the module file.
            if (place && exception.GetLocationFile().IsNullOrEmpty())
            {
                exception.SetLocationFile(m_projectFilePath.GetAsString());
                exception.SetLocationLine(place->GetElementLine());
            }
            throw;
        }
        RequireReadableDocument(module, path);
        WarnOnModuleFileWithoutVersion(module, path);
        CheckReadDocument(module, path);
        WarnOnOldAndCurrentNames(module, path, m_updateBuild, &m_document);
        m_updater->PreupdateZurnProjectFile(module);
        SendProgressText("status", VK_PROJECT_TR("Attaching external module file") + path.GetAsString());
        XmlElement moduleRoot = module.GetRootElement();
        m_loadedModulesOrm.insert(moduleRoot->GetAttribute(Doc::Attribute::kOrm, nullptr));
        m_loadedModulesMvc.insert(moduleRoot->GetAttribute(Doc::Attribute::kMvc, nullptr));
        if (!m_completeProjectFound)
            m_completeProjectFound = moduleRoot->HasAttribute(Doc::Attribute::kName);
        XmlElement root = m_document.GetRootElement();
        Velkor::XmlElementList children = moduleRoot->GetChildElements();
        if (!children)
            return;
        for (const XmlElement& child : *children)
        {
            const XString name = child->GetName();
            if (name == Doc::Element::kModule)
            {
                child->SetAttribute(Doc::Attribute::kStoragePath, path.GetPathInUniversalFormat().GetString());
                XmlElement attached = m_document.ImportSubDom(root, child, false);
                if (place && attached)
                    xmlAddPrevSibling(place->GetNode(), attached->GetNode());
            }
            else if (name == Doc::Element::kVisualData)
            {
                XmlElement visualData = root->GetFirstChildElemenByTagName(Doc::Element::kVisualData);
                if (!visualData)
                    visualData = root->AddElement(Doc::Element::kVisualData);
                if (m_visualDataFiles.empty())
                    m_visualDataEntries = xmlChildElementCount(visualData->GetNode());
                m_visualDataFiles.emplace_back(m_visualDataEntries, path.GetPathInUniversalFormat());
                m_visualDataEntries += xmlChildElementCount(child->GetNode());
                m_document.ImportSubDom(visualData, child, true);
            }
            else if (name == Doc::Element::kExternalModule)
            {
                // Only the project file's external modules are read: one a module file names is said.
                if (!Velkor::Xml::IsOwnDocumentPath(path))
                    WarnAt(path, child->GetElementLine(),
                           XString(XString::FromFormat("External module [%ts] is named in a module file; only those "
                                                       "the project file names are read",
                                                       child->GetAttribute(Doc::Attribute::kStoragePath, nullptr))));
                continue;
            }
            else if (name == Doc::Element::kProject)
                m_completeProjectFound = true;
            else
                VK_THROW_EXCEPTION(CException()
                                   << Velkor::exception_formatted_message(
                                          "Unknown element [%ts] found in external module file [%ts]", name, path)
                                   << Velkor::exception_location_file(path.GetAsString())
                                   << Velkor::exception_location_line(child->GetElementLine()));
        }
    }
    catch (CException& exception)
    {
        exception.AppendTraceData("Error while loading external file [%ts]", path);
        throw;
    }
}

void CProjectPreloader::WarnOnModuleFileWithoutVersion(Velkor::CXmlManipulator& module, const CFilePath& path)
{
    // The module file's own version chooses the update steps its preparation runs, as the project file's
    // does for the joined document: without one the oldest format's run.
    const XmlElement root = module.GetRootElement();
    if (!root || root->HasAttribute(Doc::Attribute::kVersion) || Velkor::Xml::IsOwnDocumentPath(path))
        return;
    boost::system::error_code error;
    const boost::filesystem::path real = boost::filesystem::weakly_canonical(path.GetAsBoostPath(), error);
    if (!m_filesWithoutVersion.insert(error ? path.GetAsBoostPath().string() : real.string()).second)
        return;
    WarnAt(path, root->GetElementLine(),
           XString("The module file names no format version; it is read as the oldest format, every step that "
                   "prepares a module file running on it"));
}

void CProjectPreloader::PreloadProject(const boost::shared_ptr<Velkor::CXmlElement>& root)
{
    m_mvcName = root->GetAttribute(Doc::Attribute::kMvc, nullptr);
    m_ormName = root->GetAttribute(Doc::Attribute::kOrm, nullptr);
    const XString expression = XString("//") + Doc::Element::kControlCommand;
    Velkor::XmlElementList commands = m_document.GetXPathAsElements(expression.GetString(), {});
    if (!commands)
        return;
    for (const XmlElement& command : *commands)
        m_controlCommands[command->GetAttribute(Doc::Attribute::kName, nullptr)] = command->GetInnerContent();
}

XString CProjectPreloader::GetLoadedModulesMvc() const
{
    return String::JoinRange(m_loadedModulesMvc.begin(), m_loadedModulesMvc.end(), XString(", "), XString(""));
}

XString CProjectPreloader::GetLoadedModulesOrm() const
{
    return String::JoinRange(m_loadedModulesOrm.begin(), m_loadedModulesOrm.end(), XString(", "), XString(""));
}

XString CProjectPreloader::GetControlCommandIfExists(XString name) const
{
    auto found = m_controlCommands.find(name);
    return found == m_controlCommands.end() ? XString("") : found->second;
}

bool CProjectPreloader::HasControlCommand(XString name) const
{
    return m_controlCommands.find(name) != m_controlCommands.end();
}

void CProjectPreloader::RegisterFileForCrashReport(const CFilePath& path) const
{
    // Each file read here is an input of the run, which no export may overwrite.
    Velkor::CRunInputs::Register(path);
    Velkor::CCrashReportFiles::Register(path, XString("REPORT_FILE_PROJECT"));
}
} // namespace XmlSerialization
