/*
 * Applies an operation to the registered holders of an object or key in registration order, or
 * finds one by position or column name. Loading, saving and copying carry no column names, so both
 * sides must register their columns in the same order. The holders themselves keep the values.
 */
#include "vkLibraries/vkOrm/ormObject/properties/propertyListHolder.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Orm
{
// Searched from the end: a later holder of a name replaces an earlier one. A scan of the few
// holders of an object, instead of a name index for each of the thousands of objects a model holds.
IOrmObjectProperty* CPropertyListHolder::FindHolder(const XString& name) const
{
    for (auto it = m_holders.rbegin(); it != m_holders.rend(); ++it)
        if ((*it)->GetFieldMap().GetName() == name)
            return *it;
    return nullptr;
}

// An empty list gives true, so a key without columns counts as null.
bool CPropertyListHolder::IsNullsOnly() const
{
    for (const IOrmObjectProperty* property : m_holders)
        if (!property->IsNullValue())
            return false;
    return true;
}

void CPropertyListHolder::ResetListHolder()
{
    for (IOrmObjectProperty* property : m_holders)
        property->ResetToNull();
}

void CPropertyListHolder::SetupToZeroState()
{
    for (IOrmObjectProperty* property : m_holders)
    {
        // Afterwards a null column reads as unmodified and any other as modified, whatever was
        // stored before. An int column stored as 5 with current value 5 gets null as its stored
        // value and so counts as a change.
        if (property->IsNull())
            property->ResetModifiedFlag();
        else
            property->SetModified();
    }
}

IOrmObjectProperty& CPropertyListHolder::GetHolder(size_t n) const
{
    if (n >= m_holders.size())
        VK_THROW_EXCEPTION_MSG("PropertyList has only %d items. Required item was %d", m_holders.size(), n);
    return *m_holders[n];
}

bool CPropertyListHolder::ExistsHolder(XString name) const
{
    return FindHolder(name) != nullptr;
}

IOrmObjectProperty& CPropertyListHolder::GetHolder(XString name) const
{
    IOrmObjectProperty* found = FindHolder(name);
    if (!found)
        VK_THROW_EXCEPTION_MSG("Unknown holder name [%ts] in property list holder", name);
    return *found;
}

bool CPropertyListHolder::LoadPropertiesFromVector(string_iterator_type& it, int option)
{
    // The holders share one iterator, each going on where the one before stopped. False means
    // input is left over, which a caller can go on reading from the same iterator.
    for (IOrmObjectProperty* property : m_holders)
        property->LoadPropertyFromVector(it, option);
    return it.IsEnd();
}

bool CPropertyListHolder::LoadPropertiesFromVector(const string_iterable_type& in, int option)
{
    std::unique_ptr<string_iterator_type> it(in.CreateIterator());
    return LoadPropertiesFromVector(*it, option);
}

void CPropertyListHolder::SavePropertiesToVector(string_insertable_type& out, TenmSerializationMode mode,
                                                 int option) const
{
    for (const IOrmObjectProperty* property : m_holders)
        property->SavePropertyToVector(out, mode, option);
}

void CPropertyListHolder::CopyCurrentValuesFrom(const CPropertyListHolder& other)
{
    auto from = other.begin();
    for (IOrmObjectProperty* property : m_holders)
    {
        // A shorter source raises only when it runs out: with three holders here and two there,
        // the first two already have their new values. Surplus source holders are ignored.
        if (from == other.end())
            VK_THROW_EXCEPTION_MSG("Missing value for column [%ts] when loading object",
                                   property->GetFieldMap().GetName());
        // Only the current value changes; the stored one stays, so a differing value shows as a
        // modification.
        property->SetValueFrom(**from);
        ++from;
    }
}

size_t CPropertyListHolder::GetSerializationSize(int option) const
{
    size_t size = 0;
    for (const IOrmObjectProperty* property : m_holders)
        size += property->GetSerializationSize(option);
    return size;
}
} // namespace Orm
} // namespace Velkor
