/*
 * Defines the schema through macros that make one type, with one instance, of every model, module,
 * entity, column, index, association and alias. A constructor fetches the objects it depends on
 * through their Get, so control runs from the object asked for back to the model, and the model is
 * finished first. An association is declared once and seen through two aliases: FK_Diagram_Project
 * is owned by Diagram, and "Project" leads to the inverse side while "Diagrams", with toOwner
 * true, leads back to the owning side. The types also serve as template arguments of the object
 * holders, and their type names as run-time keys.
 */
#pragma once

// The test schema's metadata: one module of four entities in the generated code's style
// (integer id keys with auto-increment, NOCASE data columns, "IX_" index names).
//   Project     id, name (unique IX_Project_Name), description, version, active, published,
//               main_diagram_id -> Diagram (optional; its target is written after it)
//   Diagram     id, project_id -> Project (required, CASCADE), parent_id -> Diagram (optional,
//               self-referring, deferred), name (plain IX_Diagram_Name)
//   Tag         id, name
//   DiagramTag  diagram_id -> Diagram, tag_id -> Tag: both the key and the links

#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"

#include <typeinfo>

namespace TestSchema
{
using namespace Velkor::Orm::ModelMap;
using Velkor::Orm::StaticObjectType;

// Cls must be the enclosing class, since the instance and the type name are made from it. The
// instance is a function-local static: it is built once, at the first Get, and lives until the
// program ends. It is const, so settings such as the text flag or the delete rule are made in the
// constructor. The type name differs between the classes, which lets it tell entities, indexes and
// aliases apart at run time, but its text depends on the compiler, so it suits lookups in the
// running program and not stored data.
#define TS_SINGLETON(Cls)                                                                                              \
    static const Cls& Get()                                                                                            \
    {                                                                                                                  \
        static const Cls instance;                                                                                     \
        return instance;                                                                                               \
    }                                                                                                                  \
    StaticObjectType GetStaticObjectType() const override                                                              \
    {                                                                                                                  \
        return typeid(Cls).name();                                                                                     \
    }

// A model, a module of a model and an entity of a module; a test may make a model of its own.
#define TS_MODEL(Cls)                                                                                                  \
    struct Cls : CModelMap                                                                                             \
    {                                                                                                                  \
        TS_SINGLETON(Cls)                                                                                              \
    };
// The parent is given as a type, and its Get runs while the base class's arguments are evaluated,
// so the model is complete before the module's constructor body starts. Statics are destroyed in
// the reverse of the order in which they were completed, so a module also goes before its model.
// Dependencies must keep to one direction, from alias to association to column to entity to module
// to model: two constructors that call each other's Get would re-enter a static that is still
// being built. Project and Diagram can link to each other because their entity constructors do not
// ask for columns or links.
#define TS_MODULE(Cls, Model, name)                                                                                    \
    struct Cls : CModuleMap                                                                                            \
    {                                                                                                                  \
        Cls() : CModuleMap(Model::Get(), name) {}                                                                      \
        TS_SINGLETON(Cls)                                                                                              \
    };
// The C++ class and the entity name are separate arguments: lookups by type use the class, while
// the metadata receives the name. For example, TS_ENTITY(CProjectEntity, "Project") becomes
// TS_ENTITY_OF(CProjectEntity, CTestModule, "Project"), and the first CProjectEntity::Get() builds
// CTestModel, then CTestModule, then the entity. The entity knows nothing of its columns here; a
// column names its entity and passes it to the base constructor, so the entity's definition stays
// the same when a column is added.
#define TS_ENTITY_OF(Cls, Module, name)                                                                                \
    struct Cls : CEntityMap                                                                                            \
    {                                                                                                                  \
        Cls() : CEntityMap(Module::Get(), name) {}                                                                     \
        TS_SINGLETON(Cls)                                                                                              \
    };

// These lines define types and build nothing until a Get is called. Each must come after the types
// it names, so entities precede columns, and columns precede indexes and associations. The column
// flags follow from the arguments: CProjectName is a "string" that is neither called "id" nor a
// foreign key, so it is text, not auto-increment and not case-sensitive. CDiagramTagDiagramId is
// an integer called "diagram_id" and a foreign key, so it is not text, gets no auto-increment
// although it is part of the key, and is marked case-sensitive.
TS_MODEL(CTestModel)
TS_MODULE(CTestModule, CTestModel, "TestModule")

// An entity of the test schema's module.
#define TS_ENTITY(Cls, name) TS_ENTITY_OF(Cls, CTestModule, name)

TS_ENTITY(CProjectEntity, "Project")
TS_ENTITY(CDiagramEntity, "Diagram")
TS_ENTITY(CTagEntity, "Tag")
TS_ENTITY(CDiagramTagEntity, "DiagramTag")

// A column: text flag for string and text columns, auto-increment for id, NOCASE unless it
// holds a foreign key.
#define TS_FIELD(Cls, Entity, name, type, size, allowNull, pk, fk)                                                     \
    struct Cls : CFieldMap                                                                                             \
    {                                                                                                                  \
        Cls() : CFieldMap(Entity::Get(), name, type, size, "(NULL)", allowNull, pk, fk, false)                         \
        {                                                                                                              \
            SetTextValue(GetDataType() == "string" || GetDataType() == "text");                                        \
            SetAutoIncrement(GetName() == "id");                                                                       \
            SetCaseSensitive(fk);                                                                                      \
        }                                                                                                              \
        TS_SINGLETON(Cls)                                                                                              \
    };

TS_FIELD(CProjectId, CProjectEntity, "id", "integer", -1, false, true, false)
TS_FIELD(CProjectName, CProjectEntity, "name", "string", 255, false, false, false)
TS_FIELD(CProjectDescription, CProjectEntity, "description", "text", -1, true, false, false)
TS_FIELD(CProjectVersion, CProjectEntity, "version", "integer", -1, true, false, false)
TS_FIELD(CProjectActive, CProjectEntity, "active", "bool", -1, false, false, false)
TS_FIELD(CProjectPublished, CProjectEntity, "published", "tribool", -1, true, false, false)
TS_FIELD(CProjectMainDiagramId, CProjectEntity, "main_diagram_id", "integer", -1, true, false, true)

TS_FIELD(CDiagramId, CDiagramEntity, "id", "integer", -1, false, true, false)
TS_FIELD(CDiagramName, CDiagramEntity, "name", "string", 255, false, false, false)
TS_FIELD(CDiagramProjectId, CDiagramEntity, "project_id", "integer", -1, false, false, true)
TS_FIELD(CDiagramParentId, CDiagramEntity, "parent_id", "integer", -1, true, false, true)

TS_FIELD(CTagId, CTagEntity, "id", "integer", -1, false, true, false)
TS_FIELD(CTagName, CTagEntity, "name", "string", 255, false, false, false)

TS_FIELD(CDiagramTagDiagramId, CDiagramTagEntity, "diagram_id", "integer", -1, false, true, true)
TS_FIELD(CDiagramTagTagId, CDiagramTagEntity, "tag_id", "integer", -1, false, true, true)

#define TS_INDEX(Cls, Entity, name, unique, Field)                                                                     \
    struct Cls : CIndexMap                                                                                             \
    {                                                                                                                  \
        Cls() : CIndexMap(Entity::Get(), name, unique), m_field(*this, Field::Get()) {}                                \
        TS_SINGLETON(Cls)                                                                                              \
        CIndexFieldMap m_field;                                                                                        \
    };

TS_INDEX(CProjectNameIndex, CProjectEntity, "IX_Project_Name", true, CProjectName)
TS_INDEX(CDiagramNameIndex, CDiagramEntity, "IX_Diagram_Name", false, CDiagramName)

// An association with its one column pair, registered together so positions stay dense.
#define TS_ASSOCIATION(Cls, name, Owning, Inverse, type, OwnField, InvField, deferred, onDelete)                       \
    struct Cls : CAssociationMap                                                                                       \
    {                                                                                                                  \
        Cls()                                                                                                          \
            : CAssociationMap(Owning::Get(), Inverse::Get(), name, type),                                              \
              m_field(*this, OwnField::Get(), InvField::Get())                                                         \
        {                                                                                                              \
            SetDeferred(deferred);                                                                                     \
            SetOnDelete(onDelete);                                                                                     \
        }                                                                                                              \
        TS_SINGLETON(Cls)                                                                                              \
        CAssociationFieldMap m_field;                                                                                  \
    };

TS_ASSOCIATION(CProjectMainDiagramAssociation, "FK_Project_MainDiagram", CProjectEntity, CDiagramEntity,
               AssociationOptional, CProjectMainDiagramId, CDiagramId, false, "")
TS_ASSOCIATION(CDiagramProjectAssociation, "FK_Diagram_Project", CDiagramEntity, CProjectEntity, AssociationRequired,
               CDiagramProjectId, CProjectId, false, "CASCADE")
TS_ASSOCIATION(CDiagramParentAssociation, "FK_Diagram_Parent", CDiagramEntity, CDiagramEntity, AssociationOptional,
               CDiagramParentId, CDiagramId, true, "")
TS_ASSOCIATION(CDiagramTagDiagramAssociation, "FK_DiagramTag_Diagram", CDiagramTagEntity, CDiagramEntity,
               AssociationRequired, CDiagramTagDiagramId, CDiagramId, false, "CASCADE")
TS_ASSOCIATION(CDiagramTagTagAssociation, "FK_DiagramTag_Tag", CDiagramTagEntity, CTagEntity, AssociationRequired,
               CDiagramTagTagId, CTagId, false, "CASCADE")

#define TS_ALIAS(Cls, Association, Direction, name, toOwner)                                                           \
    struct Cls : CAssociationAliasMap                                                                                  \
    {                                                                                                                  \
        Cls() : CAssociationAliasMap(Association::Get(), Direction::Get(), name, toOwner) {}                           \
        TS_SINGLETON(Cls)                                                                                              \
    };

TS_ALIAS(CProjectMainDiagramAlias, CProjectMainDiagramAssociation, CDiagramEntity, "MainDiagram", false)
TS_ALIAS(CDiagramProjectAlias, CDiagramProjectAssociation, CProjectEntity, "Project", false)
TS_ALIAS(CProjectDiagramsAlias, CDiagramProjectAssociation, CDiagramEntity, "Diagrams", true)
TS_ALIAS(CDiagramMainOfProjectAlias, CProjectMainDiagramAssociation, CProjectEntity, "MainOfProject", true)
TS_ALIAS(CDiagramParentAlias, CDiagramParentAssociation, CDiagramEntity, "Parent", false)
TS_ALIAS(CDiagramChildrenAlias, CDiagramParentAssociation, CDiagramEntity, "Children", true)
TS_ALIAS(CDiagramTagDiagramAlias, CDiagramTagDiagramAssociation, CDiagramEntity, "Diagram", false)
TS_ALIAS(CDiagramTagsAlias, CDiagramTagDiagramAssociation, CDiagramTagEntity, "DiagramTags", true)
TS_ALIAS(CDiagramTagTagAlias, CDiagramTagTagAssociation, CTagEntity, "Tag", false)
TS_ALIAS(CTagDiagramTagsAlias, CDiagramTagTagAssociation, CDiagramTagEntity, "TagDiagrams", true)

// Builds every metadata object of the schema (columns before their links) and returns the model.
const CModelMap& RegisterTestSchema();
} // namespace TestSchema
