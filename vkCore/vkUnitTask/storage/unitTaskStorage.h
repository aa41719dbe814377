#pragma once

// The unit-task registry: a tree of suites and tasks, each with a name, a code location and
// a 64-bit identity derived from its path, and the registrars that place them.

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>

namespace Velkor
{
namespace UnitTask
{
typedef uint64_t TelementUniqueId;

class CTaskRunnerContext;

class CElement
{
public:
    CElement(XString name, const stLocationInfo& location, bool isExplicit);
    // Forgets the children without touching them.
    virtual ~CElement();
    VK_NO_COPY(CElement);

    // From the parent's identity and the name; cached once computed (0 is computed again).
    virtual TelementUniqueId GetUniqueElementId();

    // A null parent or the element itself is an integrity error; the parent stays.
    void SetParent(CElement* parent);
    CElement* GetParentElement() const { return m_parent; }
    void AddChild(CElement* child);
    const std::list<CElement*>& GetChildren() const { return m_children; }
    XString GetName() const { return m_name; }
    const stLocationInfo& GetLocation() const { return m_location; }
    bool IsExplicit() const { return m_explicit; }

    CElement* FindChildElementByName(XString name) const;
    // Segments between "/", empty ones skipped; the null or empty path gives this element.
    CElement* FindChildElementByPathName(XString path);
    // The names from the root down, joined by "/" (an empty root name gives a leading "/").
    XString GetFullPathName() const;

    static TelementUniqueId HashName(const XString& name);

private:
    TelementUniqueId m_uniqueId;
    XString m_name;
    stLocationInfo m_location;
    CElement* m_parent;
    std::list<CElement*> m_children;
    bool m_explicit;
};

class CSuiteElement : public CElement
{
public:
    CSuiteElement(XString name, const stLocationInfo& location, bool isExplicit) : CElement(name, location, isExplicit)
    {
    }
};

class CTaskElement : public CElement
{
public:
    CTaskElement(XString name, const stLocationInfo& location, bool isExplicit) : CElement(name, location, isExplicit)
    {
    }
    // The task's body.
    virtual void Run(CTaskRunnerContext& context) = 0;
};

// Walks the tree; every answer is true by default.
struct stStorageTreeVisitor
{
    virtual bool onRootElementBegin(CElement& element) { return true; }
    virtual bool onRootElementEnd(CElement& element) { return true; }
    virtual bool onElementBegin(CElement& element) { return true; }
    virtual bool onElementEnd(CElement& element) { return true; }
    virtual bool onElement(CElement& element) { return true; }

protected:
    ~stStorageTreeVisitor() = default;
};

class CStorage
{
public:
    enum TenmVisitStates : int
    {
        enmVisitStateBegin = 0,
        enmVisitStateElement = 1,
        enmVisitStateChildren = 2,
        enmVisitStateEnd = 3,
    };

    // A root suite named "root".
    CStorage();
    // Owns the given root.
    explicit CStorage(CElement* root);
    ~CStorage();
    VK_NO_COPY(CStorage);

    // Places an element without parent under the current one and indexes it; then it becomes
    // the current element.
    void PushElement(CElement& element);
    // The current element's parent becomes current; popping the root is an integrity error
    // and leaves no current element until the next push.
    void PopElement();
    // Places the element under the current one and indexes it; the current one stays.
    void InsertElement(CElement& element);

    CElement* FindElementById(TelementUniqueId id) const;
    // Raises "Can't get current package because it's NULL" when there is none.
    CElement& GetCurrentElement() const;
    CElement& GetRootElement() const { return *m_root; }
    static TenmVisitStates DecreaseOneLevel(TenmVisitStates state);

    bool TraverseTree(stStorageTreeVisitor& visitor);
    bool TraverseTree(stStorageTreeVisitor& visitor, CElement& start);
    static bool TraverseTreeRecursion(stStorageTreeVisitor& visitor, CElement& element);

private:
    std::map<TelementUniqueId, CElement*> m_index;
    CElement* m_current;
    CElement* m_root;
};

// The process-wide storage, made on first use over a root suite with the empty name.
CStorage& GetUnitTaskStorage();

// Pushes one suite per folder of the source file's path relative to the solution data folder
// (after the prefix, when one is given), reusing the suites that exist; the suite named after
// the file is current afterwards.
class CFilePathElement
{
public:
    CFilePathElement(CStorage& storage, const stLocationInfo& location, const char* prefix);
    VK_NO_COPY(CFilePathElement);

    int GetPushedLevels() const { return m_pushed; }

private:
    std::list<boost::shared_ptr<CElement>> m_suites;
    const stLocationInfo* m_location;
    const char* m_prefix;
    int m_pushed;
};

// A second fixture of one name (other than "VK_AUTO_FIXTURE") writes "Fixture collision: %s"
// to the "message" channel and is an integrity error.
class CFixtureUniqueNameChecker
{
public:
    explicit CFixtureUniqueNameChecker(const char* name);
};

// Pops the given number of levels.
class CElementUnregistrator
{
public:
    CElementUnregistrator(CStorage& storage, int count);
};
} // namespace UnitTask
} // namespace Velkor
