/*
 * Sets up an editor for ERD models with its creation tools, grid, zoom limits and menu groups, and
 * passes what happens in it to listeners as signals. It holds one model at a time and deletes it
 * when another takes its place. Questions from the tools return the listener's answer at once.
 * Position and size changes are gathered per arrow-tool operation instead and reported when that
 * operation ends.
 */
#include "Diagram/Extension/ManagerEditorZurn.h"

#include "Diagram/CoreManagers/ManagerEditorToolViewport.h"
#include "Diagram/ERD/CreationTools.h"
#include "Diagram/ERD/Model.h"

#include <atomic>
#include <cmath>
#include <typeinfo>

namespace Diagram
{
namespace Extension
{
// Starts without a widget; SetWidget can supply one later. The base editor's tools already exist
// when this body runs, so the arrow tool can be looked up and adjusted.
CManagerEditorZurn::CManagerEditorZurn(bool modelReadOnly) : CManagerEditorQt(modelReadOnly, nullptr)
{
    IManagerEditorTools* tools = this;
    for (CManagerEditorTool* tool : tools->GetTools())
        if (auto* arrow = dynamic_cast<CManagerEditorToolArrow*>(tool))
        {
            arrow->SetMoveOptimalization(new CRegionMoveOptimalization(this));
            break;
        }
    // The creation tools get this editor as their notification target, which ties them to its
    // lifetime.
    ERD::IToolActionNotification& n = *this;
    tools->AddTool(new ERD::CToolCreateRegion(n));
    tools->AddTool(new ERD::CToolCreateTable(n));
    tools->AddTool(new ERD::CToolCreateCollection(n));
    tools->AddTool(new ERD::CToolCreateCollectionEntity(n));
    tools->AddTool(new ERD::CToolCreateForeignKey(n));
    tools->AddTool(new ERD::CToolCreateEmbedded(n));
    tools->AddTool(new ERD::CToolCreateManyToMany(n));
    tools->AddTool(new ERD::CToolCreateInheritance(n));
    tools->AddTool(new ERD::CToolCreateComment(n));
    tools->AddTool(new ERD::CToolCreateUniversalObject(n));
    tools->AddTool(new ERD::CToolCreateModule(n));
    IManagerEditorDraw* draw = this;
    draw->SetZoomStep(0.1);
    // From 10 to 200 percent.
    draw->SetZoomMinMax(0.1, 2.0);
    // The grid is a member, so the editor keeps a pointer into itself; the destructor takes it out
    // again before the member dies.
    SetGrid(&m_gridSimple);
    IManagerEditorContextMenu* menus = this;
    menus->AddContextMenuGroup(1, 1);
    menus->AddContextMenuGroup(2, 2);
    menus->AddContextMenuGroup(3, 3);
    menus->AddContextMenuGroup(4, 4);
    menus->AddContextMenuGroup(6, 5);
    menus->SetFirstItemId(25680);
    tools->SetAutoScroll(30.0, 30.0);
}

namespace
{
// One flag for all editors in the process, atomic so that any thread may set or read it.
std::atomic<bool> g_leaveModelsToProcessEnd{false};
} // namespace

void CManagerEditorZurn::SetLeaveModelsToProcessEnd(bool leave)
{
    g_leaveModelsToProcessEnd = leave;
}

bool CManagerEditorZurn::IsLeavingModelsToProcessEnd()
{
    return g_leaveModelsToProcessEnd;
}

CManagerEditorZurn::~CManagerEditorZurn()
{
    if (ERD::CModel* model = m_model)
    {
        // Cleared before the deletion, so that a call back into this editor meanwhile does not
        // find a model that is half gone.
        m_model = nullptr;
        // The process ends next: its memory goes back whole, without a walk over every box.
        if (!g_leaveModelsToProcessEnd)
            model->Delete();
    }
    SetGrid(nullptr);
}

// Takes over the model and deletes the one held before. Null just leaves the editor empty. Passing
// the current model again changes nothing, and init is then ignored too.
void CManagerEditorZurn::SetNewDiagram(ERD::CModel* model, bool init)
{
    // The model held already: deleting it would bind a freed object.
    if (model && model == m_model)
        return;
    if (ERD::CModel* old = m_model)
    {
        m_model = nullptr;
        old->Delete();
    }
    m_model = model;
    if (!model)
        return;
    // The model must know its editor before Init runs.
    model->SetManagerEditor(this);
    if (init)
        model->Init(nullptr);
}

// Always starts a fresh model, even when one is held; the old one is deleted first.
void CManagerEditorZurn::CreateNewDiagram(bool init)
{
    if (ERD::CModel* old = m_model)
    {
        m_model = nullptr;
        old->Delete();
    }
    m_model = new ERD::CModel();
    m_model->SetManagerEditor(this);
    if (init)
        m_model->Init(nullptr);
}

// Mode 2 shows the grid and snaps to it, 0 does neither, and any other value snaps without showing
// it.
void CManagerEditorZurn::ChangeGridSettings(stDiagramGridSettings& settings)
{
    m_gridSimple.SetGrid(settings.m_gridSize);
    m_gridSimple.SetSnapDistance(settings.m_snapDistance);
    m_gridSimple.SetColor(settings.m_color);
    if (settings.m_mode == 2)
    {
        m_gridSimple.SetVisible(true);
        m_gridSimple.SetSnapping(true);
    }
    else
    {
        m_gridSimple.SetVisible(false);
        m_gridSimple.SetSnapping(settings.m_mode != 0);
    }
    m_gridSimple.SetDrawLevel(2);
    static_cast<IManagerEditorDraw*>(this)->InvokeDraw(0, CRectangle::All);
}

// Works the mode out from two flags: without snapping it is 0, with snapping it is 2 if the grid
// is drawn and 1 if not.
void CManagerEditorZurn::GetGridSettings(stDiagramGridSettings& settings)
{
    settings.m_gridSize = m_gridSimple.GetGrid();
    settings.m_snapDistance = m_gridSimple.GetSnapDistance();
    settings.m_color = m_gridSimple.GetColor();
    settings.m_mode = !m_gridSimple.IsSnapping() ? 0 : m_gridSimple.IsDrawEnabled() ? 2 : 1;
}

// The level is in percent, so 75 sets zoom 0.75. Two negative values fit the view to the model
// instead: -1 uses its whole rectangle, -2 only its width. Without a model these two do nothing.
void CManagerEditorZurn::ChangeZoomLevel(long level)
{
    IManagerEditorDraw* draw = this;
    if (level == -1 || level == -2)
    {
        if (!m_model)
            return;
        CRectangle target = m_model->GetRectangle();
        // With the height at zero, only the width is left to fit.
        if (level == -2)
            target.bottom = target.top;
        double const z = draw->GetZoom() * GetZoomChangeForFitRectangle(GetViewportRectangle(), target);
        // Cut to a whole percent, so the fit does not come out larger than computed: a zoom of
        // 0.758 becomes level 75. The second call then takes the ordinary path below.
        ChangeZoomLevel(static_cast<long>(std::trunc(z * 100)));
        return;
    }
    double const zoom = level / 100.0;
    if (zoom != draw->GetZoom())
        draw->SetZoom(zoom);
}

namespace
{
// Matches the exact class, not its subclasses. The null test comes first because typeid throws on
// a dereferenced null pointer.
template <class T>
bool Is(CManagerEditorTool* tool)
{
    return tool && typeid(*tool) == typeid(T);
}

// The tool id of each class, in the order of the ids.
long ToolId(CManagerEditorTool* tool, bool subclasses)
{
    // The argument only carries a type; the null pointer is never dereferenced. With subclasses
    // true, a derived tool matches its base, so the first test that fits decides the id.
    auto test = [&](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return subclasses ? dynamic_cast<T*>(tool) != nullptr : Is<T>(tool);
    };
    if (test((CManagerEditorToolArrow*)nullptr))
        return 0;
    if (test((CManagerEditorToolMoveViewport*)nullptr))
        return 1;
    if (test((CManagerEditorToolZoomViewport*)nullptr))
        return 2;
    if (test((ERD::CToolCreateRegion*)nullptr))
        return 3;
    if (test((ERD::CToolCreateTable*)nullptr))
        return 4;
    if (test((ERD::CToolCreateForeignKey*)nullptr))
        return 5;
    if (test((ERD::CToolCreateEmbedded*)nullptr))
        return 6;
    if (test((ERD::CToolCreateCollection*)nullptr))
        return 7;
    if (test((ERD::CToolCreateCollectionEntity*)nullptr))
        return 8;
    if (test((ERD::CToolCreateManyToMany*)nullptr))
        return 9;
    if (test((ERD::CToolCreateInheritance*)nullptr))
        return 10;
    if (test((ERD::CToolCreateModule*)nullptr))
        return 11;
    if (test((ERD::CToolCreateComment*)nullptr))
        return 12;
    if (test((ERD::CToolCreateUniversalObject*)nullptr))
        return 13;
    // A tool of some other class, or a null one.
    return -1;
}
} // namespace

void CManagerEditorZurn::SetDiagramTool(long id)
{
    // Kept even when the id is out of range or no tool matches, so it records the request, not the
    // active tool.
    m_diagramTool = id;
    if (id < 0 || id > 13)
        return;
    IManagerEditorTools* tools = this;
    // Subclasses count here, so a derived tool can serve the id of its base. The first match in
    // the list is activated.
    for (CManagerEditorTool* tool : tools->GetTools())
        if (ToolId(tool, true) == id)
        {
            tools->SetActiveTool(tool, 0);
            return;
        }
}

// Null gives 0, the same as the arrow tool. Only exact classes count, so a tool derived from a
// listed class gives -1, although SetDiagramTool would accept it.
long CManagerEditorZurn::GetDiagramToolId(CManagerEditorTool* tool)
{
    return tool ? ToolId(tool, false) : 0;
}

// The base call blocks while the menu is open, so the two signals enclose that time. The second
// one is sent even when nothing was chosen.
int64_t CManagerEditorZurn::OnContextMenuShow(CPosition position, void* menu)
{
    emit signalDiagramBeforeContextMenu();
    int64_t const result = CManagerEditorQt::OnContextMenuShow(position, menu);
    emit signalDiagramAfterContextMenu();
    return result;
}

// The answer is the signal's return value, so a listener must decide during the call. The
// validation and creation hooks below work the same way.
bool CManagerEditorZurn::OnValidateForeginKeyFirstTable(ERD::CTable* t)
{
    return signalValidateForeginKeyFirstTable(t);
}
bool CManagerEditorZurn::OnValidateEmbeddedFirstTable(ERD::CTable* t)
{
    return signalValidateEmbeddedFirstTable(t);
}
bool CManagerEditorZurn::OnValidateCollectionEntity(ERD::CCollection* c, ERD::CTable* t)
{
    return signalValidateCollectionEntity(c, t);
}
bool CManagerEditorZurn::OnValidateInheritanceParent(ERD::CTable* t)
{
    return signalValidateInheritanceParent(t);
}
bool CManagerEditorZurn::OnValidateInheritanceChild(ERD::CTable* p, ERD::CTable* c)
{
    return signalValidateInheritanceChild(p, c);
}
bool CManagerEditorZurn::OnValidateManyToManyTable(long i, ERD::CTable* t)
{
    return signalValidateManyToManyTable(i, t);
}
bool CManagerEditorZurn::OnCreateNewEmptyTable(ERD::CTable* t)
{
    return signalCreateNewEmptyTable(t);
}
bool CManagerEditorZurn::OnCreateNewEmptyCollection(ERD::CCollection* c)
{
    return signalCreateNewEmptyCollection(c);
}
bool CManagerEditorZurn::OnCreateNewEmptyRegion(ERD::CRegion* r)
{
    return signalCreateNewEmptyRegion(r);
}
bool CManagerEditorZurn::OnCreateNewEmptyModule(ERD::CRegion* r)
{
    return signalCreateNewEmptyModule(r);
}
bool CManagerEditorZurn::OnCreateNewEmptyForeginKey(ERD::CForeignKeyRelation* r)
{
    return signalCreateNewEmptyForeginKey(r);
}
bool CManagerEditorZurn::OnCreateNewEmptyCollectionEntity(ERD::CCollectionRelation* r)
{
    return signalCreateNewEmptyCollectionEntity(r);
}
bool CManagerEditorZurn::OnCreateNewEmptyEmbedded(ERD::CEmbeddedRelation* r)
{
    return signalCreateNewEmptyEmbedded(r);
}
bool CManagerEditorZurn::OnCreateNewEmptyInheritance(ERD::CInheritanceRelation* r)
{
    return signalCreateNewEmptyInheritance(r);
}
bool CManagerEditorZurn::OnCreateNewManyToMany(ERD::CTable* a, ERD::CTable* b)
{
    return signalCreateNewManyToMany(a, b);
}
bool CManagerEditorZurn::OnCreateNewEmptyComment(ERD::CComment* c)
{
    return signalCreateNewEmptyComment(c);
}
bool CManagerEditorZurn::OnCreateNewEmptyUniversalObject(ERD::CUniversalObject* o)
{
    return signalCreateNewEmptyUniversalObject(o);
}
bool CManagerEditorZurn::HackNotification(TenmHackNotificationType type)
{
    return signalHackNotification(type);
}

// Files the object under the innermost operation. The set keeps an object once, however often it
// moves during a drag. The stack must not be empty here, which OnNotifyToolArrowOperationStorno
// takes care of.
void CManagerEditorZurn::FileChange(CObject* object)
{
    m_changedObjects[m_operationStack.back()].insert(object);
}

// Sent at once, unlike position and size changes, which wait for the end of the operation.
void CManagerEditorZurn::OnNotifyObjectChangeParent(CObject* object)
{
    emit signalObjectParentChanged(object);
}
void CManagerEditorZurn::OnNotifyObjectChangePosition(CObject* object)
{
    FileChange(object);
}
void CManagerEditorZurn::OnNotifyObjectChangeSize(CObject* object)
{
    // The base part tells the widget when the diagram itself changes size.
    CManagerEditorQt::OnNotifyObjectChangeSize(object);
    FileChange(object);
}

void CManagerEditorZurn::OnNotifyToolArrowOperationBegin(CManagerEditorToolArrow::TenmOperation operation)
{
    m_operationStack.push_back(operation);
}

// Sends one signal per kind of operation with the whole set: dragging three objects gives a single
// position signal with three entries. Changes filed under other operations are dropped without a
// signal.
void CManagerEditorZurn::OnNotifyToolArrowOperationEnd(CManagerEditorToolArrow::TenmOperation operation)
{
    for (auto& entry : m_changedObjects)
    {
        if (entry.first == CManagerEditorToolArrow::OperationMove)
            emit signalObjectPositionChanged(entry.second);
        else if (entry.first == CManagerEditorToolArrow::OperationSize ||
                 entry.first == CManagerEditorToolArrow::OperationCreate)
            emit signalObjectSizeChanged(entry.second);
    }
    // Must come after the signals, since it empties the sets they pass.
    OnNotifyToolArrowOperationStorno(operation);
}

// Forgets the gathered changes without reporting them and leaves the innermost operation; which
// operation is named makes no difference.
void CManagerEditorZurn::OnNotifyToolArrowOperationStorno(CManagerEditorToolArrow::TenmOperation)
{
    m_changedObjects.clear();
    if (!m_operationStack.empty())
        m_operationStack.pop_back();
    // A bottom entry of 0 stays on the stack, so that FileChange can read back() outside any
    // operation.
    if (m_operationStack.empty())
        m_operationStack.push_back(0);
}

// Opens and closes an operation in one go, which reports the changes gathered up to now.
void CManagerEditorZurn::OnNotifyToolArrowOperationHack(CManagerEditorToolArrow::TenmOperation operation)
{
    OnNotifyToolArrowOperationBegin(operation);
    OnNotifyToolArrowOperationEnd(operation);
}

void CManagerEditorZurn::OnNotifyActiveObjectChanged(std::set<CObject*> const& objects)
{
    // The signal passes the editor's own copy, not the caller's set.
    m_selection = objects;
    emit signalObjectSelectionChanged(m_selection);
}

void CManagerEditorZurn::OnNotifyHoverObjectChanged(CObject* object)
{
    emit signalObjectHover(object);
}
void CManagerEditorZurn::OnNotifyActiveToolChanged(CManagerEditorTool* tool)
{
    emit signalDiagramToolChanged(tool);
}
void CManagerEditorZurn::OnNotifyViewportMoved()
{
    emit signalDiagramViewportMove();
}
void CManagerEditorZurn::OnNotifyModelRefresh()
{
    emit signalDiagramRefresh();
}
void CManagerEditorZurn::OnNotifyZoomChanged(double zoom)
{
    emit signalDiagramZoomChange(zoom);
}
} // namespace Extension
} // namespace Diagram
