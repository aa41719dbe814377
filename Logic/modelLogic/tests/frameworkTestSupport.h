#pragma once

// The frameworks the store tests give their project configurations.

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"

namespace ModelTest
{
// An ORM framework "Doctrine2" and an MVC framework "Symfony", not persisted yet.
struct stDoctrineSymfony
{
    stDoctrineSymfony()
    {
        orm->SetName("Doctrine2");
        mvc->SetName("Symfony");
    }
    // Makes them the configuration's frameworks.
    void Configure(OrmModel::XProjectCfg cfg) const
    {
        cfg->SetMvc(mvc);
        cfg->SetOrm(orm);
    }

    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
};
} // namespace ModelTest
