// The related-object finder over objects linked in memory; the model's maps come from a store.
#include "Logic/modelLogic/rootTypesHelper.h"

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/ApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorBase/OrmModel/DeletedObject.h"

#include <gtest/gtest.h>

namespace
{
using Velkor::Orm::StaticObjectType;
using Velkor::Orm::XOrmObjectBase;

XOrmObjectBase Handle(Velkor::Orm::IOrmObject* object)
{
    XOrmObjectBase handle;
    handle.Attach(object);
    return handle;
}
} // namespace

TEST(RelatedObjectFinder, FollowsOwnedAssociationsWithinTheSearchModule)
{
    ModelTest::CModelStore store("relatedFinder");
    ModelTest::CModelEntityManager em(store);
    OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
    OrmModel::XProjectCfg cfg(new OrmModel::CProjectCfg());
    OrmModel::XApplicationSetting setting(new OrmModel::CApplicationSetting());
    OrmModel::XProject project(new OrmModel::CProject());
    OrmModel::XModule module(new OrmModel::CModule());
    OrmModel::XEntity entity(new OrmModel::CEntity());
    OrmModel::XField field(new OrmModel::CField());
    cfg->SetOrm(orm);
    setting->SetProjectCfg(cfg);
    project->SetProjectCfg(cfg);
    module->SetProject(project);
    module->SetOwnerProject(project);
    entity->SetModule(module);
    entity->SetOwnerProject(project);
    field->SetEntity(entity);
    field->SetOwnerProject(project);

    using PM = OrmModel::ProjectModel;
    using PC = OrmModel::ProjectConfiguration;
    const StaticObjectType fieldType = PM::Field::Get().GetStaticObjectType();
    const StaticObjectType settingType = PC::ApplicationSetting::Get().GetStaticObjectType();
    const StaticObjectType cfgType = PC::ProjectCfg::Get().GetStaticObjectType();
    const StaticObjectType ormType = OrmModel::ApplicationConfiguration::OrmFramework::Get().GetStaticObjectType();
    const struct
    {
        Velkor::Orm::IOrmObject* start;
        StaticObjectType startType;
        StaticObjectType wanted;
        const char* module;
        Velkor::Orm::IOrmObject* expected;
    } cases[] = {
        {field.GetPtr(), fieldType, PM::Module::Get().GetStaticObjectType(), "", module.GetPtr()},
        {field.GetPtr(), fieldType, PM::Project::Get().GetStaticObjectType(), "ProjectModel", project.GetPtr()},
        {entity.GetPtr(), PM::Entity::Get().GetStaticObjectType(), PM::Entity::Get().GetStaticObjectType(), "",
         entity.GetPtr()},
        // Reaching the wanted kind in another module is allowed; walking on through it is not.
        {field.GetPtr(), fieldType, cfgType, "ProjectModel", cfg.GetPtr()},
        {field.GetPtr(), fieldType, ormType, "ProjectModel", nullptr},
        {field.GetPtr(), fieldType, ormType, "", orm.GetPtr()},
        {setting.GetPtr(), settingType, cfgType, "ProjectModel", nullptr},
        {setting.GetPtr(), settingType, cfgType, "", cfg.GetPtr()},
        {cfg.GetPtr(), cfgType, cfgType, "ProjectModel", cfg.GetPtr()},
        // Nothing leads there: the walk ends although the model's associations form cycles.
        {field.GetPtr(), fieldType, OrmModel::ProjectModelInternals::DeletedObject::Get().GetStaticObjectType(), "",
         nullptr},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        Logic::CRelatedObjectFinder finder(c.wanted, em);
        finder.SetSearchModuleName(XString(c.module));
        EXPECT_EQ(c.expected, finder.SearchObjectInPath(Handle(c.start), c.startType).GetPtr()) << "case " << row;
        ++row;
    }
}

TEST(ParentObjectFinder, ClimbsRelatedObjectsAndDirectParentsToTheWantedKind)
{
    ModelTest::CModelStore store("parentFinder");
    ModelTest::CModelEntityManager em(store);
    OrmModel::XProjectCfg cfg(new OrmModel::CProjectCfg());
    OrmModel::XProject project(new OrmModel::CProject());
    OrmModel::XModule module(new OrmModel::CModule());
    OrmModel::XEntity user(new OrmModel::CEntity());
    OrmModel::XEntity group(new OrmModel::CEntity());
    OrmModel::XField field(new OrmModel::CField());
    OrmModel::XAssociation association(new OrmModel::CAssociation());
    project->SetProjectCfg(cfg);
    module->SetProject(project);
    user->SetModule(module);
    group->SetModule(module);
    field->SetEntity(user);
    association->SetFromEntity(user);
    association->SetToEntity(group);

    using PM = OrmModel::ProjectModel;
    const StaticObjectType projectType = PM::Project::Get().GetStaticObjectType();
    const StaticObjectType entityType = PM::Entity::Get().GetStaticObjectType();
    const struct
    {
        Velkor::Orm::IOrmObject* start;
        StaticObjectType wanted;
        const char* hint;
        Velkor::Orm::IOrmObject* expected;
    } cases[] = {
        {field.GetPtr(), projectType, "", project.GetPtr()},
        {association.GetPtr(), projectType, "inverse", project.GetPtr()},
        {field.GetPtr(), PM::Module::Get().GetStaticObjectType(), "", module.GetPtr()},
        {user.GetPtr(), entityType, "", user.GetPtr()},
        {project.GetPtr(), projectType, "", project.GetPtr()},
        // The relation gives the end the hint names; without one, its direct parent.
        {association.GetPtr(), entityType, "inverse", group.GetPtr()},
        {association.GetPtr(), entityType, "owner", user.GetPtr()},
        {association.GetPtr(), entityType, "", user.GetPtr()},
        // A project's direct parent is its configuration, which has none above it.
        {field.GetPtr(), OrmModel::ProjectConfiguration::ProjectCfg::Get().GetStaticObjectType(), "", cfg.GetPtr()},
        {project.GetPtr(), PM::Module::Get().GetStaticObjectType(), "", nullptr},
        {cfg.GetPtr(), projectType, "", nullptr},
        {nullptr, projectType, "", nullptr},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        Logic::CParentObjectFinder finder(em, c.wanted);
        EXPECT_EQ(c.expected, finder.SearchObjectInPath(Handle(c.start), XString(c.hint)).GetPtr()) << "case " << row;
        ++row;
    }
}
