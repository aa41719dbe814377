#include "EditorBase/OrmModel/CDeletedObjectRepository.h"
#include "EditorBase/OrmModel/CUndoRedoAction.h"
#include "EditorBase/OrmModel/CUndoRedoActionRepository.h"
#include "EditorBase/OrmModel/DeletedObject.h"
#include "EditorBase/OrmModel/UndoRedoAction.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <string>

namespace OrmModel
{
namespace
{
bool SameText(const XString& a, const XString& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    return std::string(a.GetString(), a.GetLength()) == std::string(b.GetString(), b.GetLength());
}
} // namespace

bool CDeletedObjectRepository::GetAndClearListOfDeletedObjectUids(std::list<long>& uids, long projectId)
{
    using Record = ProjectModelInternals::DeletedObject;
    Velkor::Orm::IOrmEntityManager& manager = GetEntityManager();
    Velkor::Orm::CQueryBuilder builder = manager.GetQueryBuilder();
    builder.SelectField<Record::ObjectUid>("do", "uid");
    builder.FromEntity<Record>("do");
    builder.GetConditions().AddFieldCondition<Record::OwnerProjectId>("do", projectId, Velkor::Orm::enmOperatorEqual);
    Velkor::Orm::XArrayResult rows = builder.CreateQuery().GetArrayResult(Velkor::kNullInteger);
    for (size_t i = 0; rows.Get() && i < rows->GetRowsCount(); ++i)
        uids.push_back(rows->GetRowData(i, "uid").AsLong(true));
    if (!uids.empty())
        manager.GetDatabaseConnection()->QueryFmt("DELETE FROM [DeletedObject] WHERE OwnerProject_id = %d",
                                                  static_cast<int>(projectId));
    return true;
}

XUndoRedoAction CUndoRedoActionRepository::GetLastAction()
{
    using Action = ProjectModelInternals::UndoRedoAction;
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectEntity("e");
    builder.FromEntity<Action>("e");
    builder.AddOrderBy<Action::Id>("e", false, Velkor::Orm::DataTypes::enmDataTypeNone);
    XUndoRedoAction last;
    last.Attach(builder.CreateQuery().GetSingleResult(true).GetPtr());
    return last;
}

bool CUndoRedoActionRepository::ExistsLastAction(XString objectName, long objectId, XString action)
{
    XUndoRedoAction last = GetLastAction();
    if (!SameText(last->GetObjectName(), objectName))
        return false;
    if (static_cast<long>(last->GetObjectId()) != objectId)
        return false;
    return SameText(last->GetAction(), action);
}
} // namespace OrmModel
