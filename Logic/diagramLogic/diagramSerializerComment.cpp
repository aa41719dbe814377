/*
 * Loads comments as text boxes, supplies default colours, feeds the boxes to the automatic layout
 * and writes their geometry and parent back. ConstructQuery fixes the column aliases that the
 * later steps read by name, some here and some inside the shared box templates.
 * CheckAndComputeMissingData works on the same row set that FillDiagram takes, so it belongs
 * between the query and the fill. The class holds no data of its own in these methods; what they
 * need arrives as arguments.
 */
#include "Logic/diagramLogic/diagramSerializerComment.h"

#include "Diagram/ERD/Comment.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/Comment.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerBox.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{
using namespace DiagramBox;
using PM = OrmModel::ProjectModel;

void CDiagramSerializerComment::ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty)
{
    builder.SelectField<PM::Comment::Id>("c", "id");
    builder.SelectField<PM::Comment::Uid>("c", "uid");
    // A comment carries two possible parents: uidParent1 is its module and uidParent2 its region.
    // FillAutoArranger names uidParent1 explicitly, so renaming this alias means changing that
    // call too.
    builder.SelectField<PM::Module::Uid>("m", "uidParent1");
    builder.SelectField<PM::Region::Uid>("r", "uidParent2");
    builder.SelectField<PM::Comment::Caption>("c", "caption");
    // The description column travels under the alias "text", which the fill callback reads for the
    // body of the box; the caption becomes its name.
    builder.SelectField<PM::Comment::Description>("c", "text");
    builder.SelectField<PM::Comment::VisSizeX>("c", "sizeX");
    builder.SelectField<PM::Comment::VisSizeY>("c", "sizeY");
    builder.SelectField<PM::Comment::VisSizeX2>("c", "sizeX2");
    builder.SelectField<PM::Comment::VisSizeY2>("c", "sizeY2");
    builder.SelectField<PM::Comment::VisPositionX>("c", "positionX");
    builder.SelectField<PM::Comment::VisPositionY>("c", "positionY");
    builder.SelectField<PM::Comment::VisBgColor>("c", "colorBg");
    builder.SelectField<PM::Comment::VisTxtColor>("c", "colorTxt");
    builder.SelectField<PM::Comment::TmpDirtyFlag>("c", "dirtyFlag");
    builder.FromEntity<PM::Comment>("c");
    builder.JoinEntity<PM::Comment::Associations::Module>("m", "c");
    builder.JoinEntity<PM::Comment::Associations::Region>("r", "c");
    Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
    conditions.AddFieldCondition<PM::Comment::OwnerProjectId>("c", projectId, Velkor::Orm::enmOperatorEqual);
    // A partial reload narrows the project's rows to comments flagged 1. Unlike a collection line,
    // a comment has no parent flag in its query, so a change to its module or region alone does
    // not select it.
    if (onlyDirty)
        conditions.AddFieldCondition<PM::Comment::TmpDirtyFlag>("c", 1, Velkor::Orm::enmOperatorEqual);
}

void CDiagramSerializerComment::CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                                           CDiagramSerializerFixMissingValues& fixer)
{
    // Background and text colour are handled by separate calls, each pairing a row alias with the
    // type name of the model field it came from. The pair must stay matched, or a default would be
    // recorded against the wrong field.
    DefaultColour(rows, fixer, "colorBg", typeid(PM::Comment::VisBgColor).name(),
                  CDiagramColorGenerator::GetDefaultCommentBackgroundColor());
    DefaultColour(rows, fixer, "colorTxt", typeid(PM::Comment::VisTxtColor).name(),
                  CDiagramColorGenerator::GetDefaultCommentTextColor());
}

void CDiagramSerializerComment::FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                            stLoaderSettings& settings, stDiagramLoaderGroupInitter& initter,
                                            bool& changed)
{
    // The template does the work common to text boxes and calls back for the content of each one.
    // The callback captures the rows by reference, so it may be used only while this call is
    // running.
    TextBoxFill<Diagram::ERD::CComment>(*this, model, rows, settings, initter, changed,
                                        "Error while creating comment with uid [%d]",
                                        [&rows](Diagram::ERD::CComment& box, size_t row) {
                                            // A row without a caption or text yields an empty
                                            // string, so the setters still run and a box that had
                                            // content before is cleared instead of keeping the old
                                            // words.
                                            box.SetName(TextOrEmpty(rows, row, "caption").AsQString(true));
                                            box.SetText(TextOrEmpty(rows, row, "text").AsQString(true));
                                        });
}

void CDiagramSerializerComment::FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                                                 Area::CAreaManager& areas)
{
    // The alias given here must be the one ConstructQuery uses for the module. Comments say
    // uidParent1, while the entity serializer says uidParent for the same role.
    LayoutInput<Diagram::ERD::CComment>(model, rows, areas, "uidParent1",
                                        "Integrity error, can't find object with uuid [%d]");
}

void CDiagramSerializerComment::SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject)
{
    StoreGeometry<Diagram::ERD::CComment, OrmModel::XComment>(object, modelObject);
}

void CDiagramSerializerComment::ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object,
                                                          Velkor::Orm::XOrmObjectBase& parent,
                                                          Velkor::Orm::StaticObjectType parentType)
{
    // The parent comes as a general ORM object, so its type key is passed along to tell which kind
    // of parent it is; the text is the message for a kind that is not known.
    Reparent<OrmModel::XComment>(object, parent, parentType, "Unknown parent object of a comment");
}

Velkor::Orm::StaticObjectType CDiagramSerializerComment::GetEntityType()
{
    return typeid(PM::Comment).name();
}

void CDiagramSerializerComment::FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings)
{
    BoxMenu(*this, object, settings, "CommentEdit", "CommentRemove");
}

} // namespace Logic
