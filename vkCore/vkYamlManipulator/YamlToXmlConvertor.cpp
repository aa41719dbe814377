/*
 * Reads YAML text into an XML tree and converts files in both directions. Text from a file or
 * buffer first has its characters checked and its lone CRs turned into LF; then yaml-cpp parses it
 * and reports events to YamlToXmlHandler. An event goes through Dispatch, which records anchored
 * nodes so that an alias can play them again, and on to Handle, which adds to the tree. The
 * handler keeps its place by the current element, the last added one and a stack of open
 * containers, which have to move together. Refused text is thrown as a CException that names the
 * document.
 */
#include "vkCore/vkYamlManipulator/YamlToXmlConvertor.h"

#include "vkCore/vkYamlManipulator/XmlToYamlConvertor.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/pathConstantsHelper.h"
#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"
#include "vkCore/vkXmlManipulator/XsltExtensionUris.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace Velkor
{

namespace
{
const char* kYamlPrefix = "yaml";
const char* kMergeKey = "<<";

// One parser event, kept to replay the node an anchor names when an alias refers to it.
struct stYamlEvent
{
    enum TenmKind
    {
        enmNull,
        enmScalar,
        enmSequenceStart,
        enmSequenceEnd,
        enmMapStart,
        enmMapEnd,
    };
    TenmKind kind;
    // For a scalar, "?" marks a plain one; only such a key may be cut at a colon or act as a merge
    // key.
    std::string tag;
    std::string value;
    YAML::Mark mark;
};

// A mapping has no node of its own: each key adds an "element" with a "name" to the node the
// mapping belongs to. A sequence adds a "sequence" with one "item" per entry, so a: [1, 2] becomes
// element a, holding a sequence with the items 1 and 2.
class YamlToXmlHandler : public YAML::EventHandler
{
public:
    YamlToXmlHandler(CXmlManipulator& document, const XString& uri) : m_document(document), m_uri(uri) {}

    // A refusal at a node: the words name the document and its line, and so does the place.
    [[noreturn]] void Refuse(const char* text, const YAML::Mark& mark) const
    {
        CException exception;
        // Marks count lines from 0, messages from 1.
        exception.SetMessageFmt(XString("%s [uri: %ts, line %d]"), text, m_uri, mark.line + 1);
        exception.SetLocationFile(m_uri);
        exception.SetLocationLine(static_cast<long>(mark.line) + 1);
        VK_THROW_EXCEPTION(exception);
    }

    // Needs the root that ConvertFromIstream has made. The namespace is added here once for all
    // elements, and with m_lastAdded cleared the first container falls back to the root.
    void OnDocumentStart(const YAML::Mark&) override
    {
        m_current = m_document.GetRootElement();
        m_namespace = m_current->AddNamespace(kYamlPrefix, Xml::XSLT_URI_YAML2XML);
        m_lastAdded.reset();
    }
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        Dispatch({stYamlEvent::enmNull, "", "", mark}, anchor);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override
    {
        Dispatch({stYamlEvent::enmScalar, tag, value, mark}, anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override
    {
        Dispatch({stYamlEvent::enmSequenceStart, tag, "", mark}, anchor);
    }
    void OnSequenceEnd() override { Dispatch({stYamlEvent::enmSequenceEnd, "", "", YAML::Mark()}, 0); }
    void OnMapStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override
    {
        Dispatch({stYamlEvent::enmMapStart, tag, "", mark}, anchor);
    }
    void OnMapEnd() override { Dispatch({stYamlEvent::enmMapEnd, "", "", YAML::Mark()}, 0); }

    // An alias stands for the node its anchor names: that node's events are played again.
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        auto found = m_anchored.find(anchor);
        // An anchor enters m_anchored only when its node has ended, so an alias inside its own
        // node, as in &a [*a], is refused here.
        if (found == m_anchored.end())
            Refuse("YAML alias refers to a node that is not complete", mark);
        const std::vector<stYamlEvent> events = found->second;
        // Aliases of aliases grow the document exponentially; a text is refused once its
        // aliases stand for more nodes than any real document holds.
        m_aliasEvents += events.size();
        // The total runs over the whole document and is tested before the replay. If &a is a
        // sequence of ten scalars, it has 12 events; a sequence &b of ten aliases to it adds 120
        // and is itself stored with 122, so each alias costs its fully expanded size.
        if (m_aliasEvents > kMaxAliasEvents)
            Refuse("YAML aliases expand to too many nodes", mark);
        // Anchor 0 keeps the replayed events from opening a recording of their own. Recordings
        // still open do take them, so an outer anchor holds its inner aliases already expanded.
        for (const stYamlEvent& event : events)
            Dispatch(event, 0);
    }

private:
    // An anchored container still being read; depth counts the open containers in it, itself
    // included.
    struct stRecording
    {
        YAML::anchor_t anchor;
        int depth;
        std::vector<stYamlEvent> events;
    };

    // Records the event for the open anchors, then acts on it. For &a [x, [y]] the depth runs 1,
    // 1, 2, 2, 1, 0, and at 0 the six events are stored for replay.
    void Dispatch(const stYamlEvent& event, YAML::anchor_t anchor)
    {
        const bool opens = event.kind == stYamlEvent::enmSequenceStart || event.kind == stYamlEvent::enmMapStart;
        const bool closes = event.kind == stYamlEvent::enmSequenceEnd || event.kind == stYamlEvent::enmMapEnd;
        // Done before a new recording is added: that one already starts with this event and would
        // hold it twice.
        for (stRecording& recording : m_recordings)
            recording.events.push_back(event);
        // A scalar or null is complete at once, a container only at its matching end, so only a
        // container needs a recording.
        if (anchor)
        {
            if (opens)
                m_recordings.push_back({anchor, 0, {event}});
            else
                m_anchored[anchor] = {event};
        }
        for (auto it = m_recordings.begin(); it != m_recordings.end();)
        {
            if (opens)
                ++it->depth;
            else if (closes)
                --it->depth;
            if (it->depth == 0 && (opens || closes))
            {
                m_anchored[it->anchor] = it->events;
                it = m_recordings.erase(it);
            }
            else
                ++it;
        }
        Handle(event);
    }

    void Handle(const stYamlEvent& event)
    {
        switch (event.kind)
        {
        case stYamlEvent::enmNull: Scalar(String::NullString(), false, true); break;
        case stYamlEvent::enmScalar:
            Scalar(XString(event.value.c_str(), event.value.size()), event.tag == "?", false);
            break;
        case stYamlEvent::enmSequenceStart:
            PushContainer(1);
            m_lastAdded = AddYamlElement(m_current, "sequence");
            m_current = m_lastAdded;
            break;
        case stYamlEvent::enmSequenceEnd:
            // After a scalar the item is still current, while an item that held a container has
            // been left already. This brings both cases, and an empty sequence, to the "sequence"
            // element.
            if (IsItem(m_current))
                m_current = m_current->GetParent();
            // A sequence has an element of its own below the node it belongs to, so it climbs one
            // step more than a mapping before EndContainer.
            m_current = m_current->GetParent();
            EndContainer();
            break;
        case stYamlEvent::enmMapStart: PushContainer(2); break;
        case stYamlEvent::enmMapEnd:
            // Has to wait for the end of the mapping, as a key given after the merge key wins too,
            // and has to come before EndContainer moves m_current away.
            ApplyMergeKeys(m_current);
            EndContainer();
            break;
        }
    }

    XmlElement AddYamlElement(XmlElement parent, const char* name) { return parent->AddElement(name, m_namespace); }

    // A copy made in this document's "yaml" namespace (no repeated declarations).
    void CopyEntry(const XmlElement& source, XmlElement parent)
    {
        // Takes over the element name, the "name" attribute and, without children, the text, which
        // is what this handler puts into its elements.
        XmlElement copy = AddYamlElement(parent, source->GetName().GetString());
        if (source->HasAttribute("name"))
            copy->SetAttribute("name", source->GetAttribute("name").GetString());
        XmlElementList children = source->GetChildElements();
        if (!children || children->empty())
        {
            const XString text = source->GetContent();
            if (!text.IsEmpty())
                copy->SetInnerContent(text.GetString(), true);
            return;
        }
        for (const XmlElement& child : *children)
            CopyEntry(child, copy);
    }

    static bool IsItem(const XmlElement& element) { return element && element->GetName() == "item"; }

    // Gives a new node its role from the innermost container: 0 for the document's own node, 1 for
    // a sequence entry, 2 for a key, 3 for a value. A mapping flips between 2 and 3 on each call,
    // so call this exactly once per node: {a: 1, b: 2} gives 2, 3, 2, 3.
    int BeginNode()
    {
        if (m_states.empty())
            return 0;
        int& top = m_states.back();
        if (top == 2)
        {
            top = 3;
            return 2;
        }
        if (top == 3)
        {
            top = 2;
            return 3;
        }
        if (top == 1)
        {
            // A scalar entry leaves its item current; without this step back the next item would
            // be nested in it.
            if (IsItem(m_current))
                m_current = m_current->GetParent();
            m_lastAdded = AddYamlElement(m_current, "item");
            m_current = m_lastAdded;
            return 1;
        }
        VK_CHECK(false, "YamlToXmlHandler::BeginNode");
        return -1;
    }

    // Starts from the node set last, such as the element of the key just read, or from the root.
    // In a sequence, BeginNode moves on from there to a new item. It has to run before the push,
    // since it must advance the outer container and not the new one.
    void PushContainer(int kind)
    {
        m_current = m_lastAdded ? m_lastAdded : m_document.GetRootElement();
        BeginNode();
        m_states.push_back(kind);
    }

    // Leaves the node the container belongs to. Its parent becomes the last added node as well, so
    // that a container coming next in a sequence starts from the "sequence" element.
    void EndContainer()
    {
        m_current = m_current->GetParent();
        m_states.pop_back();
        m_lastAdded = m_current;
    }

    // Only mapping values go through ValueRule; sequence entries and a lone scalar keep their text
    // untrimmed.
    void Scalar(const XString& value, bool plain, bool isNull)
    {
        const int role = BeginNode();
        switch (role)
        {
        case 0:
            m_lastAdded = AddYamlElement(m_current, "element");
            m_lastAdded->SetInnerContent(value.GetString(), true);
            break;
        case 1: m_lastAdded->SetInnerContent(value.GetString(), true); break;
        case 2: KeyRule(value, plain, isNull); break;
        case 3: ValueRule(value, isNull); break;
        default: VK_CHECK(false, "YamlToXmlHandler::OnScalar"); break;
        }
    }

    // A null or blank key is named "empty". In {a:1} the parser sees one plain key a:1 with no
    // value; it is cut at the first colon into name a and text 1.
    void KeyRule(const XString& value, bool plain, bool isNull)
    {
        XString key = isNull ? String::NullString() : value;
        key.Trim();
        if (key.IsNullOrEmpty())
            key = "empty";
        XString inlineValue("");
        // A plain key may carry its value after a colon; a quoted key keeps its text.
        const size_t colon = plain ? key.Find(':') : size_t(-1);
        if (colon != size_t(-1))
        {
            inlineValue = key.Mid(colon + 1);
            key = key.Left(colon);
        }
        m_lastAdded = AddYamlElement(m_current, "element");
        m_lastAdded->SetAttribute("name", key.GetString());
        // Remembered by node and not by name, so a quoted << stays an ordinary key.
        if (plain && key == kMergeKey && colon == size_t(-1))
            m_mergeKeys.insert(m_lastAdded->GetNode());
        // Set anew for each key, or an inline value of an earlier key would make a later null be
        // skipped.
        m_bKeyHasInlineValue = !inlineValue.IsEmpty();
        if (m_bKeyHasInlineValue)
            m_lastAdded->SetInnerContent(inlineValue.GetString(), true);
    }

    void ValueRule(const XString& value, bool isNull)
    {
        // This null is only the missing value after a key like a:1 and must not replace the 1 that
        // KeyRule has stored.
        if (m_bKeyHasInlineValue && isNull)
            return;
        XString text = value;
        if (!isNull)
            text.Trim();
        // An empty string is stored as two quote characters to tell it from null;
        // vkYamlInXmlTreeVisitor::QuoteScalar writes that mark back unchanged.
        if (isNull || text == "~" || text == "null")
            text = String::NullString();
        else if (text.IsEmpty())
            text = "''";
        m_lastAdded->SetInnerContent(text.GetString(), true);
    }

    // "<<: *defaults" merges the entries of the named mapping (or of each mapping in a
    // sequence, earlier ones first) into this mapping; keys given here win.
    void ApplyMergeKeys(XmlElement mapping)
    {
        // With defaults {a: 0, b: 2}, the mapping {<<: *defaults, a: 1} ends as a: 1, b: 2, the
        // copied entry last.
        XmlElementList children = mapping->GetChildElements();
        if (!children)
            return;
        std::vector<XmlElement> merges;
        std::set<XString> present;
        // This pass only collects: all keys given here must be known before anything is copied,
        // and the merge elements are removed after the walk over the children.
        for (const XmlElement& child : *children)
        {
            if (m_mergeKeys.count(child->GetNode()))
                merges.push_back(child);
            else
                present.insert(child->GetAttribute("name"));
        }
        for (const XmlElement& merge : merges)
        {
            std::vector<XmlElement> sources;
            XmlElementList values = merge->GetChildElements();
            // The alias was replayed into the merge element, so the entries of a single mapping
            // are its direct children. A list of mappings is one "sequence" child whose items hold
            // the entries.
            if (values && !values->empty() && values->front()->GetName() == "sequence")
            {
                XmlElementList items = values->front()->GetChildElements();
                if (items)
                    sources.assign(items->begin(), items->end());
            }
            else
                sources.push_back(merge);
            for (const XmlElement& source : sources)
            {
                XmlElementList entries = source->GetChildElements();
                if (!entries)
                    continue;
                for (const XmlElement& entry : *entries)
                {
                    if (entry->GetName() != "element")
                        continue;
                    const XString name = entry->GetAttribute("name");
                    // The insert succeeds only for a new name, so keys given here or taken from an
                    // earlier source are left alone.
                    if (present.insert(name).second)
                        CopyEntry(entry, mapping);
                }
            }
            // Erased before the element goes, so that no address of a removed node stays in the
            // set to match a later one. A merge key with a scalar value has no entries and is just
            // removed.
            m_mergeKeys.erase(merge->GetNode());
            merge->RemoveElement();
        }
    }

    CXmlManipulator& m_document;
    XString m_uri;
    // Where the next element goes; in a sequence it is the latest item after a scalar entry, else
    // the "sequence" itself.
    XmlElement m_current;
    // Takes the text of a mapping value, and is where PushContainer starts.
    XmlElement m_lastAdded;
    XmlNamespace m_namespace;
    bool m_bKeyHasInlineValue = false;
    // One number per open container, innermost last: 1 a sequence, 2 a mapping that expects a key,
    // 3 a mapping that expects a value.
    std::deque<int> m_states;
    // Holds more than one entry while anchored containers are nested.
    std::list<stRecording> m_recordings;
    std::map<YAML::anchor_t, std::vector<stYamlEvent>> m_anchored;
    static const size_t kMaxAliasEvents = 1000000;
    size_t m_aliasEvents = 0;
    std::set<xmlNode*> m_mergeKeys;
};
} // namespace

// Starts a new tree and reads one YAML document from the stream; later ones are not read. An empty
// stream leaves only the root and still returns true. The character check and the handling of lone
// CRs belong to ConvertFromBuffer, not to this method.
bool CYamlToXmlConvertor::ConvertFromIstream(std::istream& stream, CFilePath uri)
{
    m_document.NewDocument("YAML", XmlNamespace());
    YamlToXmlHandler handler(m_document, uri.GetAsString());
    try
    {
        YAML::Parser parser(stream);
        parser.HandleNextDocument(handler);
    }
    catch (const YAML::Exception& error)
    {
        XString message(error.what());
        CException exception;
        exception.SetMessageFmt(XString("Error parsing YAML document [uri: %ts]. Error: %ts"), uri.GetAsString(),
                                message);
        exception.SetLocationFile(uri.GetAsString());
        // A null mark holds no usable line, so the exception then names only the document.
        if (!error.mark.is_null())
            exception.SetLocationLine(static_cast<long>(error.mark.line) + 1);
        VK_THROW_EXCEPTION(exception);
    }
    return true;
}

namespace
{
// Appends a code point as UTF-8; a surrogate is written as its three bytes, which are not UTF-8.
void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        // U+20AC gives E2 82 AC: 2 from the top four bits, 02 from the middle six, 2C from the low
        // six.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x110000)
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
        out += static_cast<char>(0xFF);
}

// A text in UTF-16 or UTF-32, as YAML tells them (a byte-order mark, else where its first character's
// NUL bytes lie), as UTF-8, and its unit's bytes (2 or 4); 0 for any other text. Units cut short and
// lone surrogates become bytes that are not UTF-8.
int DecodeWideText(const unsigned char* bytes, size_t size, std::string& utf8)
{
    int unit = 0;
    bool big = false;
    // UTF-32 is tested first because its little-endian mark FF FE 00 00 begins like the UTF-16
    // one. Without a mark the zeros decide: "a:" as 61 00 3A 00 fails both four-byte tests and is
    // taken as UTF-16, little-endian.
    if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && ((bytes[2] == 0xFE && bytes[3] == 0xFF) || bytes[2] == 0))
        unit = 4, big = true;
    else if (size >= 4 && bytes[2] == 0 && bytes[3] == 0 &&
             ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] != 0 && bytes[1] == 0)))
        unit = 4, big = false;
    else if (size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] != 0)))
        unit = 2, big = true;
    else if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] != 0 && bytes[1] == 0)))
        unit = 2, big = false;
    if (unit == 0)
        return 0;
    // Joins the bytes of one unit by their order: 20 AC in big-endian and AC 20 in little-endian
    // both give 0x20AC.
    auto read = [&](size_t at) {
        unsigned long value = 0;
        for (int i = 0; i < unit; ++i)
            value |= static_cast<unsigned long>(bytes[at + i]) << (8 * (big ? unit - 1 - i : i));
        return value;
    };
    utf8.clear();
    size_t at = 0;
    for (; at + unit <= size; at += unit)
    {
        unsigned long code = read(at);
        // Only UTF-16 has pairs, and the size test makes sure that a whole second unit is there to
        // read. D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (unit == 2 && code >= 0xD800 && code < 0xDC00 && at + 2 * unit <= size)
        {
            const unsigned long low = read(at + unit);
            if (low >= 0xDC00 && low < 0xE000)
            {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                // Skips the low half; the loop itself steps over one unit only.
                at += unit;
            }
        }
        AppendUtf8(utf8, code);
    }
    // Left-over bytes, such as a fifth one in UTF-16, become 0xFF, which no UTF-8 text contains.
    if (at < size)
        utf8 += static_cast<char>(0xFF);
    return unit;
}

