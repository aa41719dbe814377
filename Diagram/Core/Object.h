#pragma once

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/ObjectDiagram.h"

#include <QString>

#include <cstdint>

namespace Diagram
{
class IObjectChildrenBase;
class IObjectContextMenu;
class IObjectDraw;
class IObjectHitTest;
class IObjectMove;
class IObjectSelect;
class IObjectSize;
class IObjectHover;
class CDiagram;
class CManagerEditor;

// Base of every object of a diagram: a node of the object tree with optional capability
// interfaces, identities and the lifecycle of its subtree.
class CObject : public Interface<CObject>::Declaration<IObjectChildrenBase*, void, void>,
                public Interface<CObject>::Declaration<IObjectContextMenu*, void, void>,
                public Interface<CObject>::Declaration<IObjectDraw*, void, void>,
                public Interface<CObject>::Declaration<IObjectHitTest*, void, void>,
                public Interface<CObject>::Declaration<IObjectMove*, void, void>,
                public Interface<CObject>::Declaration<IObjectSelect*, void, void>,
                public Interface<CObject>::Declaration<IObjectSize*, void, void>,
                public Interface<CObject>::Declaration<IObjectDiagram*, void, void>,
                public Interface<CObject>::Declaration<IObjectHover*, void, void>,
                public IObjectDiagram
{
public:
    CObject();
    CObject(CObject const&) = delete;
    CObject& operator=(CObject const&) = delete;
    ~CObject() override;

    // Capability interfaces.
    void SetInterface(IObjectChildrenBase* p);
    void SetInterface(IObjectContextMenu* p);
    void SetInterface(IObjectDraw* p);
    void SetInterface(IObjectHitTest* p);
    void SetInterface(IObjectMove* p);
    void SetInterface(IObjectSelect* p);
    void SetInterface(IObjectSize* p);
    void SetInterface(IObjectDiagram* p);
    void SetInterface(IObjectHover* p);

    template <class I>
    I* GetAs() const
    {
        return static_cast<Interface<CObject>::Declaration<I*, void, void> const&>(*this).m_interface;
    }

    void RemoveInterface_IObjectChildrenBase();
    void RemoveInterface_IObjectContextMenu();
    void RemoveInterface_IObjectDraw();
    void RemoveInterface_IObjectHitTest();
    void RemoveInterface_IObjectMove();
    void RemoveInterface_IObjectSelect();
    void RemoveInterface_IObjectSize();
    void RemoveInterface_IObjectDiagram();
    void RemoveInterface_IObjectHover();

    // Tree.
    CObject* GetParent() const { return m_parent; }
    void SetParent(CObject* parent);
    CObject* GetTopParent();
    bool MoveToParentCore(CObject* newParent);
    bool MoveToParent(CObject* newParent);
    void MoveToFrontToParent();

    // The editor of the object's diagram (null when there is none).
    CManagerEditor* GetManagerEditor() const;

    // Identities.
    int64_t GetUID() const { return m_uid; }
    void SetUID(int64_t uid);
    int64_t GetInternalID() const { return m_internalId; }
    void SetInternalID(int64_t id) { m_internalId = id; }
    QString const& GetCustomId() const { return m_customId; }
    void SetCustomId(QString const& id);
    bool GetAndSetFirstReturnByFindOrCreate();
    // The child of class T with the UID: an object of that class and UID in the diagram is
    // offered to this object's children (and stays where it is when none takes it), otherwise a
    // new T(uid) is added. Null when this object holds no children. isNew is the object's
    // first-return mark.
    template <class T>
    T* FindOrCreateChild(int64_t uid, bool& isNew);

    // Flags.
    bool IsInitialized() const { return m_initialized; }
    bool IsBeingDeleted() const { return m_beingDeleted; }
    bool GetRaiseWithParent() const { return m_raiseWithParent; }
    void SetRaiseWithParent(bool value) { m_raiseWithParent = value; }
    bool IsMovableBetweenParents() const { return m_movableBetweenParents; }
    void SetMovableBetweenParents(bool value) { m_movableBetweenParents = value; }
    int64_t GetDiagramType() const { return m_diagramType; }
    void SetDiagramType(int64_t type) { m_diagramType = type; }
    int64_t GetDrawLevel() const { return m_drawLevel; }
    void SetDrawLevel(int64_t level) { m_drawLevel = level; }
    bool GetNotifyEditor() const { return m_notifyEditor; }
    void SetNotifyEditor(bool value) { m_notifyEditor = value; }
    CObject* GetNotifyObject() const { return m_notifyObject; }
    void SetNotifyObject(CObject* object) { m_notifyObject = object; }

    // Lifecycle.
    void Init();
    void Update();
    void Delete();
    void Destroy();

    static bool Init_IsNotInited(CObject* object);
    static void Init_AfterInit(CObject* object);

    // Lifecycle steps; subclasses override them.
    virtual void OnBeforeInit() {}
    virtual void OnInit() {}
    virtual void OnAfterInit() {}
    virtual void OnUpdate() {}
    virtual void OnBeforeDelete() { m_beingDeleted = true; }
    virtual void OnDelete();
    virtual void OnDestroy();
    virtual void OnChangeParent(CObject* oldParent, CObject* newParent) {}
    virtual void OnBeforeMoveToParent(CObject* oldParent, CObject* newParent) {}
    virtual void OnAfterMoveToParent(CObject* oldParent, CObject* newParent) {}

    // True when editor notifications of this object are to be sent now.
    bool ShouldNotifyEditor() const { return !m_beingDeleted && m_notifyEditor; }

private:
    template <class I>
    void SetInterfaceImpl(I* p);
    template <class I>
    void RemoveInterfaceImpl();
    void RunRaiseChain(CObject* start);

    CObject* m_parent = nullptr;
    CObject* m_notifyObject = this;
    int64_t m_uid = -1;
    int64_t m_internalId = -1;
    QString m_customId;
    int64_t m_diagramType = 0;
    int64_t m_drawLevel = 0;
    // The flags together, so that they share one word.
    bool m_initialized = false;
    bool m_beingDeleted = false;
    bool m_raiseWithParent = true;
    bool m_movableBetweenParents = false;
    bool m_firstReturn = true;
    bool m_updating = false;

protected:
    // Object types that report their changes to the editor set this in their constructors.
    bool m_notifyEditor = false;
};
} // namespace Diagram
