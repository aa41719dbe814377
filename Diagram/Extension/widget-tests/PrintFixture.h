#pragma once

// An entity-relationship model for the printing and widget tests: 1000 x 400 units (zero left and
// top extents) with two entity boxes, at x 100 to 200 and 700 to 800, bound to a Qt editor.

#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerEditorZurn.h"

#include <memory>

namespace WidgetTest
{
struct ErdModel
{
    // No size means a model made without layout (0 x 0); no editor leaves the model unbound.
    // The editor given, if any, is taken over in place of a read-only one.
    explicit ErdModel(double width = 1000, double height = 400, bool boxes = true, bool withEditor = true,
                      Diagram::Extension::CManagerEditorZurn* editorToUse = nullptr)
    {
        model = new Diagram::ERD::CModel();
        model->m_name = QStringLiteral("Printed model");
        if (width > 0 || height > 0)
            model->SetSize(width, height);
        if (boxes)
        {
            first = AddTable(QStringLiteral("A"), 100, 100);
            second = AddTable(QStringLiteral("B"), 700, 100);
        }
        if (withEditor)
        {
            editor.reset(editorToUse ? editorToUse : new Diagram::Extension::CManagerEditorZurn(true));
            editor->SetNewDiagram(model, true);
            bound = true;
        }
        // Initialising raises the size to the minimum; a model never laid out keeps 0 x 0.
        if (width == 0 && height == 0)
        {
            model->SetMinSize(0, 0);
            model->SetSize(0.0, 0.0);
        }
    }
    ~ErdModel()
    {
        // The editor deletes the model it holds.
        if (!bound)
            model->Delete();
    }
    Diagram::ERD::CTable* AddTable(QString const& name, double x, double y)
    {
        auto* table = new Diagram::ERD::CTable(0);
        table->m_name = name;
        table->SetMinSize(100, 50);
        table->SetPosition(x, y);
        model->AddChild(table);
        return table;
    }

    std::unique_ptr<Diagram::Extension::CManagerEditorZurn> editor;
    Diagram::ERD::CModel* model = nullptr;
    bool bound = false;
    Diagram::ERD::CTable* first = nullptr;
    Diagram::ERD::CTable* second = nullptr;
};
} // namespace WidgetTest
