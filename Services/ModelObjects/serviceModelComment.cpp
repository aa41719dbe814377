/*
 * Creates comments from a template under a module or region, and moves their caption, description
 * and colours between the stored object and a one-row datapack. An editor's round starts with
 * defining the columns, then fills the row from the object, validates it and commits it; the
 * commit stores the object and then refreshes it from the template. The static row of method
 * pointers gives the core attributes the same steps, so a change to one of these methods reaches
 * both ways of editing.
 */
#include "Services/ModelObjects/serviceModelComment.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelPlacedObjects.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CCommentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "vkCore/vkExceptions/exception.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// Returns an empty handle for an unknown id. The commit relies on that to raise its own message,
// while the other callers go through GetComment.
OrmModel::XComment FindComment(Velkor::Orm::IOrmEntityManager& entityManager, long commentId)
{
    return Load<OrmModel::XComment>(entityManager, OrmModel::RepositoryList(entityManager).GetCommentRepository(),
                                    commentId);
}

OrmModel::XComment GetComment(Velkor::Orm::IOrmEntityManager& entityManager, long commentId)
{
    return Existing(FindComment(entityManager, commentId), "Can't find Comment with ID = %d", commentId);
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kCommentAttributes = {
    {"caption", "string", nullptr, "Comment name."},
    {"description", "string", nullptr, "Comment description. It is not exported to the schema definition files."},
};
} // namespace

// Passes the column definition, the fill, the check and the commit to the shared core attribute
// code as member pointers, along with the attribute list above. A change to the signature of one
// of these methods has to fit the row's type too.
const SEditedObjectRow<CCommentModelService> CCommentModelService::kEditedObjectRow(
    &CCommentModelService::InitializeCommentDatapack, &CCommentModelService::GenerateCommentDatapack, nullptr,
    &CCommentModelService::ValidateCommentDatapackRow, &CCommentModelService::CommitCommentDatapackRow, nullptr, false,
    &kCommentAttributes);

OrmModel::XComment CCommentModelService::CreateNewCommentByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                    long moduleId, long regionId)
{
    // Resolves both ids at once. The module is needed even for a comment in a region, because its
    // marks are handed to the template.
    stPlacement placement = PlacementOf(entityManager, moduleId, regionId);
    // A region id that names no region would hand the template service an empty parent.
    if (!placement.Found(regionId))
        VK_THROW_EXCEPTION_MSG("Can't create comment without correct module/region object");
    OrmModel::XComment comment;
    // The template service returns a handle of the base type, so its pointer is attached to a
    // comment handle for the caller.
    comment.Attach(
        CreateUnder(entityManager, placement.Parent(), ModuleMarks(placement.module), "comment", NullText()).GetPtr());
    return comment;
}

void CCommentModelService::UpdateCommentByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   OrmModel::XComment comment)
{
    OrmModel::XModule module = comment->GetModule(false);
    // The module's marks are extended with the comment's own caption, which a new comment doesn't
    // have yet; creation passes the module's marks alone.
    std::map<XString, XString> marks = ModuleMarks(module);
    marks[XString("comment")] = comment->GetCaption();
    // The loader places the object under the parent's region: a comment in a region keeps it.
    OrmModel::XRegion region = comment->GetRegion(false);
    UpdateUnder(entityManager, region.IsEmpty() ? Base(module) : Base(region), marks, "comment", Base(comment));
}

bool CCommentModelService::InitializeCommentDatapack(Velkor::CDatapack& datapack)
{
    // The three ids are hidden. The names of the four editable columns are the ones that the fill,
    // the check and the commit use to reach their values.
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("moduleId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("regionId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("caption"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-text"), DatapackDataType::Integer, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-background"), DatapackDataType::Integer, DatapackColumnType::Editable);
    return true;
}

// Defines no columns itself, unlike the embedded and collection member services, so
// InitializeCommentDatapack has to run on the datapack first.
bool CCommentModelService::GenerateCommentDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& datapack, long commentId, bool fillDefaults)
{
    // Rows are cleared before the lookup, so an unknown id raises and leaves the datapack without
    // its earlier rows.
    datapack.Clear(true);
    OrmModel::XComment comment = GetComment(entityManager, commentId);
    if (fillDefaults)
    {
        // Each value is tested apart: a comment with a caption and no colours keeps its caption
        // and gets both default colours. The defaults have to be set before the row is filled,
        // because the row reads them back from the object.
        if (comment->GetCaption().IsNullOrEmpty())
            comment->SetCaption(VK_SERVICE_TR("Unnamed Comment"));
        if (comment->GetVisTxtColor().IsNullOrEmpty())
            comment->SetVisTxtColor(CColorsService().GetDefaultCommentTextColor());
        if (comment->GetVisBgColor().IsNullOrEmpty())
            comment->SetVisBgColor(CColorsService().GetDefaultCommentBackgroundColor());
    }
    OrmModel::XModule module = comment->GetModule(false);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(comment->GetId()));
    // A comment without a module is allowed here and gets NullText as its module id.
    row->SetInitialValueString(XString("moduleId"), module.IsEmpty() ? NullText() : XString::FromLong(module->GetId()));
    row->SetInitialValueString(XString("caption"), comment->GetCaption());
    row->SetInitialValueString(XString("description"), comment->GetDescription());
    row->SetInitialValueString(XString("color-text"), comment->GetVisTxtColor());
    row->SetInitialValueString(XString("color-background"), comment->GetVisBgColor());
    return true;
}

long CCommentModelService::CommitCommentDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                    Velkor::CDatapackRow& row)
{
    OrmModel::XComment comment =
        RowObject(entityManager, row, FindComment, "Comment is NULL. Invalid Comment ID = [%s]");
    // The four values are written whether they were edited or not, so the row has to hold the
    // stored value of a column that was left alone.
    comment->SetCaption(row.GetValue(XString("caption")));
    comment->SetDescription(row.GetValue(XString("description")));
    comment->SetVisTxtColor(row.GetValue(XString("color-text")));
    comment->SetVisBgColor(row.GetValue(XString("color-background")));
    // The new caption is already on the object when the refresh runs, so the template's "comment"
    // mark carries the new text and not the old one.
    return StoreAndUpdate(entityManager, *this, &CCommentModelService::UpdateCommentByTemplate, comment);
}

Velkor::XValidatorResult CCommentModelService::ValidateCommentDatapackRow(Velkor::Orm::IOrmEntityManager&,
                                                                          Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    // Null and empty captions both fail. The description and the colours are accepted as they are,
    // and the store isn't consulted.
    if (row.GetValue(XString("caption")).IsNullOrEmpty())
        AddError(result, "name", VK_SERVICE_TR("Please enter comment caption"));
    return result;
}

Velkor::Services::XDataCommandResult
CCommentModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long commentId)
{
    // The caption fills the placeholder in the question. An unknown id raises before a question is
    // built.
    return RemoveQuestion(VK_SERVICE_TR("Remove Comment"),
                          VK_SERVICE_TR("Do you want to remove comment [%ts] from your model?"),
                          GetComment(entityManager, commentId)->GetCaption());
}

bool CCommentModelService::RemoveComment(Velkor::Orm::IOrmEntityManager& entityManager, long commentId)
{
    return Remove(entityManager, GetComment(entityManager, commentId));
}
} // namespace Services
