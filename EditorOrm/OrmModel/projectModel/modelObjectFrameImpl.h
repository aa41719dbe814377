/*
 * Implements identity, change tracking and owner look-up once for all generated bases, choosing
 * per table at compile time. Construction gives each object its uid and, where the column exists,
 * a uuid. The insert and update hooks then run the namespace logic, mark the owner project
 * modified and set the dirty flag, in an order that differs between a project and the other
 * tables. A project counts as its own owner, so its branches use the object itself instead of an
 * owner link.
 */
#pragma once

// The members of the common frame; included only by the unit that instantiates the frame for
// the 22 tables.

#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/ormObject/properties/propertyListHolder.h"

#include <type_traits>
#include <utility>

namespace OrmModel
{
namespace Detail
{
// False unless the specialization below matches, which happens when SetUuid can be called on the
// class with an XString. A table thus gains uuid handling just by having that setter.
template <class T, class = void>
struct HasUuidColumn : std::false_type
{
};
template <class T>
struct HasUuidColumn<T, std::void_t<decltype(std::declval<T&>().SetUuid(XString()))>> : std::true_type
{
};
// Works like the uuid test but probes the X setter alone, so a base with SetVisPositionX must
// offer SetVisPositionY too, or ResetVisualPosition does not compile.
template <class T, class = void>
struct HasVisualPosition : std::false_type
{
};
template <class T>
struct HasVisualPosition<T, std::void_t<decltype(std::declval<T&>().SetVisPositionX(0))>> : std::true_type
{
};
} // namespace Detail

template <class TBase>
CModelObjectFrame<TBase>::CModelObjectFrame()
{
    GiveIdentity();
}

template <class TBase>
CModelObjectFrame<TBase>::CModelObjectFrame(const CModelObjectFrame& other)
    : TBase(other), Logic::IUniqueProjectNumber(), Logic::IModelDiagramObject(), Logic::IModelObjectModificable(),
      Logic::IOwnerProject(), Logic::IUndoRedoAble(), Logic::IModelObjectCopyPasteable()
{
    // Must run after TBase(other), so that the new uid and uuid replace whatever the base copy
    // brought along.
    GiveIdentity();
}

template <class TBase>
void CModelObjectFrame<TBase>::GiveIdentity()
{
    // Touching the data holder builds the schema maps it refers to: they must have been built
    // in the complete model's order first.
    static const bool registered = (RegisterCompleteModel(), true);
    (void)registered;
    TBase::SetUid(static_cast<int>(GenerateUniqueProjectNumber()));
    if constexpr (Detail::HasUuidColumn<TBase>::value)
        TBase::SetUuid(GenerateUniversalyUniqueIdentifier());
}

template <class TBase>
void CModelObjectFrame<TBase>::MarkOwnerProjectModified()
{
    // The branch not taken is discarded for each base, so the project's base needs no
    // GetOwnerProject, and the cast to CProject is compiled for that base alone.
    if constexpr (std::is_same<TBase, BaseObjects::CBaseProject>::value)
        onOrmObjectModified(static_cast<CProject*>(this));
    else
    {
        XProject project = TBase::GetOwnerProject(false);
        onOrmObjectModified(project.GetPtr());
    }
}

template <class TBase>
void CModelObjectFrame<TBase>::onPreInsert()
{
    if constexpr (std::is_same<TBase, BaseObjects::CBaseProject>::value)
    {
        // A project sets its flag before the modified mark, the reverse of the order below, and
        // runs no namespace hook.
        SetTmpDirtyFlag(1);
        MarkOwnerProjectModified();
        return;
    }
    // The class picks the hook's side of the mark: order 1 gives hook, mark, flag, and order 2
    // gives mark, hook, flag. With order 0 the hook is skipped.
    const TenmNamespaceHookOrder order = GetNamespaceHookOrder();
    if (order == enmNamespaceHookBeforeModifiedMark)
        ApplyNamespaceLogic(0);
    MarkOwnerProjectModified();
    if (order == enmNamespaceHookAfterModifiedMark)
        ApplyNamespaceLogic(0);
    SetTmpDirtyFlag(1);
}

template <class TBase>
void CModelObjectFrame<TBase>::onPostInsert()
{
    onInsert();
}

template <class TBase>
void CModelObjectFrame<TBase>::onPreUpdate()
{
    // Runs before this method changes anything, ahead of the namespace logic and the dirty flag.
    onUpdate();
    if constexpr (std::is_same<TBase, BaseObjects::CBaseProject>::value)
    {
        MarkRowDirty();
        MarkOwnerProjectModified();
        return;
    }
    // Before and after are not told apart on update: a class with order 2 has its hook run after
    // the mark on insert, but ahead of it here.
    if (GetNamespaceHookOrder() != enmNamespaceHookNone)
        ApplyNamespaceLogic(1);
    MarkOwnerProjectModified();
    MarkRowDirty();
}

template <class TBase>
void CModelObjectFrame<TBase>::onPreRemove()
{
    onDelete();
}

template <class TBase>
long CModelObjectFrame<TBase>::GetModelObjectUid()
{
    return TBase::GetUid();
}

template <class TBase>
XProject CModelObjectFrame<TBase>::GetVirtualOwnerProject()
{
    if constexpr (std::is_same<TBase, BaseObjects::CBaseProject>::value)
    {
        XProject self;
        self.Attach(static_cast<Velkor::Orm::IOrmObject*>(this));
        return self;
    }
    else
        return TBase::GetOwnerProject(false);
}

template <class TBase>
XString CModelObjectFrame<TBase>::GetUniversalUniqueIdentifier()
{
    // Tables without the column report the null string, and the setter below ignores the value for
    // them.
    if constexpr (Detail::HasUuidColumn<TBase>::value)
        return TBase::GetUuid();
    else
        return String::NullString();
}

template <class TBase>
void CModelObjectFrame<TBase>::SetUniversalUniqueIdentifier(XString uuid)
{
    if constexpr (Detail::HasUuidColumn<TBase>::value)
        TBase::SetUuid(uuid);
}

template <class TBase>
void CModelObjectFrame<TBase>::SetTmpDirtyFlag(int value)
{
    // The qualified name reaches the generated setter; without it this override would call itself
    // endlessly.
    TBase::SetTmpDirtyFlag(value);
}

// The flag is written with every update: the diagram clears it in the store alone, so the copy
// held here may still say 1 while the row says 0.
template <class TBase>
void CModelObjectFrame<TBase>::MarkRowDirty()
{
    SetTmpDirtyFlag(1);
    // If the copy holds 1 while the row holds 0, setting 1 again is no change of value, so the
    // property is marked modified explicitly to get it written.
    Velkor::Orm::CPropertyListHolder& properties = this->GetDataHolder().GetPropertyList();
    if (properties.ExistsHolder(XString("tmpDirtyFlag")))
        properties.GetHolder(XString("tmpDirtyFlag")).SetModified();
}

template <class TBase>
void CModelObjectFrame<TBase>::ResetVisualPosition()
{
    if constexpr (Detail::HasVisualPosition<TBase>::value)
    {
        // The null integer stands for no position, unlike 0, which is an ordinary coordinate.
        TBase::SetVisPositionX(Velkor::kNullInteger);
        TBase::SetVisPositionY(Velkor::kNullInteger);
    }
}

template <class TBase>
void CAttributableModelObject<TBase>::AttachOrmAttribute(XAttribute attribute)
{
    TBase::SetOrmAttribute(attribute);
}

template <class TBase>
XAttribute CAttributableModelObject<TBase>::GetRootOrmAttribute()
{
    return TBase::GetOrmAttribute(false);
}
} // namespace OrmModel
