/*
 * Sets out what a back end must offer for a JSON value and builds path lookup and iteration on top
 * of it. Callers hold values as shared pointers, starting from a document's root and moving down
 * through GetChild() or GetChildByPath(). A lookup can yield an empty pointer, so its result needs
 * a test before use. CJsonValueIterator relies on GetChild() by index and keeps just a plain
 * pointer to its parent, which must outlive it.
 */
#pragma once

// Read-only handles to the values of a parsed JSON document.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <typeinfo>

namespace Velkor
{

class CJsonManipulator;
class CJsonValue;
typedef boost::shared_ptr<CJsonValue> XJsonValue;

enum TenmJsonValueType
{
    enmJsonObject = 0,
    enmJsonArray = 1,
    enmJsonString = 2,
    enmJsonBool = 3,
    enmJsonNumber = 4,
    enmJsonNull = 6,
};

class CJsonValue
{
public:
    explicit CJsonValue(CJsonManipulator* manipulator) : m_manipulator(manipulator) {}
    virtual ~CJsonValue() {}

    CJsonManipulator* GetJsonManipulator() const { return m_manipulator; }

    virtual XString SaveToBuffer(bool compact) const = 0;
    virtual XString GetName() = 0;
    virtual bool IsNull() const { return GetValueType() == enmJsonNull; }
    virtual int GetValueType() const = 0;
    virtual unsigned long GetChildsCount() const = 0;
    // For a missing child, true gives an empty pointer and false gives a handle whose type is
    // null.
    virtual XJsonValue GetChild(unsigned long index, bool emptyIfMissing) const = 0;
    virtual XJsonValue GetChild(const char* name, bool emptyIfMissing) const = 0;
    // A null name asks for the text of this value itself.
    virtual XString GetStringValue(const char* name) = 0;

    virtual XJsonValue AddObject(const char* name) = 0;
    virtual XJsonValue AddArray(const char* name) = 0;
    virtual XJsonValue AddString(const char* name, const char* text) = 0;
    virtual XJsonValue AddBool(const char* name, bool value) = 0;
    virtual XJsonValue AddNull(const char* name) = 0;
    virtual XJsonValue AddNumber(const char* name, double value) = 0;
    virtual XJsonValue AddNumber(const char* name, int value) = 0;
    virtual XJsonValue AddPureString(const char* name, const char* text) = 0;
    virtual XJsonValue AddObject() = 0;
    virtual XJsonValue AddArray() = 0;
    virtual XJsonValue AddString(const char* text) = 0;
    virtual XJsonValue AddBool(bool value) = 0;
    virtual XJsonValue AddNull() = 0;
    virtual XJsonValue AddNumber(double value) = 0;
    virtual XJsonValue AddNumber(int value) = 0;
    virtual XJsonValue AddPureString(const char* text) = 0;
    virtual XJsonValue AddForeignObject(const char* name, XJsonValue value) = 0;
    virtual XJsonValue AddForeignObject(XJsonValue value) = 0;
    virtual bool AddForeignChildObjects(XJsonValue value) = 0;

    // "a/b/c": object members step by step; an empty path is this value.
    XJsonValue GetChildByPath(const char* path);
    XString GetStringValuePath(const char* path);

    // Casts to a concrete value class and throws on a mismatch, so the result needs no null test.
    // The reference lasts as long as this object.
    template <class T>
    T& GetAs()
    {
        if (T* result = dynamic_cast<T*>(this))
            return *result;
        VK_THROW_EXCEPTION_MSG("Can't cast object [%s] to [%s]", typeid(*this).name(), typeid(T).name());
    }

protected:
    // Not owned, so the manipulator has to outlive any use of this pointer.
    CJsonManipulator* m_manipulator;
};

// Walks the children of one value by index.
class CJsonValueIterator
{
public:
    CJsonValueIterator() : m_value(nullptr), m_index(0) {}
    CJsonValueIterator(const CJsonValue* value, int index) : m_value(value), m_index(index) {}
    CJsonValueIterator(const CJsonValueIterator& other) : m_value(other.m_value), m_index(other.m_index) {}

    void increment() { ++m_index; }
    // Two iterators match when parent and index agree, so an end position is the same parent with
    // GetChildsCount() as its index.
    bool equal(const CJsonValueIterator& other) const { return m_value == other.m_value && m_index == other.m_index; }
    XJsonValue dereference()
    {
        // Past the last child, or with no parent, the result is an empty pointer.
        m_current = m_value ? m_value->GetChild(static_cast<unsigned long>(m_index), true) : XJsonValue();
        return m_current;
    }
    int GetIndex() const { return m_index; }

private:
    const CJsonValue* m_value;
    int m_index;
    // Keeps the last child alive until the next dereference(); a copy-constructed iterator starts
    // without it.
    XJsonValue m_current;
};

} // namespace Velkor
