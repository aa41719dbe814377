/*
 * Turns the objects of a project model into elements and attributes of an XML project document.
 * SaveObjectByType picks a writer by the object's static type. Apart from SaveProject, which fills
 * the element it is given, the writers add one child element under the parent and set its own
 * values there. Container writers then call list methods such as SaveEntities or SaveFields for
 * the nested objects. The shared steps at the end add ORM attributes, visual data and the uuid,
 * each where the type has them. The save options are fixed at construction and steer what is
 * written throughout, and references to other objects are stored as names.
 */
#include "Logic/xmlSerialization/projectSaver/projectSaver.h"

#include "Logic/xmlSerialization/projectSaver/projectSaverInternals.h"

#include "EditorBase/OrmModel/Behaviors/iOrmAttributable.h"
#include "EditorBase/OrmModel/Behaviors/iUniqueProjectNumber.h"
#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/Association.h"
#include "EditorOrm/OrmModel/projectModel/AssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/CollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "EditorOrm/OrmModel/projectModel/Embedded.h"
#include "EditorOrm/OrmModel/projectModel/EmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/IndexField.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/InheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "EditorOrm/OrmModel/projectModel/UniversalObject.h"
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeSaver.h"
#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

using Velkor::XmlElement;

namespace XmlSerialization
{
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;
using namespace ProjectDocument;
using SaverDetail::NameOf;

// The entity manager is shared with the base class and the visual serializer, so it must outlive
// the saver. The options are a bit set that is queried through HasSaveOption.
CProjectSaver::CProjectSaver(Velkor::Orm::IOrmEntityManager& entityManager, int options)
    : Serialization::CUniversalProjectSaver(entityManager), m_saveOptions(options), m_visualSerializer(entityManager)
{
    // Sent on construction, before anything is written, so a saver created just for one object
    // through CProjectSaverObjectWriter announces the operation as well.
    SendProgressText("operation", VK_PROJECT_TR("Saving Maroka  project"));
}

CProjectSaver::~CProjectSaver() = default;

// The inline option beats the mode asked for by the writer. For example,
// VisualCfg(VisualDataProjectDocument) gives VisualDataInline when SaveOptionVisualInline is set,
// and VisualDataProjectDocument otherwise. The other settings keep the defaults of the
// configuration, and since it is returned by value a caller can adjust its own copy, as SaveModule
// does.
stProjectVisualSerializerCfg CProjectSaver::VisualCfg(int mode) const
{
    stProjectVisualSerializerCfg cfg;
    cfg.m_eVisualDataMode = HasSaveOption(SaveOptionVisualInline) ? VisualDataInline : mode;
    return cfg;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

namespace
{
// Narrows a base handle to a concrete one. The dynamic_cast yields null when the object is not of
// the handle's object_type, and the writers dereference their handle without a test, so the type
// has to be established before the call. SaveObjectByType does that by comparing static types
// first.
template <class THandle>
THandle As(const Velkor::Orm::XOrmObjectBase& object)
{
    THandle handle;
    handle.Attach(dynamic_cast<typename THandle::object_type*>(object.GetPtr()));
    return handle;
}
} // namespace

// The object must not be empty, because its type is read at once. The meaning of the parent
// depends on the type: for a project it is the project's own element, for the other types it is
// the element that receives a new child.
void CProjectSaver::SaveObjectByType(Velkor::Orm::XOrmObjectBase object, const XmlElement& parent)
{
    using Map = OrmModel::ProjectModel;
    const Velkor::Orm::StaticObjectType type = object->GetStaticObjectType();
// The return inside the block ends SaveObjectByType, so at most one writer runs and reaching the
// end of the list means that no type matched. The macro uses the local names type, object, parent
// and Map, so it works only inside this function and is undefined after the list. For example, the
// line for Field compares the type with Map::Field and calls SaveField(parent,
// As<OrmModel::XField>(object)).
#define VK_SAVE_BY_TYPE(Table, Handle, Writer)                                                                         \
    if (type == Map::Table::Get().GetStaticObjectType())                                                               \
    {                                                                                                                  \
        Writer(parent, As<OrmModel::Handle>(object));                                                                  \
        return;                                                                                                        \
    }
    // A new kind of object needs its own line here, with the table, handle and writer belonging
    // together. Without a line it ends in the exception below, which names the entity map, rather
    // than being dropped silently from the document.
    VK_SAVE_BY_TYPE(Project, XProject, SaveProject)
    VK_SAVE_BY_TYPE(Module, XModule, SaveModule)
    VK_SAVE_BY_TYPE(Region, XRegion, SaveRegion)
    VK_SAVE_BY_TYPE(Comment, XComment, SaveComment)
    VK_SAVE_BY_TYPE(UniversalObject, XUniversalObject, SaveUniversalObject)
    VK_SAVE_BY_TYPE(Embedded, XEmbedded, SaveEmbeddedEntity)
    VK_SAVE_BY_TYPE(EmbeddedCollection, XEmbeddedCollection, SaveEmbeddedCollection)
    VK_SAVE_BY_TYPE(Entity, XEntity, SaveEntity)
    VK_SAVE_BY_TYPE(Collection, XCollection, SaveCollection)
    VK_SAVE_BY_TYPE(CollectionEntity, XCollectionEntity, SaveCollectionEntity)
    VK_SAVE_BY_TYPE(Field, XField, SaveField)
    VK_SAVE_BY_TYPE(Index, XIndex, SaveIndex)
    VK_SAVE_BY_TYPE(IndexField, XIndexField, SaveIndexField)
    VK_SAVE_BY_TYPE(Association, XAssociation, SaveAssociationEntity)
    VK_SAVE_BY_TYPE(AssociationCollection, XAssociationCollection, SaveAssociationCollection)
    VK_SAVE_BY_TYPE(ManyToManyAssociation, XManyToManyAssociation, SaveManyToManyAssociation)
    VK_SAVE_BY_TYPE(ManyToManyAssociationEntity, XManyToManyAssociationEntity, SaveManyToManyEntity)
    VK_SAVE_BY_TYPE(InheritanceParent, XInheritanceParent, SaveParentInheritance)
    VK_SAVE_BY_TYPE(InheritanceChild, XInheritanceChild, SaveChildInheritance)
#undef VK_SAVE_BY_TYPE
    VK_THROW_EXCEPTION_MSG("Unknown object type [%ts]", object->GetEntityMap().GetName());
}

// Builds a temporary saver that lives for this single call. No saver state carries over from one
// object to the next, and the options apply to this object and to everything nested in it.
void CProjectSaverObjectWriter::WriteObject(Velkor::Orm::IOrmEntityManager& manager, int saveOptions,
                                            Velkor::Orm::XOrmObjectBase object, const XmlElement& parent) const
{
    CProjectSaver(manager, saveOptions).SaveObjectByType(object, parent);
}

// ---------------------------------------------------------------------------------------------
// Element writers

void CProjectSaver::SaveProject(const XmlElement& element, OrmModel::XProject project)
{
    // The translated text is itself the format string, so a translation has to keep one %ts
    // placeholder for the project name.
    XString progress;
    progress.Format(VK_PROJECT_TR("Serializing project [%ts]").GetString(), project->GetName());
    SendProgressText("status", progress);
    // The attributes go straight onto the element passed in, with no AddElement as in the other
    // writers. Modules are not visited here either, so this method writes just the data of the
    // project itself.
    Velkor::CXmlElement& e = *element;
    // A project may have no configuration. The test keeps the empty handle from being
    // dereferenced, and both the MVC and the ORM attribute then receive the null string.
    OrmModel::XProjectCfg cfg = project->GetProjectCfg(false);
    WriteText(e, Attribute::kMvc, cfg.IsEmpty() ? String::NullString() : NameOf(cfg->GetMvc(false)));
    WriteText(e, Attribute::kOrm, cfg.IsEmpty() ? String::NullString() : NameOf(cfg->GetOrm(false)));
    WriteText(e, Attribute::kName, project->GetName());
    WriteText(e, Attribute::kDescription, project->GetDescription());
    // The root directory is written for an export only, so an ordinary save does not carry this
    // path.
    if (HasSaveOption(SaveOptionExport))
        WriteText(e, Attribute::kRootExportPath, project->GetRootDirectory().GetAsString());
    SaveOrmAttributes(element, project.GetPtr());
    SaveVisualElements(element, project.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, project.GetPtr());
}

// The module's contents are written into its new element before the module's own ORM attributes,
// visual data and uuid. The order of these calls is the order in which the parts are added to the
// document, so moving one changes the layout of saved files.
void CProjectSaver::SaveModule(const XmlElement& parent, OrmModel::XModule module)
{
    XString progress;
    progress.Format(VK_PROJECT_TR("Serializing {{module}} [%ts]").GetString(), module->GetName());
    SendProgressText("status", progress);
    XmlElement element = parent->AddElement(Element::kModule);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kName, module->GetName());
    WriteText(e, Attribute::kLocalName, module->GetLocalName());
    WriteText(e, Attribute::kNamespace, module->GetNamespace());
    WriteText(e, Attribute::kLocalNamespace, module->GetLocalNamespace());
    // The storage path is kept only when modules are saved inline. The null and empty tests come
    // before vkPath is constructed, so a missing path is never converted, and WriteTextUnlessEmpty
    // also leaves out a path that becomes empty after correction.
    const XString storagePath = module->GetRelativeStoragePath();
    if (HasSaveOption(SaveOptionModulesInline) && !IsNullValue(storagePath) && !storagePath.IsEmpty())
        WriteTextUnlessEmpty(e, Attribute::kStoragePath, GetCorrectRelativePath(Velkor::vkPath(storagePath)));
    const XString exportPath = module->GetRelativeImportExportPath();
    // Computed once because two independent conditions below need it. With a format and no path,
    // only the format name is written. With a path and no format, the relative path is left out,
    // yet an export still gets the root export path. With both, the format and the relative path
    // are written, and an export adds the root path.
    const bool hasExportPath = !IsNullValue(exportPath) && !exportPath.IsEmpty();
    OrmModel::XImportExportFormat format = module->GetImportExportFormat(false);
    if (!format.IsEmpty())
    {
        WriteText(e, Attribute::kExportFormat, format->GetName());
        if (hasExportPath)
            WriteTextUnlessEmpty(e, Attribute::kExportPath, GetCorrectRelativePath(Velkor::vkPath(exportPath)));
    }
    // Tested outside the format block on purpose of the rule above: the absolute path depends on
    // the export option and on a relative path being set, not on a format.
    if (HasSaveOption(SaveOptionExport) && hasExportPath)
        WriteText(e, Attribute::kRootExportPath, module->GetAbsoluteExportPath().GetAsString());
    WriteText(e, Attribute::kDescription, module->GetDescription());
    // The list methods take a module and a region, of which exactly one is filled to name the
    // owner. Here the module is the owner and the region handle is empty; SaveRegion passes them
    // the other way round. Filling both or neither would break this convention.
    SaveEntities(element, module, OrmModel::XRegion());
    SaveComments(element, module, OrmModel::XRegion());
    SaveUniversalObjects(element, module, OrmModel::XRegion());
    SaveCollections(element, module, OrmModel::XRegion());
    SaveRegions(element, module);
    SaveOrmAttributes(element, module.GetPtr());
    stProjectVisualSerializerCfg cfg = VisualCfg(VisualDataByDestination);
    // Only modules name these two attributes in the configuration. The set is changed in a local
    // copy, so the visual data of the objects nested in the module is not affected.
    cfg.m_setProjectDocumentAttributes = {XString("position-x"), XString("position-y")};
    SaveVisualElements(element, module.GetPtr(), cfg);
    SaveObjectUuid(element, module.GetPtr());
    // Migrations belong to modules alone; no other writer here calls this step.
    SaveMigrations(element, module);
}

// Mirrors SaveModule with the region as the owner, but the path rules differ. The relative export
// path needs no export format, and an export writes the absolute path even when the region has no
// relative path of its own.
void CProjectSaver::SaveRegion(const XmlElement& parent, OrmModel::XRegion region)
{
    XmlElement element = parent->AddElement(Element::kRegion);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kNamespace, region->GetNamespace());
    WriteText(e, Attribute::kLocalNamespace, region->GetLocalNamespace());
    // Null and empty are separate states of the stored value and both mean that there is no path,
    // so both are tested before the conversion to vkPath.
    const XString exportPath = region->GetRelativeImportExportPath();
    if (!IsNullValue(exportPath) && !exportPath.IsEmpty())
        WriteTextUnlessEmpty(e, Attribute::kExportPath, GetCorrectRelativePath(Velkor::vkPath(exportPath)));
    if (HasSaveOption(SaveOptionExport))
        WriteText(e, Attribute::kRootExportPath, region->GetAbsoluteExportPath().GetAsString());
    WriteText(e, Attribute::kCaption, region->GetCaption());
    WriteText(e, Attribute::kDescription, region->GetDescription());
    SaveEntities(element, OrmModel::XModule(), region);
    SaveComments(element, OrmModel::XModule(), region);
    SaveUniversalObjects(element, OrmModel::XModule(), region);
    SaveCollections(element, OrmModel::XModule(), region);
    // Child regions are fetched from the region and passed along with it as their parent, whereas
    // SaveModule hands over only the module. This is how regions come to be nested inside the
    // element of their parent region.
    SaveRegions(element, region->GetChildRegions(false), region);
    SaveOrmAttributes(element, region.GetPtr());
    SaveVisualElements(element, region.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, region.GetPtr());
}

