#pragma once

// A configuration with its project on a unique in-memory model store, and small builders of
// attribute-type trees.

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeRepository.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "testing/vkTestExceptions.h"
#include "vkCore/vkExceptions/exception.h"

#include <functional>
#include <string>
#include <vector>

namespace OrmAttributeTest
{
using ModelTest::CModelEntityManager;
using ModelTest::CModelStore;

// "(null)" for the null string, so that null and empty texts are told apart.
inline std::string Shown(const XString& text)
{
    return text.IsNull() ? std::string("(null)") : std::string(text.GetString());
}

using VkTest::MessageOf;

// One configuration (Doctrine2 without MVC) and a project that owns it, persisted; a further
// one of a test gets its own index, framework names and project uid.
struct CConfigured
{
    explicit CConfigured(CModelEntityManager& manager, int index = 1) : em(manager)
    {
        const std::string suffix = index == 1 ? std::string() : " " + std::to_string(index);
        orm->SetName(("Doctrine2" + suffix).c_str());
        mvc->SetName(("Without MVC" + suffix).c_str());
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        project->SetName(("Shop" + suffix).c_str());
        project->SetUid(index);
        project->SetUuid(("00000000-0000-4000-8000-00000000000" + std::to_string(index % 10)).c_str());
        project->SetIsClosed(0);
        project->SetTmpDirtyFlag(0);
        project->SetTmpModifiedFlag(0);
        project->SetProjectCfg(cfg);
        cfg->SetOwnerProject(project);
        for (Velkor::Orm::IOrmObject* object :
             {static_cast<Velkor::Orm::IOrmObject*>(orm.GetPtr()), static_cast<Velkor::Orm::IOrmObject*>(mvc.GetPtr()),
              static_cast<Velkor::Orm::IOrmObject*>(cfg.GetPtr()),
              static_cast<Velkor::Orm::IOrmObject*>(project.GetPtr())})
            em.Persist(object);
    }

    OrmModel::CAttributeTypeRepository& Types()
    {
        OrmModel::CAttributeTypeRepository& repository = OrmModel::RepositoryList(em).GetAttributeTypeRepository();
        return repository;
    }
    OrmModel::CAttributeRepository& Attributes() { return OrmModel::RepositoryList(em).GetAttributeRepository(); }

    // A type of that class and type text under parent (top level when empty).
    OrmModel::XAttributeType Type(OrmModel::XAttributeType parent, const char* name, const char* classText,
                                  const char* typeText = nullptr)
    {
        OrmModel::XAttributeType type = Types().CreateAttributeType(cfg, parent, name);
        type->SetClass(classText ? XString(classText) : String::NullString());
        type->SetType(typeText ? XString(typeText) : String::NullString());
        return type;
    }

    CModelEntityManager& em;
    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XProject project{new OrmModel::CProject()};
};

// A project with its configuration, a module and an entity, written.
struct COwnedEntity
{
    explicit COwnedEntity(const char* name) : store(name), em(store), c(em)
    {
        module->SetName("Model");
        module->SetLocalName("Model");
        module->SetProject(c.project);
        entity->SetName("User");
        entity->SetLocalName("User");
        entity->SetModule(module);
        em.Persist(module.GetPtr());
        em.Persist(entity.GetPtr());
        em.Flush();
    }
    std::vector<std::string> Rows(const std::string& sql) { return store.keeper.Rows(sql.c_str()); }

    CModelStore store;
    CModelEntityManager em;
    CConfigured c;
    OrmModel::XModule module{new OrmModel::CModule()};
    OrmModel::XEntity entity{new OrmModel::CEntity()};
};
} // namespace OrmAttributeTest
