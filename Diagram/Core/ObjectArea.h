#pragma once

#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectPosition.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Diagram
{
class CObjectRelationConnection;
class CObjectRelationConnectionSet;
class CHitTestInfo;

// No side of an area.
constexpr uint32_t kSideNone = 0xFFFFFFFFu;

// Orders connections by creation, so walks over them do not depend on where they sit in memory.
struct CConnectionOrder
{
    bool operator()(CObjectRelationConnection const* a, CObjectRelationConnection const* b) const;
};
using TConnections = std::set<CObjectRelationConnection*, CConnectionOrder>;

// A positioned object that occupies an area: drawable, selectable and hit-testable; keeps
// the relation ends attached to it in one set per side and spreads them along each side. A side
// is declared by AddConnectionSet; its set is made when the first connection is filed on it.
class CObjectArea : public CObjectPosition, public IObjectDraw, public IObjectSelect, public IObjectHitTest
{
public:
    CObjectArea();
    ~CObjectArea() override;

    void ChangeSize(double& dx, double& dy, unsigned int how) { OnChangeSize(dx, dy, how); }
    CPosition GetCurrentCenterAbsolute();

    void ParentBoundThisArea();
    void BoundChildrenArea();
    void MoveHereBoundedParentChildren();

    void AddConnection(CObjectRelationConnection* connection);
    void RemoveConnection(CObjectRelationConnection* connection);
    void AddConnectionSet(uint32_t side);
    void AddConnectionToSet(CObjectRelationConnection* connection);
    // Whether the connection's place among its side's changed.
    bool UpdateConnectionToSet(CObjectRelationConnection* connection);
    void RemoveConnectionToSet(CObjectRelationConnection* connection);
    // The side's set; null before a connection was first filed on it, or for a side not declared.
    CObjectRelationConnectionSet* GetConnectionSet(uint32_t side) const;
    uint32_t GetConnectionPositionType(CPosition const& v) { return OnGetConnectionPositionType(CPosition(v)); }
    CPosition GetConnectionPositionOffset(CObjectRelationConnection* connection);
    double GetConnectionSortValue(uint32_t side, CPosition const& p)
    {
        return OnGetConnectionSortValue(side, CPosition(p));
    }
    void InvokeRelationsDraw(unsigned int flags);
    void UpdateRelations();
    void UpdateConnectionOffsets();
    TConnections const& GetConnections() const;
    // The connections in order, copied: for walks whose steps may add or remove some.
    std::vector<CObjectRelationConnection*> ConnectionsNow() const;

    bool GetNotifySizeChanges() const { return m_notifySizeChanges; }
    void SetNotifySizeChanges(bool value) { m_notifySizeChanges = value; }
    double GetBoundingMargin() const { return m_boundMargin; }
    void SetBoundingMargin(double margin) { m_boundMargin = margin; }

    void OnDestroy() override;
    virtual void OnChangeSize();
    virtual void OnChangeSize(double& dx, double& dy, unsigned int how) = 0;
    virtual bool OnBoundArea(CObjectArea* child, CPosition const& shift) = 0;
    virtual uint32_t OnGetConnectionPositionType(CPosition v) = 0;
    virtual CPosition OnGetConnectionPositionOffset(uint32_t side, double t) = 0;
    virtual double OnGetConnectionSortValue(uint32_t side, CPosition p) = 0;
    virtual CPosition OnGetPositionCenter() = 0;

protected:
    Function::CBoundMember<CObjectArea, &CObjectArea::OnChangeSize> m_sizeCallback{this};
    // How far a child sticks out when its parent grows around it; set by object types.
    double m_boundMargin = 0;

private:
    struct stSideSet
    {
        uint32_t side;
        std::unique_ptr<CObjectRelationConnectionSet> set;
    };
    stSideSet* FindSide(uint32_t side);
    stSideSet const* FindSide(uint32_t side) const { return const_cast<CObjectArea*>(this)->FindSide(side); }

    // The declared sides, in declaration order.
    std::vector<stSideSet> m_sideSets;
    // Made with the first connection: most areas (relation symbols and captions) have none.
    std::unique_ptr<TConnections> m_connections;
    bool m_notifySizeChanges = true;
};

} // namespace Diagram
