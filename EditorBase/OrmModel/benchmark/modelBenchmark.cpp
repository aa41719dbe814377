// Builds a project of 1,000 entities with 10 fields each and 1,500 associations with their
// field pairs on a shared in-memory store, flushes it, then reloads it in a fresh entity
// manager and walks every list of the model (modules, entities, fields, both association lists
// of an entity, an association's pairs and both pair lists of a field). Prints the time of
// each phase, the queries of the walk and the peak resident memory after each phase.
//   OrmModel_benchmark

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const int kEntities = 1000;
const int kFieldsPerEntity = 10;
const int kAssociations = 1500;

typedef std::chrono::steady_clock Clock;

double Ms(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peak resident memory of the process so far, in MiB.
double PeakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

int g_uid = 0;

template <class THandle>
void Identify(THandle& object, OrmModel::XProject project)
{
    ++g_uid;
    object->SetUid(g_uid);
    object->SetUuid(XString::FromInt(g_uid));
    object->SetOwnerProject(project);
}
} // namespace

int main()
{
    ModelTest::CModelStore store("modelBenchmark");
    Clock::time_point start = Clock::now();
    double buildMs = 0, flushMs = 0;
    {
        ModelTest::CModelEntityManager em(store);
        OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
        OrmModel::XMvcFramework mvc(new OrmModel::CMvcFramework());
        OrmModel::XProjectCfg cfg(new OrmModel::CProjectCfg());
        OrmModel::XProject project(new OrmModel::CProject());
        orm->SetName("Doctrine2");
        mvc->SetName("Without MVC");
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        project->SetUid(++g_uid);
        project->SetUuid("project");
        project->SetProjectCfg(cfg);
        OrmModel::XModule module(new OrmModel::CModule());
        Identify(module, project);
        module->SetName("Module");
        module->SetLocalName("Module");
        project->AddModules(module);
        for (Velkor::Orm::IOrmObject* object : std::vector<Velkor::Orm::IOrmObject*>{
                 orm.GetPtr(), mvc.GetPtr(), cfg.GetPtr(), project.GetPtr(), module.GetPtr()})
            em.Persist(object);

        std::vector<OrmModel::XEntity> entities;
        std::vector<std::vector<OrmModel::XField>> fields(kEntities);
        for (int e = 0; e < kEntities; ++e)
        {
            OrmModel::XEntity entity(new OrmModel::CEntity());
            Identify(entity, project);
            const XString name = XString("Entity") + XString(XString::FromInt(e));
            entity->SetName(name);
            entity->SetLocalName(name);
            module->AddEntities(entity);
            em.Persist(entity.GetPtr());
            for (int f = 0; f < kFieldsPerEntity; ++f)
            {
                OrmModel::XField field(new OrmModel::CField());
                Identify(field, project);
                field->SetName(XString("field") + XString(XString::FromInt(f)));
                field->SetSortOrder(f);
                entity->AddFields(field);
                em.Persist(field.GetPtr());
                fields[e].push_back(field);
            }
            entities.push_back(entity);
        }
        for (int a = 0; a < kAssociations; ++a)
        {
            const int from = a % kEntities, to = (a * 7 + 1) % kEntities;
            OrmModel::XAssociation association(new OrmModel::CAssociation());
            Identify(association, project);
            association->SetFromEntity(entities[from]);
            association->SetToEntity(entities[to]);
            em.Persist(association.GetPtr());
            OrmModel::XAssociationField pair(new OrmModel::CAssociationField());
            Identify(pair, project);
            pair->SetAssociation(association);
            pair->SetFromField(fields[from][0]);
            pair->SetToField(fields[to][1 + a % (kFieldsPerEntity - 1)]);
            em.Persist(pair.GetPtr());
        }
        buildMs = Ms(start);
        start = Clock::now();
        em.Flush();
        flushMs = Ms(start);
    }
    const double afterFlush = PeakMiB();

    start = Clock::now();
    size_t visited = 0;
    size_t queries = 0;
    {
        ModelTest::CModelEntityManager em(store);
        OrmModel::RepositoryList repositories(em);
        em.ResetTrace();
        OrmModel::XProject project = repositories.GetProjectRepository().GetById(1);
        OrmModel::XModuleArray modules = project->GetModules(false);
        for (size_t m = 0; m < modules->GetCount(); ++m)
        {
            OrmModel::XEntityArray entities = modules->GetAt(m)->GetEntities(false);
            for (size_t e = 0; e < entities->GetCount(); ++e)
            {
                OrmModel::CEntity* entity = entities->GetAt(e);
                OrmModel::XFieldArray fields = entity->GetFields(false);
                for (size_t f = 0; f < fields->GetCount(); ++f)
                {
                    OrmModel::CField* field = fields->GetAt(f);
                    visited += 1 + field->GetAssociationFromField(false)->GetCount() +
                               field->GetAssociationToField(false)->GetCount();
                }
                OrmModel::XAssociationArray from = entity->GetFromAssociations(false);
                for (size_t a = 0; a < from->GetCount(); ++a)
                    visited += 1 + from->GetAt(a)->GetAssociationFields(false)->GetCount();
                visited += 1 + entity->GetToAssociations(false)->GetCount();
            }
        }
        queries = em.Queries();
    }
    const double walkMs = Ms(start);
    std::printf("entities %d, fields %d, associations %d with one field pair each\n", kEntities,
                kEntities * kFieldsPerEntity, kAssociations);
    std::printf("build   %9.1f ms\n", buildMs);
    std::printf("flush   %9.1f ms   peak %.1f MiB\n", flushMs, afterFlush);
    std::printf("reload and walk %9.1f ms   %zu objects visited, %zu queries   peak %.1f MiB\n", walkMs, visited,
                queries, PeakMiB());
    return 0;
}
