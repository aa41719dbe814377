/*
 * Builds tables, columns and a relation as one tree under a model, hands that model to an editor
 * and, if the editor then holds a diagram, draws it into two image files. Both draws use the same
 * model object, so a flag changed between them affects the second picture alone.
 */
#include "DrawDiagram.h"

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerEditorZurn.h"

#include <QStringList>

#include <memory>

namespace
{
Diagram::ERD::CTable* AddTable(Diagram::ERD::CModel* model, QString const& name, double x, double y,
                               QStringList const& columns)
{
    auto* table = new Diagram::ERD::CTable(0);
    table->m_name = name;
    table->SetPosition(x, y);
    model->AddChild(table);
    for (QString const& column : columns)
    {
        auto* row = new Diagram::ERD::CTableChildColumn(0);
        row->m_name = column;
        table->AddChild(row);
    }
    return table;
}
} // namespace

void DrawDiagram()
{
    using namespace Diagram;
    auto* model = new ERD::CModel();
    model->SetSize(1000, 1000);
    ERD::CTable* person =
        AddTable(model, QStringLiteral("Person"), 100, 100, {QStringLiteral("ID"), QStringLiteral("Name")});
    ERD::CTable* role = AddTable(model, QStringLiteral("Role"), 300, 150,
                                 {QStringLiteral("ID"), QStringLiteral("Person_ID"), QStringLiteral("Name")});
    // The relation is built from the two table pointers, so both tables must exist first.
    auto* relation = new ERD::CForeignKeyRelation(0, person, role);
    relation->m_captionText = QStringLiteral("Person Has Role");
    relation->m_captionChanged = true;
    model->AddChild(relation);

    auto editor = std::make_unique<Extension::CManagerEditorZurn>(true);
    editor->SetNewDiagram(model, true);
    if (editor->GetDiagram())
    {
        auto first =
            std::make_unique<Extension::CManagerDrawImage>(QStringLiteral("diagram-1.png"), 1.0, DrawTypeImage);
        model->Draw(first.get());
        // Cleared only after the first draw, so diagram-1.png keeps whatever border setting the
        // model had.
        model->m_drawBorder = false;
        auto second =
            std::make_unique<Extension::CManagerDrawImage>(QStringLiteral("diagram-2.png"), 1.0, DrawTypeImage);
        model->Draw(second.get());
        // Both image managers are destroyed here, while the editor that was given the model still
        // exists.
        second.reset();
        first.reset();
    }
}
