/*
 * Gives the editor tests a diagram, a recording editor and short ways to add boxes. A test adds
 * its boxes, calls Start and then checks what the editor recorded.
 */
#pragma once

#include "Diagram/Core/tests/EditorDouble.h"

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"

#include <gtest/gtest.h>

#include <utility>

namespace DiagramTest
{
using namespace Diagram;

// A box with a context menu.
class MenuBox : public CObjectRectangle, public IObjectContextMenu
{
public:
    MenuBox() : IObjectContextMenu(this) {}
};

// A diagram bound to a recording editor; the diagram is deleted before the editor.
class EditorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (diagram)
            diagram->Delete();
    }
    template <class T = CObjectRectangle, class Parent>
    T* AddBox(Parent* parent, double left, double top, double right, double bottom)
    {
        auto* box = new T();
        box->SetRectangle(left, top, right, bottom);
        // Turned on so that selection changes of the box are reported; a test can switch it off
        // again.
        box->SetNotifyEditor(true);
        parent->AddChild(box);
        return box;
    }
    template <class T = CObjectRectangle>
    T* AddBox(double left, double top, double right, double bottom)
    {
        return AddBox<T>(diagram, left, top, right, bottom);
    }
    void Start(double width = 1000, double height = 1000)
    {
        diagram->SetSize(width, height);
        diagram->Init(&editor);
        // Drops what was recorded during setup, so a test sees just the changes it makes itself.
        editor.ClearRecords();
    }

    RecordingEditor editor;
    CDiagram* diagram = new CDiagram();
};
} // namespace DiagramTest
