/*
 * Supplies the parts from which a query tree is built: inner nodes get Clone and a name from
 * macros, and leaf values are small atom classes stamped out by further macros. A node's class
 * decides its name, while an atom carries its name as data, so one atom class can appear under
 * several names. Setting an atom goes through SetAtomValue, which swaps the base part for a
 * freshly built one and then puts the enabled flag back. A node reports an empty string as its
 * value unless its class overrides this, as list nodes do with the null string.
 */
#pragma once

// The bases of every query-language node and the atom classes with fixed default names.

#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"
#include "vkCore/vkString/nullInteger.h"

#include <map>

namespace Velkor
{
namespace Metadata
{
// Replaces an atom's value, keeping its name and enabled flag.
template <class TAtomBase, class TAtom, class TValue>
void SetAtomValue(TAtom& atom, TValue value)
{
    // Saved first because the assignment below replaces the whole base part, and the flag would
    // otherwise take the replacement's state.
    const bool enabled = atom.IsEnabled();
    // The value goes in through the constructor together with the atom's current name, so an atom
    // named "First" stays "First" instead of falling back to its class default. The temporary
    // XString lives until the end of the statement, which keeps the character pointer valid during
    // the constructor call.
    TAtomBase replacement(XString(atom.GetStringName()).GetString(), value);
    // The cast limits the assignment to the TAtomBase part, so members added by the derived class
    // keep their values.
    static_cast<TAtomBase&>(atom) = replacement;
    atom.SetEnabled(enabled);
}

// An atom over an enumeration: an integer value and the texts its owner registers.
template <class TEnum>
class NammedEnumObject : public NammedAtomObject
{
public:
    // No texts are registered at this point, so the string value is empty until the owner calls
    // RegisterText.
    NammedEnumObject(const char* name, TEnum value) : NammedAtomObject(name), m_value(static_cast<int>(value)) {}
    NammedEnumObject* Clone() const override { return new NammedEnumObject(*this); }
    // A value without a registered text yields an empty string rather than an error. The lookup
    // uses find because the method is const and operator[] would insert an entry.
    XString GetStringValue() const override
    {
        auto found = m_texts.find(m_value);
        return found == m_texts.end() ? XString("") : found->second;
    }
    // Registering a value a second time replaces its text. The text is looked up on reading, so it
    // may be registered before or after SetValue.
    void RegisterText(TEnum value, const char* text) { m_texts[static_cast<int>(value)] = XString(text); }
    void SetValue(TEnum value) { m_value = static_cast<int>(value); }
    TEnum GetValue() const { return static_cast<TEnum>(m_value); }

private:
    int m_value;
    std::map<int, XString> m_texts;
};
} // namespace Metadata

namespace Orm
{
namespace Vql
{
// The default value is the empty string, which callers can tell apart from the null string that
// list nodes return.
class VqlBaseObject : public Metadata::BaseObject
{
public:
    XString GetStringValue() const override { return XString(""); }
};

// Base of whole statements such as InsertCommand, as opposed to the parts inside them.
class CommandObject : public VqlBaseObject
{
};

// Base of the parts of a statement, such as column definitions and column-value pairs, which are
// not statements by themselves.
class CommandChildObject : public VqlBaseObject
{
};

// Slots and lists declared with this type accept whichever expression class is given, which is how
// expressions nest.
class ExpressionObject : public VqlBaseObject
{
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor

// Clone and name of a concrete node class.
#define VK_VQL_NODE(Class, Name)                                                                                       \
public:                                                                                                                \
    Class* Clone() const override                                                                                      \
    {                                                                                                                  \
        return new Class(*this);                                                                                       \
    }                                                                                                                  \
    const char* GetStringName() const override                                                                         \
    {                                                                                                                  \
        return Name;                                                                                                   \
    }

// A list node's value is the null string.
#define VK_VQL_LIST_NODE(Class, Name)                                                                                  \
    VK_VQL_NODE(Class, Name)                                                                                           \
    XString GetStringValue() const override                                                                            \
    {                                                                                                                  \
        return String::NullString();                                                                                   \
    }

// With one argument the text is the value and the name is DefaultName; with two, the name comes
// first. ColumnName("id") is thus named "Column" with value "id", while ColumnName("First", "id")
// is named "First". The semicolon is left to the place of use.
#define VK_VQL_STRING_ATOM(Class, DefaultName)                                                                         \
    class Class : public ::Velkor::Metadata::NammedStringObject                                                        \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(const char* value = nullptr) : NammedStringObject(DefaultName, value) {}                        \
        Class(const char* name, const char* value) : NammedStringObject(name, value) {}                                \
        Class* Clone() const override { return new Class(*this); }                                                     \
        void SetValue(const char* value) { ::Velkor::Metadata::SetAtomValue<NammedStringObject>(*this, value); }       \
    }

// The default is chosen per class, so a flag that was not set still has a definite value: true for
// AllowsNull, false for "encapsuled".
#define VK_VQL_BOOL_ATOM(Class, DefaultName, DefaultValue)                                                             \
    class Class : public ::Velkor::Metadata::NammedBoolObject                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(bool value = DefaultValue) : NammedBoolObject(DefaultName, value) {}                            \
        Class* Clone() const override { return new Class(*this); }                                                     \
        void SetValue(bool value) { ::Velkor::Metadata::SetAtomValue<NammedBoolObject>(*this, value); }                \
    }

// An unset number holds kNullInteger, so zero remains usable as a real value.
#define VK_VQL_NUMERIC_ATOM(Class, DefaultName)                                                                        \
    class Class : public ::Velkor::Metadata::NammedNumericObject                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(int64_t value = Velkor::kNullInteger) : NammedNumericObject(DefaultName, value) {}              \
        Class* Clone() const override { return new Class(*this); }                                                     \
        void SetValue(int64_t value) { ::Velkor::Metadata::SetAtomValue<NammedNumericObject>(*this, value); }          \
    }

// An unset size is the largest 64-bit value, 18446744073709551615, so a size of zero stays
// distinct from no size.
#define VK_VQL_SIZE_ATOM(Class, DefaultName)                                                                           \
    class Class : public ::Velkor::Metadata::NammedSizeObject                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(uint64_t value = ~uint64_t(0)) : NammedSizeObject(DefaultName, value) {}                        \
        Class* Clone() const override { return new Class(*this); }                                                     \
        void SetValue(uint64_t value) { ::Velkor::Metadata::SetAtomValue<NammedSizeObject>(*this, value); }            \
    }
