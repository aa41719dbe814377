#pragma once

// CProjectSaver writes the project model into project documents: the project file with one
// module file per module kept apart, or one document in memory. Each model object becomes its
// element with its children, its relation elements under the enclosing module, its ORM
// attributes, its visual attributes and its uuid. A saver serves one job and one thread.

#include "Logic/migrations/migrationMaroka.h"
#include "Logic/xmlSerialization/projectSaver/universalProjectSaver.h"
#include "Logic/xmlSerialization/visualSerializer/visualSerializer.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkDataStructures/smartObject/containers/containerInnerNonUniformHeap.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <functional>
#include <list>
#include <utility>
#include <vector>

namespace XmlSerialization
{
enum TenmSaveOptions
{
    SaveOptionNoVisualData = 0x01,
    SaveOptionVisualInline = 0x02,
    SaveOptionModulesInline = 0x04,
    SaveOptionExport = 0x08,
    SaveOptionNoUuid = 0x20,
    SaveOptionNoMigrations = 0x40,
};

class CProjectSaver : public Serialization::CUniversalProjectSaver
{
public:
    // (path, document text): an empty path is the project document, any other a module's
    // storage path as the module stores it. Module documents come first, the project last.
    typedef std::list<std::pair<Velkor::vkPath, XString>> TlstStoredFiles;

    CProjectSaver(Velkor::Orm::IOrmEntityManager& entityManager, int options);
    ~CProjectSaver() override;

    // Documents and files.
    void SaveToFolder(OrmModel::XProject project, Velkor::vkPath projectFile);
    void SaveToXmlManipulator(OrmModel::XProject project, Velkor::CXmlManipulator& document);
    void SaveToListOfFiles(OrmModel::XProject project, TlstStoredFiles& files);
    XString GetCorrectRelativePath(Velkor::vkPath path);

    // Any object under the parent with the writer of its type.
    void SaveObjectByType(Velkor::Orm::XOrmObjectBase object, const Velkor::XmlElement& parent);

    // Element writers.
    void SaveProject(const Velkor::XmlElement& element, OrmModel::XProject project);
    void SaveModule(const Velkor::XmlElement& parent, OrmModel::XModule module);
    void SaveRegion(const Velkor::XmlElement& parent, OrmModel::XRegion region);
    void SaveComment(const Velkor::XmlElement& parent, OrmModel::XComment comment);
    void SaveUniversalObject(const Velkor::XmlElement& parent, OrmModel::XUniversalObject object);
    void SaveEntity(const Velkor::XmlElement& parent, OrmModel::XEntity entity);
    void SaveCollection(const Velkor::XmlElement& parent, OrmModel::XCollection collection);
    void SaveCollectionEntity(const Velkor::XmlElement& parent, OrmModel::XCollectionEntity collectionEntity);
    void SaveField(const Velkor::XmlElement& parent, OrmModel::XField field);
    void SaveIndex(const Velkor::XmlElement& parent, OrmModel::XIndex index);
    void SaveIndexField(const Velkor::XmlElement& parent, OrmModel::XIndexField indexField);
    void SaveAssociationEntity(const Velkor::XmlElement& parent, OrmModel::XAssociation association);
    void SaveAssociationCollection(const Velkor::XmlElement& parent, OrmModel::XAssociationCollection association);
    void SaveEmbeddedEntity(const Velkor::XmlElement& parent, OrmModel::XEmbedded embedded);
    void SaveEmbeddedCollection(const Velkor::XmlElement& parent, OrmModel::XEmbeddedCollection embedded);
    void SaveManyToManyAssociation(const Velkor::XmlElement& parent, OrmModel::XManyToManyAssociation relation);
    void SaveManyToManyEntity(const Velkor::XmlElement& parent, OrmModel::XManyToManyAssociationEntity side);
    void SaveParentInheritance(const Velkor::XmlElement& parent, OrmModel::XInheritanceParent inheritance);
    void SaveChildInheritance(const Velkor::XmlElement& parent, OrmModel::XInheritanceChild inheritance);

    // Common parts.
    void SaveOrmAttributes(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object);
    void SaveVisualElements(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object,
                            const stProjectVisualSerializerCfg& cfg);
    void SaveObjectUuid(const Velkor::XmlElement& element, Velkor::Orm::IOrmObject* object);

