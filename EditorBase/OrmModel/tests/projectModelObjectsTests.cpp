// The project model's generated objects through the store and back: every column and link of
// nineteen tables, set, flushed and read again in a fresh entity manager.
#include "EditorBase/OrmModel/CDeletedObject.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorph.h"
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
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorphRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCommentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndexRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndexFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectRepository.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace ModelTest;

// Fills one object per table with values worked out from the table's name and the column's
// position, links the objects, flushes them, and compares the stored rows and the reloaded objects
// with the same calculation. This enum names how a column's value is written; Tables() pairs it
// with the column names, and ValueOf turns both into text for the writing and the checking side
// alike. CGraph builds and persists the full set and CLoaded reads it back by id, while
// CSmallProject and CSmallModel give smaller projects to the tests that count queries, rows or
// ids. Stored results are read with SQL through the store's keeper connection, so a flush has to
// come first. Where a test needs objects made from rows instead of the ones still in memory, it
// opens a second entity manager on the same store.
enum class V
{
    Int,
    Text,
    Bool,
    // A tri-state value: its raw null is 99, unlike a plain bool, which reads false when unset.
    // ValueOf gives it "1" as it does Bool, and it reads back as CBool::ValueTrue.
    CBool,
};

// One data column. The name has to match what the property's field map reports, since SetColumns
// compares the two, and it also goes into the SQL of the round trip test.
struct Column
{
    const char* name;
    V value;
};

// One table and its data columns; link columns such as module_id are not listed. The index of an
// entry is also the index of the property holder and the number that ValueOf adds to 100, so an
// entry put in the middle changes the numbers expected for the integers after it.
struct Table
{
    const char* name;
    std::vector<Column> columns;
};

