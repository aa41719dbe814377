/*
 * Declares the arrow tool together with the drag state that its mouse handlers share. A press
 * chooses the operation, records the hit flags and resets the state; moves update it, and the
 * release completes the operation. The optional move hook object is owned by the tool and is
 * called around a drag that really moves.
 */
#pragma once

#include "Diagram/CoreManagers/ManagerEditorTool.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Diagram
{
class CObject;
class CHitTestInfo;
class IObjectDraw;
class IObjectSize;

// The select, move and resize tool: clicks and rubber bands select, drags move or resize the
// selection with grid snapping and re-parenting at the drop, arrow keys move the selection.
class CManagerEditorToolArrow : public CManagerEditorTool
{
public:
    enum TenmOperation : int32_t
    {
        OperationNone = 0,
        OperationMove = 1,
        OperationSize = 2,
        OperationSelect = 3,
        OperationReadOnly = 4,
        // Not an operation the arrow tool enters itself; the creation tools pass it in their
        // notifications to the editor.
        OperationCreate = 5,
    };

    // Hit flags of a press.
    enum : unsigned int
    {
        // Single bits that combine: grabbing the top left corner of an object gives 0x01 | 0x04 |
        // 0x08 | 0x10 = 0x1D.
        HitObject = 0x01,
        HitMove = 0x02,
        HitSize = 0x04,
        HitLeft = 0x08,
        HitTop = 0x10,
        HitRight = 0x20,
        HitBottom = 0x40,
    };

    // Work done around a move of the selection (suspending updates, for instance).
    class CMoveOptimalization
    {
    public:
        explicit CMoveOptimalization(CManagerEditor* editor = nullptr) : m_editor(editor) {}
        virtual ~CMoveOptimalization() {}
        virtual void OnBeforeMove(CManagerEditor* editor) {}
        virtual void OnAfterMove(CManagerEditor* editor) {}

        CManagerEditor* m_editor;
        // Set after OnBeforeMove has run and cleared by the next press that starts a move, so
        // OnBeforeMove runs once per drag.
        bool m_beforeMoveDone = false;
    };

    explicit CManagerEditorToolArrow(bool readOnly);
    ~CManagerEditorToolArrow() override;

    unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position) override;
    unsigned int OnKeyOperation(TenmKeyOperation operation, CKey const& key) override;

    void OnLeftButtonDown(CPosition const& position);
    void OnMouseMove(CPosition const& position);
    void OnLeftButtonUp(CPosition const& position);
    void UpdateSelection(CHitTestInfo& hit, bool addOnly);
    void UpdateCursor(unsigned int hitFlags);
    void MoveSelection(double dx, double dy);
    void SizeSelection(double dx, double dy, unsigned int hitFlags);

    static void BoundRect(IObjectDraw* draw, CRectangle& rectangle);
    static void MoveObjectToParent(CObject* object, CHitTestInfo& hit, CManagerEditorToolArrow* tool);
    static void SizeObject(IObjectSize* size, CManagerEditorToolArrow* tool, double dx, double dy, unsigned int flags);

    // Takes the optimisation over (deleted with the tool or when replaced).
    void SetMoveOptimalization(CMoveOptimalization* optimalization);
    CMoveOptimalization* GetMoveOptimalization() const { return m_moveOptimalization; }
    // The operation is chosen at the press, so a change during a drag applies from the next press
    // on.
    void SetModelReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsModelReadOnly() const { return m_readOnly; }
    TenmOperation GetOperation() const { return m_operation; }
    CRectangle const& GetSelectionBounds() const { return m_selectionBounds; }

private:
    bool IsControlPressed() const;
    unsigned int HitTestPoint(CPosition const& position, CHitTestInfo& info, uint32_t mode);

    CMoveOptimalization* m_moveOptimalization = nullptr;
    TenmOperation m_operation = OperationNone;
    // Hit flags of the last left press; they decide which edges a resize drags.
    unsigned int m_pressFlags = 0;
    // Mouse position at the last drag step, from which the next delta is measured.
    CPosition m_dragPosition = CPosition::None;
    // Union of the draw rectangles at the press, then moved along with the snapped drag; None
    // turns snapping off.
    CRectangle m_selectionBounds = CRectangle::None;
    bool m_moved = false;
    // Per object, the part of the requested resize that Size did not use yet. The keys serve for
    // lookup only.
    std::map<CObject*, std::pair<double, double>> m_sizeRemainders;
    // Snap added in the last drag step, taken off again before the next delta is snapped.
    double m_snapX = 0.0;
    double m_snapY = 0.0;
    bool m_readOnly;
};
} // namespace Diagram
