#include "vkCore/vkUnitTask/storage/unitTaskStorage.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace Velkor
{
namespace UnitTask
{
namespace
{
const uint64_t kGoldenRatio = 0x9e3779b9ULL;

uint64_t Combine(uint64_t seed, uint64_t value)
{
    return seed ^ (value + kGoldenRatio + (seed << 6) + (seed >> 2));
}

// The text before the first "/" (all of it without one); the rest after it.
XString TakeSegment(XString& path)
{
    const std::string text(path.GetString(), path.GetLength());
    const size_t slash = text.find('/');
    if (slash == std::string::npos)
    {
        path = XString("");
        return XString(text.c_str());
    }
    path = XString(text.substr(slash + 1).c_str());
    return XString(text.substr(0, slash).c_str());
}
} // namespace

CElement::CElement(XString name, const stLocationInfo& location, bool isExplicit)
    : m_uniqueId(0), m_name(name), m_location(location), m_parent(nullptr), m_explicit(isExplicit)
{
}

CElement::~CElement()
{
    m_children.clear();
}

TelementUniqueId CElement::HashName(const XString& name)
{
    uint64_t hash = 0;
    const char* text = name.GetString();
    for (size_t i = 0; i < name.GetLength(); ++i)
        hash = Combine(hash, static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(text[i]))));
    return hash;
}

TelementUniqueId CElement::GetUniqueElementId()
{
    if (m_uniqueId != 0)
        return m_uniqueId;
    const uint64_t parent = m_parent ? m_parent->GetUniqueElementId() : 0;
    // parent XOR (hash + golden + (parent << 6) + (parent >> 2))
    m_uniqueId = Combine(parent, HashName(m_name));
    return m_uniqueId;
}

void CElement::SetParent(CElement* parent)
{
    if (!VK_CHECK(parent != nullptr && parent != this, "UnitTask::CElement::SetParent"))
        return;
    m_parent = parent;
}

void CElement::AddChild(CElement* child)
{
    m_children.push_back(child);
}

CElement* CElement::FindChildElementByName(XString name) const
{
    for (CElement* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

CElement* CElement::FindChildElementByPathName(XString path)
{
    CElement* reached = this;
    if (path.IsNullOrEmpty())
        return reached;
    while (!path.IsNullOrEmpty())
    {
        const XString segment = TakeSegment(path);
        if (segment.IsNullOrEmpty())
            continue;
        reached = reached->FindChildElementByName(segment);
        if (!reached)
            return nullptr;
    }
    return reached;
}

XString CElement::GetFullPathName() const
{
    XString path = m_name;
    for (const CElement* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
    {
        if (!path.IsNullOrEmpty())
            path = XString("/") + path;
        path = ancestor->m_name + path;
    }
    return path;
}

CStorage::CStorage() : m_current(nullptr), m_root(nullptr)
{
    static const stLocationInfo location(__FILE__, __LINE__, "Velkor::UnitTask::CStorage::CStorage()");
    m_root = new CSuiteElement("root", location, false);
    PushElement(*m_root);
}

CStorage::CStorage(CElement* root) : m_current(nullptr), m_root(root)
{
    PushElement(*m_root);
}

CStorage::~CStorage()
{
    delete m_root;
}

void CStorage::PushElement(CElement& element)
{
    if (!element.GetParentElement())
    {
        if (m_current)
        {
            element.SetParent(m_current);
            m_current->AddChild(&element);
        }
        m_index[element.GetUniqueElementId()] = &element;
    }
    m_current = &element;
}

void CStorage::PopElement()
{
    CElement* parent = m_current ? m_current->GetParentElement() : nullptr;
    m_current = parent;
    VK_CHECK(parent != nullptr, "UnitTask::CStorage::PopElement");
}

void CStorage::InsertElement(CElement& element)
{
    CElement& current = GetCurrentElement();
    element.SetParent(&current);
    current.AddChild(&element);
    m_index[element.GetUniqueElementId()] = &element;
}

CElement* CStorage::FindElementById(TelementUniqueId id) const
{
    const auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : found->second;
}

CElement& CStorage::GetCurrentElement() const
{
    if (!m_current)
        VK_THROW_EXCEPTION_MSG("Can't get current package because it's NULL");
    return *m_current;
}

CStorage::TenmVisitStates CStorage::DecreaseOneLevel(TenmVisitStates state)
{
    switch (state)
    {
    case enmVisitStateBegin:
    case enmVisitStateElement:
    case enmVisitStateChildren: return enmVisitStateBegin;
    case enmVisitStateEnd: return enmVisitStateEnd;
    }
    VK_THROW_EXCEPTION_MSG("Unknown state");
}

bool CStorage::TraverseTree(stStorageTreeVisitor& visitor)
{
    return TraverseTree(visitor, *m_root);
}

bool CStorage::TraverseTree(stStorageTreeVisitor& visitor, CElement& start)
{
    if (!visitor.onRootElementBegin(start))
        return false;
    const bool walked = TraverseTreeRecursion(visitor, start);
    const bool ended = visitor.onRootElementEnd(start);
    return ended && walked;
}

bool CStorage::TraverseTreeRecursion(stStorageTreeVisitor& visitor, CElement& element)
{
    if (!visitor.onElementBegin(element))
        return true;
    if (!visitor.onElement(element))
        return false;
    bool result = true;
    for (CElement* child : element.GetChildren())
        result = TraverseTreeRecursion(visitor, *child) && result;
    if (!visitor.onElementEnd(element))
        return true;
    return result;
}

CStorage& GetUnitTaskStorage()
{
    static CStorage storage(new CSuiteElement("", stLocationInfo::GetNullLocation(), false));
    return storage;
}

CFilePathElement::CFilePathElement(CStorage& storage, const stLocationInfo& location, const char* prefix)
    : m_location(&location), m_prefix(prefix), m_pushed(0)
{
    CFilePath file(location.file ? location.file : "");
    if (!file.IsAbsolutePath())
        file = CFilePath(GetSolutionDataPath(), file);
    file = file.GetNormalizedPath();
    XString path =
        GetSolutionDataPath().GetNormalizedPath().GetRelativePathDirectoryToFile(file).GetPathInUniversalFormat();
    path.Replace("\\", "/");
    if (prefix)
        path = XString(prefix) + "/" + path;

    CElement* reached = &storage.GetCurrentElement();
    while (!path.IsEmpty())
    {
        const XString segment = TakeSegment(path);
        CElement* child = reached->FindChildElementByName(segment);
        if (!child)
        {
            boost::shared_ptr<CElement> suite(new CSuiteElement(segment, location, false));
            m_suites.push_back(suite);
            child = suite.get();
        }
        reached = child;
        storage.PushElement(*reached);
        ++m_pushed;
    }
}

CFixtureUniqueNameChecker::CFixtureUniqueNameChecker(const char* name)
{
    static std::mutex lock;
    static std::set<std::string> names;
    std::lock_guard<std::mutex> hold(lock);
    const std::string fixture(name ? name : "");
    if (names.count(fixture) && fixture != "VK_AUTO_FIXTURE")
    {
        VK_TRACE(MessageCenter::g_channelMessage, "Fixture collision: %s\n", fixture.c_str());
        names.insert(fixture);
        VK_CHECK(false, "UnitTask::CFixtureUniqueNameChecker");
        return;
    }
    names.insert(fixture);
}

CElementUnregistrator::CElementUnregistrator(CStorage& storage, int count)
{
    for (int i = 0; i < count; ++i)
        storage.PopElement();
}
} // namespace UnitTask
} // namespace Velkor
