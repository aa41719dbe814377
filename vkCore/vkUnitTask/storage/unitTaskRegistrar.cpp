#include "vkCore/vkUnitTask/storage/unitTaskRegistrar.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <list>
#include <mutex>

namespace Velkor
{
namespace UnitTask
{
struct CSuiteRegistrar::stBlock
{
    explicit stBlock(const stLocationInfo& location) : m_location(location) {}

    stLocationInfo m_location;
    std::unique_ptr<CFilePathElement> m_path;
    std::list<boost::shared_ptr<CElement>> m_elements;
};

namespace
{
// The registrations of the process: they live as long as the process-wide storage.
void KeepUntilExit(const std::shared_ptr<void>& block)
{
    static std::mutex lock;
    static std::list<std::shared_ptr<void>> kept;
    std::lock_guard<std::mutex> hold(lock);
    kept.push_back(block);
}
} // namespace

CSuiteRegistrar::CSuiteRegistrar(const stLocationInfo& location, const char* fixtureName, const char* prefix)
    : CSuiteRegistrar(GetUnitTaskStorage(), location, fixtureName, prefix)
{
}

CSuiteRegistrar::CSuiteRegistrar(CStorage& storage, const stLocationInfo& location, const char* fixtureName,
                                 const char* prefix)
    : m_storage(storage), m_block(std::make_shared<stBlock>(location)), m_pushed(0)
{
    CFixtureUniqueNameChecker check(fixtureName ? fixtureName : "VK_AUTO_FIXTURE");
    KeepUntilExit(m_block);
    m_block->m_path.reset(new CFilePathElement(storage, m_block->m_location, prefix));
    m_pushed = m_block->m_path->GetPushedLevels();
}

CSuiteRegistrar::~CSuiteRegistrar()
{
    VK_DESTRUCTOR_SCOPE();
    CElementUnregistrator pop(m_storage, m_pushed);
}

const stLocationInfo& CSuiteRegistrar::GetLocation() const
{
    return m_block->m_location;
}

CSuiteRegistrar& CSuiteRegistrar::BeginSuite(const char* name)
{
    CElement* suite = m_storage.GetCurrentElement().FindChildElementByName(name);
    if (!suite)
    {
        boost::shared_ptr<CElement> made(new CSuiteElement(XString(name), m_block->m_location, false));
        m_block->m_elements.push_back(made);
        suite = made.get();
    }
    m_storage.PushElement(*suite);
    ++m_pushed;
    m_suiteLevels.push_back(1);
    return *this;
}

CSuiteRegistrar& CSuiteRegistrar::EndSuite()
{
    if (m_suiteLevels.empty())
        VK_THROW_EXCEPTION_MSG("No suite begun to end");
    m_suiteLevels.pop_back();
    CElementUnregistrator pop(m_storage, 1);
    --m_pushed;
    return *this;
}

CSuiteRegistrar& CSuiteRegistrar::AddTask(const char* name, CFunctionTaskElement::TBody body, bool isExplicit)
{
    return Insert(new CFunctionTaskElement(XString(name), m_block->m_location, isExplicit, std::move(body)));
}

CSuiteRegistrar& CSuiteRegistrar::Insert(CTaskElement* task)
{
    boost::shared_ptr<CElement> kept(task);
    m_storage.InsertElement(*task);
    m_block->m_elements.push_back(kept);
    return *this;
}
} // namespace UnitTask
} // namespace Velkor