// YAML text is Unicode: a byte that is not UTF-8, a control character (NUL too), U+FFFE or U+FFFF is refused at
// its line; a text in UTF-16 or UTF-32 is judged by its characters.
void RequireUtf8Text(const XString& text, const CFilePath& uri)
{
    // Serves only this check and its line count; ConvertFromBuffer gives the parser the text
    // undecoded. It has to live as long as bytes, which may point into it.
    std::string decoded;
    const int wide =
        DecodeWideText(reinterpret_cast<const unsigned char*>(text.GetString()), text.GetLength(), decoded);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(wide ? decoded.data() : text.GetString());
    const size_t size = wide ? decoded.size() : text.GetLength();
    String::stXmlTextFault fault = String::FindTextXmlCannotHold(reinterpret_cast<const char*>(bytes), size, true);
    // The parser reads a NUL as the start of an escape (a NUL and a `v` give a vertical tab in a
    // key): a NUL before any other place is the fault.
    const void* nul = std::memchr(bytes, 0, fault.found ? fault.offset : size);
    if (nul)
    {
        fault.found = fault.control = true;
        fault.noncharacter = false;
        fault.code = fault.byte = 0;
        fault.offset = static_cast<const unsigned char*>(nul) - bytes;
        fault.line = 1;
        for (size_t i = 0; i < fault.offset; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n'))
                ++fault.line;
    }
    if (!fault.found)
        return;
    CException exception;
    // In decoded text such a fault points to the bytes that DecodeWideText writes for broken
    // units, so the message speaks of units and not of bytes.
    if (wide && !fault.control && !fault.noncharacter)
        exception.SetMessage(
            XString((std::string("The YAML document holds a lone surrogate or a cut unit, which is not ") +
                     (wide == 2 ? "UTF-16" : "UTF-32") + " text")
                        .c_str()));
    else
        exception.SetMessage(XString(("The YAML document " + String::XmlTextFaultWords(fault, "YAML text")).c_str()));
    exception.SetLocationFile(uri.GetAsString());
    exception.SetLocationLine(static_cast<long>(fault.line));
    VK_THROW_EXCEPTION(exception);
}
} // namespace

