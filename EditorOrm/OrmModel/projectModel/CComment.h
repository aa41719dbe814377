#pragma once

// The model class of a row of the table Comment.

#include "EditorOrm/OrmModel/projectModel/CBaseComment.h"

namespace OrmModel
{
class CComment : public BaseObjects::CBaseComment
{
};
} // namespace OrmModel