// A comment has no name, so its caption and description are its only text values.
void CProjectSaver::SaveComment(const XmlElement& parent, OrmModel::XComment comment)
{
    XmlElement element = parent->AddElement(Element::kComment);
    WriteText(*element, Attribute::kCaption, comment->GetCaption());
    WriteText(*element, Attribute::kDescription, comment->GetDescription());
    SaveOrmAttributes(element, comment.GetPtr());
    SaveVisualElements(element, comment.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, comment.GetPtr());
}

void CProjectSaver::SaveUniversalObject(const XmlElement& parent, OrmModel::XUniversalObject object)
{
    XmlElement element = parent->AddElement(Element::kUniversalObject);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kName, object->GetName());
    WriteText(e, Attribute::kLocalName, object->GetLocalName());
    WriteText(e, Attribute::kNamespace, object->GetNamespace());
    WriteText(e, Attribute::kLocalNamespace, object->GetLocalNamespace());
    WriteText(e, Attribute::kClass, object->GetClass());
    WriteText(e, Attribute::kType, object->GetType());
    WriteText(e, Attribute::kDescription, object->GetDescription());
    SaveOrmAttributes(element, object.GetPtr());
    SaveVisualElements(element, object.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, object.GetPtr());
}

// Everything the entity owns is nested in its element, from fields to inheritance records. The
// sequence of calls sets the sequence of the child elements, so keep it stable if saved documents
// are to stay comparable.
void CProjectSaver::SaveEntity(const XmlElement& parent, OrmModel::XEntity entity)
{
    XmlElement element = parent->AddElement(Element::kEntity);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kName, entity->GetName());
    WriteText(e, Attribute::kLocalName, entity->GetLocalName());
    WriteText(e, Attribute::kNamespace, entity->GetNamespace());
    WriteText(e, Attribute::kLocalNamespace, entity->GetLocalNamespace());
    WriteText(e, Attribute::kDescription, entity->GetDescription());
    SaveFields(element, entity);
    SaveIndexes(element, entity);
    SaveAssociations(element, entity);
    SaveManyToManyAssociations(element, entity);
    SaveEmbeddeds(element, entity);
    SaveParentInheritances(element, entity);
    SaveChildInheritances(element, entity);
    SaveOrmAttributes(element, entity.GetPtr());
    SaveVisualElements(element, entity.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, entity.GetPtr());
}

