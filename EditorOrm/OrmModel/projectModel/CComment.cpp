/*
 * Identifies a comment by its type label and its caption.
 */
#include "EditorOrm/OrmModel/projectModel/CComment.h"

namespace OrmModel
{
XString CComment::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Comment", GetCaption());
}
} // namespace OrmModel
