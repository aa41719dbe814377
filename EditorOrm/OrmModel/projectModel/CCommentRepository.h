#pragma once

// The repository of the table Comment: comments made in a module.

#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CCommentBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CCommentRepository : public CNotifyDeleteRepository<BaseObjects::CCommentBaseRepository, CComment>
{
public:
    // A new persisted comment; there is no look-up by caption.
    XComment Create(XModule module, XString caption);
};
} // namespace OrmModel