void CProjectSaver::SaveCollection(const XmlElement& parent, OrmModel::XCollection collection)
{
    XmlElement element = parent->AddElement(Element::kCollection);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kName, collection->GetName());
    WriteText(e, Attribute::kLocalName, collection->GetLocalName());
    WriteText(e, Attribute::kNamespace, collection->GetNamespace());
    WriteText(e, Attribute::kLocalNamespace, collection->GetLocalNamespace());
    WriteText(e, Attribute::kDescription, collection->GetDescription());
    // The discriminator field of a collection is plain text. In SaveParentInheritance it is a
    // reference to a field object, which is why that method goes through NameOf and this one does
    // not.
    WriteText(e, Attribute::kDiscriminatorField, collection->GetDiscriminatorField());
    SaveCollectionEntities(element, collection);
    SaveOrmAttributes(element, collection.GetPtr());
    SaveObjectUuid(element, collection.GetPtr());
    SaveVisualElements(element, collection.GetPtr(), VisualCfg(VisualDataByDestination));
}

// Writes a link, not the entity. The name attribute holds the name of the entity referred to,
// while the uuid identifies the link itself. For an entity named Photo in two collections, both
// elements carry the name Photo but each takes its uuid from its own link object. No ORM
// attributes or visual data are written for it.
void CProjectSaver::SaveCollectionEntity(const XmlElement& parent, OrmModel::XCollectionEntity collectionEntity)
{
    XmlElement element = parent->AddElement(Element::kCollectionEntity);
    WriteText(*element, Attribute::kName, NameOf(collectionEntity->GetEntity(false)));
    WriteTextUnlessEmpty(*element, Attribute::kDiscriminatorValue, collectionEntity->GetDiscriminatorValue());
    SaveObjectUuid(element, collectionEntity.GetPtr());
}