bool CYamlToXmlConvertor::ConvertFromBuffer(XString text, CFilePath uri)
{
    RequireUtf8Text(text, uri);
    // YAML ends a line with CR LF, LF or a lone CR (old Mac files); yaml-cpp knows the first two, so a
    // lone CR becomes LF, which is what YAML makes of any line break inside a scalar too.
    std::string yaml(text.GetString(), text.GetLength());
    // One byte replaces one byte, so line numbers stay the same: "a\rb" becomes "a\nb", while
    // "a\r\nb" is left alone. The test for the end comes first, so yaml[at + 1] is read only where
    // there is a next byte.
    for (size_t at = yaml.find('\r'); at != std::string::npos; at = yaml.find('\r', at + 1))
        if (at + 1 == yaml.size() || yaml[at + 1] != '\n')
            yaml[at] = '\n';
    std::istringstream stream(yaml);
    return ConvertFromIstream(stream, uri);
}

bool CYamlToXmlConvertor::ConvertFromFile(CFilePath path)
{
    // A missing or unreadable file is named, not taken for an empty document.
    CFileHelper::RequireReadableFile(path, "YAML");
    // The path doubles as the document's name in error messages.
    return ConvertFromBuffer(CFileHelper::LoadStringFromFileA(path), path);
}

// Returns true or throws. The target is written only after the whole source has been converted, so
// a refused source leaves an existing target as it was.
bool CYamlUtility::ConvertYamlFileToXmlFile(CFilePath yamlPath, CFilePath xmlPath)
{
    yamlPath = CFilePath(CPathConstantsHelper::ReplaceFilePathConstants(yamlPath.GetAsString()).GetString());
    xmlPath = CFilePath(CPathConstantsHelper::ReplaceFilePathConstants(xmlPath.GetAsString()).GetString());
    CXmlManipulator document;
    CYamlToXmlConvertor(document).ConvertFromFile(yamlPath);
    if (!CFileHelper::SaveStringToFileA(xmlPath, document.SaveToBufferA(false)))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", xmlPath.GetAsString());
    return true;
}

