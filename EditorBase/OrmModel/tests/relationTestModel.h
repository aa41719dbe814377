/*
 * Builds the object graph the relation tests start from: two frameworks, a configuration that uses
 * them, a project with that configuration and a module in that project. The constructor links and
 * persists these, so entities and collections made later can hang on the one module, while a field
 * hangs on the entity passed in. Everything goes through the one entity manager the test supplies.
 * The helpers persist new objects without looking for an existing row, and none of them calls a
 * flush.
 */
#pragma once

// A small project of the relation tests: one module and named entities with fields, on the
// real store, with the typed repositories of its entity manager.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"

namespace RelationTest
{
struct CModel
{
    explicit CModel(ModelTest::CModelEntityManager& manager) : em(manager)
    {
        orm->SetName("Doctrine2");
        mvc->SetName("Without MVC");
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        project->SetName("P");
        project->SetProjectCfg(cfg);
        module->SetName("Model");
        module->SetLocalName("Model");
        module->SetProject(project);
        // The casts give the braced list a single element type, without which the loop could not
        // deduce it. Each object comes after the ones it links to: frameworks, configuration,
        // project, module.
        for (Velkor::Orm::IOrmObject* object :
             {static_cast<Velkor::Orm::IOrmObject*>(orm.GetPtr()), static_cast<Velkor::Orm::IOrmObject*>(mvc.GetPtr()),
              static_cast<Velkor::Orm::IOrmObject*>(cfg.GetPtr()),
              static_cast<Velkor::Orm::IOrmObject*>(project.GetPtr()),
              static_cast<Velkor::Orm::IOrmObject*>(module.GetPtr())})
            em.Persist(object);
    }

    // A second call with the same name persists a second entity.
    OrmModel::XEntity Entity(const char* name)
    {
        OrmModel::XEntity entity;
        entity->SetName(name);
        entity->SetLocalName(name);
        entity->SetModule(module);
        em.Persist(entity.GetPtr());
        return entity;
    }
    OrmModel::XField Field(OrmModel::XEntity entity, const char* name, bool required = false, bool unique = false)
    {
        OrmModel::XField field;
        field->SetName(name);
        field->SetRequired(required);
        field->SetUnique(unique);
        field->SetEntity(entity);
        em.Persist(field.GetPtr());
        return field;
    }
    OrmModel::XCollection Collection(const char* name)
    {
        OrmModel::XCollection collection;
        collection->SetName(name);
        collection->SetLocalName(name);
        collection->SetModule(module);
        em.Persist(collection.GetPtr());
        return collection;
    }
    template <class TRepository>
    TRepository& Repository()
    {
        return OrmModel::RelationSupport::Repository<TRepository>(em);
    }

    // Held by reference, so the manager must outlive this object.
    ModelTest::CModelEntityManager& em;
    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XProject project{new OrmModel::CProject()};
    OrmModel::XModule module{new OrmModel::CModule()};
};

// Wraps one text as a one-element list; row must not be null, as a std::string is built from it.
inline std::vector<std::string> One(const char* row)
{
    return std::vector<std::string>{row};
}
} // namespace RelationTest