// The text and number values are handed to the helpers as the model returns them, while the flags
// are first converted to CBool. Fields have no visual data, so SaveVisualElements is not called.
void CProjectSaver::SaveField(const XmlElement& parent, OrmModel::XField field)
{
    XmlElement element = parent->AddElement(Element::kField);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kName, field->GetName());
    WriteText(e, Attribute::kDescription, field->GetDescription());
    WriteText(e, Attribute::kType, field->GetType());
    WriteText(e, Attribute::kContainer, field->GetContainerType());
    WriteInteger(e, Attribute::kSize, field->GetSize());
    WriteInteger(e, Attribute::kScale, field->GetScale());
    WriteText(e, Attribute::kDefault, field->GetDefaultValue());
    WriteText(e, Attribute::kEnumValues, field->GetEnumValues());
    WriteYesFlag(e, Attribute::kRequired, Velkor::CBool(field->GetRequired()));
    WriteYesFlag(e, Attribute::kUnique, Velkor::CBool(field->GetUnique()));
    WriteYesFlag(e, Attribute::kPrimary, Velkor::CBool(field->GetPrimaryKey()));
    WriteYesFlag(e, Attribute::kUnsigned, Velkor::CBool(field->GetUnsigned()));
    WriteYesFlag(e, Attribute::kAutoIncrement, Velkor::CBool(field->GetAutoIncrement()));
    SaveOrmAttributes(element, field.GetPtr());
    SaveObjectUuid(element, field.GetPtr());
}

