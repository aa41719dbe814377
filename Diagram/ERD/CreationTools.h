/*
 * Declares the creation tools on top of three base tools: one for a rectangle, one for a position
 * and one that collects child objects. The base tools drive the overrides, and a tool adds the
 * choice of class, the order of the ends and the questions to the host. The tools keep a pointer
 * to that host, which has to outlive them. A separate helper at the end wraps the drag of a region
 * and carries its state between two calls.
 */
#pragma once

// The tools that add entity-relationship objects: boxes by a click or a dragged rectangle,
// connections by two picks; each asks its host whether a pick or a new object may stay.

#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/CoreManagers/ManagerEditorToolCreateObject.h"
#include "Diagram/ERD/ToolActionNotification.h"

#include <vector>

namespace Diagram
{
class CObjectRectangle;

namespace ERD
{
// Box tools.
template <class Base, class Box>
class TToolCreateBox : public Base
{
public:
    // The question has the box class in its type, so a tool for tables cannot be given a question
    // about regions: the mismatch does not compile.
    TToolCreateBox(IToolActionNotification& notification, int64_t cursorId, bool (IToolActionNotification::*ask)(Box*))
        : m_notification(&notification), m_ask(ask)
    {
        // Base is a template parameter, so its members are found only when named through this.
        this->m_cursorKind = 9;
        this->m_cursorId = cursorId;
    }
    bool OnAfterCreateObject(CObject* object) override;

protected:
    // Not owned: it points to the object whose reference the constructor received.
    IToolActionNotification* m_notification;
    bool (IToolActionNotification::*m_ask)(Box*);
};

// Builds a CRegion, as the region tool does, but with the module type and its own question to the
// host.
class CToolCreateModule : public TToolCreateBox<CManagerEditorToolCreateObjectRectangle, CRegion>
{
public:
    explicit CToolCreateModule(IToolActionNotification& notification);
    CObject* OnCreateObject() override;
};

class CToolCreateRegion : public TToolCreateBox<CManagerEditorToolCreateObjectRectangle, CRegion>
{
public:
    explicit CToolCreateRegion(IToolActionNotification& notification);
    CObject* OnCreateObject() override;
};

// Uses the position base and not the rectangle base of the two tools above, as do the three box
// tools that follow.
class CToolCreateTable : public TToolCreateBox<CManagerEditorToolCreateObjectPosition, CTable>
{
public:
    explicit CToolCreateTable(IToolActionNotification& notification);
    CObject* OnCreateObject() override;
};

class CToolCreateCollection : public TToolCreateBox<CManagerEditorToolCreateObjectPosition, CCollection>
{
public:
    explicit CToolCreateCollection(IToolActionNotification& notification);
    CObject* OnCreateObject() override;
};

class CToolCreateComment : public TToolCreateBox<CManagerEditorToolCreateObjectPosition, CComment>
{
public:
    explicit CToolCreateComment(IToolActionNotification& notification);
    CObject* OnCreateObject() override;
};

class CToolCreateUniversalObject : public TToolCreateBox<CManagerEditorToolCreateObjectPosition, CUniversalObject>
{
public:
    explicit CToolCreateUniversalObject(IToolActionNotification& notification);
    CObject* OnCreateObject() override;
};

// Connection tools.
class CToolCreateForeignKey : public CManagerEditorToolCreateObjectChildren<CObjectRectangle>
{
public:
    explicit CToolCreateForeignKey(IToolActionNotification& notification);
    bool TestHitTest(CObjectRectangle* candidate) override;
    // Only the first pick can lead to a question here; the pair itself is judged by the classes of
    // its ends.
    bool OnValidateChild(CObjectRectangle* candidate, long index) override;
    CObject* OnCreateObject(std::vector<CObjectRectangle*>& picked) override;
    bool OnAfterCreateObject(CObject* object) override;

protected:
    IToolActionNotification* m_notification;
};

// Takes the same ends as the foreign key tool but does not override OnValidateChild, so this class
// asks the host only about the finished line.
class CToolCreateEmbedded : public CManagerEditorToolCreateObjectChildren<CObjectRectangle>
{
public:
    explicit CToolCreateEmbedded(IToolActionNotification& notification);
    bool TestHitTest(CObjectRectangle* candidate) override;
    CObject* OnCreateObject(std::vector<CObjectRectangle*>& picked) override;
    bool OnAfterCreateObject(CObject* object) override;

protected:
    IToolActionNotification* m_notification;
};

// The two ends differ in class and may be picked in either order, so this tool remembers them by
// class and not by position.
class CToolCreateCollectionEntity : public CManagerEditorToolCreateObjectChildren<CObjectRectangle>
{
public:
    explicit CToolCreateCollectionEntity(IToolActionNotification& notification);
    void OnInit(long parameter) override;
    bool TestHitTest(CObjectRectangle* candidate) override;
    void OnAddSelectedItem(CObjectRectangle* candidate) override;
    bool OnValidateChild(CObjectRectangle* candidate, long index) override;
    CObject* OnCreateObject(std::vector<CObjectRectangle*>& picked) override;
    bool OnAfterCreateObject(CObject* object) override;

protected:
    IToolActionNotification* m_notification;
    // Null until a collection is picked, and again after OnInit. While it is set, further
    // collections are refused; m_table does the same for tables.
    CCollection* m_collection = nullptr;
    CTable* m_table = nullptr;
};

// Based on CTable, so its candidates are already typed as tables and no class filter is needed
// here.
class CToolCreateInheritance : public CManagerEditorToolCreateObjectChildren<CTable>
{
public:
    explicit CToolCreateInheritance(IToolActionNotification& notification);
    bool OnValidateChild(CTable* candidate, long index) override;
    CObject* OnCreateObject(std::vector<CTable*>& picked) override;
    bool OnAfterCreateObject(CObject* object) override;

protected:
    IToolActionNotification* m_notification;
};

class CToolCreateManyToMany : public CManagerEditorToolCreateObjectChildren<CTable>
{
public:
    explicit CToolCreateManyToMany(IToolActionNotification& notification);
    bool OnValidateChild(CTable* candidate, long index) override;
    CObject* OnCreateObject(std::vector<CTable*>& picked) override;
    // OnCreateObject returns no object, so there is nothing to confirm.
    bool OnAfterCreateObject(CObject*) override { return false; }

protected:
    IToolActionNotification* m_notification;
};
} // namespace ERD

// Defers object updates and hides the lines and captions while a region box is dragged.
class CRegionMoveOptimalization : public CManagerEditorToolArrow::CMoveOptimalization
{
public:
    explicit CRegionMoveOptimalization(CManagerEditor* editor) : CMoveOptimalization(editor) {}
    // Has to be followed by OnAfterMove, since it may leave updates and two drawing layers
    // switched off.
    void OnBeforeMove(CManagerEditor* editor) override;
    void OnAfterMove(CManagerEditor* editor) override;

    // True from the start of a drag whose selection holds a region until OnAfterMove has restored
    // the drawing.
    bool m_active = false;
};
} // namespace Diagram
