/*
 * Turns a query tree into SQL text and then fills that text's marks with values. ConvertVql looks
 * the text up in the cache under the tree's key; on a miss the tree is written as XML, transformed
 * by the dialect's stylesheet, laid out as text and stored. Variable values take no part in this,
 * so one cached text serves many calls, and ReplaceVariableMarksByValues puts the values in
 * afterwards, in mark order. Where sets are used, WidenVariableSetMarks has to run before that
 * filling, because it multiplies marks. The simple cache guards its map with a readers-writer
 * lock.
 */
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"

#include "vkLibraries/vkCodeGenerator/codeGeneratorStructured.h"

#include "vkCore/vkDataStructures/metadata/metadataVisitors.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <QtCore/QtGlobal>

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

// Stands outside the namespaces because Q_INIT_RESOURCE declares the resource's init function
// where it is used and would otherwise look for it inside the namespace.
static void InitVqlDatabaseTemplatesResource()
{
    Q_INIT_RESOURCE(vqlDatabaseTemplates);
}

namespace Velkor
{
namespace Orm
{
namespace Vql
{
namespace
{
const char* const Mark = "[[?]]";
const size_t MarkLength = 5;
const char* const EncapsuledSuffix = "[E]";
const char* const NotModified = "(NOT-MODIFIED)";

// Holds the lock for the rest of the scope, in shared or exclusive mode, and releases it on an
// exception too. The type is kept so that Unlock is given the same one as Lock.
class CReaderHold
{
public:
    explicit CReaderHold(Synchronization::CMutexReadersWriterLock& lock, Synchronization::EnmLockType type)
        : m_lock(lock), m_type(type)
    {
        m_lock.Lock(m_type);
    }
    ~CReaderHold() { m_lock.Unlock(m_type); }

private:
    Synchronization::CMutexReadersWriterLock& m_lock;
    Synchronization::EnmLockType m_type;
};

// The cache key: every enabled node in walk order as its kind (attribute or element, as the
// XML form places it), its name and its value, a variable as its mark; names and values carry
// their lengths, so no text in them can read as structure.
class CCacheKeyVisitor : public Containers::TreeHierarchyVisitor
{
public:
    CCacheKeyVisitor() { m_key.reserve(512); }
    bool onObjectBegin(const Containers::ITreeObject* object) override
    {
        const Metadata::BaseObject& node = Containers::ITreeObject::GetAs<Metadata::BaseObject>(object);
        if (!node.IsEnabled())
            return false;
        const bool atom = CachedDynamicCast<const Metadata::NammedAtomObject>(object) != nullptr;
        // An attribute is an atom whose parent does not store its children as elements; a node
        // without a parent counts as an element. An attribute id with the value 12 starts as
        // @2:id=2:12.
        const bool attribute =
            m_parent && atom &&
            !Containers::ITreeObject::GetAs<Containers::ITreeContainer>(m_parent).StoreChildrenAsElements();
        m_key += attribute ? '@' : '<';
        Append(node.GetStringName());
        // The value of a variable stays out of the key, so queries that differ only in variable
        // values share one entry. E and V keep quoted and plain marks apart, since their SQL
        // differs.
        if (const Metadata::IVariablableObject* variable =
                CachedDynamicCast<const Metadata::IVariablableObject>(object))
            m_key += variable->IsEncapsuledVariable() ? 'E' : 'V';
        else
        {
            const XString value = node.GetStringValue();
            // Null and empty values must differ in the key: null writes N, an empty text writes
            // =0: instead.
            if (value.IsNull())
                m_key += 'N';
            else
            {
                m_key += '=';
                Append(value.GetString());
            }
        }
        return true;
    }
    bool onObjectEnd(const Containers::ITreeObject*) override
    {
        m_key += '>';
        return true;
    }
    const std::string& GetKey() const { return m_key; }

private:
    void Append(const char* text)
    {
        const size_t length = text ? std::strlen(text) : 0;
        m_key += std::to_string(length);
        m_key += ':';
        m_key.append(text ? text : "", length);
    }
    std::string m_key;
};
} // namespace

void InitVqlDatabaseTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] { InitVqlDatabaseTemplatesResource(); });
}

// Scans an optional sign, digits with at most one point, and an optional exponent, then demands
// that the text has ended. So -12.5e3, 5. and .5 pass, while a lone point, 1e, 0x1F and 1 OR 1
// fail; surrounding spaces fail as well.
bool IsPlainMarkValue(const XString& value)
{
    const std::string text(value.GetString());
    if (strcasecmp(text.c_str(), "true") == 0 || strcasecmp(text.c_str(), "false") == 0)
        return true;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        size_t exponent = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == text.size();
}