// The index fields go in as child elements and refer to fields by name, so the index does not
// repeat any field definition.
void CProjectSaver::SaveIndex(const XmlElement& parent, OrmModel::XIndex index)
{
    XmlElement element = parent->AddElement(Element::kIndex);
    WriteText(*element, Attribute::kName, index->GetName());
    WriteText(*element, Attribute::kDescription, index->GetDescription());
    WriteYesFlag(*element, Attribute::kUnique, Velkor::CBool(index->GetUnique()));
    SaveIndexeFields(element, index);
    SaveOrmAttributes(element, index.GetPtr());
    SaveObjectUuid(element, index.GetPtr());
}

// The name comes from the referenced field, not from the index field. An index on a field called
// email therefore gets a child element named email, with an order only if one is set.
void CProjectSaver::SaveIndexField(const XmlElement& parent, OrmModel::XIndexField indexField)
{
    XmlElement element = parent->AddElement(Element::kIndexField);
    WriteText(*element, Attribute::kName, NameOf(indexField->GetField(false)));
    WriteTextUnlessEmpty(*element, Attribute::kOrder, indexField->GetOrder());
    SaveOrmAttributes(element, indexField.GetPtr());
    SaveObjectUuid(element, indexField.GetPtr());
}

// Holds the part common to XAssociation and XAssociationCollection. Both handle types must offer
// the same getters, since the template is checked against each of them. The caller adds the
// element and writes its two ends first. The definition stands in this source file, so other
// source files cannot instantiate it.
template <class THandle>
void CProjectSaver::WriteAssociationTail(const XmlElement& element, THandle& relation)
{
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kCaption, relation->GetCaption());
    WriteText(e, Attribute::kOwnerAlias, relation->GetOwnerAlias());
    WriteText(e, Attribute::kInverseAlias, relation->GetInverseAlias());
    WriteText(e, Attribute::kDescription, relation->GetDescription());
    // These two values are passed on unconverted so that WriteTriState sees what the model holds.
    // Reducing them to a plain boolean, as WriteEmbeddedTail does for its own flag, would lose any
    // state other than yes and no.
    WriteTriState(e, Attribute::kManyOwner, relation->GetManyOwners());
    WriteTriState(e, Attribute::kManyInverse, relation->GetManyInverse());
    WriteYesFlag(e, Attribute::kParentRequired, relation->GetParentRequired());
    SaveOrmAttributes(element, relation.GetPtr());
    // Associations ask for VisualDataProjectDocument, while the other writers ask for
    // VisualDataByDestination. The inline option still overrides both.
    SaveVisualElements(element, relation.GetPtr(), VisualCfg(VisualDataProjectDocument));
    SaveObjectUuid(element, relation.GetPtr());
}

