// The relation parts of the loader until relation loading is built: every load raises.
#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociation.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderEmbedded.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderManyToMany.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace XmlSerialization
{
namespace
{
// The attribute is what lets the loaders below, which have return types, end in this call with no
// return statement. Without it, control would seem to run off their end.
[[noreturn]] void NotAvailable(const char* name)
{
    // Each caller passes its own qualified name, so the message tells which loader was reached.
    VK_THROW_EXCEPTION_MSG("%s is not available in this build", name);
}
} // namespace

// The parameters are unnamed because nothing reads them: the outcome is the same for any element
// and module, a null module included.
OrmModel::XAssociation CProjectLoaderAssociation::LoadAssociation(const Velkor::XmlElement&, OrmModel::XModule)
{
    NotAvailable("CProjectLoaderAssociation::LoadAssociation");
}

OrmModel::XAssociationCollection CProjectLoaderAssociation::LoadAssociationCollection(const Velkor::XmlElement&,
                                                                                      OrmModel::XModule)
{
    NotAvailable("CProjectLoaderAssociation::LoadAssociationCollection");
}

OrmModel::XManyToManyAssociation CProjectLoaderManyToMany::LoadManyToManyAssociation(const Velkor::XmlElement&,
                                                                                     OrmModel::XModule)
{
    NotAvailable("CProjectLoaderManyToMany::LoadManyToManyAssociation");
}

OrmModel::XManyToManyAssociationEntity
CProjectLoaderManyToMany::LoadManyToManyAssociationEntity(const Velkor::XmlElement&, OrmModel::XManyToManyAssociation)
{
    NotAvailable("CProjectLoaderManyToMany::LoadManyToManyAssociationEntity");
}

// Raises whatever relation it is given, unlike the preparation step below, which looks at the
// document first.
void CProjectLoaderManyToMany::PostLoadManyToManyAssociationsProcessing(OrmModel::XManyToManyAssociation)
{
    NotAvailable("CProjectLoaderManyToMany::PostLoadManyToManyAssociationsProcessing");
}

// The one function here that can return normally. It lets a document without many-to-many
// relations pass, and stops one that has them at this step.
void CProjectLoaderManyToMany::PreLoadManyToManyAssociationsProcesing(Velkor::CXmlManipulator& document)
{
    // The leading "//" finds the element at any depth, so a relation nested in a module or region
    // counts too. The document is only searched, not changed.
    Velkor::XmlElementList relations = document.GetXPathAsElements("//many-to-many", {});
    // A null list and an empty one both mean that there is no such relation; a single match is
    // enough to raise.
    if (relations && !relations->empty())
        NotAvailable("CProjectLoaderManyToMany::PreLoadManyToManyAssociationsProcesing");
}

OrmModel::XEmbedded CProjectLoaderEmbedded::LoadEmbedded(const Velkor::XmlElement&, OrmModel::XModule)
{
    NotAvailable("CProjectLoaderEmbedded::LoadEmbedded");
}

OrmModel::XEmbeddedCollection CProjectLoaderEmbedded::LoadEmbeddedCollection(const Velkor::XmlElement&,
                                                                             OrmModel::XModule)
{
    NotAvailable("CProjectLoaderEmbedded::LoadEmbeddedCollection");
}
} // namespace XmlSerialization