// The YAML text is complete before the save begins, so a failed load does not touch the target.
bool CYamlUtility::ConvertXmlFileToYamlFile(CFilePath xmlPath, CFilePath yamlPath)
{
    xmlPath = CFilePath(CPathConstantsHelper::ReplaceFilePathConstants(xmlPath.GetAsString()).GetString());
    yamlPath = CFilePath(CPathConstantsHelper::ReplaceFilePathConstants(yamlPath.GetAsString()).GetString());
    CXmlManipulator document;
    if (!document.LoadFromFile(xmlPath))
        VK_THROW_EXCEPTION_MSG("Can't load XML file [%ts]", xmlPath.GetAsString());
    if (!CFileHelper::SaveStringToFileA(yamlPath, CXmlToYamlConvertor(document).ConvertToBuffer()))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", yamlPath.GetAsString());
    return true;
}

} // namespace Velkor

#include "vkCore/vkXmlManipulator/XmlManipulatorHelper.h"

namespace Velkor
{
// Takes a YAML file through the XML form and back. The parser reports no comments, and the handler
// expands aliases and merge keys, so none of these reach the target. Path constants are not
// replaced here, unlike in the two conversions above. The source is read in full before the target
// is written, so both may be the same file.
bool CYamlUtility::UnifyYamlFile(CFilePath source, CFilePath target)
{
    CXmlManipulator document;
    CYamlToXmlConvertor(document).ConvertFromFile(source);
    CXmlManipulatorHelper::UnifyXmlFile(document, 7);
    if (!CFileHelper::SaveStringToFileA(target, CXmlToYamlConvertor(document).ConvertToBuffer()))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", target.GetAsString());
    return true;
}
} // namespace Velkor