// Copies the text mark by mark and repeats the marks that stand for sets. With the set {1, 3}, a =
// [[?]] AND b IN ([[?]][E]) ends in IN ([[?]][E],[[?]][E],[[?]][E]). A set of 0 or 1 members
// leaves its single mark as it is.
XString WidenVariableSetMarks(const XString& text, const std::vector<stVariableSetMark>& sets)
{
    const std::string source(text.GetString());
    std::string result;
    result.reserve(source.size());
    size_t position = 0;
    size_t mark = 0;
    auto set = sets.begin();
    // mark counts the marks passed while set waits for its own number, so the sets must be sorted
    // by mark with no number twice; otherwise a set is not reached and the check after the loop
    // raises.
    for (; set != sets.end(); ++mark)
    {
        const size_t found = source.find(Mark, position);
        if (found == std::string::npos)
            break;
        size_t end = found + MarkLength;
        if (source.compare(end, 3, EncapsuledSuffix) == 0)
            end += 3;
        result.append(source, position, end - position);
        position = end;
        if (set->mark != mark)
            continue;
        for (size_t member = 1; member < set->members; ++member)
        {
            result += ',';
            result.append(source, found, end - found);
        }
        ++set;
    }
    if (set != sets.end())
        VK_THROW_EXCEPTION_MSG("Incorrect number of ? marks and list of variables (no mark for a set)!");
    result.append(source, position, std::string::npos);
    return XString(result.c_str());
}

// The adapter and the cache are kept by reference and must outlive the generator.
CVqlQueryGenerator::CVqlQueryGenerator(const Database::Adapters::IDatabaseAdapter& adapter, XAbstractFile templateFile,
                                       IVqlQueryGeneratorCache& cache, TenmTemplateLoading loading)
    : m_adapter(adapter), m_cache(cache), m_templateFile(templateFile), m_stylesheet(new CXsltManipulator()),
      m_packed(false), m_debug(false)
{
    if (!m_templateFile || !m_templateFile->IsOpen())
        VK_THROW_EXCEPTION_MSG(
            "Invalid VQL template parameter. Velkor::CAbstractFile need to be valid opened file. [%ts]",
            m_templateFile ? m_templateFile->GetFileIdentificator() : XString(""));
    if (loading == enmTemplateLoadedAtOnce)
        Stylesheet();
}

void CVqlQueryGenerator::LoadTemplate() const
{
    // The file may have been read already, by an earlier user or by a load that failed, so a load
    // starts from the beginning.
    m_templateFile->Seek(0, CAbstractFile::enmBegin);
    try
    {
        if (!m_stylesheet->LoadFromFile(m_templateFile, CFilePath(XString(""))))
            VK_THROW_EXCEPTION_MSG("Load Xslt file [%ts] failed", m_templateFile->GetFileIdentificator());
    }
    catch (CException& e)
    {
        e.SetMessageFmt("Load Xslt file [%ts] failed", m_templateFile->GetFileIdentificator());
        throw;
    }
}

// The compiled template; a load that raised is tried again by the next caller.
const CXsltManipulator& CVqlQueryGenerator::Stylesheet() const
{
    std::call_once(m_templateLoaded, [this] { LoadTemplate(); });
    return *m_stylesheet;
}

// Defined here because the header only declares CXsltManipulator, and unique_ptr needs the
// complete type to delete it.
CVqlQueryGenerator::~CVqlQueryGenerator() {}

XString CVqlQueryGenerator::ConvertVql(const Metadata::BaseObject& tree) const
{
    const XString key = m_cache.CalculateHashFromQuery(tree);
    XString sql = m_cache.GetQueryFromCache(key);
    // A null text is the sign for a miss. Nothing is locked between lookup and store, so two
    // threads may both convert the same tree; they then store the same text.
    if (sql.IsNull())
    {
        sql = ConvertVqlDirect(tree);
        m_cache.StoreQueryInCache(key, sql);
    }
    return sql;
}

