/*
 * Connects the editor's tools to the application around it. Tools report or ask through the
 * virtual On functions and HackNotification, and each validating or creating question has a signal
 * with the same arguments and a bool result, so a connected slot can answer it. Position and size
 * changes come in one object at a time but their signals carry a set, and m_changedObjects keeps
 * such sets under long keys. The selection, the operation stack and the current tool are held here
 * too, and the inline getters read them without changing anything.
 */
#pragma once

#include "Diagram/CoreManagers/ManagerEditorGrid.h"
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/ERD/ToolActionNotification.h"
#include "Diagram/Extension/ManagerEditorQt.h"

#include <deque>
#include <map>
#include <set>

namespace Diagram
{
// Pointers are enough for these two here; code that uses their members must include their own
// headers.
class CObject;
class CManagerEditorTool;

using TsetDiagramObjects = std::set<CObject*>;

// The editor grid as a record: step, snap distance, colour and mode (0 off, 1 snapping,
// 2 snapping and shown).
struct stDiagramGridSettings
{
    CSize m_gridSize;
    CSize m_snapDistance;
    CColor m_color = 0;
    long m_mode = 0;
};

namespace ERD
{
class CModel;
}

namespace Extension
{
// The entity-relationship editor: owns its model, registers the creation tools, its grid and
// zoom levels, and turns notifications and tool questions into signals.
class CManagerEditorZurn : public CManagerEditorQt, public ERD::IToolActionNotification
{
    Q_OBJECT
public:
    // Takes no parent object, so unless one is set later, whoever creates the editor must also
    // delete it.
    explicit CManagerEditorZurn(bool modelReadOnly);
    ~CManagerEditorZurn() override;

    // For a process that ends once its output is written: an editor destroyed from then on
    // leaves its model to the end of the process instead of deleting it box by box. Off unless
    // turned on (the command-line tool turns it on outside sanitizer builds).
    static void SetLeaveModelsToProcessEnd(bool leave);
    // The setting is static: it holds for all editors of the process and can't differ between two
    // of them.
    static bool IsLeavingModelsToProcessEnd();

    void SetNewDiagram(ERD::CModel* model, bool init);
    void CreateNewDiagram(bool init);
    // The editor keeps ownership, so callers must not delete the result.
    ERD::CModel* GetModel() const { return m_model; }
    void RefreshDiagram() {}

    void ChangeGridSettings(stDiagramGridSettings& settings);
    // Returns nothing itself; the caller supplies the record that receives the values.
    void GetGridSettings(stDiagramGridSettings& settings);
    void ChangeZoomLevel(long level);
    void SetDiagramTool(long id);
    long GetDiagramTool() const { return m_diagramTool; }
    // Static, so the answer can't depend on this editor's m_diagramTool; GetDiagramTool reads that
    // field instead.
    static long GetDiagramToolId(CManagerEditorTool* tool);
    // False for an empty selection as well as for a single object; two objects are the least that
    // count.
    bool IsMultiselection() const { return m_selection.size() > 1; }
    CManagerEditorGridSimple& GetGridSimple() { return m_gridSimple; }
    // A view of the live stack, not a copy: it changes as operations come and go and must not be
    // used after the editor is gone.
    std::deque<long> const& GetOperationStack() const { return m_operationStack; }

    int64_t OnContextMenuShow(CPosition position, void* menu) override;

    bool OnValidateForeginKeyFirstTable(ERD::CTable* table) override;
    bool OnValidateEmbeddedFirstTable(ERD::CTable* table) override;
    bool OnValidateCollectionEntity(ERD::CCollection* collection, ERD::CTable* table) override;
    bool OnValidateInheritanceParent(ERD::CTable* table) override;
    // Gets both tables, unlike the parent check before it, so a rule about the pair, such as a
    // table inheriting from itself, can be judged here but not there.
    bool OnValidateInheritanceChild(ERD::CTable* parent, ERD::CTable* child) override;
    bool OnValidateManyToManyTable(long index, ERD::CTable* table) override;
    bool OnCreateNewEmptyTable(ERD::CTable* table) override;
    bool OnCreateNewEmptyCollection(ERD::CCollection* collection) override;
    bool OnCreateNewEmptyRegion(ERD::CRegion* region) override;
    bool OnCreateNewEmptyModule(ERD::CRegion* region) override;
    bool OnCreateNewEmptyForeginKey(ERD::CForeignKeyRelation* relation) override;
    bool OnCreateNewEmptyCollectionEntity(ERD::CCollectionRelation* relation) override;
    bool OnCreateNewEmptyEmbedded(ERD::CEmbeddedRelation* relation) override;
    bool OnCreateNewEmptyInheritance(ERD::CInheritanceRelation* relation) override;
    bool OnCreateNewManyToMany(ERD::CTable* first, ERD::CTable* second) override;
    bool OnCreateNewEmptyComment(ERD::CComment* comment) override;
    bool OnCreateNewEmptyUniversalObject(ERD::CUniversalObject* object) override;
    bool HackNotification(TenmHackNotificationType type) override;

