/*
 * Builds a small fixed diagram in memory and renders it twice, reporting failure as text. The
 * model from CreateSelfTestModel is meant for DrawSelfTestImages, which hands it to a local editor
 * before drawing. Both renderers draw that same model, and its border flag is switched between the
 * two passes.
 */
#include "Diagram/Extension/SelfTestDiagram.h"

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerEditorZurn.h"

#include <QStringList>

#include <memory>

namespace Diagram
{
namespace Extension
{
namespace
{
// Rows are added in the order of columns; the returned pointer lets the caller tie the table into
// a relation.
ERD::CTable* AddTable(ERD::CModel& model, const QString& name, double x, double y, const QStringList& columns)
{
    auto* table = new ERD::CTable(0);
    table->m_name = name;
    table->SetPosition(x, y);
    model.AddChild(table);
    for (const QString& column : columns)
    {
        auto* row = new ERD::CTableChildColumn(0);
        row->m_name = column;
        // The whole name must match: in Role, "ID" gets the image while "Person_ID" does not.
        if (column == QLatin1String("ID"))
            row->m_imageName = QStringLiteral("fieldNotNull");
        table->AddChild(row);
    }
    return table;
}
} // namespace

ERD::CModel* CreateSelfTestModel()
{
    auto* model = new ERD::CModel();
    model->SetSize(1000, 1000);
    ERD::CTable* person =
        AddTable(*model, QStringLiteral("Person"), 100, 100, {QStringLiteral("ID"), QStringLiteral("Name")});
    ERD::CTable* role = AddTable(*model, QStringLiteral("Role"), 300, 150,
                                 {QStringLiteral("ID"), QStringLiteral("Person_ID"), QStringLiteral("Name")});
    // The relation takes both table pointers, so the tables have to exist first.
    auto* relation = new ERD::CForeignKeyRelation(0, person, role);
    relation->m_captionText = QStringLiteral("Person Has Role");
    relation->m_captionChanged = true;
    model->AddChild(relation);
    return model;
}

QString DrawSelfTestImages(ERD::CModel* model, const QString& withBorder, const QString& withoutBorder)
{
    CManagerEditorZurn editor(true);
    editor.SetNewDiagram(model, true);
    if (!editor.GetDiagram())
        return QString();
    auto first = std::make_unique<CManagerDrawImage>(withBorder, 1.0, DrawTypeImage);
    model->Draw(first.get());
    // The flag stays off on the model afterwards, so the bordered pass has to come first.
    model->m_drawBorder = false;
    auto second = std::make_unique<CManagerDrawImage>(withoutBorder, 1.0, DrawTypeImage);
    model->Draw(second.get());
    // Both passes have run by now; if both failed, the first one's text wins.
    const QString reason = !first->IsSucceeded()    ? first->GetErrorText()
                           : !second->IsSucceeded() ? second->GetErrorText()
                                                    : QString();
    second.reset();
    first.reset();
    return reason;
}
} // namespace Extension
} // namespace Diagram
