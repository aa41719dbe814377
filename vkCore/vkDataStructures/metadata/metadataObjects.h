#pragma once

// Metadata objects: the nodes of the query language's tree. Every node has a name and a
// value that may be null; the named atoms are the leaves that carry one value each.

#include "vkCore/vkDataStructures/templateContainers/containerHierarchy/containerHierarchy.h"
#include "vkCore/vkString/vkString.h"

#include <cstdint>

namespace Velkor
{
namespace Metadata
{
enum TenmShowStringAsType : int
{
    ShowAsStringPrefix = 0,
    ShowAsXml = 1,
};

// A query variable.
class IVariablableObject
{
public:
    virtual ~IVariablableObject() {}
    virtual bool IsEncapsuledVariable() const = 0;
};

class BaseObject : public Containers::ITreeObject
{
public:
    BaseObject() : m_enabled(true) {}

    // Form 0: "[" prefix text "]"; form 1: the XML form without the declaration and
    // the final line break; other forms: the null string.
    virtual XString ShowAsString(TenmShowStringAsType form, bool packed, bool showVariableValues) const;
    virtual const char* GetStringName() const = 0;
    virtual XString GetStringValue() const { return XString(String::CStringBase::GetNullString()); }

    // Visitors skip a disabled object together with everything below it.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

protected:
    bool m_enabled;
};

class NammedAtomObject : public BaseObject
{
public:
    explicit NammedAtomObject(const char* name) : m_name(name) { m_enabled = true; }
    const char* GetStringName() const override { return m_name.GetString(); }

protected:
    XString m_name;
};

class NammedStringObject : public NammedAtomObject
{
public:
    // A null value gives the null string.
    NammedStringObject(const char* name, const char* value) : NammedAtomObject(name), m_value(value) {}
    NammedStringObject* Clone() const override { return new NammedStringObject(*this); }
    XString GetStringValue() const override { return m_value; }
    const XString& GetValue() const { return m_value; }

private:
    XString m_value;
};

class NammedBoolObject : public NammedAtomObject
{
public:
    NammedBoolObject(const char* name, bool value) : NammedAtomObject(name), m_value(value) {}
    NammedBoolObject* Clone() const override { return new NammedBoolObject(*this); }
    XString GetStringValue() const override { return XString(m_value ? "true" : "false"); }
    bool GetValue() const { return m_value; }

private:
    bool m_value;
};

class NammedNumericObject : public NammedAtomObject
{
public:
    NammedNumericObject(const char* name, int64_t value) : NammedAtomObject(name), m_value(value) {}
    NammedNumericObject* Clone() const override { return new NammedNumericObject(*this); }
    XString GetStringValue() const override;
    int64_t GetValue() const { return m_value; }

private:
    int64_t m_value;
};

class NammedSizeObject : public NammedAtomObject
{
public:
    NammedSizeObject(const char* name, uint64_t value) : NammedAtomObject(name), m_value(value) {}
    NammedSizeObject* Clone() const override { return new NammedSizeObject(*this); }
    XString GetStringValue() const override;
    uint64_t GetValue() const { return m_value; }

private:
    uint64_t m_value;
};
} // namespace Metadata
} // namespace Velkor