    // Children of an object.
    void SaveEntities(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void SaveComments(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void SaveUniversalObjects(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void SaveCollections(const Velkor::XmlElement& element, OrmModel::XModule module, OrmModel::XRegion region);
    void SaveRegions(const Velkor::XmlElement& element, OrmModel::XModule module);
    void SaveRegions(const Velkor::XmlElement& element, OrmModel::XRegionArray regions, OrmModel::XRegion owner);
    void SaveFields(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveIndexes(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveIndexeFields(const Velkor::XmlElement& element, OrmModel::XIndex index);
    void SaveCollectionEntities(const Velkor::XmlElement& element, OrmModel::XCollection collection);
    void SaveAssociations(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveAssociationEntities(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveAssociationCollections(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveManyToManyAssociations(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveEmbeddeds(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveEmbeddedEntities(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveEmbeddedCollections(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveParentInheritances(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveChildInheritances(const Velkor::XmlElement& element, OrmModel::XEntity entity);
    void SaveManyToManyEntities(const Velkor::XmlElement& element, OrmModel::XManyToManyAssociation relation);
    void SaveAssociationFields(const Velkor::XmlElement& element, OrmModel::XAssociation association);
    void SaveAssociationPolymorph(const Velkor::XmlElement& element, OrmModel::XAssociation association);
    void SaveManyToManyPolymorph(const Velkor::XmlElement& element, OrmModel::XManyToManyAssociation relation);
    void SaveManyToManyFields(const Velkor::XmlElement& element, OrmModel::XManyToManyAssociationEntity side);
    // The element relation elements go to: the nearest element of that name at or above the
    // given one, or a clipboard root on the way.
    Velkor::XmlElement GetCorrectParentElement(const Velkor::XmlElement& element, const XString& name);

    // Module change logs.
    void SaveMigrations(const Velkor::XmlElement& moduleElement, OrmModel::XModule module);
    // The verbose export of each module's changes under its element, in the project document
    // or in the module's own document of the running save.
    void SaveMigrationsForExport(const Velkor::XmlElement& root, OrmModel::XProject project);
    // The first `module` child of the roots whose uuid is the text.
    static Velkor::XmlElement FindModuleElement(const std::vector<Velkor::XmlElement>& roots, const XString& uuid);

    // Steps of a save.
    void SaveInternal(OrmModel::XProject project, Velkor::CXmlManipulator& document, TlstStoredFiles& files);
    void PreSaveOptimizations(OrmModel::XProject project);
    void PostSaveOptimizations(OrmModel::XProject project);
    void SetupXmlDocument(Velkor::CXmlManipulator& document, OrmModel::XProject project);
    void SaveModules(TlstStoredFiles& files, const Velkor::XmlElement& root, OrmModel::XProject project);
    void FlushVisualDataToXml(Velkor::XmlElement element);
    void SerializeXmlToListOfFiles(TlstStoredFiles& files, Velkor::CXmlManipulator& document, XString path);

    int GetSaveOptions() const { return m_saveOptions; }
    bool HasSaveOption(int option) const { return (m_saveOptions & option) != 0; }

    // Called by SaveToFolder after every file is written and before the backups are removed,
    // with the files as written (full paths).
    std::function<void(const TlstStoredFiles&)> m_onFilesWritten;

private:
    template <class THandle>
    void WriteAssociationTail(const Velkor::XmlElement& element, THandle& relation);
    template <class THandle>
    void WriteEmbeddedTail(const Velkor::XmlElement& element, THandle& relation);
    stProjectVisualSerializerCfg VisualCfg(int mode) const;

    // Keeps the objects cached for one save alive.
    Velkor::SmartObject3::CNonUniformHeapContainer<Velkor::SmartObject3::CMemoryManagerGraphImpl> m_savedObjects;
    int m_saveOptions;
    CProjectVisualSerializer m_visualSerializer;
    // The roots of the module documents of the running save, while their modules' changes are
    // exported into them.
    std::vector<Velkor::XmlElement> m_moduleDocumentRoots;
};

// The saver as the migration logic's writer of model objects (module snapshots).
class CProjectSaverObjectWriter : public Logic::Migrations::IMigrationObjectWriter
{
public:
    void WriteObject(Velkor::Orm::IOrmEntityManager& manager, int saveOptions, Velkor::Orm::XOrmObjectBase object,
                     const Velkor::XmlElement& parent) const override;
};
} // namespace XmlSerialization