// The counterpart of WriteAssociationTail for XEmbedded and XEmbeddedCollection. It has a single
// multiplicity flag and no parent-required flag, and it uses the by-destination mode for visual
// data.
template <class THandle>
void CProjectSaver::WriteEmbeddedTail(const XmlElement& element, THandle& relation)
{
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kCaption, relation->GetCaption());
    WriteText(e, Attribute::kOwnerAlias, relation->GetOwnerAlias());
    WriteText(e, Attribute::kInverseAlias, relation->GetInverseAlias());
    WriteText(e, Attribute::kDescription, relation->GetDescription());
    // Any value other than zero counts as many, so 0 becomes false and both 1 and 2 become true.
    WriteBoolean(e, Attribute::kMany, relation->GetMany() != 0);
    SaveOrmAttributes(element, relation.GetPtr());
    SaveVisualElements(element, relation.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, relation.GetPtr());
}

void CProjectSaver::SaveAssociationEntity(const XmlElement& parent, OrmModel::XAssociation association)
{
    // Both names are resolved before the element is added, so an exception at this point leaves no
    // empty association under the parent. The later steps give no such guarantee, because the
    // element already exists by then.
    const XString from = NameOf(association->GetFromEntity(false));
    const XString to = NameOf(association->GetToEntity(false));
    XmlElement element = parent->AddElement(Element::kAssociation);
    WriteText(*element, Attribute::kFrom, from);
    WriteText(*element, Attribute::kTo, to);
    // The field pairs and the polymorphic part exist only for associations between entities;
    // SaveAssociationCollection has neither.
    SaveAssociationFields(element, association);
    SaveAssociationPolymorph(element, association);
    WriteAssociationTail(element, association);
}

// The target is a collection instead of an entity, so the name in the to attribute has to be
// looked up among collections.
void CProjectSaver::SaveAssociationCollection(const XmlElement& parent, OrmModel::XAssociationCollection association)
{
    XmlElement element = parent->AddElement(Element::kAssociationCollection);
    WriteText(*element, Attribute::kFrom, NameOf(association->GetFromEntity(false)));
    WriteText(*element, Attribute::kTo, NameOf(association->GetToCollection(false)));
    WriteAssociationTail(element, association);
}

