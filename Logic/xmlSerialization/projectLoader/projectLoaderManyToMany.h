#pragma once

// The many-to-many part of the project loader: the pass before loading that marks the owning
// and inverse sides of every many-to-many element and merges the elements of one relation, the
// loading of relations with their sides, column pairs and polymorph part, and the column pairs
// computed after the load for sides that list none.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <utility>

namespace XmlSerialization
{
class CProjectLoader;

class CProjectLoaderManyToMany
{
public:
    explicit CProjectLoaderManyToMany(CProjectLoader* loader);

    OrmModel::XManyToManyAssociation LoadManyToManyAssociation(const Velkor::XmlElement& element,
                                                               OrmModel::XModule module);
    void LoadManyToManyAssociationEntities(const Velkor::XmlElement& element,
                                           OrmModel::XManyToManyAssociation relation);
    OrmModel::XManyToManyAssociationEntity LoadManyToManyAssociationEntity(const Velkor::XmlElement& element,
                                                                           OrmModel::XManyToManyAssociation relation);
    void LoadAssociationMorph(const Velkor::XmlElement& element, OrmModel::XManyToManyAssociation relation);
    static XString CalculateMissingManyToManyEntityName(const Velkor::XmlElement& element);
    // Raises the missing-side failure, naming the element's line, for a side without a name.
    static void RequireSideName(const Velkor::XmlElement& side);
    void PostLoadManyToManyAssociationsProcessing(OrmModel::XManyToManyAssociation relation);
    void CalculateMissingManyToManyFields(OrmModel::XManyToManyAssociationEntity side);

    // The pass over the whole document before anything is loaded.
    void PreLoadManyToManyAssociationsProcesing(Velkor::CXmlManipulator& document);
    static void FixOwningInverseSide(const Velkor::XmlElement& relationElement);
    // (owning side child, inverse side child); either may be empty.
    static std::pair<Velkor::XmlElement, Velkor::XmlElement>
    GetOwningInverseSide(const Velkor::XmlElement& relationElement);
    // Moves what the other element holds into the kept one; true when nothing of it is left
    // that the kept element lacks.
    static bool MergeTwoManyToManyAssociations(const Velkor::XmlElement& kept, const Velkor::XmlElement& other);
    static void GetManyToManyEntityIdentification(const Velkor::XmlElement& side, XString& name, XString& fromKey);
    static void MergeTwoManyToManyAssociationElements(const Velkor::XmlElement& keptSide,
                                                      const Velkor::XmlElement& otherSide, bool moveFields);

    CProjectLoader* m_loader;
    Velkor::Orm::IOrmEntityManager& m_entityManager;
};
} // namespace XmlSerialization