XString CVqlQueryGenerator::ConvertVqlDirect(const Metadata::BaseObject& tree) const
{
    // A template that can't be loaded raises its own message, not the transformation's.
    const CXsltManipulator& stylesheet = Stylesheet();
    Metadata::HierarchyVisitorVqlAsXml visitor;
    // Leaves marks in the XML where variables stand, in line with the cache key, which omits their
    // values too.
    visitor.SetExportVariables(false);
    visitor.TraverseTree(&tree);
    XmlManipulator code;
    try
    {
        code = stylesheet.TransformXml(visitor.GetDocument(), String::mapString());
        if (!code)
            VK_THROW_EXCEPTION_MSG("Transforming VQL-XML by [%ts] template failed",
                                   m_templateFile->GetFileIdentificator());
    }
    catch (CException& e)
    {
        // The exception raised above for an empty result passes through here as well; the bare
        // throw keeps the original type.
        e.SetMessageFmt("Transforming VQL-XML by [%ts] template failed", m_templateFile->GetFileIdentificator());
        throw;
    }
    CCodeGeneratorStructured generator;
    generator.SetIndent(!m_packed);
    generator.GenerateFromElement(code->GetRootElement());
    return generator.GetResultAsString(XString(m_debug ? "#" : "\n"));
}

XString CVqlQueryGenerator::ReplaceVariableMarksByValues(const XString& text,
                                                         const Containers::IIterable<XString>& values,
                                                         bool skipNotModified, bool ignoreCountMismatch) const
{
    const std::string source(text.GetString());
    std::string result;
    size_t position = 0;
    std::unique_ptr<Containers::IIterator<XString>> value = values.CreateIterator();
    // A refused plain value is reported after the count checks, which come first.
    XString refused(static_cast<const char*>(nullptr));
    // Runs before a mark takes its value and once more at the end, so that trailing unchanged
    // entries are not counted as surplus variables.
    auto skipUnchanged = [&] {
        if (skipNotModified)
            while (!value->IsEnd() && value->GetCurrent() == NotModified)
                value->Next();
    };
    for (;;)
    {
        const size_t mark = source.find(Mark, position);
        if (mark == std::string::npos)
            break;
        result.append(source, position, mark - position);
        position = mark + MarkLength;
        const bool encapsuled = source.compare(position, 3, EncapsuledSuffix) == 0;
        if (encapsuled)
            position += 3;
        skipUnchanged();
        if (value->IsEnd())
        {
            if (!ignoreCountMismatch)
                VK_THROW_EXCEPTION_MSG("Incorrect number of ? marks and list of variables (too many ? marks)!");
            result += Mark;
            continue;
        }
        const XString current = value->GetCurrent();
        value->Next();
        // Null is written as NULL in both kinds of mark, so it is tested before quoting. In a =
        // [[?]][E], b = [[?]] the values x'y and 5 give a = 'x''y', b = 5 with SQLite quoting.
        if (current.IsNull())
            result += "NULL";
        else if (encapsuled)
            result += m_adapter.EncapsuleString(current).GetString();
        else if (IsPlainMarkValue(current))
            result += current.GetString();
        else if (refused.IsNull())
            refused = current;
    }
    skipUnchanged();
    if (!value->IsEnd() && !ignoreCountMismatch)
        VK_THROW_EXCEPTION_MSG("Incorrect number of ? marks and list of variables (too many variables)!");
    if (!refused.IsNull())
        VK_THROW_EXCEPTION_MSG("Value [%ts] can't stand in a plain ? mark: only numbers are written unquoted", refused);
    result.append(source, position, std::string::npos);
    return XString(result.c_str());
}

XString CVqlQueryGeneratorCacheSimple::CalculateHashFromQuery(const Metadata::BaseObject& tree) const
{
    // The key is the whole text of the walk and not a digest, so two different walks cannot
    // collide.
    CCacheKeyVisitor visitor;
    visitor.TraverseTree(&tree);
    return XString(visitor.GetKey().c_str());
}

XString CVqlQueryGeneratorCacheSimple::GetQueryFromCache(const XString& key) const
{
    CReaderHold hold(m_lock, Synchronization::enmLockShared);
    auto found = m_entries.find(key);
    return found == m_entries.end() ? XString(static_cast<const char*>(nullptr)) : found->second;
}

void CVqlQueryGeneratorCacheSimple::StoreQueryInCache(const XString& key, const XString& sql)
{
    CReaderHold hold(m_lock, Synchronization::enmLockExclusive);
    m_entries[key] = sql;
}

size_t CVqlQueryGeneratorCacheSimple::GetEntriesCount() const
{
    CReaderHold hold(m_lock, Synchronization::enmLockShared);
    return m_entries.size();
}
} // namespace Vql
} // namespace Orm
} // namespace Velkor
