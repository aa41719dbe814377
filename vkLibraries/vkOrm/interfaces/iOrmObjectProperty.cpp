#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyListHolder.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyStates.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"

namespace Velkor
{
namespace Orm
{
void IOrmObjectProperty::LoadPropertyFromVector(string_iterator_type& it, int option)
{
    if (it.IsEnd())
        VK_THROW_EXCEPTION_MSG("Missing value for column [%ts] when loading object", GetFieldMap().GetName());
    XString value = it.GetCurrent();
    it.Next();
    if ((option & c_optionHonourExclusion) && IsExcluded())
        return;
    SetValue(value);
}

void IOrmObjectProperty::SavePropertyToVector(string_insertable_type& out, TenmSerializationMode mode, int option) const
{
    if ((option & c_optionHonourExclusion) && IsExcluded())
    {
        out.Insert(GetValueAsString(SerializationNull));
        return;
    }
    switch (mode)
    {
    case SerializationLoaded: out.Insert(GetValueAsString(SerializationLoaded)); break;
    case SerializationCurrent: out.Insert(GetValueAsString(SerializationCurrent)); break;
    case SerializationModified:
        out.Insert(IsModified() ? GetValueAsString(SerializationCurrent) : XString(c_notModifiedMarker));
        break;
    default: VK_THROW_EXCEPTION_MSG("not implemented");
    }
}

void IOrmObjectProperty::SaveState(CPropertyStates& states) const
{
    states.PutText(GetValueAsString(SerializationLoaded));
    states.PutText(GetValueAsString(SerializationCurrent));
}

void IOrmObjectProperty::RestoreState(CPropertyStatesReader& reader)
{
    SetValue(reader.TakeText());
    ResetModifiedFlag();
    SetValue(reader.TakeText());
}

bool IOrmObjectPrimaryKey::LoadPrimaryKeyFromVector(string_iterator_type& it, int option)
{
    return GetPropertyList().LoadPropertiesFromVector(it, option);
}

bool IOrmObjectPrimaryKey::LoadPrimaryKeyFromVector(const string_iterable_type& in, int option)
{
    std::unique_ptr<string_iterator_type> it(in.CreateIterator());
    return LoadPrimaryKeyFromVector(*it, option);
}

void IOrmObjectPrimaryKey::SavePrimaryKeyToVector(string_insertable_type& out, TenmSerializationMode mode,
                                                  int option) const
{
    GetPropertyList().SavePropertiesToVector(out, mode, option);
}

size_t IOrmObjectPrimaryKey::GetSerializationSize(int) const
{
    return GetPropertyList().GetSize();
}

XString IOrmObjectPrimaryKey::GetPrimaryKeyHash(TenmPrimaryKeyType type) const
{
    const std::string text = GetPrimaryKeyHashText(type);
    return XString(text.c_str(), text.size());
}

std::string IOrmObjectPrimaryKey::GetPrimaryKeyHashText(TenmPrimaryKeyType type) const
{
    Utility::KeyHashCreator creator = Utility::MakeKeyHashCreator(
        type == PrimaryKeyCurrent ? SerializationCurrent : SerializationLoaded, Utility::NullPolicyThrow);
    creator.HashItem(this);
    return creator.GetText();
}

XOrmObjectBase IOrmObjectAssociation::GetAssociatedBaseObject(bool, bool)
{
    VK_THROW_EXCEPTION_MSG("not implemented");
}

XOrmObjectBaseArray IOrmObjectAssociation::GetAssociatedBaseObjectsArray(bool)
{
    VK_THROW_EXCEPTION_MSG("not implemented");
}

void IOrmObjectAssociation::RemoveAssociatedObject()
{
    VK_THROW_EXCEPTION_MSG("not implemented");
}

bool IOrmObjectAssociation::HasAssociatedObject(IOrmObject*, bool) const
{
    VK_THROW_EXCEPTION_MSG("not implemented");
}

void IOrmObjectAssociation::RemoveAssociatedObject(IOrmObject*)
{
    VK_THROW_EXCEPTION_MSG("not implemented");
}

void IOrmObjectAssociation::LoadAssociationKeyFromVector(string_iterator_type& it)
{
    GetPrimaryKeyForLoad()->LoadPrimaryKeyFromVector(it, 0);
}

void IOrmObjectAssociation::LoadAssociationKeyFromVector(const string_iterable_type& in)
{
    std::unique_ptr<string_iterator_type> it(in.CreateIterator());
    LoadAssociationKeyFromVector(*it);
}

void IOrmObjectAssociation::SaveAssociationKeyToVector(string_insertable_type& out, TenmSerializationMode mode) const
{
    const IOrmObjectPrimaryKey* key = GetPrimaryKeyConst(mode == SerializationLoaded ? 2 : 1);
    if (mode == SerializationModified)
        mode = IsModified() ? SerializationCurrent : SerializationModified;
    key->SavePrimaryKeyToVector(out, mode, 0);
}

size_t IOrmObjectAssociation::GetSerializationSize() const
{
    return GetPrimaryKeyConst(1)->GetSerializationSize(0);
}

int IOrmObjectAssociation::IsAssociationEligibleToStore(TenmSerializationMode) const
{
    if (!IsOwningSide() || !HasAssociatedObject(false))
        return SerializationStateReady;
    if (!GetPrimaryKeyConst(1)->IsNull())
        return SerializationStateReady;
    if (IsSelfReferring())
        return SerializationStateSelfReferPending;
    return IsRequired() ? SerializationStateRequiredPending : SerializationStateOptionalPending;
}

void IOrmObjectAssociation::SetupAssociationToZeroState()
{
    if (IsNull())
        ResetModifiedFlag();
    else
        SetModified();
}
} // namespace Orm
} // namespace Velkor
