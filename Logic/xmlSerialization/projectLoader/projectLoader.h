#pragma once

// CProjectLoader, the second stage of opening a project document: the preloaded document
// becomes model objects in the store, the modules in phases so that references across modules
// resolve, each object with its names, namespaces, uuid, ORM attributes and visual data.

#include "Logic/xmlSerialization/projectLoader/projectLoaderAssociation.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderEmbedded.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderManyToMany.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderUniqueNameHelper.h"
#include "Logic/xmlSerialization/projectLoader/universalProjectLoader.h"
#include "Logic/xmlSerialization/visualSerializer/visualSerializer.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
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
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace XmlSerialization
{
class CProjectPreloader;

class CProjectLoader : public Serialization::CUniversalProjectLoader
{
public:
    enum TenmLoadModulePhase
    {
        enmLoadModulePhaseObjects = 0,
        enmLoadModulePhaseCollections = 1,
        enmLoadModulePhaseInheritances = 2,
        enmLoadModulePhaseRelations = 3,
        enmLoadModulePhaseAll = 4,
    };

    CProjectLoader(Velkor::Orm::IOrmEntityManager& entityManager, Serialization::TenmLoaderMode mode);
    ~CProjectLoader() override;

    OrmModel::XProject LoadProject(CProjectPreloader& preloader, OrmModel::XProjectCfg projectCfg, bool flush);
    void LoadProject(CProjectPreloader& preloader, OrmModel::XProject project, bool flush);
    OrmModel::XProject LoadProject(const Velkor::XmlElement& element, OrmModel::XProject project);

    // One element of any kind under the nearest objects it needs at or above parent, with all
    // it contains; the entity manager is flushed afterwards when asked.
    Velkor::Orm::XOrmObjectBase LoadObjectByType(const Velkor::XmlElement& element, Velkor::Orm::XOrmObjectBase parent,
                                                 bool flush);

    void PreLoadOptimizations(OrmModel::XProject project);
    void PreLoadProcessing(Velkor::CXmlManipulator& document);
    void PostLoadProcessing(OrmModel::XProject project);
    void PostLoadRemoveTmpModules(OrmModel::XProject project);
    void PostLoadOptimizations(OrmModel::XProject project);
    // "Warning:" at the relation element that names an entity or collection (kind) that no element
    // of the document defines, made a placeholder in the project's "tmp".
    void WarnPlaceholder(const Velkor::XmlElement& element, const char* kind, const XString& name);
    // "Warning:" at a many-to-many-entity beyond the owning and inverse sides its relation joins,
    // which is left out.
    void WarnManyToManySideLeftOut(const Velkor::XmlElement& side, const XString& owning, const XString& inverse);
    // "Warning:" at the field pair of a relation that names a field its entity (a defined one, not
    // a placeholder) does not hold, which the relation adds (as a key field of the target, when
    // key). An importer's document, which leaves such fields to the relation, is not told of.
    void WarnAddedRelationField(const Velkor::XmlElement& element, const XString& field, const XString& entity,
                                bool key);
    // "Warning:" at an element naming a field its entity does not hold, which the element adds
    // (outcome says how); not for an importer's document.
    void WarnAddedField(const Velkor::XmlElement& element, const XString& field, const XString& entity,
                        const char* outcome);
    // "Warning:" at an association element that found the association an earlier element of
    // this load made (the same ends and field pairs), which it is read onto.
    void WarnOnAssociationLoadedAgain(const Velkor::XmlElement& element, const void* association, bool made);

    // Identity, ORM attributes and visual data of a loaded object.
    static void TryToLoadObjectUuid(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object);
    // The uuid as above, unless another object of this load took it: then the object keeps the
    // uuid it was made with, and that is warned of with both places.
    void LoadObjectUuid(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object);
    void TryToLoadOrmAttributes(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object);
    void LoadVisualElements(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object);

    // Modules and regions.
    void LoadModules(const Velkor::XmlElement& element, OrmModel::XProject project);
    OrmModel::XModule LoadModule(const Velkor::XmlElement& element, OrmModel::XProject project,
                                 TenmLoadModulePhase phase);
    OrmModel::XRegion LoadRegion(const Velkor::XmlElement& element, OrmModel::XModule module,
                                 OrmModel::XRegion parentRegion, TenmLoadModulePhase phase);

    // Objects of modules and regions.
    OrmModel::XComment LoadComment(const Velkor::XmlElement& element, OrmModel::XModule module,
                                   OrmModel::XRegion region);
    OrmModel::XUniversalObject LoadUniversalObject(const Velkor::XmlElement& element, OrmModel::XModule module,
                                                   OrmModel::XRegion region);
    OrmModel::XEmbedded LoadEmbedded(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XEmbeddedCollection LoadEmbeddedCollection(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XEntity LoadEntity(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    OrmModel::XCollection LoadCollectionObject(const Velkor::XmlElement& element, OrmModel::XModule module,
                                               OrmModel::XRegion region);
    OrmModel::XCollectionEntity LoadCollectionEntity(const Velkor::XmlElement& element,
                                                     OrmModel::XCollection collection);
    OrmModel::XField LoadField(const Velkor::XmlElement& element, const OrmModel::XEntity& entity);
    OrmModel::XIndex LoadIndex(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    OrmModel::XIndexField LoadIndexField(const Velkor::XmlElement& element, OrmModel::XIndex index);
    OrmModel::XAssociation LoadAssociation(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XAssociationCollection LoadAssociationCollection(const Velkor::XmlElement& element,
                                                               OrmModel::XModule module);
    OrmModel::XManyToManyAssociation LoadManyToMany(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XManyToManyAssociationEntity LoadManyToManyEntity(const Velkor::XmlElement& element,
                                                                OrmModel::XManyToManyAssociation relation);
    OrmModel::XInheritanceParent LoadInheritanceParent(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    OrmModel::XInheritanceChild LoadInheritanceChild(const Velkor::XmlElement& element, OrmModel::XEntity entity);

    // Child-list walkers.
    void LoadEntities(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void LoadComments(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void LoadUniversalObjects(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void LoadRegions(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region,
                     TenmLoadModulePhase phase);
    void LoadCollections(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void LoadEntitiesInheritances(const Velkor::XmlElement& element, OrmModel::XModule module);
    void LoadIndexes(const Velkor::XmlElement& element, OrmModel::XModule module);
    void LoadAssociations(const Velkor::XmlElement& element, OrmModel::XModule module);
    void LoadEmbeddeds(const Velkor::XmlElement& element, OrmModel::XModule module);
    void LoadCollectionEntities(const Velkor::XmlElement& element, OrmModel::XCollection collection);
    void LoadFields(const Velkor::XmlElement& element, const OrmModel::XEntity& entity);
    void LoadIndexFields(const Velkor::XmlElement& element, OrmModel::XIndex index);
    void LoadInheritances(const Velkor::XmlElement& element, OrmModel::XEntity entity);

    // Names and namespaces.
    stNamespaceDefs CalculateAndValidateNamespace(const Velkor::XmlElement& element, OrmModel::XModule module,
                                                  OrmModel::XRegion region);
    stFullNameDef CalculateAndValidateFullName(const Velkor::XmlElement& element, OrmModel::XModule module,
                                               OrmModel::XRegion region);
    stFullNameDef CalculateAndValidateNonNamespacedName(const Velkor::XmlElement& element);
    template <class THandle, class TParent>
    THandle GetOrCreateByFullNameDef(CProjectLoaderUniqueNameHelper& helper, const TParent& parent,
                                     stFullNameDef& definition, const XString& uid);

    CProjectLoaderAssociation m_association;
    CProjectLoaderManyToMany m_manyToMany;
    CProjectLoaderEmbedded m_embedded;
    CProjectVisualSerializer m_visualSerializer;
    CProjectLoaderUniqueNameHelper m_uniqueNameHelper;
    bool m_createMissingAttributeTypes;
    bool m_strictChecks;
    // A load from a preloader closes its document once the objects are made, before the flush (for a
    // caller that reads nothing of the document afterwards).
    bool m_closeDocumentBeforeFlush = false;

private:
    // The root attribute type of a kind of object in the configuration; none is created.
    OrmModel::XAttributeType FindRootAttributeType(OrmModel::XProjectCfg cfg, const char* objectType);
    // "E -> B -> E" when the entity deriving from the base would close a cycle, else null.
    static XString InheritanceCycle(OrmModel::XEntity base, OrmModel::XEntity entity);
    static OrmModel::XEntity BaseOf(OrmModel::XEntity entity);
    // "Warning: TEXT (FILE:LINE)" for the element.
    void Warn(const Velkor::XmlElement& element, const XString& text);
    // The file the element came from: its module's storage path, else the project file.
    XString ElementFile(const Velkor::XmlElement& element) const;
    // "Warning: TEXT (FILE:LINE)"; the place is left out for a run's temporary document.
    void WarnAt(const XString& file, int line, const XString& text);
    // A warning at each visual-data element of the root after the first, which is not read.
    void WarnUnreadVisualData(const Velkor::XmlElement& root);
    // Each element of the document that the load would pass over (a module inside a module, an
    // element of a name its parent does not hold) is warned of at its file and line and taken out
    // of the document with what it holds, so that no walker of the module's descendants reads a
    // part of it.
    // `visualDataFiles`: where each module file's entries begin in the root's visual-data (the preloader's).
    void LeaveOutUnreadElements(const Velkor::XmlElement& root,
                                const std::vector<std::pair<size_t, XString>>* visualDataFiles = nullptr);
    // A warning for each visual-data entry that no loaded object took, at its file and line.
    void WarnUnappliedVisualData(const CProjectPreloader& preloader);
    // A field's size or scale text as a number; one that holds none, is out of range or is a size
    // below -1 is warned of.
    int ReadNumber(const Velkor::XmlElement& element, const char* attribute, const XString& text);
    // The one copy of a field's type or container text kept for the load: thousands of fields
    // name a few types, and each would otherwise keep its own copy. Up to kSharedTexts texts.
    XString SharedText(const XString& text);

    // The file the document's elements came from when an element names none.
    XString m_projectFile;
    // The root attribute types read before the load, by configuration id and name, and the
    // configuration they were read for.
    std::map<std::string, OrmModel::XAttributeType> m_rootAttributeTypes;
    int m_rootAttributeTypesCfg;
    static constexpr size_t kSharedTexts = 1024;
    std::map<std::string, XString> m_sharedTexts;
    // The uuids given so far, by the hash of their text, with the element that gave each.
    struct stUuidPlace
    {
        XString m_sTag;
        XString m_sFile;
        int m_nLine = 0;
    };
    std::unordered_map<size_t, stUuidPlace> m_loadedUuids;
    // The element that first loaded each entity of this load, with its module element.
    struct stEntityPlace
    {
        const void* m_pElement = nullptr;
        const void* m_pModule = nullptr;
        XString m_sName;
        XString m_sModule;
        XString m_sFile;
        int m_nLine = 0;
    };
    std::unordered_map<const void*, stEntityPlace> m_loadedEntities;
    // The element that first loaded each association of this load, and its place.
    struct stElementPlace
    {
        const void* m_pElement = nullptr;
        XString m_sFile;
        int m_nLine = 0;
    };
    std::unordered_map<const void*, stElementPlace> m_loadedAssociations;
    // "Warning:" at an entity element whose full name is that of an entity an earlier element
    // loaded (in another module, or under another name), which the two are loaded as.
    void WarnOnEntityLoadedAgain(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XEntity entity);
    // Raises naming two entities of the project that have one name, if there are.
    void ThrowOnEntitiesOfOneName(OrmModel::XProject project) const;
    // True for the documents an import writes, which repeat entities and relations on purpose.
    static bool IsImportDocument(const XString& file);
    // Where an earlier element stands, seen from an element of file: "line N" in the same file,
    // else "FILE:N".
    static XString PlaceSeenFrom(const XString& file, const XString& firstFile, int firstLine);
};
} // namespace XmlSerialization
