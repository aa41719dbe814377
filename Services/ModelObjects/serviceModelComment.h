#pragma once

// The editing service of comments: creation in a module or region and refresh from the
// configuration's templates, the comment datapack of an editor with its validation and commit,
// removal, and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CCommentModelService : public CEditedObjectCoreAttributes<CCommentModelService>
{
public:
    // The region is the template's parent when a region id is given, else the module. Raises
    // "Can't create comment without correct module/region object" when no module is found, or
    // when the region id names no region, before anything is written.
    OrmModel::XComment CreateNewCommentByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId,
                                                  long regionId);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the comment.
    void UpdateCommentByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XComment comment);

    bool InitializeCommentDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find Comment with ID = %d". With the flag, a comment without caption or
    // colours gets the defaults on the object, unflushed.
    bool GenerateCommentDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                 long commentId, bool fillDefaults);
    // Raises "Comment is NULL. Invalid Comment ID = [%s]"; never creates a comment.
    long CommitCommentDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);
    Velkor::XValidatorResult ValidateCommentDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapackRow& row);

    // Both raise "Can't find Comment with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long commentId);
    bool RemoveComment(Velkor::Orm::IOrmEntityManager& entityManager, long commentId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CCommentModelService> kEditedObjectRow;
};
} // namespace Services
