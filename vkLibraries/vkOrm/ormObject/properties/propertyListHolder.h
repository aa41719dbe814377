#pragma once

// The column holders of an object (or of a key), in registration order and by column name.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkLibraries/vkOrm/ormObject/holderList.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
class CPropertyListHolder : public CHolderList<IOrmObjectProperty>
{
public:
    // Inline: every holder of every new object registers.
    void RegisterPropertyHolder(IOrmObjectProperty& property) { m_holders.push_back(&property); }

    bool IsNullsOnly() const;
    void ResetListHolder();
    void SetupToZeroState();

    IOrmObjectProperty& GetHolder(size_t n) const;
    bool ExistsHolder(XString name) const;
    IOrmObjectProperty& GetHolder(XString name) const;

    bool LoadPropertiesFromVector(string_iterator_type& it, int option);
    bool LoadPropertiesFromVector(const string_iterable_type& in, int option);
    void SavePropertiesToVector(string_insertable_type& out, TenmSerializationMode mode, int option) const;
    // Each holder takes the current value of the other list's holder in its place, as loading
    // the other's current values saved to a vector does.
    void CopyCurrentValuesFrom(const CPropertyListHolder& other);
    int IsPropertyListEligibleToStore(TenmSerializationMode) const { return SerializationStateReady; }
    size_t GetSerializationSize(int option) const;

private:
    IOrmObjectProperty* FindHolder(const XString& name) const;
};
} // namespace Orm
} // namespace Velkor
