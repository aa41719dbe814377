#pragma once

// The column holders of an object (or of a key), in registration order and by column name.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
class CPropertyListHolder
{
public:
    typedef std::vector<IOrmObjectProperty*>::const_iterator const_iterator;

    void RegisterPropertyHolder(IOrmObjectProperty& property);
    const_iterator begin() const { return m_properties.begin(); }
    const_iterator end() const { return m_properties.end(); }
    size_t GetSize() const { return m_properties.size(); }

    bool IsModified() const;
    void ResetModifiedFlag();
    bool IsNullsOnly() const;
    void ResetListHolder();
    void SetupToZeroState();

    IOrmObjectProperty& GetHolder(size_t n) const;
    bool ExistsHolder(XString name) const;
    IOrmObjectProperty& GetHolder(XString name) const;

    bool LoadPropertiesFromVector(string_iterator_type& it, int option);
    bool LoadPropertiesFromVector(const string_iterable_type& in, int option);
    void SavePropertiesToVector(string_insertable_type& out, TenmSerializationMode mode, int option) const;
    int IsPropertyListEligibleToStore(TenmSerializationMode) const { return SerializationStateReady; }
    size_t GetSerializationSize(int option) const;

private:
    IOrmObjectProperty* FindHolder(const XString& name) const;

    std::vector<IOrmObjectProperty*> m_properties;
};
} // namespace Orm
} // namespace Velkor
