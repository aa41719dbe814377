#pragma once

// The repository of the table Project: model objects by table type name and uid or id, the object
// a model object refers to, and project-wide statements run on the store's connection directly.

#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"
#include "vkCore/vkString/nullInteger.h"

#include <cstdint>
#include <list>
#include <set>

namespace OrmModel
{
struct stProjectSummary
{
    XString name;
    XString orm;
    long moduleCount = Velkor::kNullInteger;
    long entityCount = Velkor::kNullInteger;
};

class CProjectRepository : public CNotifyDeleteRepository<BaseObjects::CProjectBaseRepository, CProject>
{
public:
    Velkor::Orm::XOrmObjectBaseArray GetModelObjectsByTypeAndUids(const char* type, std::set<long>& uids);
    Velkor::Orm::XOrmObjectBase GetModelObjectByTypeAndUid(const char* type, long uid);
    Velkor::Orm::XOrmObjectBase GetModelObjectByTypeAndId(const char* type, long id);
    // The object that the object's first link to the table points to, or an empty handle.
    Velkor::Orm::XOrmObjectBase GetRefferedModelObject(Velkor::Orm::IOrmObject* object, const char* type);
    // Queues the object for removal; always true.
    bool RemoveObjectByTypeAndId(const char* type, long id);
    // The names of the project's entities joined by the separator (bound, never written into the
    // statement); the null string for a project without entities.
    XString GetAllEntityNamesCsv(long projectId, XString separator);
    bool GetProjectQuickSummary(long projectId, stProjectSummary& summary);
    std::list<long> GetProjectIdsForRecovery();
    void InvalidateAllDirtyFlags();
    // The largest uid over the project model's tables, 0 when there is none.
    std::uint64_t GetMaximumUidFromWholeDatabase();
    void DeleteProjectCfg(long id);
    void DeleteProject(long id);
};
} // namespace OrmModel
