/*
 * Carries named strings and an optional datapack into a command and back out. A caller fills a
 * CSimpleCommandContext, or builds one from the values of an earlier CCommandResult, and code that
 * runs with it can read it through ICommandContext. Values are held by copy, while a datapack is
 * held through a shared pointer, so contexts and results given the same one see each other's
 * changes to it.
 */
#pragma once

// Command contexts (the named values and optional datapack a command runs with) and command
// results (what a command hands back).

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerSingle.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/base/memoryManagerBaseImpl.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace Velkor
{
namespace Controllers
{

typedef std::map<XString, XString> TCommandValues;

class ICommandContext
{
public:
    virtual ~ICommandContext() {}
    virtual bool HasValue(const XString& key) const = 0;
    virtual XString GetValue(const XString& key) const = 0;
    // The value when it is present and not the null string, else the default.
    virtual XString GetValue(const XString& key, const XString& defaultValue)
    {
        return HasValidValue(key) ? GetValue(key) : XString(defaultValue);
    }
    // A key can be present with the null string as its value: HasValue is then true and this is
    // false. An empty string is valid.
    virtual bool HasValidValue(const XString& key) { return HasValue(key) && !GetValue(key).IsNull(); }
    virtual bool HasDatapack() const = 0;
    virtual boost::shared_ptr<CDatapack> GetDatapack() const = 0;
};

class CCommandResult;

class CSimpleCommandContext : public ICommandContext
{
public:
    // Refers to the datapack without owning it: it must outlive the context.
    explicit CSimpleCommandContext(CDatapack& datapack);
    // Takes the values and leaves the result's datapack behind; pass that on with SetDatapack if
    // it is needed.
    explicit CSimpleCommandContext(const CCommandResult& result);
    explicit CSimpleCommandContext(const TCommandValues& values);
    explicit CSimpleCommandContext(boost::shared_ptr<CDatapack> datapack);

    using ICommandContext::GetValue;
    // Replaces the whole map, so keys set before are gone.
    void SetValues(const TCommandValues& values) { m_values = values; }
    void SetValue(const XString& key, const XString& value) { m_values[key] = value; }
    // This override alone would hide the two-argument GetValue of the base, so the
    // using-declaration above brings it back.
    XString GetValue(const XString& key) const override;
    bool HasValue(const XString& key) const override { return m_values.find(key) != m_values.end(); }
    bool HasDatapack() const override { return static_cast<bool>(m_datapack); }
    // For a context built from a reference, keeping the returned pointer does not keep the
    // datapack alive.
    boost::shared_ptr<CDatapack> GetDatapack() const override { return m_datapack; }
    virtual void SetDatapack(boost::shared_ptr<CDatapack> datapack) { m_datapack = datapack; }

private:
    TCommandValues m_values;
    boost::shared_ptr<CDatapack> m_datapack;
};

class CCommandResult : public SmartObject3::ISmartObject
{
public:
    CCommandResult() {}
    // The copy gets its own values but points to the same datapack.
    CCommandResult(const CCommandResult& other) = default;
    ~CCommandResult() override {}

    virtual boost::shared_ptr<CDatapack> GetDatapack() const { return m_datapack; }
    virtual void SetDatapack(boost::shared_ptr<CDatapack> datapack) { m_datapack = datapack; }

    void SetValue(const XString& key, const XString& value) { m_values[key] = value; }
    XString GetValue(const XString& key) const;
    bool HasValue(const XString& key) const { return m_values.find(key) != m_values.end(); }
    const TCommandValues& GetValues() const { return m_values; }

private:
    TCommandValues m_values;
    boost::shared_ptr<CDatapack> m_datapack;
};

} // namespace Controllers

namespace Services
{
typedef SmartObject3::CSingleContainer<Controllers::CCommandResult, SmartObject3::CMemoryManagerBaseImpl>
    XDataCommandResult;
} // namespace Services
} // namespace Velkor
