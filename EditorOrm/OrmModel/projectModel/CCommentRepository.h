#pragma once

// The repository of the table Comment.

#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CCommentBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CCommentRepository : public CNotifyDeleteRepository<BaseObjects::CCommentBaseRepository, CComment>
{
};
} // namespace OrmModel
