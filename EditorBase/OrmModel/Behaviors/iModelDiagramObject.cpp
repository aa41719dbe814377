/*
 * Answers the related-object lookup with an empty handle unless a class overrides it.
 */
#include "EditorBase/OrmModel/Behaviors/iModelDiagramObject.h"

namespace Logic
{
Velkor::Orm::XOrmObjectBase IModelDiagramObject::GetModelRelatedObject(const char*, XString)
{
    return Velkor::Orm::XOrmObjectBase();
}
} // namespace Logic