    void OnNotifyObjectChangeParent(CObject* object) override;
    // Names one object for each call, while signalObjectPositionChanged takes a set, so a single
    // object has to be put into a set before it can be signalled.
    void OnNotifyObjectChangePosition(CObject* object) override;
    void OnNotifyObjectChangeSize(CObject* object) override;
    void OnNotifyToolArrowOperationBegin(CManagerEditorToolArrow::TenmOperation operation) override;
    void OnNotifyToolArrowOperationEnd(CManagerEditorToolArrow::TenmOperation operation) override;
    void OnNotifyToolArrowOperationStorno(CManagerEditorToolArrow::TenmOperation operation) override;
    void OnNotifyToolArrowOperationHack(CManagerEditorToolArrow::TenmOperation operation) override;
    void OnNotifyActiveObjectChanged(std::set<CObject*> const& objects) override;
    void OnNotifyHoverObjectChanged(CObject* object) override;
    void OnNotifyActiveToolChanged(CManagerEditorTool* tool) override;
    void OnNotifyViewportMoved() override;
    void OnNotifyModelRefresh() override;
    void OnNotifyZoomChanged(double zoom) override;

signals:
    // The set is passed by non-const reference: a slot works on the sender's own set and can
    // change it. Such an argument can't be queued by Qt, so slots need a direct connection. The
    // types are written with their full namespaces because string-based connections compare
    // signatures as text.
    void signalObjectSizeChanged(Diagram::TsetDiagramObjects& objects);
    void signalObjectPositionChanged(Diagram::TsetDiagramObjects& objects);
    void signalObjectParentChanged(Diagram::CObject* object);
    void signalObjectHover(Diagram::CObject* object);
    // OnNotifyActiveObjectChanged receives a const set, which can't be bound to this parameter; a
    // modifiable set has to be passed instead.
    void signalObjectSelectionChanged(Diagram::TsetDiagramObjects& objects);
    void signalDiagramToolChanged(Diagram::CManagerEditorTool* tool);
    void signalDiagramViewportMove();
    void signalDiagramZoomChange(double zoom);
    void signalDiagramRefresh();
    void signalDiagramBeforeContextMenu();
    void signalDiagramAfterContextMenu();
    // The bool comes from the connected slot. With several slots the last one called decides, and
    // with none connected Qt returns false, so an unanswered question reads as false.
    bool signalValidateForeginKeyFirstTable(Diagram::ERD::CTable* table);
    bool signalValidateEmbeddedFirstTable(Diagram::ERD::CTable* table);
    bool signalValidateCollectionEntity(Diagram::ERD::CCollection* collection, Diagram::ERD::CTable* table);
    bool signalValidateInheritanceParent(Diagram::ERD::CTable* table);
    bool signalValidateInheritanceChild(Diagram::ERD::CTable* parent, Diagram::ERD::CTable* child);
    bool signalValidateManyToManyTable(long index, Diagram::ERD::CTable* table);
    bool signalCreateNewEmptyTable(Diagram::ERD::CTable* table);
    bool signalCreateNewEmptyCollection(Diagram::ERD::CCollection* collection);
    bool signalCreateNewEmptyRegion(Diagram::ERD::CRegion* region);
    bool signalCreateNewEmptyModule(Diagram::ERD::CRegion* region);
    bool signalCreateNewEmptyCollectionEntity(Diagram::ERD::CCollectionRelation* relation);
    bool signalCreateNewEmptyForeginKey(Diagram::ERD::CForeignKeyRelation* relation);
    bool signalCreateNewEmptyEmbedded(Diagram::ERD::CEmbeddedRelation* relation);
    bool signalCreateNewEmptyInheritance(Diagram::ERD::CInheritanceRelation* relation);
    bool signalCreateNewManyToMany(Diagram::ERD::CTable* first, Diagram::ERD::CTable* second);
    bool signalCreateNewEmptyComment(Diagram::ERD::CComment* comment);
    bool signalCreateNewEmptyUniversalObject(Diagram::ERD::CUniversalObject* object);
    bool signalHackNotification(Diagram::TenmHackNotificationType type);

private:
    void FileChange(CObject* object);

    CManagerEditorGridSimple m_gridSimple;
    // Ordered by address, so iteration follows neither the order of selection nor that of drawing.
    // The set holds bare pointers and doesn't keep its objects alive.
    TsetDiagramObjects m_selection;
    // Starts with one entry, 0, so that reading the top is defined before any operation has been
    // pushed.
    std::deque<long> m_operationStack{0};
    // An object reported many times under one key is held once, as each value is a set.
    std::map<long, TsetDiagramObjects> m_changedObjects;
    ERD::CModel* m_model = nullptr;
    long m_diagramTool = 0;
};
} // namespace Extension
} // namespace Diagram