// The two embedded writers differ in the element name and in the type of the target. This one
// points to an entity, SaveEmbeddedCollection to a collection.
void CProjectSaver::SaveEmbeddedEntity(const XmlElement& parent, OrmModel::XEmbedded embedded)
{
    XmlElement element = parent->AddElement(Element::kEmbedded);
    WriteText(*element, Attribute::kFrom, NameOf(embedded->GetFromEntity(false)));
    WriteText(*element, Attribute::kTo, NameOf(embedded->GetToEntity(false)));
    WriteEmbeddedTail(element, embedded);
}

void CProjectSaver::SaveEmbeddedCollection(const XmlElement& parent, OrmModel::XEmbeddedCollection embedded)
{
    XmlElement element = parent->AddElement(Element::kEmbeddedCollection);
    WriteText(*element, Attribute::kFrom, NameOf(embedded->GetFromEntity(false)));
    WriteText(*element, Attribute::kTo, NameOf(embedded->GetToCollection(false)));
    WriteEmbeddedTail(element, embedded);
}

// The relation itself names the linking entity, while the entities it joins are written as child
// elements by SaveManyToManyEntities.
void CProjectSaver::SaveManyToManyAssociation(const XmlElement& parent, OrmModel::XManyToManyAssociation relation)
{
    XmlElement element = parent->AddElement(Element::kManyToMany);
    WriteText(*element, Attribute::kMnEntity, NameOf(relation->GetManyToManyEntity(false)));
    WriteText(*element, Attribute::kCaption, relation->GetCaption());
    WriteText(*element, Attribute::kDescription, relation->GetDescription());
    SaveManyToManyEntities(element, relation);
    SaveManyToManyPolymorph(element, relation);
    SaveOrmAttributes(element, relation.GetPtr());
    SaveVisualElements(element, relation.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, relation.GetPtr());
}

// One side of a many-to-many relation. The name is that of the destination entity, the alias
// belongs to the side, and any nonzero owning value is written as true.
void CProjectSaver::SaveManyToManyEntity(const XmlElement& parent, OrmModel::XManyToManyAssociationEntity side)
{
    XmlElement element = parent->AddElement(Element::kManyToManyEntity);
    WriteText(*element, Attribute::kName, NameOf(side->GetDestinationEntity(false)));
    WriteBoolean(*element, Attribute::kOwningSide, side->GetIsOwningSide() != 0);
    WriteText(*element, Attribute::kAlias, side->GetAlias());
    SaveManyToManyFields(element, side);
    SaveOrmAttributes(element, side.GetPtr());
    SaveVisualElements(element, side.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, side.GetPtr());
}

// The discriminator field and the inheritance type are references and are stored by name, while
// the base discriminator value is plain text. No visual data is written for this end of the
// inheritance; SaveChildInheritance does that.
void CProjectSaver::SaveParentInheritance(const XmlElement& parent, OrmModel::XInheritanceParent inheritance)
{
    XmlElement element = parent->AddElement(Element::kInheritanceParent);
    Velkor::CXmlElement& e = *element;
    WriteText(e, Attribute::kDiscriminatorField, NameOf(inheritance->GetDiscriminatorField(false)));
    WriteText(e, Attribute::kType, NameOf(inheritance->GetInheritanceType(false)));
    WriteText(e, Attribute::kDescription, inheritance->GetDescription());
    WriteText(e, Attribute::kDiscriminatorValueBase, inheritance->GetDiscriminatorValueBase());
    SaveOrmAttributes(element, inheritance.GetPtr());
    SaveObjectUuid(element, inheritance.GetPtr());
}

