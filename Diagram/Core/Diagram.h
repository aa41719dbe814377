#pragma once

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectRectangle.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <map>

namespace Diagram
{
class CObjectArea;
class CObjectRelation;
class CManagerEditor;
class CManagerDraw;

// Diagram-level data of the root: values, named images (held by value) and the modified flag.
class IObjectDiagramDeclaration
{
public:
    IObjectDiagramDeclaration() = default;
    virtual ~IObjectDiagramDeclaration() = default;

    CManagerValue m_diagramValues;
    std::map<QString, QImage> m_images;
    std::map<QString, QString> m_imagePaths;
    bool m_modified = false;
};

// The root of a diagram: a rectangle object holding the top-level areas and relations, the
// registries by UID and custom id, and the link to the editor. While the root is deleted whole,
// the registries neither take nor give up objects and find none; they go after every object.
class CDiagram : public CObjectRectangle,
                 public IObjectChildren<CObjectArea>,
                 public IObjectChildren<CObjectRelation>,
                 public IObjectContextMenu,
                 public IObjectDiagramDeclaration
{
public:
    CDiagram();
    ~CDiagram() override;

    CManagerEditor* GetManagerEditor() const { return m_editor; }
    void SetManagerEditor(CManagerEditor* editor);
    using CObject::Init;
    void Init(CManagerEditor* editor);
    void Draw(CManagerDraw* renderer);

    void AddUIDObject(CObject* object);
    void RemoveUIDObject(CObject* object);
    CObject* GetObjectByUID(int64_t uid) const;
    void AddCustomIdObject(CObject* object);
    void RemoveCustomIdObject(CObject* object);
    CObject* GetObjectByCustomId(QString const& id) const;
    std::map<int64_t, std::list<int64_t>>& GetDependentUIDs() { return m_dependentUIDs; }
    void EraseDependentUIDs(int64_t uid)
    {
        if (!IsBeingDeleted())
            m_dependentUIDs.erase(uid);
    }

    IObjectChildren<CObjectArea>& GetAreas() { return *this; }
    IObjectChildren<CObjectRelation>& GetRelations() { return *this; }

    void OnBeforeInit() override {}
    void OnDelete() override;

    // The routes of relations that go around the boxes are computed for the whole diagram at
    // once, before a drawing, when a relation or a box changed since they were last computed.
    void InvalidateRoutes() { m_routesValid = false; }
    bool AreRoutesValid() const { return m_routesValid; }
    void EnsureRoutes();

protected:
    virtual void OnRouteRelations() {}

private:
    bool m_routesValid = false;
    CManagerEditor* m_editor = nullptr;
    std::map<int64_t, CObject*> m_uidRegistry;
    QHash<QString, CObject*> m_customIdRegistry;
    std::map<int64_t, std::list<int64_t>> m_dependentUIDs;
};

template <class T>
T* CObject::FindOrCreateChild(int64_t uid, bool& isNew)
{
    isNew = false;
    IObjectChildrenBase* children = GetAs<IObjectChildrenBase>();
    if (!children)
        return nullptr;
    CDiagram* diagram = GetDiagram();
    T* object = diagram ? ObjectCast<T>(diagram->GetObjectByUID(uid)) : nullptr;
    if (object)
    {
        object->SetNotifyEditor(false);
        children->AcceptChild(object);
        object->SetNotifyEditor(true);
    }
    else
    {
        object = new T(uid);
        if (!children->AddChild(object))
        {
            delete object;
            return nullptr;
        }
    }
    isNew = object->GetAndSetFirstReturnByFindOrCreate();
    return object;
}
} // namespace Diagram
