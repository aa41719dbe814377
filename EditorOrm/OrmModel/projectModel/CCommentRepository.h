#pragma once

// The repository of the table Comment.

#include "EditorOrm/OrmModel/projectModel/CCommentBaseRepository.h"

namespace OrmModel
{
class CCommentRepository : public BaseObjects::CCommentBaseRepository
{
};
} // namespace OrmModel
