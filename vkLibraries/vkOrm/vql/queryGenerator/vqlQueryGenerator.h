#pragma once

// Translation of query-language trees to SQL text with value marks, the cache of
// translations keyed by query shape, and the filling of the marks with values.

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"
#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLockReadersWriter.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Velkor
{
class CXsltManipulator;

namespace Orm
{
namespace Vql
{
// Registers the compiled-in templates (":/Velkor/Orm/vql2Sqlite.xslt" and the two
// dialect templates); call once before opening them.
void InitVqlDatabaseTemplates();

class IVqlQueryGenerator
{
public:
    virtual XString ConvertVql(const Metadata::BaseObject& tree) const = 0;
    virtual XString ReplaceVariableMarksByValues(const XString& text, const Containers::IIterable<XString>& values,
                                                 bool skipNotModified, bool ignoreCountMismatch) const = 0;
};

class IVqlQueryGeneratorCache
{
public:
    virtual XString CalculateHashFromQuery(const Metadata::BaseObject& tree) const = 0;
    virtual XString GetQueryFromCache(const XString& key) const = 0;
    virtual void StoreQueryInCache(const XString& key, const XString& sql) = 0;
};

// When the template stylesheet is compiled: at construction (a broken template raises there), or
// at the first conversion the cache cannot answer (a run whose queries the cache holds never
// compiles it).
enum TenmTemplateLoading
{
    enmTemplateLoadedAtOnce,
    enmTemplateLoadedOnFirstUse,
};

class CVqlQueryGenerator : public IVqlQueryGenerator
{
public:
    CVqlQueryGenerator(const Database::Adapters::IDatabaseAdapter& adapter, XAbstractFile templateFile,
                       IVqlQueryGeneratorCache& cache, TenmTemplateLoading loading = enmTemplateLoadedAtOnce);
    ~CVqlQueryGenerator();
    CVqlQueryGenerator(const CVqlQueryGenerator&) = delete;
    CVqlQueryGenerator& operator=(const CVqlQueryGenerator&) = delete;

    XString ConvertVql(const Metadata::BaseObject& tree) const override;
    XString ConvertVqlDirect(const Metadata::BaseObject& tree) const;
    // Text values go only through encapsulated marks; a plain mark takes a number
    // (or TRUE/FALSE) and raises for anything else.
    XString ReplaceVariableMarksByValues(const XString& text, const Containers::IIterable<XString>& values,
                                         bool skipNotModified, bool ignoreCountMismatch) const override;

    void SetExportInPackedFormat(bool packed) { m_packed = packed; }
    void SetExportInDebugFormat(bool debug)
    {
        m_debug = debug;
        m_packed = true;
    }

private:
    void LoadTemplate() const;
    const CXsltManipulator& Stylesheet() const;

    const Database::Adapters::IDatabaseAdapter& m_adapter;
    IVqlQueryGeneratorCache& m_cache;
    XAbstractFile m_templateFile;
    std::unique_ptr<CXsltManipulator> m_stylesheet;
    mutable std::once_flag m_templateLoaded;
    bool m_packed;
    bool m_debug;
};

// Keyed by the compact XML form with variables as marks: exactly what the template
// reads, so equal keys give equal SQL text.
class CVqlQueryGeneratorCacheSimple : public IVqlQueryGeneratorCache
{
public:
    CVqlQueryGeneratorCacheSimple() {}
    CVqlQueryGeneratorCacheSimple(const CVqlQueryGeneratorCacheSimple&) = delete;
    CVqlQueryGeneratorCacheSimple& operator=(const CVqlQueryGeneratorCacheSimple&) = delete;

    XString CalculateHashFromQuery(const Metadata::BaseObject& tree) const override;
    XString GetQueryFromCache(const XString& key) const override;
    void StoreQueryInCache(const XString& key, const XString& sql) override;
    size_t GetEntriesCount() const;

private:
    std::map<XString, XString> m_entries;
    mutable Synchronization::CMutexReadersWriterLock m_lock;
};

// Whether a text may stand unquoted in a plain mark: a decimal number, TRUE or FALSE.
bool IsPlainMarkValue(const XString& value);

// The mark-th mark of a converted text (counted from 0) stands for a set of that many members.
struct stVariableSetMark
{
    size_t mark;
    size_t members;
};

// The converted text with each set's mark repeated once per member, comma-separated, as an
// expression list of that many variables converts; the sets in the order of their marks. Raises
// when a set's mark is not in the text.
XString WidenVariableSetMarks(const XString& text, const std::vector<stVariableSetMark>& sets);
} // namespace Vql
} // namespace Orm
} // namespace Velkor
