#pragma once

// Declares the suites and tasks of one source file in a unit-task storage. A program calls
// its registration functions explicitly before it runs tasks:
//
//   void RegisterMyTasks()
//   {
//       Velkor::UnitTask::CSuiteRegistrar file(VK_UNITTASK_LOCATION(), "MyTasks");
//       file.BeginSuite("parser").AddTask<CParsesEmptyText>("empty").EndSuite();
//   }
//
// The registrar pushes one suite per folder of the file's path, checks the fixture name for
// uniqueness, and pops its levels when it goes; the elements it made live until process exit.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkUnitTask/storage/unitTaskStorage.h"

#include <functional>
#include <memory>
#include <vector>

#define VK_UNITTASK_LOCATION() ::Velkor::stLocationInfo(__FILE__, __LINE__, __func__)

namespace Velkor
{
namespace UnitTask
{
// A task whose body is a function.
class CFunctionTaskElement : public CTaskElement
{
public:
    typedef std::function<void(CTaskRunnerContext&)> TBody;

    CFunctionTaskElement(XString name, const stLocationInfo& location, bool isExplicit, TBody body)
        : CTaskElement(name, location, isExplicit), m_body(std::move(body))
    {
    }
    void Run(CTaskRunnerContext& context) override { m_body(context); }

private:
    TBody m_body;
};

class CSuiteRegistrar
{
public:
    // Under the process-wide storage.
    CSuiteRegistrar(const stLocationInfo& location, const char* fixtureName, const char* prefix = nullptr);
    CSuiteRegistrar(CStorage& storage, const stLocationInfo& location, const char* fixtureName,
                    const char* prefix = nullptr);
    // Pops every level it pushed.
    ~CSuiteRegistrar();
    VK_NO_COPY(CSuiteRegistrar);

    // A suite under the current element (an existing one of the name is reused); the tasks
    // added next land in it until EndSuite.
    CSuiteRegistrar& BeginSuite(const char* name);
    CSuiteRegistrar& EndSuite();

    // TTask derives from CTaskElement and is built from (name, location, explicit).
    template <class TTask>
    CSuiteRegistrar& AddTask(const char* name, bool isExplicit = false)
    {
        return Insert(new TTask(XString(name), GetLocation(), isExplicit));
    }
    CSuiteRegistrar& AddTask(const char* name, CFunctionTaskElement::TBody body, bool isExplicit = false);

    CStorage& GetStorage() const { return m_storage; }
    const stLocationInfo& GetLocation() const;

private:
    struct stBlock;

    CSuiteRegistrar& Insert(CTaskElement* task);

    CStorage& m_storage;
    // Kept until process exit: the location, the file's suites and the elements made here.
    std::shared_ptr<stBlock> m_block;
    int m_pushed;
    std::vector<int> m_suiteLevels;
};
} // namespace UnitTask
} // namespace Velkor
