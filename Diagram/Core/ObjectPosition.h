/*
 * Gives an object a place in the tree by separating where its position is read from where it is
 * written. Reading and observing go through the retrieve pointers, while the setters write through
 * the alter pointers; both start at the object's own points and can be redirected to shared ones.
 * Notifications from the read side update the absolute position, which in turn is the origin for
 * positioned descendants.
 */
#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Object.h"

#include <memory>

namespace Diagram
{
// An object with a place of its own: a position and an offset relative to the absolute
// position of its nearest positioned ancestor, and an absolute position kept current
// through notifications.
class CObjectPosition : public CObject
{
public:
    CObjectPosition();
    ~CObjectPosition() override;

    void SetPosition(CPosition const& p) { m_alterPosition->SetPosition(p); }
    void SetPosition(double const& x, double const& y) { m_alterPosition->SetPosition(x, y); }
    void SetPositionOffset(CPosition const& p) { m_alterOffset->SetPosition(p); }
    void SetPositionOffset(double const& x, double const& y) { m_alterOffset->SetPosition(x, y); }
    void ChangePosition(double dx, double dy) { m_alterPosition->MovePosition(dx, dy); }
    void ChangePositionOffset(double dx, double dy) { m_alterOffset->MovePosition(dx, dy); }

    // Null returns to the object's own point. The new source is observed, but the absolute
    // position is not recomputed by this call.
    void SetPtrRetrievePosition(CPosition* p);
    void SetPtrRetrievePositionOffset(CPosition* p);
    void SetPtrPositionAbsoluteOrigin(CPosition* p);
    // Needs no callback handling, since only the retrieve side is observed. If the two sides name
    // different points, a write here does not by itself reach this object's callback.
    void SetPtrAlterPosition(CPosition* p) { m_alterPosition = p ? p : &m_position; }
    void SetPtrAlterPositionOffset(CPosition* p) { m_alterOffset = p ? p : &m_positionOffset; }

    CPosition* GetPtrRetrievePosition() const { return m_retrievePosition; }
    CPosition* GetPtrRetrievePositionOffset() const { return m_retrieveOffset; }
    CPosition* GetPtrPositionAbsoluteOrigin() const { return m_origin; }
    CPosition* GetPtrPositionAbsolute() { return &m_positionAbsolute; }
    CPosition& GetOwnPosition() { return m_position; }
    CPosition& GetOwnPositionOffset() { return m_positionOffset; }

    // Position source plus offset source: the place in the parent's frame.
    CPosition GetPositionRelative() const;
    // Fills in the value first if it is still None; GetPtrPositionAbsolute returns the point as it
    // is.
    CPosition& _GetPositionAbsolute();
    void UpdateCurrentPositionAbsolute();
    void UpdatePositonAbsoluteOrigin();
    // The nearest ancestor that is a positioned object.
    CObjectPosition* GetPositionedAncestor() const;

    void OnNotifyChangePosition();
    void OnNotifyChangePositionOffset();
    void OnNotifyChangePositionAbsoluteOrigin();

    bool GetReportPositionChanges() const { return m_reportPosition; }
    void SetReportPositionChanges(bool value) { m_reportPosition = value; }
    bool GetReportOffsetChanges() const { return m_reportOffset; }
    void SetReportOffsetChanges(bool value) { m_reportOffset = value; }

    void OnAfterInit() override;
    void OnBeforeDelete() override;
    void OnDestroy() override;
    void OnAfterMoveToParent(CObject* oldParent, CObject* newParent) override;
    virtual void OnChangePosition();

private:
    void ReplaceSource(CPosition*& source, CPosition* p, Function::CAbstract* callback);
    void ReportChange(bool flag);

    // Registered and removed by address, so each callback has to stay in place while a point holds
    // it.
    Function::CBoundMember<CObjectPosition, &CObjectPosition::OnNotifyChangePosition> m_positionCallback{this};
    Function::CBoundMember<CObjectPosition, &CObjectPosition::OnNotifyChangePositionOffset> m_offsetCallback{this};
    Function::CBoundMember<CObjectPosition, &CObjectPosition::OnNotifyChangePositionAbsoluteOrigin> m_originCallback{
        this};
    CPosition m_position{0, 0};
    CPosition m_positionOffset{0, 0};
    // Descendants keep a pointer to this member as their origin, so it must outlive their
    // observation.
    CPosition m_positionAbsolute;
    // Null without a positioned ancestor; the relative position is then also the absolute one.
    CPosition* m_origin = nullptr;
    // Never null: the setters turn null into the own point, so these are used unchecked.
    CPosition* m_retrievePosition = &m_position;
    CPosition* m_retrieveOffset = &m_positionOffset;
    CPosition* m_alterPosition = &m_position;
    CPosition* m_alterOffset = &m_positionOffset;
    bool m_reportPosition = true;
    bool m_reportOffset = true;
    // Set once by OnDestroy, after which the sources are no longer observed.
    bool m_detached = false;
};
} // namespace Diagram