void CProjectSaver::SaveChildInheritance(const XmlElement& parent, OrmModel::XInheritanceChild inheritance)
{
    XmlElement element = parent->AddElement(Element::kInheritanceChild);
    Velkor::CXmlElement& e = *element;
    // The base entity is two steps away: from the child record to the parent record, and from
    // there to its entity. If the parent record belongs to an entity called Animal, the
    // derived-from attribute receives Animal. The test covers a child without a parent record,
    // which yields the null string instead of a call through an empty handle.
    OrmModel::XInheritanceParent base = inheritance->GetInheritanceParent(false);
    WriteText(e, Attribute::kDerivedFrom, base.IsEmpty() ? String::NullString() : NameOf(base->GetBaseEntity(false)));
    WriteText(e, Attribute::kDiscriminatorValue, inheritance->GetDiscriminatorValue());
    WriteText(e, Attribute::kCaption, inheritance->GetCaption());
    WriteText(e, Attribute::kDescription, inheritance->GetDescription());
    SaveOrmAttributes(element, inheritance.GetPtr());
    SaveVisualElements(element, inheritance.GetPtr(), VisualCfg(VisualDataByDestination));
    SaveObjectUuid(element, inheritance.GetPtr());
}

// ---------------------------------------------------------------------------------------------
// Common parts

void CProjectSaver::SaveOrmAttributes(const XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    // A null object fails the check and the method returns without writing anything, before the
    // casts and calls below can use the pointer.
    if (!VK_CHECK(object, "CProjectSaver::SaveOrmAttributes: the object is not null"))
        return;
    // A type without ORM attributes is an error here, unlike in SaveObjectUuid, where a missing
    // interface just means no output. A writer may therefore call this method only for types that
    // implement IOrmAttributable; otherwise the whole save is interrupted by the exception.
    Logic::IOrmAttributable* attributable = dynamic_cast<Logic::IOrmAttributable*>(object);
    if (!attributable)
        VK_THROW_EXCEPTION_MSG("Trying to save ORM Attribute for object [%ts] which doesn't support ORM Attributes",
                               object->GetEntityMap().GetName());
    // An object that has no root attribute is normal and adds nothing to its element.
    OrmModel::XAttribute root = attributable->GetRootOrmAttribute();
    if (root.IsEmpty())
        return;
    try
    {
        // A new attribute saver is made for each object, so it keeps nothing between objects. It
        // is told about the export option because it does not see the options of this class.
        CZurnAttributeSaver writer(m_entityManager, false, HasSaveOption(SaveOptionExport));
        writer.SaveAttribute(root, element);
    }
    catch (Velkor::CException& exception)
    {
        // The exception is caught by reference, so the added trace stays with it, and the bare
        // throw passes on the same object with its original type. Without this step the error
        // would not tell which object was being saved.
        exception.AppendTraceData("Save ORM Attributes for object [%ts]", attributable->GetOrmObjectIdentification());
        throw;
    }
}

void CProjectSaver::SaveVisualElements(const XmlElement& element, Velkor::Orm::IOrmObject* object,
                                       const stProjectVisualSerializerCfg& cfg)
{
    // The configuration arrives as a const reference, so the mode is changed in a copy. Other
    // settings, such as the position attributes set by SaveModule, are kept. Repeating the inline
    // test here also covers a configuration that was not built by VisualCfg.
    stProjectVisualSerializerCfg copy = cfg;
    if (HasSaveOption(SaveOptionVisualInline))
        copy.m_eVisualDataMode = VisualDataInline;
    m_visualSerializer.SaveVisualAttributes(object, element, copy);
}

// Writes nothing for a null object or when SaveOptionNoUuid is set. Callers can therefore call it
// unconditionally.
void CProjectSaver::SaveObjectUuid(const XmlElement& element, Velkor::Orm::IOrmObject* object)
{
    if (!object || HasSaveOption(SaveOptionNoUuid))
        return;
    // The cast asks the object itself whether it carries a unique number. Types without one are
    // skipped silently, so a new type gets its uuid saved only once it implements
    // IUniqueProjectNumber.
    Logic::IUniqueProjectNumber* numbered = dynamic_cast<Logic::IUniqueProjectNumber*>(object);
    if (!numbered)
        return;
    WriteText(*element, Attribute::kUuid, numbered->GetUniversalUniqueIdentifier());
}
} // namespace XmlSerialization