// The data columns of each table in position order, with the value type of their accessors,
// written from the tables' column lists.
const std::vector<Table>& Tables()
{
    // Built on the first call and kept until the program ends, so the references handed out here
    // and the pointers returned by CGraph::Find stay valid for the whole run.
    static const std::vector<Table> tables = {
        {"Project",
         {{"name", V::Text},
          {"description", V::Text},
          {"innerEntityCounter", V::Int},
          {"fullFileName", V::Text},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"isClosed", V::Int},
          {"tmpDirtyFlag", V::Int},
          {"tmpModifiedFlag", V::Int}}},
        {"Module",
         {{"localName", V::Text},
          {"name", V::Text},
          {"localNamespace", V::Text},
          {"namespace", V::Text},
          {"description", V::Text},
          {"relativeStoragePath", V::Text},
          {"relativeImportExportPath", V::Text},
          {"changelogs", V::Text},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"visPositionX", V::Int},
          {"visPositionY", V::Int},
          {"visBgColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"Region",
         {{"caption", V::Text},
          {"localNamespace", V::Text},
          {"namespace", V::Text},
          {"description", V::Text},
          {"relativeImportExportPath", V::Text},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"visPositionX", V::Int},
          {"visPositionY", V::Int},
          {"visBgColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"Entity",
         {{"localName", V::Text},
          {"name", V::Text},
          {"localNamespace", V::Text},
          {"namespace", V::Text},
          {"description", V::Text},
          {"innerLoadOrder", V::Int},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"visPositionX", V::Int},
          {"visPositionY", V::Int},
          {"visHdrColor", V::Text},
          {"visBgColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"Field",
         {{"name", V::Text},
          {"description", V::Text},
          {"type", V::Text},
          {"containerType", V::Text},
          {"size", V::Int},
          {"required", V::Bool},
          {"unique", V::Bool},
          {"primaryKey", V::Bool},
          {"autoIncrement", V::Bool},
          {"unsigned", V::Bool},
          {"defaultValue", V::Text},
          {"enumValues", V::Text},
          {"scale", V::Int},
          {"sortOrder", V::Int},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"Index",
         {{"name", V::Text},
          {"description", V::Text},
          {"unique", V::Bool},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"IndexField", {{"order", V::Text}, {"uid", V::Int}, {"uuid", V::Text}, {"tmpDirtyFlag", V::Int}}},
        {"Collection",
         {{"localName", V::Text},
          {"name", V::Text},
          {"localNamespace", V::Text},
          {"namespace", V::Text},
          {"discriminatorField", V::Text},
          {"description", V::Text},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"visPositionX", V::Int},
          {"visPositionY", V::Int},
          {"visBgColor", V::Text},
          {"visLineColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"CollectionEntity",
         {{"uid", V::Int},
          {"discriminatorValue", V::Text},
          {"visCaption1PositionX", V::Int},
          {"visCaption1PositionY", V::Int},
          {"visCaption2PositionX", V::Int},
          {"visCaption2PositionY", V::Int},
          {"visCenterPositionX", V::Int},
          {"visCenterPositionY", V::Int},
          {"visSplit", V::Bool},
          {"tmpDirtyFlag", V::Int}}},
        {"Comment",
         {{"caption", V::Text},
          {"description", V::Text},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"visPositionX", V::Int},
          {"visPositionY", V::Int},
          {"visBgColor", V::Text},
          {"visTxtColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"Embedded",
         {{"caption", V::Text},
          {"description", V::Text},
          {"ownerAlias", V::Text},
          {"inverseAlias", V::Text},
          {"many", V::Int},
          {"visCaption1PositionX", V::Int},
          {"visCaption1PositionY", V::Int},
          {"visCaption2PositionX", V::Int},
          {"visCaption2PositionY", V::Int},
          {"visCenterPositionX", V::Int},
          {"visCenterPositionY", V::Int},
          {"visSplit", V::Bool},
          {"visColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"EmbeddedCollection",
         {{"caption", V::Text},
          {"description", V::Text},
          {"ownerAlias", V::Text},
          {"inverseAlias", V::Text},
          {"many", V::Int},
          {"visCaption1PositionX", V::Int},
          {"visCaption1PositionY", V::Int},
          {"visCaption2PositionX", V::Int},
          {"visCaption2PositionY", V::Int},
          {"visCenterPositionX", V::Int},
          {"visCenterPositionY", V::Int},
          {"visSplit", V::Bool},
          {"visColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"AssociationPolymorph",
         {{"morphName", V::Text},
          {"morphIdentification", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"AssociationField", {{"uid", V::Int}, {"uuid", V::Text}, {"tmpDirtyFlag", V::Int}}},
        {"Association",
         {{"caption", V::Text},
          {"description", V::Text},
          {"ownerAlias", V::Text},
          {"inverseAlias", V::Text},
          {"parentRequired", V::CBool},
          {"manyInverse", V::CBool},
          {"manyOwners", V::CBool},
          {"visCaption1PositionX", V::Int},
          {"visCaption1PositionY", V::Int},
          {"visCaption2PositionX", V::Int},
          {"visCaption2PositionY", V::Int},
          {"visCenterPositionX", V::Int},
          {"visCenterPositionY", V::Int},
          {"visSplit", V::Bool},
          {"visColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"AssociationCollection",
         {{"caption", V::Text},
          {"description", V::Text},
          {"ownerAlias", V::Text},
          {"inverseAlias", V::Text},
          {"parentRequired", V::CBool},
          {"manyInverse", V::CBool},
          {"manyOwners", V::CBool},
          {"visCaption1PositionX", V::Int},
          {"visCaption1PositionY", V::Int},
          {"visCaption2PositionX", V::Int},
          {"visCaption2PositionY", V::Int},
          {"visCenterPositionX", V::Int},
          {"visCenterPositionY", V::Int},
          {"visSplit", V::Bool},
          {"visColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"UniversalObject",
         {{"class", V::Text},
          {"type", V::Text},
          {"localName", V::Text},
          {"name", V::Text},
          {"localNamespace", V::Text},
          {"namespace", V::Text},
          {"description", V::Text},
          {"visPositionX", V::Int},
          {"visPositionY", V::Int},
          {"visSizeX", V::Int},
          {"visSizeY", V::Int},
          {"visSizeX2", V::Int},
          {"visSizeY2", V::Int},
          {"visBgColor", V::Text},
          {"visTxtColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"InheritanceParent",
         {{"description", V::Text},
          {"discriminatorValueBase", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
        {"InheritanceChild",
         {{"discriminatorValue", V::Text},
          {"caption", V::Text},
          {"description", V::Text},
          {"visCaption1PositionX", V::Int},
          {"visCaption1PositionY", V::Int},
          {"visCaption2PositionX", V::Int},
          {"visCaption2PositionY", V::Int},
          {"visCenterPositionX", V::Int},
          {"visCenterPositionY", V::Int},
          {"visSplit", V::Bool},
          {"visHideDerived", V::Bool},
          {"visColor", V::Text},
          {"uid", V::Int},
          {"uuid", V::Text},
          {"tmpDirtyFlag", V::Int}}},
    };
    return tables;
}

// The value a column is given: a number, a text or true that names its table and position.
// Columns the insert hooks write themselves: the dirty and modified marks, and the names and
// namespaces of the objects that take them from their module or region.
bool DerivedByHooks(const Table& table, size_t position)
{
    // Tells the round trip test which columns to skip: they are still given a value by SetColumns,
    // but the hooks write over it on insert, so ValueOf would not match the stored row.
    const std::string column = table.columns[position].name;
    if (column == "tmpDirtyFlag" || column == "tmpModifiedFlag")
        return true;
    const std::string name = table.name;
    // The table matters as well as the column. Entity.name is skipped because the hooks build it,
    // while Field.name keeps the given text "Field.name" and is compared. The localName and
    // localNamespace columns stay compared in these five tables too.
    const bool namespaced =
        name == "Module" || name == "Region" || name == "Entity" || name == "Collection" || name == "UniversalObject";
    return namespaced && (column == "name" || column == "namespace");
}

// Gives the text that SetColumns writes and that the round trip test expects back, both from SQL
// and from the property holders. Because the value depends on the position or the name, two
// columns of a table that were swapped on the way would show up, except between two flags, which
// both hold 1.
std::string ValueOf(const Table& table, size_t position)
{
    switch (table.columns[position].value)
    {
    // Project.isClosed stands at position 10, so it gets "110"; Project.visSizeX at position 4
    // gets "104".
    case V::Int: return std::to_string(100 + position);
    // Column localName of table Entity gets "Entity.localName".
    case V::Text: return std::string(table.name) + "." + table.columns[position].name;
    // Bool and CBool both take "1". It differs from the false or null of a new object, so a flag
    // that was dropped on the way is noticed.
    default: return "1";
    }
}

// Turns a library string into a std::string for comparing and printing. A null string becomes
// "(null)", which keeps it apart from an empty one and avoids building a std::string from a null
// pointer.
std::string Shown(const XString& text)
{
    return text.GetString() ? text.GetString() : "(null)";
}

// Sets every data column of an object by its name, through its property holders.
void SetColumns(const Table& table, Velkor::Orm::IOrmObject& object)
{
    // The list holds the data columns in position order, the order that Tables() repeats. Links
    // are not in it and are set through their typed setters.
    const auto& properties = object.GetDataHolder().GetPropertyList();
    // A column added to or dropped from the model without a change in Tables() stops here.
    // ASSERT_EQ leaves this function alone, so the caller carries on with the object's columns
    // unset; it also needs a function returning void, which a constructor such as CGraph's can't
    // offer.
    ASSERT_EQ(properties.GetSize(), table.columns.size()) << table.name;
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        auto& property = properties.GetHolder(i);
        // Size alone would not notice two columns that changed places, so the name is checked at
        // each position before the value is set.
        ASSERT_EQ(Shown(property.GetFieldMap().GetName()), table.columns[i].name) << table.name;
        // The value goes in as text and the holder converts it to the column's own type, so one
        // loop serves integers, strings and flags.
        property.SetValue(XString(ValueOf(table, i).c_str()));
    }
}

// One object of every table, linked as a small project is.
struct CGraph
{
    // The member initialisers have created the objects before this body runs. It sets the links,
    // fills the data columns and persists the objects, but leaves the flush to the caller. In a
    // new store each table then gets one row of id 1, which the link checks and CLoaded rely on,
    // so a second graph in the same store would break them.
    explicit CGraph(CModelEntityManager& em)
    {
        // The frameworks, the configuration, the format, the inheritance type, the attribute type
        // and the attribute have no entry in Tables(). SetColumns can't fill them, so the few
        // values they get are set by hand.
        orm->SetName("Doctrine2");
        mvc->SetName("Without MVC");
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        format->SetName("format");
        format->SetCaption("Format");
        format->SetProjectCfg(cfg);
        inheritanceType->SetName("single");
        inheritanceType->SetProjectCfg(cfg);
        project->SetProjectCfg(cfg);
        attributeType->SetSection("root");
        attributeType->SetClass("struct");
        attributeType->SetName("PROJECT");
        attributeType->SetOwnerProjectCfg(cfg);
        attribute->SetAttributeType(attributeType);
        attribute->SetOwnerProject(project);

        // The module has two links to the project, stored apart as project_id and ownerProject_id.
        // The first puts it into the project's list of modules; the other objects here carry the
        // owner link alone.
        module->SetProject(project);
        module->SetOwnerProject(project);
        // The module is the one object that gets the attribute. The region is left without one,
        // and the round trip test checks that its attribute_id is stored as null.
        module->SetOrmAttribute(attribute);
        module->SetImportExportFormat(format);
        region->SetOwnerProject(project);
        region->SetModule(module);
        entity->SetModule(module);
        entity->SetOwnerProject(project);
        // The entity hangs on both the module and the region, and the region on the same module,
        // so removing the module reaches the entity along more than one path.
        entity->SetRegion(region);
        field->SetEntity(entity);
        field->SetOwnerProject(project);
        index->SetEntity(entity);
        index->SetOwnerProject(project);
        indexField->SetIndex(index);
        // This is the index's one field, which is why removing the field later also takes the
        // index away.
        indexField->SetField(field);
        indexField->SetOwnerProject(project);
        collection->SetOwnerProject(project);
        collection->SetModule(module);
        collection->SetRegion(region);
        collectionEntity->SetCollection(collection);
        collectionEntity->SetOwnerProject(project);
        collectionEntity->SetEntity(entity);
        comment->SetOwnerProject(project);
        comment->SetModule(module);
        comment->SetRegion(region);
        // With one entity in the graph, both ends of an embedded link and of an association are
        // that same entity. Their key columns are separate, so both have to hold 1 in the row.
        embedded->SetFromEntity(entity);
        embedded->SetToEntity(entity);
        embedded->SetOwnerProject(project);
        embeddedCollection->SetFromEntity(entity);
        embeddedCollection->SetOwnerProject(project);
        embeddedCollection->SetToCollection(collection);
        association->SetFromEntity(entity);
        association->SetToEntity(entity);
        association->SetOwnerProject(project);
        associationField->SetAssociation(association);
        // Both ends of the pair are the same field. The pair is then found in two different lists
        // of that field, and removing the field has to take it out of both.
        associationField->SetFromField(field);
        associationField->SetToField(field);
        associationField->SetOwnerProject(project);
        associationCollection->SetFromEntity(entity);
        associationCollection->SetOwnerProject(project);
        associationCollection->SetToCollection(collection);
        // The field serves as the id and the type of the morph pair. They are stored as
        // morphIdentificationField_id and morphTypeField_id, and the polymorph is removed together
        // with the field.
        polymorph->SetMorphIdField(field);
        polymorph->SetMorphTypeField(field);
        polymorph->SetAssociation(association);
        polymorph->SetOwnerProject(project);
        universalObject->SetOwnerProject(project);
        universalObject->SetModule(module);
        universalObject->SetRegion(region);
        // The entity is the base of the parent and, further down, the child of the same parent.
        // That is no sensible inheritance, but it fills each key with a row that exists.
        parent->SetBaseEntity(entity);
        parent->SetOwnerProject(project);
        // An optional link: when the field is removed the parent stays and this key is cleared,
        // unlike the pairs and the polymorph, which go with the field.
        parent->SetDiscriminatorField(field);
        parent->SetInheritanceType(inheritanceType);
        child->SetInheritanceParent(parent);
        child->SetChildEntity(entity);
        child->SetOwnerProject(project);

        // Find is dereferenced without a check, so each name in Objects() has to stand in Tables()
        // as well.
        for (const auto& object : Objects())
            SetColumns(*Find(object.first), *object.second);
        // These seven are persisted apart because Objects() pairs objects with names from
        // Tables(), where they are missing. Left out, they would have no row for the keys of the
        // project and the module to name.
        for (Velkor::Orm::IOrmObject* object : std::vector<Velkor::Orm::IOrmObject*>{
                 orm.GetPtr(), mvc.GetPtr(), cfg.GetPtr(), format.GetPtr(), inheritanceType.GetPtr(),
                 attributeType.GetPtr(), attribute.GetPtr()})
            em.Persist(object);
        // The order here follows Objects() and not the links: the polymorph comes before the
        // association it points to. The flush has to sort the inserts so that a row's key is known
        // before another row uses it.
        for (const auto& object : Objects())
            em.Persist(object.second);
    }

    // Linear search by exact name. It returns a pointer into the static list, or null for a name
    // that is not there; the callers pass fixed names and dereference the result directly.
    static const Table* Find(const std::string& name)
    {
        for (const Table& table : Tables())
            if (name == table.name)
                return &table;
        return nullptr;
    }

    // Pairs each object with its name in Tables(), so loops can treat the nineteen classes alike.
    // The pointers are plain ones that belong to the handles below, and are good as long as this
    // graph lives. The members polymorph, parent and child appear under their full table names.
    std::vector<std::pair<std::string, Velkor::Orm::IOrmObject*>> Objects() const
    {
        return {{"Project", project.GetPtr()},
                {"Module", module.GetPtr()},
                {"Region", region.GetPtr()},
                {"Entity", entity.GetPtr()},
                {"Field", field.GetPtr()},
                {"Index", index.GetPtr()},
                {"IndexField", indexField.GetPtr()},
                {"Collection", collection.GetPtr()},
                {"CollectionEntity", collectionEntity.GetPtr()},
                {"Comment", comment.GetPtr()},
                {"Embedded", embedded.GetPtr()},
                {"EmbeddedCollection", embeddedCollection.GetPtr()},
                {"AssociationPolymorph", polymorph.GetPtr()},
                {"AssociationField", associationField.GetPtr()},
                {"Association", association.GetPtr()},
                {"AssociationCollection", associationCollection.GetPtr()},
                {"UniversalObject", universalObject.GetPtr()},
                {"InheritanceParent", parent.GetPtr()},
                {"InheritanceChild", child.GetPtr()}};
    }

    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XImportExportFormat format{new OrmModel::CImportExportFormat()};
    OrmModel::XInheritanceType inheritanceType{new OrmModel::CInheritanceType()};
    OrmModel::XAttributeType attributeType{new OrmModel::CAttributeType()};
    OrmModel::XAttribute attribute{new OrmModel::CAttribute()};
    OrmModel::XProject project{new OrmModel::CProject()};
    OrmModel::XModule module{new OrmModel::CModule()};
    OrmModel::XRegion region{new OrmModel::CRegion()};
    OrmModel::XEntity entity{new OrmModel::CEntity()};
    OrmModel::XField field{new OrmModel::CField()};
    OrmModel::XIndex index{new OrmModel::CIndex()};
    OrmModel::XIndexField indexField{new OrmModel::CIndexField()};
    OrmModel::XCollection collection{new OrmModel::CCollection()};
    OrmModel::XCollectionEntity collectionEntity{new OrmModel::CCollectionEntity()};
    OrmModel::XComment comment{new OrmModel::CComment()};
    OrmModel::XEmbedded embedded{new OrmModel::CEmbedded()};
    OrmModel::XEmbeddedCollection embeddedCollection{new OrmModel::CEmbeddedCollection()};
    OrmModel::XAssociation association{new OrmModel::CAssociation()};
    OrmModel::XAssociationField associationField{new OrmModel::CAssociationField()};
    OrmModel::XAssociationCollection associationCollection{new OrmModel::CAssociationCollection()};
    OrmModel::XAssociationPolymorph polymorph{new OrmModel::CAssociationPolymorph()};
    OrmModel::XUniversalObject universalObject{new OrmModel::CUniversalObject()};
    OrmModel::XInheritanceParent parent{new OrmModel::CInheritanceParent()};
    OrmModel::XInheritanceChild child{new OrmModel::CInheritanceChild()};
};
// The row of id 1 of every table, loaded through the repositories.
struct CLoaded
{
    // Loads by the fixed id 1, which fits a store holding a single CGraph. The repositories work
    // on the entity manager given to them, so that one has to be a new one if the values are to
    // come from the rows.
    explicit CLoaded(OrmModel::RepositoryList& r)
        : project(r.GetProjectRepository().GetById(1)), module(r.GetModuleRepository().GetById(1)),
          region(r.GetRegionRepository().GetById(1)), entity(r.GetEntityRepository().GetById(1)),
          field(r.GetFieldRepository().GetById(1)), index(r.GetIndexRepository().GetById(1)),
          indexField(r.GetIndexFieldRepository().GetById(1)), collection(r.GetCollectionRepository().GetById(1)),
          collectionEntity(r.GetCollectionEntityRepository().GetById(1)), comment(r.GetCommentRepository().GetById(1)),
          embedded(r.GetEmbeddedRepository().GetById(1)),
          embeddedCollection(r.GetEmbeddedCollectionRepository().GetById(1)),
          associationPolymorph(r.GetAssociationPolymorphRepository().GetById(1)),
          associationField(r.GetAssociationFieldRepository().GetById(1)),
          association(r.GetAssociationRepository().GetById(1)),
          associationCollection(r.GetAssociationCollectionRepository().GetById(1)),
          universalObject(r.GetUniversalObjectRepository().GetById(1)),
          inheritanceParent(r.GetInheritanceParentRepository().GetById(1)),
          inheritanceChild(r.GetInheritanceChildRepository().GetById(1))
    {
    }
    // Same names and order as CGraph::Objects(), so that both can be looked up with CGraph::Find.
    // A row that was not found gives a null pointer, which the caller has to test before using it.
    std::vector<std::pair<std::string, Velkor::Orm::IOrmObject*>> Objects()
    {
        return {{"Project", project.IsEmpty() ? nullptr : project.GetPtr()},
                {"Module", module.IsEmpty() ? nullptr : module.GetPtr()},
                {"Region", region.IsEmpty() ? nullptr : region.GetPtr()},
                {"Entity", entity.IsEmpty() ? nullptr : entity.GetPtr()},
                {"Field", field.IsEmpty() ? nullptr : field.GetPtr()},
                {"Index", index.IsEmpty() ? nullptr : index.GetPtr()},
                {"IndexField", indexField.IsEmpty() ? nullptr : indexField.GetPtr()},
                {"Collection", collection.IsEmpty() ? nullptr : collection.GetPtr()},
                {"CollectionEntity", collectionEntity.IsEmpty() ? nullptr : collectionEntity.GetPtr()},
                {"Comment", comment.IsEmpty() ? nullptr : comment.GetPtr()},
                {"Embedded", embedded.IsEmpty() ? nullptr : embedded.GetPtr()},
                {"EmbeddedCollection", embeddedCollection.IsEmpty() ? nullptr : embeddedCollection.GetPtr()},
                {"AssociationPolymorph", associationPolymorph.IsEmpty() ? nullptr : associationPolymorph.GetPtr()},
                {"AssociationField", associationField.IsEmpty() ? nullptr : associationField.GetPtr()},
                {"Association", association.IsEmpty() ? nullptr : association.GetPtr()},
                {"AssociationCollection", associationCollection.IsEmpty() ? nullptr : associationCollection.GetPtr()},
                {"UniversalObject", universalObject.IsEmpty() ? nullptr : universalObject.GetPtr()},
                {"InheritanceParent", inheritanceParent.IsEmpty() ? nullptr : inheritanceParent.GetPtr()},
                {"InheritanceChild", inheritanceChild.IsEmpty() ? nullptr : inheritanceChild.GetPtr()}};
    }
    // Members are initialised in the order of these declarations, so the project is loaded first
    // and the module next; the constructor's list keeps the same order.
    OrmModel::XProject project;
    OrmModel::XModule module;
    OrmModel::XRegion region;
    OrmModel::XEntity entity;
    OrmModel::XField field;
    OrmModel::XIndex index;
    OrmModel::XIndexField indexField;
    OrmModel::XCollection collection;
    OrmModel::XCollectionEntity collectionEntity;
    OrmModel::XComment comment;
    OrmModel::XEmbedded embedded;
    OrmModel::XEmbeddedCollection embeddedCollection;
    OrmModel::XAssociationPolymorph associationPolymorph;
    OrmModel::XAssociationField associationField;
    OrmModel::XAssociation association;
    OrmModel::XAssociationCollection associationCollection;
    OrmModel::XUniversalObject universalObject;
    OrmModel::XInheritanceParent inheritanceParent;
    OrmModel::XInheritanceChild inheritanceChild;
};
} // namespace

TEST(ProjectModelObjects, RoundTripKeepsEveryColumnAndLinkInItsPlace)
{
    CModelStore store("projectRoundTrip");
    {
        // The inner scope ends the writing entity manager and the graph before the checks. The
        // database outlives them because the store's keeper connection stays open.
        CModelEntityManager em(store);
        CGraph graph(em);
        em.Flush();
    }
    // Every column holds the value given to it, read by name.
    for (const Table& table : Tables())
        for (size_t i = 0; i < table.columns.size(); ++i)
        {
            if (DerivedByHooks(table, i))
                continue;
            // The brackets are needed: Index is a table name here, and unique, order and
            // primaryKey style names stand among the columns, some of which are SQL keywords.
            const std::string sql = std::string("SELECT [") + table.columns[i].name + "] FROM [" + table.name + "]";
            // Comparing with a list of exactly one value also catches a missing row or a second
            // one. For Region.visSizeX, at position 5, the expected list is {"105"}.
            EXPECT_EQ(store.keeper.Rows(sql.c_str()), std::vector<std::string>{ValueOf(table, i)}) << sql;
        }
    // Every link names its row.
    const char* links[] = {
        "SELECT projectCfg_id FROM Project",
        "SELECT project_id, ownerProject_id, attribute_id, importExportFormat_id FROM Module",
        "SELECT ownerProject_id, module_id FROM Region",
        "SELECT module_id, ownerProject_id, region_id FROM Entity",
        "SELECT entity_id, ownerProject_id FROM Field",
        "SELECT index_id, field_id, ownerProject_id FROM IndexField",
        "SELECT collection_id, ownerProject_id, entity_id FROM CollectionEntity",
        "SELECT fromEntity_id, toEntity_id, ownerProject_id FROM Embedded",
        "SELECT fromEntity_id, ownerProject_id, toCollection_id FROM EmbeddedCollection",
        "SELECT association_id, fromField_id, toField_id, ownerProject_id FROM AssociationField",
        "SELECT morphIdentificationField_id, morphTypeField_id, association_id, ownerProject_id FROM "
        "AssociationPolymorph",
        "SELECT baseEntity_id, ownerProject_id, discriminatorField_id, inheritanceType_id FROM InheritanceParent",
        "SELECT inheritanceParent_id, childEntity_id, ownerProject_id FROM InheritanceChild",
    };
    for (const char* sql : links)
    {
        std::vector<std::string> row = store.keeper.Rows(sql);
        // An empty result would make row[0] below invalid, so the test stops here instead of going
        // on.
        ASSERT_EQ(row.size(), 1u) << sql;
        // Keys are joined with '|' and a null is written as "(NULL)". Finding no character other
        // than '1' and '|' thus means that no key is null or names another row; the failure text
        // shows the row.
        EXPECT_EQ(row[0].find_first_not_of("1|"), std::string::npos) << sql << ": " << row[0];
    }
    // The opposite check, on links that CGraph leaves unset: they have to be stored as real nulls
    // and not as the number that stands for null in memory.
    EXPECT_EQ(store.keeper.Rows("SELECT attribute_id IS NULL, region_id IS NULL FROM Region"),
              std::vector<std::string>{"1|1"});

    // A fresh entity manager reads every column back into its property.
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    CLoaded loaded(repositories);
    for (const auto& object : loaded.Objects())
    {
        // Names from CLoaded::Objects() are the same as in Tables(), so the lookup finds its
        // table.
        const Table& table = *CGraph::Find(object.first);
        // Stops at a row that could not be loaded, before its data holder is used on the next
        // step.
        ASSERT_NE(object.second, nullptr) << table.name;
        const auto& properties = object.second->GetDataHolder().GetPropertyList();
        // Position i of the holder and of the table mean the same column, which SetColumns
        // asserted when the graph was filled. Columns written by the hooks pass without a
        // comparison, since the || is decided by its left side.
        for (size_t i = 0; i < table.columns.size(); ++i)
            EXPECT_TRUE(DerivedByHooks(table, i) || Shown(properties.GetHolder(i).GetValueAsString(
                                                        Velkor::Orm::SerializationCurrent)) == ValueOf(table, i))
                << table.name << "." << table.columns[i].name;
    }
    // Typed getters of a few columns and links, loaded lazily.
    OrmModel::XEntity entity = repositories.GetEntityRepository().GetById(1);
    EXPECT_EQ(Shown(entity->GetLocalName()), "Entity.localName");
    // Follows the link to the module object, while the region check below reads the key held by
    // the entity itself.
    EXPECT_EQ(entity->GetModule(false)->GetId(), 1);
    EXPECT_EQ(entity->GetRegionId(), 1);
    OrmModel::XAssociation association = repositories.GetAssociationRepository().GetById(1);
    // The text "1" given through the property holder arrives as the true state of the tri-state
    // type, not as a bare number.
    EXPECT_EQ(association->GetParentRequired().GetRawValue(), Velkor::CBool::ValueTrue);
    EXPECT_TRUE(association->GetVisSplit());
    OrmModel::XAssociationPolymorph polymorph = repositories.GetAssociationPolymorphRepository().GetById(1);
    EXPECT_EQ(polymorph->GetMorphIdentificationFieldId(), 1);
    OrmModel::XProject project = repositories.GetProjectRepository().GetById(1);
    // isClosed is the column at position 10 of Project, hence 110. It is an integer column, so it
    // keeps the number and is not reduced to 0 or 1.
    EXPECT_EQ(project->GetIsClosed(), 100 + 10);
    // Read from the project's side: one module names the project in project_id, so the list has
    // one member.
    EXPECT_EQ(project->GetModules(false)->GetCount(), 1u);
}

namespace
{
// A project of its own configuration, with the columns that have no default set.
struct CSmallProject
{
    // Links and persists the project with its configuration, and leaves the flush to the test. The
    // project takes uid 1, so the tests number their further objects from 2.
    explicit CSmallProject(CModelEntityManager& em)
    {
        orm->SetName("Doctrine2");
        mvc->SetName("Without MVC");
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        project->SetUid(1);
        project->SetUuid("p");
        project->SetProjectCfg(cfg);
        for (Velkor::Orm::IOrmObject* object :
             std::vector<Velkor::Orm::IOrmObject*>{orm.GetPtr(), mvc.GetPtr(), cfg.GetPtr(), project.GetPtr()})
            em.Persist(object);
    }
    // Makes a module, links it to the project and persists it without flushing. The name also
    // serves as local name and uuid, so two modules of a project need different names.
    OrmModel::XModule AddModule(CModelEntityManager& em, const char* name, int uid)
    {
        OrmModel::XModule module(new OrmModel::CModule());
        module->SetLocalName(name);
        module->SetName(name);
        module->SetUid(uid);
        module->SetUuid(name);
        // The owner link and membership in the project's list are separate: SetOwnerProject fills
        // the first, and AddModules below fills the second and sets the module's own project link
        // with it.
        module->SetOwnerProject(project);
        project->AddModules(module);
        em.Persist(module.GetPtr());
        return module;
    }
    // Makes a region at the top level of a module. A test that wants it inside another region
    // calls SetOwnerRegion afterwards. It gets no caption, so messages name it by its id once it
    // is stored.
    OrmModel::XRegion AddRegion(CModelEntityManager& em, OrmModel::XModule module, int uid)
    {
        OrmModel::XRegion region(new OrmModel::CRegion());
        region->SetUid(uid);
        // The uuid is the uid as text, which is unique as long as the test gives different uids.
        region->SetUuid(XString::FromInt(uid));
        region->SetOwnerProject(project);
        region->SetModule(module);
        em.Persist(region.GetPtr());
        return region;
    }
    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XProject project{new OrmModel::CProject()};
};
} // namespace

// Foreign keys off, as in the production store.
TEST(ProjectModelObjects, AnInnerRegionIsInsertedAfterItsOwnerWithItsKey)
{
    CModelStore store("regions");
    {
        CModelEntityManager em(store);
        CSmallProject p(em);
        OrmModel::XModule m1 = p.AddModule(em, "M1", 2);
        p.AddModule(em, "M2", 3);
        // The inner region is persisted first; its owner still goes first.
        OrmModel::XRegion r2 = p.AddRegion(em, m1, 5);
        // Uid 4 belongs to the owner although it is persisted second; the uids let the rows be
        // told apart from their ids, which follow the order of the inserts.
        OrmModel::XRegion r1 = p.AddRegion(em, m1, 4);
        // Setting the owner also enters r2 into r1's list, which the next line checks before
        // anything is stored.
        r2->SetOwnerRegion(r1);
        EXPECT_TRUE(r1->HasChildRegions(r2));
        // Opened just before the flush, so it records what the flush sends and nothing of the
        // setup.
        OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelLog);
        em.Flush();
        // The key is filled in on the object in memory too, once the owner's insert has given it
        // an id.
        EXPECT_EQ(r2->GetRegionId(), r1->GetId());
        // An UPDATE would mean that the inner region was inserted without its key and corrected
        // afterwards. None may appear: the owner's id has to be in the INSERT already.
        for (const std::string& text : trace.Texts())
            EXPECT_EQ(text.find("UPDATE"), std::string::npos) << text;
    }
    // Ordered by id, the region with uid 4 comes first and so has id 1, and the region with uid 5
    // holds that id in region_id.
    EXPECT_EQ(store.keeper.Rows("SELECT uid, region_id FROM Region ORDER BY id"),
              (std::vector<std::string>{"4|(NULL)", "5|1"}));

    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XProject project = repositories.GetProjectRepository().GetById(1);
    OrmModel::XModuleArray modules = project->GetModules(false);
    // The list order is checked next by name, and GetAt(1) needs a second member, so a wrong count
    // ends the test.
    ASSERT_EQ(modules->GetCount(), 2u);
    EXPECT_EQ(Shown(modules->GetAt(0)->GetName()), "M1");
    EXPECT_EQ(Shown(modules->GetAt(1)->GetName()), "M2");
    OrmModel::XRegion r1 = repositories.GetRegionRepository().GetById(1);
    ASSERT_EQ(r1->GetChildRegions(false)->GetCount(), 1u);
    // Compares addresses and not ids: going down to the child and back up has to reach the very
    // object loaded as r1, not a second copy of the same row.
    EXPECT_EQ(r1->GetChildRegions(false)->GetAt(0)->GetOwnerRegion(false).GetPtr(), r1.GetPtr());
}

// A query that joins a table links the rows it makes through the model factory, in either
// direction of the link, without a query of its own.
TEST(ProjectModelObjects, AJoinQueryLinksTheObjectsItMakes)
{
    CModelStore store("joinQuery");
    {
        CModelEntityManager em(store);
        CSmallProject p(em);
        p.AddModule(em, "M1", 2);
        p.AddModule(em, "M2", 3);
        em.Flush();
    }
    {
        CModelEntityManager em(store);
        OrmModel::RepositoryList repositories(em);
        // The builder comes from the entity manager behind the repository, so the rows it makes
        // join the objects that em already knows and its queries are counted in em's trace.
        Velkor::Orm::CQueryBuilder builder = repositories.GetModuleRepository().GetEntityManager().GetQueryBuilder();
        // Both aliases are selected. The second one makes the query bring the project's columns
        // along, so the link can be filled without another read.
        builder.SelectEntity("m");
        builder.SelectEntity("p");
        builder.FromEntity<OrmModel::ProjectModel::Module>("m");
        builder.JoinEntity<OrmModel::ProjectModel::Module::Associations::Project>("p", "m");
        // Sets the count to zero, so the numbers below start with this query.
        em.ResetTrace();
        Velkor::Orm::XOrmObjectBaseArray rows = builder.CreateQuery().GetResult();
        EXPECT_EQ(em.Queries(), 1u);
        // Two rows for two modules, although two entities are selected: the result lists the
        // objects of the FROM alias, and the joined project is reached through them.
        ASSERT_EQ(rows->GetCount(), 2u);
        OrmModel::XModule m1(rows->GetAt(0)), m2(rows->GetAt(1));
        OrmModel::XProject project = m1->GetProject(false);
        // The project is dereferenced on the next line, so an unfilled link stops the test here.
        ASSERT_FALSE(project.IsEmpty());
        EXPECT_EQ(Shown(project->GetUuid()), "p");
        // Both rows of the join carry the same project, and it has to become one shared object
        // instead of one per row.
        EXPECT_EQ(m2->GetProject(false).GetPtr(), project.GetPtr());
        // The reverse side is filled as well: the project's list holds the two modules of the
        // result, in their order, though the query started from the modules.
        EXPECT_EQ(Members(project->GetModules(false)), (std::vector<const void*>{m1.GetPtr(), m2.GetPtr()}));
        // Still one: neither following the links nor reading the list has gone to the store.
        EXPECT_EQ(em.Queries(), 1u);
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    Velkor::Orm::CQueryBuilder builder = repositories.GetProjectRepository().GetEntityManager().GetQueryBuilder();
    builder.SelectEntity("p");
    builder.SelectEntity("m");
    builder.FromEntity<OrmModel::ProjectModel::Project>("p");
    // The same link from its other end: now the project is the root and its modules are joined.
    builder.JoinEntity<OrmModel::ProjectModel::Project::Associations::Modules>("m", "p");
    em.ResetTrace();
    Velkor::Orm::XOrmObjectBaseArray projects = builder.CreateQuery().GetResult();
    // The join yields two rows, one per module, and both belong to the same project, so the result
    // has to hold it once.
    ASSERT_EQ(projects->GetCount(), 1u);
    OrmModel::XProject project(projects->GetAt(0));
    OrmModel::XModuleArray modules = project->GetModules(false);
    ASSERT_EQ(modules->GetCount(), 2u);
    for (size_t i = 0; i < modules->GetCount(); ++i)
        EXPECT_EQ(modules->GetAt(i)->GetProject(false).GetPtr(), project.GetPtr());
    // Counted after the loop, so it covers reading the list and the link back from each module.
    EXPECT_EQ(em.Queries(), 1u);
    // The joined rows live on through the links alone.
    projects = Velkor::Orm::XOrmObjectBaseArray();
    EXPECT_EQ(Shown(modules->GetAt(1)->GetName()), "M2");
}

// The unit of work removes a region's collections with it, as the store's own rule deletes
// them when foreign keys are on.
TEST(ProjectModelObjects, RemovingARegionRemovesItsCollectionsInBothForeignKeyModes)
{
    // The same steps run against both modes, and the outcome has to be equal: the objects in
    // memory may not depend on whether the store cascades.
    for (const bool foreignKeys : {false, true})
    {
        SCOPED_TRACE(foreignKeys ? "foreign keys on" : "foreign keys off");
        // Each pass has a store of its own, named after the mode, so the second starts with empty
        // tables and ids from 1.
        CModelStore store(foreignKeys ? "regionCollectionsOn" : "regionCollectionsOff");
        CModelEntityManager em(store);
        if (foreignKeys)
        {
            // SQLite keeps this setting per connection and ignores it inside a transaction, so it
            // is sent on the entity manager's own connection, before the first flush. Setting it
            // on the keeper would have no effect on the deletes.
            ASSERT_TRUE(em.GetDatabaseConnection()->Exec("PRAGMA foreign_keys = ON;"));
        }
        CSmallProject p(em);
        OrmModel::XModule module = p.AddModule(em, "M1", 2);
        OrmModel::XRegion region = p.AddRegion(em, module, 3);
        OrmModel::XCollection collection(new OrmModel::CCollection());
        // Reuses the values of Tables() to fill the collection's data columns without a graph
        // around it; the links follow by hand.
        SetColumns(*CGraph::Find("Collection"), *collection.GetPtr());
        collection->SetOwnerProject(p.project);
        collection->SetModule(module);
        collection->SetRegion(region);
        em.Persist(collection.GetPtr());
        em.Flush();
        // Makes sure that there is a row to remove, so the zero expected later is not met by a
        // collection that was never stored.
        ASSERT_EQ(store.keeper.Rows("SELECT count(*) FROM Collection"), std::vector<std::string>{"1"});

        // The region alone is handed over. That the collection goes with it has to come from the
        // unit of work.
        em.Remove(region.GetPtr());
        em.Flush();
        // The module owns the region and stays: removal goes down to the contents and not up to
        // the owner.
        EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Region), (SELECT count(*) FROM Collection), "
                                    "(SELECT count(*) FROM Module)"),
                  std::vector<std::string>{"0|0|1"});
        // With foreign keys on, the store could delete the row by itself while the object still
        // counted as stored. Equal states show that the unit of work treated the collection as
        // removed, just like the region.
        EXPECT_EQ(em.GetObjectState(collection.GetPtr()), em.GetObjectState(region.GetPtr()));
    }
}

// Both ends of a link stay in step in memory, without an entity manager.
TEST(ProjectModelObjects, BothEndsOfALinkStayInStep)
{
    OrmModel::XProject project(new OrmModel::CProject());
    OrmModel::XModule m1(new OrmModel::CModule()), m2(new OrmModel::CModule());
    project->AddModules(m1);
    project->AddModules(m2);
    project->AddModules(m1);
    // Added twice it stands once, at the end.
    EXPECT_EQ(Members(project->GetModules(false)), (std::vector<const void*>{m2.GetPtr(), m1.GetPtr()}));
    // AddModules was called on the project alone, and the module's own link follows it.
    EXPECT_EQ(m1->GetProject(false).GetPtr(), project.GetPtr());

    OrmModel::XRegion r1(new OrmModel::CRegion()), r2(new OrmModel::CRegion()), r3(new OrmModel::CRegion());
    r2->SetOwnerRegion(r1);
    EXPECT_TRUE(r1->HasChildRegions(r2));
    // A region has one owner, so the new owner takes it out of the old owner's list. Without that
    // r2 would stand under r1 and r3 at once.
    r2->SetOwnerRegion(r3);
    EXPECT_FALSE(r1->HasChildRegions(r2));
    EXPECT_TRUE(r3->HasChildRegions(r2));

    OrmModel::XEntity entity(new OrmModel::CEntity()), other(new OrmModel::CEntity());
    OrmModel::XField field(new OrmModel::CField());
    entity->AddFields(field);
    EXPECT_EQ(field->GetEntity(false).GetPtr(), entity.GetPtr());
    // Removing from the list empties the field's link too, so the field doesn't go on pointing at
    // an entity that no longer lists it.
    entity->RemoveFields(field);
    EXPECT_TRUE(field->GetEntity(false).IsEmpty());
    EXPECT_FALSE(entity->HasFields(field));

    OrmModel::XIndex i1(new OrmModel::CIndex()), i2(new OrmModel::CIndex());
    OrmModel::XIndexField indexField(new OrmModel::CIndexField());
    i1->AddIndexFields(indexField);
    // Adding to a second index moves the index field: the list side takes it away from the first
    // owner just as the setter does for regions.
    i2->AddIndexFields(indexField);
    EXPECT_FALSE(i1->HasIndexFields(indexField));
    EXPECT_EQ(indexField->GetIndex(false).GetPtr(), i2.GetPtr());

    // One field as both ends of an association field and of a morph pair.
    OrmModel::XAssociationField pair(new OrmModel::CAssociationField());
    // The field keeps one list per role, so the same pair can stand in both at the same time
    // without one link pushing out the other.
    pair->SetFromField(field);
    pair->SetToField(field);
    EXPECT_TRUE(field->HasAssociationFromField(pair));
    EXPECT_TRUE(field->HasAssociationToField(pair));
    OrmModel::XAssociationPolymorph morph(new OrmModel::CAssociationPolymorph());
    morph->SetMorphIdField(field);
    morph->SetMorphTypeField(field);
    EXPECT_TRUE(field->HasAssociationMorphIdFields(morph));
    EXPECT_TRUE(field->HasAssociationMorphTypeFields(morph));

    // An association from an entity to itself stands in both of its lists.
    OrmModel::XAssociation self(new OrmModel::CAssociation());
    self->SetFromEntity(entity);
    self->SetToEntity(entity);
    EXPECT_TRUE(entity->HasFromAssociations(self));
    EXPECT_TRUE(entity->HasToAssociations(self));
    // The second entity took part in no link, so its list has to be empty; a list shared between
    // entities would show here.
    EXPECT_FALSE(other->HasAnyToAssociations());
}

// A link that would make a region its own owner, directly or through other regions, is
// refused before either side changes, also when the owner chain is still in the store.
TEST(ProjectModelObjects, ARegionCycleIsRefusedNamingBothRegions)
{
    // Makes a region with a caption, which is what the refusal message uses to name it.
    auto region = [](const char* caption) {
        OrmModel::XRegion r(new OrmModel::CRegion());
        r->SetCaption(caption);
        return r;
    };
    OrmModel::XRegion r1 = region("R1"), r2 = region("R2"), r3 = region("R3");
    // Builds the chain r3 under r2 under r1. The line after this one states the first link again
    // from the owner's side, which is no cycle and leaves r2 in the list once.
    r2->SetOwnerRegion(r1);
    r1->AddChildRegions(r2);
    r3->SetOwnerRegion(r2);
    // Has neither caption nor id, so the message has to call it "new".
    OrmModel::XRegion unnamed(new OrmModel::CRegion());
    // One refused link. The link is kept as a function so that it runs inside ThrownMessage, which
    // gives back the text of the exception for comparing.
    struct Case
    {
        const char* what;
        std::function<void()> link;
        const char* message;
    };
    // Both setters are tried for a direct and for an indirect cycle. In "owner below", going up
    // from r3 gives r2 and then r1, the region that was to be owned. "child above" asks for the
    // same link from the other side and has to give the same text, with the owned region first.
    const std::vector<Case> cases = {
        {"own owner", [&] { r1->SetOwnerRegion(r1); }, "Region [R1] can't be owned by Region [R1]"},
        {"own child", [&] { r2->AddChildRegions(r2); }, "Region [R2] can't be owned by Region [R2]"},
        {"owner below", [&] { r1->SetOwnerRegion(r3); }, "Region [R1] can't be owned by Region [R3]"},
        {"child above", [&] { r3->AddChildRegions(r1); }, "Region [R1] can't be owned by Region [R3]"},
        {"no caption", [&] { unnamed->SetOwnerRegion(unnamed); }, "Region [new] can't be owned by Region [new]"},
    };
    // The cases run one after the other on the same regions, so a refused link that left a trace
    // would also disturb the later ones.
    for (const Case& c : cases)
        EXPECT_EQ(OrmTest::ThrownMessage(c.link), std::string("Cycle of owner links refused: ") + c.message) << c.what;
    // From here the state has to be that of the chain before the cases: r1 without owner and not
    // marked as changed, each list with its former member, and the unnamed region still alone.
    EXPECT_TRUE(r1->GetOwnerRegion(false).IsEmpty());
    EXPECT_FALSE(r1->IsOwnerRegionChanged());
    EXPECT_EQ(Members(r1->GetChildRegions(false)), std::vector<const void*>{r2.GetPtr()});
    EXPECT_EQ(Members(r2->GetChildRegions(false)), std::vector<const void*>{r3.GetPtr()});
    EXPECT_EQ(Members(r3->GetChildRegions(false)), std::vector<const void*>{});
    EXPECT_FALSE(unnamed->HasOwnerRegion());
    // Moving a region within its own branch, away from its owner, stays allowed.
    r3->SetOwnerRegion(r1);
    EXPECT_EQ(Members(r1->GetChildRegions(false)), (std::vector<const void*>{r2.GetPtr(), r3.GetPtr()}));

    CModelStore store("regionCycle");
    {
        CModelEntityManager em(store);
        CSmallProject p(em);
        OrmModel::XModule module = p.AddModule(em, "M1", 2);
        // In a new store the three regions get the ids 1, 2 and 3 in this order, which the
        // messages and rows below use.
        OrmModel::XRegion s1 = p.AddRegion(em, module, 4), s2 = p.AddRegion(em, module, 5),
                          s3 = p.AddRegion(em, module, 6);
        s2->SetOwnerRegion(s1);
        s3->SetOwnerRegion(s2);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    // The outer two regions are loaded and the middle one on purpose is not touched, so the owner
    // chain from s3 to s1 has a gap that can be closed only by reading the store.
    OrmModel::XRegion s3 = repositories.GetRegionRepository().GetById(3);
    OrmModel::XRegion s1 = repositories.GetRegionRepository().GetById(1);
    em.ResetTrace();
    // These regions have no caption but are stored, so the message names them by id, the third
    // form besides the caption and "new".
    EXPECT_EQ(OrmTest::ThrownMessage([&] { s1->SetOwnerRegion(s3); }),
              "Cycle of owner links refused: Region [id 1] can't be owned by Region [id 3]");
    // The walk read the middle region once.
    EXPECT_EQ(em.Queries(), 1u);
    EXPECT_FALSE(s1->HasOwnerRegion());
    // Flushing after the refusal shows that no change was left behind: the rows keep the chain 1,
    // 2, 3 as it was stored.
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT id, region_id FROM Region ORDER BY id"),
              (std::vector<std::string>{"1|(NULL)", "2|1", "3|2"}));
}

namespace
{
// The rows of a small model in one project: entities with their fields, set up as the model
// classes of the next layer would (uid, uuid, owner project).
struct CSmallModel : CSmallProject
{
    explicit CSmallModel(CModelEntityManager& em) : CSmallProject(em) {}
    // Makes an entity directly in a module, without a region, and persists it without flushing.
    // Uid and uuid come from the same number, so a test gives each object its own.
    OrmModel::XEntity AddEntity(CModelEntityManager& em, OrmModel::XModule module, const char* name, int uid)
    {
        OrmModel::XEntity entity(new OrmModel::CEntity());
        entity->SetLocalName(name);
        entity->SetName(name);
        entity->SetUid(uid);
        entity->SetUuid(XString::FromInt(uid));
        entity->SetModule(module);
        entity->SetOwnerProject(project);
        em.Persist(entity.GetPtr());
        return entity;
    }
    // Makes a field and puts it into the entity's list, which sets the field's own link as well.
    // Persist takes place after the link is set; the flush is left to the test.
    OrmModel::XField AddField(CModelEntityManager& em, OrmModel::XEntity entity, const char* name, int uid)
    {
        OrmModel::XField field(new OrmModel::CField());
        field->SetName(name);
        // The uid doubles as the sort order, so fields numbered in rising order also sort that
        // way.
        field->SetSortOrder(uid);
        field->SetUid(uid);
        field->SetUuid(XString::FromInt(uid));
        field->SetOwnerProject(project);
        entity->AddFields(field);
        em.Persist(field.GetPtr());
        return field;
    }
    // Makes an inheritance parent for a base entity. The link is one to one, so SetBaseEntity also
    // sets the entity's link back and detaches a partner it had before.
    OrmModel::XInheritanceParent AddParent(CModelEntityManager& em, OrmModel::XEntity base, int uid)
    {
        OrmModel::XInheritanceParent parent(new OrmModel::CInheritanceParent());
        parent->SetUid(uid);
        parent->SetUuid(XString::FromInt(uid));
        parent->SetOwnerProject(project);
        parent->SetBaseEntity(base);
        em.Persist(parent.GetPtr());
        return parent;
    }
};
} // namespace

// An entity's lists and back links ask the store only when the entity is stored: a new one
// answers from memory, a stored one reads its back link once.
TEST(ProjectModelObjects, EntityListsAndBackLinksQueryOnlyForAStoredEntity)
{
    CModelStore store("entityQueries");
    {
        CModelEntityManager em(store);
        CSmallModel m(em);
        OrmModel::XModule module = m.AddModule(em, "M1", 2);
        OrmModel::XEntity entity = m.AddEntity(em, module, "E1", 3);
        // The entity is persisted but not flushed, so it has no row yet, and a query for its lists
        // could find nothing.
        em.ResetTrace();
        EXPECT_FALSE(entity->HasAnyFields());
        EXPECT_FALSE(entity->HasInheritanceParent());
        EXPECT_TRUE(entity->GetFields(false)->IsEmpty());
        // Both sides of the one-to-one link are set in memory.
        OrmModel::XInheritanceParent parent = m.AddParent(em, entity, 4);
        EXPECT_EQ(parent->GetBaseEntity(false).GetPtr(), entity.GetPtr());
        EXPECT_EQ(entity->GetInheritanceParent(false).GetPtr(), parent.GetPtr());
        // Covers the reads of the list and of the link, before and after the parent was added:
        // none of them may reach the store.
        EXPECT_EQ(em.Queries(), 0u);
        // The second entity has no parent and no fields, for the negative answers in the second
        // half.
        m.AddEntity(em, module, "E2", 5);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XEntity e1 = repositories.GetEntityRepository().GetById(1);
    OrmModel::XEntity e2 = repositories.GetEntityRepository().GetById(2);
    // Loading the two entities has used queries of its own; they are cleared so that the counts
    // below start at zero.
    em.ResetTrace();
    EXPECT_TRUE(e1->HasInheritanceParent());
    EXPECT_EQ(em.Queries(), 1u);
    // Asked again, the link is answered from memory, so the count goes from 1 to 2 only through
    // the question about e2 that follows.
    EXPECT_TRUE(e1->HasInheritanceParent());
    EXPECT_FALSE(e2->HasInheritanceParent());
    EXPECT_EQ(em.Queries(), 2u);
    // The list of fields is separate from the back link and needs a query of its own, the third.
    EXPECT_FALSE(e2->HasAnyFields());
    EXPECT_EQ(em.Queries(), 3u);
}

// Re-linking a parent to another base entity detaches both earlier partners, so no two parents
// claim one entity and the unique BaseEntity index never trips on the flush.
TEST(ProjectModelObjects, ReLinkingABaseEntityDetachesBothEarlierPartners)
{
    CModelStore store("baseEntity");
    CModelEntityManager em(store);
    CSmallModel m(em);
    OrmModel::XModule module = m.AddModule(em, "M1", 2);
    OrmModel::XEntity e1 = m.AddEntity(em, module, "E1", 3), e2 = m.AddEntity(em, module, "E2", 4);
    OrmModel::XInheritanceParent p1 = m.AddParent(em, e1, 5), p2 = m.AddParent(em, e2, 6);
    // e1 belongs to p1 and p2 to e2. Linking p2 with e1 therefore has to cut two old links, and
    // the next three checks look at both freed ends and at the new pair.
    p2->SetBaseEntity(e1);
    EXPECT_TRUE(p1->GetBaseEntity(false).IsEmpty());
    EXPECT_TRUE(e2->GetInheritanceParent(false).IsEmpty());
    EXPECT_EQ(e1->GetInheritanceParent(false).GetPtr(), p2.GetPtr());
    // The detached parent takes the free entity.
    p1->SetBaseEntity(e2);
    em.Flush();
    // The entities have the ids 1 and 2, so the parent with uid 5 now names e2 and the one with
    // uid 6 names e1, the reverse of how they were created.
    EXPECT_EQ(store.keeper.Rows("SELECT uid, baseEntity_id FROM InheritanceParent ORDER BY id"),
              (std::vector<std::string>{"5|2", "6|1"}));
    // Confirms that the store has the unique index. Without it the flush would succeed even with
    // two parents on one entity, and the swap would prove nothing.
    EXPECT_EQ(store.keeper.Rows("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                "'InheritanceParent' AND sql LIKE '%UNIQUE%baseEntity_id%'"),
              std::vector<std::string>{"1"});
}

// Foreign keys off, as in the production store: only the unit of work removes.
TEST(ProjectModelObjects, RemovingAModuleRemovesItsContent)
{
    CModelStore store("moduleRemoval");
    CModelEntityManager em(store);
    CGraph graph(em);
    // The graph is stored first, so the removal has rows to delete and the counts of zero mean
    // something.
    em.Flush();
    // The entity, region, comment, collection and universal object hang on the module directly,
    // and the field through the entity. The project and its configuration stand above it and have
    // to remain.
    em.Remove(graph.module.GetPtr());
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Module), (SELECT count(*) FROM Entity), "
                                "(SELECT count(*) FROM Region), (SELECT count(*) FROM Comment), "
                                "(SELECT count(*) FROM UniversalObject), (SELECT count(*) FROM Collection), "
                                "(SELECT count(*) FROM Field), (SELECT count(*) FROM Project), "
                                "(SELECT count(*) FROM ProjectCfg)"),
              std::vector<std::string>{"0|0|0|0|0|0|0|1|1"});
}

// A scripted session of sets, moves, detaches and removals, flushed and dumped: the sqlite3
// tool finds a sound store, nulls where nothing was set and the inner region under its owner.
TEST(ProjectModelObjects, TheDumpedStoreOfAScriptedSessionIsSound)
{
    CModelStore store("scriptedDump");
    {
        CModelEntityManager em(store);
        CSmallModel m(em);
        OrmModel::XModule m1 = m.AddModule(em, "M1", 2), m2 = m.AddModule(em, "M2", 3);
        OrmModel::XRegion r1 = m.AddRegion(em, m1, 4), r2 = m.AddRegion(em, m1, 5), r3 = m.AddRegion(em, m1, 6);
        // Both inner regions start under r1; r3 is moved and removed later, r2 stays where it is
        // and shows up in the final rows.
        r2->SetOwnerRegion(r1);
        r3->SetOwnerRegion(r1);
        OrmModel::XEntity e1 = m.AddEntity(em, m1, "E1", 7), e2 = m.AddEntity(em, m2, "E2", 8);
        e1->SetRegion(r2);
        OrmModel::XField f1 = m.AddField(em, e1, "id", 9), f2 = m.AddField(em, e1, "name", 10),
                         f3 = m.AddField(em, e2, "e1_id", 11);
        f1->SetPrimaryKey(true);
        OrmModel::XAssociation association(new OrmModel::CAssociation());
        association->SetUid(12);
        association->SetUuid("12");
        association->SetOwnerProject(m.project);
        association->SetFromEntity(e1);
        association->SetToEntity(e2);
        // Sets the tri-state through its own type, while the association's other two are left at
        // their null value for the column check at the end.
        association->SetParentRequired(Velkor::CBool(true));
        em.Persist(association.GetPtr());
        OrmModel::XAssociationField pair(new OrmModel::CAssociationField());
        pair->SetUid(13);
        pair->SetUuid("13");
        pair->SetOwnerProject(m.project);
        pair->SetAssociation(association);
        pair->SetFromField(f1);
        pair->SetToField(f3);
        em.Persist(pair.GetPtr());
        // First flush: the changes below then act on stored rows and have to come out as updates
        // and deletes.
        em.Flush();
        // Moves, a detach and removals, in a second flush.
        e2->AddFields(f2);
        r3->SetOwnerRegion(r2);
        // An empty handle clears the link. The region moved to r2 just before, so this also undoes
        // a change that was not flushed yet.
        r3->SetOwnerRegion(OrmModel::XRegion());
        e1->SetRegion(OrmModel::XRegion());
        // Moves e1 from the first module to the second from the owner's side; its module_id is
        // then 2 like that of e2.
        m2->AddEntities(e1);
        for (Velkor::Orm::IOrmObject* changed : std::vector<Velkor::Orm::IOrmObject*>{f2.GetPtr(), e1.GetPtr()})
            em.Persist(changed);
        // f3 is the far end of the pair, so this removal has to reach the pair and, through it,
        // the association.
        em.Remove(f3.GetPtr());
        em.Remove(r3.GetPtr());
        em.Flush();
    }
    // The directory and the copy in it are deleted when this object goes out of scope, so the
    // checks with the file have to stay in this test.
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath("store.db").toStdString();
    // The tool runs as a process of its own and can't open the in-memory store, so the store is
    // written to a file. An empty text means that the copy worked.
    ASSERT_EQ(OrmWriteTest::WriteStoreCopy(store.keeper, file), "");
    // Runs one statement with the sqlite3 command, which has to be installed, and returns what it
    // prints: a line per row, columns split by '|', and nothing at all for no rows. A failed run
    // is reported with its statement, but the test goes on.
    auto sqlite = [&](const std::string& sql) {
        vkListString arguments;
        arguments.push_back(XString(file.c_str()));
        arguments.push_back(XString(sql.c_str()));
        Velkor::stSystemCommandResult result = Velkor::CSystemHelper::RunSystemCommand("sqlite3", arguments);
        EXPECT_TRUE(result.Succeeded()) << sql;
        return Shown(result.output);
    };
    EXPECT_EQ(sqlite("PRAGMA integrity_check;"), "ok\n");
    // Lists rows whose key names no row, also when foreign keys were off while writing. No output
    // means that each key is null or has its target.
    EXPECT_EQ(sqlite("PRAGMA foreign_key_check;"), "");
    // The tool prints a null as nothing, so "1|" is the region without owner, and region 2 stands
    // under it. The third row is gone.
    EXPECT_EQ(sqlite("SELECT id, region_id FROM Region ORDER BY id;"), "1|\n2|1\n");
    // Both entities are in module 2, and the 1 in the last place says that region_id is null: e1
    // lost its region and e2 had none.
    EXPECT_EQ(sqlite("SELECT uid, module_id, region_id IS NULL FROM Entity ORDER BY id;"), "7|2|1\n8|2|1\n");
    EXPECT_EQ(sqlite("SELECT name, entity_id FROM Field ORDER BY id;"), "id|1\nname|2\n");
    // The removed field took its pair, and the association went with its last pair.
    EXPECT_EQ(sqlite("SELECT count(*) FROM AssociationField;"), "0\n");
    EXPECT_EQ(sqlite("SELECT count(*) FROM Association;"), "0\n");
    // The second field never got a primary key flag and is stored as 0, because an unset bool is
    // false and not null.
    EXPECT_EQ(sqlite("SELECT primaryKey FROM Field ORDER BY id;"), "1\n0\n");

    // Every column of every table: no integer holds the null value, and every bool and tri-state
    // is 0, 1 or NULL.
    std::string checks;
    const std::string columns =
        sqlite("SELECT m.name, c.name, lower(c.type) FROM sqlite_master m, pragma_table_info(m.name) c "
               "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, c.cid;");
    size_t tested = 0;
    size_t start = 0;
    // Goes through the lines one by one. It relies on the newline that the tool prints after the
    // last row as well, because end + 1 is the start of the next line.
    while (start < columns.size())
    {
        const size_t end = columns.find('\n', start);
        const std::string row = columns.substr(start, end - start);
        start = end + 1;
        // For a line such as "Field|size|int" the first bar is at 5 and the last at 10, which
        // gives "Field", the four characters from 6, and "int".
        const size_t a = row.find('|'), b = row.rfind('|');
        const std::string table = row.substr(0, a), column = row.substr(a + 1, b - a - 1), type = row.substr(b + 1);
        const std::string target = "[" + table + "].[" + column + "]";
        std::string bad;
        // The condition that marks a wrong row. 2147483646 stands for null in memory, so finding
        // it in an integer column means that it was written as a number instead of NULL.
        if (type.find("int") != std::string::npos)
            bad = target + " = 2147483646";
        // NULL NOT IN (0, 1) is itself NULL in SQL and selects no row, so a null passes and other
        // values outside 0 and 1 are reported.
        if (type.find("bool") != std::string::npos)
            bad = target + " NOT IN (0, 1)";
        // Text and other types have no condition and are not counted.
        if (bad.empty())
            continue;
        ++tested;
        // Adds one SELECT per column that returns the column's name for each wrong row. Joined by
        // UNION ALL they run as a single statement, so the tool starts once and its output names
        // the columns at fault.
        checks += (checks.empty() ? "" : " UNION ALL ") + std::string("SELECT '") + target + "' FROM [" + table +
                  "] WHERE " + bad;
    }
    // Guards the check below: if the types were not recognised, there would be few or no
    // conditions and an empty output would say nothing.
    EXPECT_GT(tested, 150u);
    EXPECT_EQ(sqlite(checks + ";"), "");
}

// New objects read the null values: 2147483646, the null string, false, and 99 for a CBool.
TEST(ProjectModelObjects, NewObjectsReadTheNullValues)
{
    OrmModel::XAssociation association(new OrmModel::CAssociation());
    // 99 is neither the true nor the false state, so an association can tell "not set" from "no".
    EXPECT_EQ(association->GetParentRequired().GetRawValue(), 99);
    EXPECT_EQ(association->GetManyInverse().GetRawValue(), 99);
    EXPECT_EQ(association->GetManyOwners().GetRawValue(), 99);
    // A plain bool has no third state to show, so the getter answers false, although the property
    // itself still counts as null in the loop further down.
    EXPECT_FALSE(association->GetVisSplit());
    EXPECT_EQ(association->GetVisCenterPositionX(), 2147483646);
    EXPECT_TRUE(association->GetCaption().IsNull());
    OrmModel::XProject project(new OrmModel::CProject());
    EXPECT_EQ(project->GetInnerEntityCounter(), 2147483646);
    EXPECT_EQ(project->GetIsClosed(), 2147483646);
    // Being null and being changed are different things: a new object has this column null and not
    // marked as modified.
    EXPECT_FALSE(project->IsIsClosedModified());
    // The id of a link that is not set reads as the same null number as an integer column, so code
    // that compares ids has to expect it.
    EXPECT_EQ(project->GetAttributeId(), 2147483646);
    OrmModel::XEntity entity(new OrmModel::CEntity());
    EXPECT_EQ(entity->GetRegionId(), 2147483646);
    OrmModel::XAssociationPolymorph morph(new OrmModel::CAssociationPolymorph());
    EXPECT_EQ(morph->GetMorphIdentificationFieldId(), 2147483646);
    OrmModel::XInheritanceParent parent(new OrmModel::CInheritanceParent());
    EXPECT_FALSE(parent->HasAnyInheritanceChilds());
    // Every data column of every table starts null, but for the uid and uuid that construction
    // gives, a field's sort order and a project's two marks.
    const Velkor::Orm::IOrmObjectFactory& factory = OrmModel::GetModelFactory();
    for (const Table& table : Tables())
    {
        // Finds the entity by its name in the module's map and has the factory make the object
        // from the type, so the names in Tables() have to be those of the model.
        const auto& entityMap = OrmModel::Get().GetModuleByName("ProjectModel").GetEntityByName(table.name);
        Velkor::Orm::XOrmObjectBase object(factory.CreateOrmObject(entityMap.GetStaticObjectType()));
        ASSERT_FALSE(object.IsEmpty()) << table.name;
        const auto& properties = object->GetDataHolder().GetPropertyList();
        for (size_t i = 0; i < properties.GetSize(); ++i)
        {
            // Uses the index of the property in Tables(), which depends on both having the same
            // columns in the same order; SetColumns asserts that for the graph.
            const std::string column = table.columns[i].name;
            // Comparing the first three letters with "tmp" takes in tmpDirtyFlag and
            // tmpModifiedFlag, for Project alone; tmpDirtyFlag in the other tables has to start
            // null.
            const bool given = column == "uid" || column == "uuid" || column == "sortOrder" ||
                               (std::string(table.name) == "Project" && column.compare(0, 3, "tmp") == 0);
            // Works in both directions: a column outside the exceptions that has a value fails,
            // and so does an exception that is null.
            EXPECT_EQ(properties.GetHolder(i).IsNull(), !given) << table.name << "." << column;
        }
    }
}

// A handle of one association row takes no row of another class.
TEST(ProjectModelObjects, AnAssociationRowHandleRefusesAnotherClass)
{
    OrmModel::XAssociationField pair(new OrmModel::CAssociationField());
    // Starts empty, so the check after the refused Attach can show that nothing was taken over.
    OrmModel::XAssociationPolymorph polymorph;
    // The names in brackets carry the length of each part, 17 for CAssociationField and 21 for
    // CAssociationPolymorph, so renaming a class or the namespace changes this text.
    EXPECT_EQ(OrmTest::ThrownMessage([&] { polymorph.Attach(pair.GetPtr()); }),
              "Can't convert ISmartObject to object of type [N8OrmModel17CAssociationFieldE] to type "
              "[N8OrmModel21CAssociationPolymorphE]");
    EXPECT_TRUE(polymorph.IsEmpty());
    // The refused row still belongs to its own handle.
    EXPECT_FALSE(pair.IsEmpty());
}

// Foreign keys off, as in the production store: only the unit of work removes and clears.
TEST(ProjectModelObjects, RemovingAFieldRemovesItsPairsAndClearsTheDiscriminator)
{
    CModelStore store("fieldRemoval");
    CModelEntityManager em(store);
    CGraph graph(em);
    em.Flush();
    // In the graph this field has several roles at once: both ends of the pair, the index's field,
    // both morph fields and the discriminator. One removal therefore runs through each of these
    // links.
    em.Remove(graph.field.GetPtr());
    em.Flush();
    // The field is the polymorph's morph field: the polymorph goes, and with it the association
    // whose settings it holds; the index goes with its last field.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Field), (SELECT count(*) FROM AssociationField), "
                                "(SELECT count(*) FROM IndexField), (SELECT count(*) FROM AssociationPolymorph), "
                                "(SELECT count(*) FROM [Index]), (SELECT count(*) FROM Association)"),
              std::vector<std::string>{"0|0|0|0|0|0"});
    // The inheritance parent outlives its discriminator field: the row is still there, with its
    // key set to null instead of naming a deleted row.
    EXPECT_EQ(store.keeper.Rows("SELECT count(*), discriminatorField_id IS NULL FROM InheritanceParent"),
              std::vector<std::string>{"1|1"});
    // The object in memory has to follow, or a later flush could work with a link to a removed
    // field.
    EXPECT_FALSE(graph.parent->HasDiscriminatorField());
}

// Foreign keys off, as in the production store: only the unit of work removes.
TEST(ProjectModelObjects, RemovingAProjectRemovesItsContentButNotItsDeletionRecords)
{
    CModelStore store("projectRemoval");
    CModelEntityManager em(store);
    CGraph graph(em);
    OrmModel::XDeletedObject record(new OrmModel::CDeletedObject());
    record->SetObjectUid(7);
    // The record names the project as its owner like the contents do, but has to outlast it.
    record->SetOwnerProject(graph.project);
    em.Persist(record.GetPtr());
    em.Flush();
    // Removes the project together with everything the graph placed in it, the attribute among
    // them, though that is not part of a module.
    em.Remove(graph.project.GetPtr());
    em.Flush();
    // The last two counts are the exceptions: the deletion record remains, and so does the
    // configuration, which the project points to and does not own.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Project), (SELECT count(*) FROM Module), "
                                "(SELECT count(*) FROM Entity), (SELECT count(*) FROM UniversalObject), "
                                "(SELECT count(*) FROM Collection), (SELECT count(*) FROM CollectionEntity), "
                                "(SELECT count(*) FROM Attribute), (SELECT count(*) FROM DeletedObject), "
                                "(SELECT count(*) FROM ProjectCfg)"),
              std::vector<std::string>{"0|0|0|0|0|0|0|1|1"});
}
