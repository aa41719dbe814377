/*
 * Implements typed values, the access every object has to data of its diagram, and the diagram
 * root itself. IObjectDiagram caches a pointer to the root and sends global values, images and the
 * modified flag through it; without a root these calls do nothing or return an empty result.
 * CDiagram keeps the registries that find objects by UID or custom id, links to the editor, and
 * brings routes up to date before drawing.
 */
#include "Diagram/Core/Diagram.h"

#include "Diagram/Core/ImageFile.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/Relation.h"

#include <cstring>

namespace Diagram
{
// ---- CValue, CManagerValue

CValue CValue::FromLong(int64_t value)
{
    CValue v;
    v.m_kind = KindLong;
    // The bytes are copied unchanged into m_bits, and m_kind records how to read them back.
    std::memcpy(&v.m_bits, &value, sizeof value);
    return v;
}

CValue CValue::FromDouble(double value)
{
    CValue v;
    v.m_kind = KindDouble;
    std::memcpy(&v.m_bits, &value, sizeof value);
    return v;
}

CValue CValue::FromBool(bool value)
{
    CValue v;
    v.m_kind = KindBool;
    v.m_bits = value ? 1 : 0;
    return v;
}

CValue CValue::FromText(QString const& text)
{
    CValue v;
    v.m_kind = KindText;
    v.m_text = text;
    return v;
}

// The getters do not convert between kinds: a value made with FromDouble(2.5) gives 0 here, and
// FromLong(1) gives false from GetBool.
int64_t CValue::GetLong() const
{
    int64_t value = 0;
    if (m_kind == KindLong)
        std::memcpy(&value, &m_bits, sizeof value);
    return value;
}

double CValue::GetDouble() const
{
    double value = 0;
    if (m_kind == KindDouble)
        std::memcpy(&value, &m_bits, sizeof value);
    return value;
}

bool CValue::GetBool() const
{
    return m_kind == KindBool && m_bits != 0;
}
QString CValue::GetText() const
{
    return m_kind == KindText ? m_text : QString();
}

void CValue::Clear()
{
    m_kind = KindNone;
    m_bits = 0;
    m_text.clear();
}

CValue CManagerValue::Get(int64_t key)
{
    return m_values[key];
}

// ---- IObjectDiagram

IObjectDiagram::IObjectDiagram(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

IObjectDiagram::~IObjectDiagram() = default;

void IObjectDiagram::UpdateDiagram()
{
    // The result is cached, so this must run again whenever the object's top parent changes.
    m_diagram = m_owner ? ObjectCast<CDiagram>(m_owner->GetTopParent()) : nullptr;
}

void IObjectDiagram::SetModified(bool modified)
{
    // The flag is shared by the whole diagram, so the editor hears only of real changes, however
    // many objects report one.
    if (!m_diagram || m_diagram->m_modified == modified)
        return;
    // Stored before the editor is told, so that code reacting to the notice already reads the new
    // state.
    m_diagram->m_modified = modified;
    if (CManagerEditor* editor = m_diagram->GetManagerEditor())
        editor->NotifyDiagramModifiedChanged(modified);
}

CValue IObjectDiagram::GetValueGlobal(int64_t key)
{
    return m_diagram ? m_diagram->m_diagramValues.Get(key) : CValue();
}

void IObjectDiagram::SetValueGlobal(int64_t key, CValue const& value)
{
    if (m_diagram)
        m_diagram->m_diagramValues.Set(key, value);
}

CValue IObjectDiagram::GetValueLocal(int64_t key)
{
    return m_localValues ? m_localValues->Get(key) : CValue();
}
void IObjectDiagram::SetValueLocal(int64_t key, CValue const& value)
{
    // The local store is made on the first write; reading before that returns an empty value and
    // makes nothing.
    if (!m_localValues)
        m_localValues.reset(new CManagerValue());
    m_localValues->Set(key, value);
}

void IObjectDiagram::SetImage(QString const& name, QString const& path)
{
    if (!m_diagram)
        return;
    // Path and picture are kept under the same name; setting a name again replaces both.
    m_diagram->m_imagePaths[name] = path;
    m_diagram->m_images[name] = ReadImageFile(path);
}

bool IObjectDiagram::HasImage(QString const& name) const
{
    // Looks at the paths, so it tells that a name was set, not that its file gave a usable
    // picture.
    return m_diagram && m_diagram->m_imagePaths.count(name) != 0;
}

QImage* IObjectDiagram::GetImage(QString const& name) const
{
    if (!m_diagram)
        return nullptr;
    auto found = m_diagram->m_images.find(name);
    // The pointer leads into the map. It stays valid while other images are added, and shows the
    // new picture after SetImage with the same name.
    return found == m_diagram->m_images.end() ? nullptr : &found->second;
}

// ---- CDiagram

CDiagram::CDiagram()
    : IObjectChildren<CObjectArea>(this), IObjectChildren<CObjectRelation>(this), IObjectContextMenu(this)
{
    // The root is its own diagram, so the IObjectDiagram methods work on it without UpdateDiagram.
    m_diagram = this;
    SetNotifyEditor(true);
}

CDiagram::~CDiagram()
{
    // This runs before members and base classes are destroyed, so IObjectDiagram calls made on the
    // root during that time find no diagram and return early.
    m_diagram = nullptr;
    m_uidRegistry.clear();
    m_customIdRegistry.clear();
}

void CDiagram::SetManagerEditor(CManagerEditor* editor)
{
    if (editor == m_editor)
        return;
    // The link is set first; should SetDiagram call back with the same editor, the test above ends
    // the round.
    m_editor = editor;
    if (editor)
        editor->SetDiagram(this);
}

void CDiagram::Init(CManagerEditor* editor)
{
    // A null editor leaves the present link as it is, unlike in SetManagerEditor. The link is in
    // place before CObject::Init runs.
    if (editor && editor != m_editor)
    {
        m_editor = editor;
        editor->SetDiagram(this);
    }
    CObject::Init();
}

void CDiagram::Draw(CManagerDraw* renderer)
{
    if (!IsInitialized() || !m_editor || !renderer)
        return;
    renderer->SetManagerDiagram(this);
    IManagerEditorDraw* draw = m_editor->GetAs<IManagerEditorDraw>();
    if (!draw)
        return;
    // Must come before the renderer draws, or relations would appear on outdated routes.
    EnsureRoutes();
    renderer->Draw(draw->GetDrawRecorder());
}

void CDiagram::EnsureRoutes()
{
    // Many changes between two drawings cost one routing: ten InvalidateRoutes calls only clear
    // the same flag.
    if (m_routesValid)
        return;
    OnRouteRelations();
    // What the routing itself changed needs no second routing.
    m_routesValid = true;
}

void CDiagram::AddUIDObject(CObject* object)
{
    // A UID of -1 means the object has none. The key is read from the object, so an object has to
    // be removed before its UID changes and added again afterwards.
    if (object->GetUID() != -1 && !IsBeingDeleted())
        m_uidRegistry[object->GetUID()] = object;
}

void CDiagram::RemoveUIDObject(CObject* object)
{
    if (object->GetUID() != -1 && !IsBeingDeleted())
        m_uidRegistry.erase(object->GetUID());
}

CObject* CDiagram::GetObjectByUID(int64_t uid) const
{
    if (IsBeingDeleted())
        return nullptr;
    auto found = m_uidRegistry.find(uid);
    return found == m_uidRegistry.end() ? nullptr : found->second;
}

void CDiagram::AddCustomIdObject(CObject* object)
{
    // As with UIDs, the id is read from the object at this moment; an empty id is not registered,
    // and a later object with the same id takes the entry over.
    if (!object->GetCustomId().isEmpty() && !IsBeingDeleted())
        m_customIdRegistry[object->GetCustomId()] = object;
}

void CDiagram::RemoveCustomIdObject(CObject* object)
{
    if (!object->GetCustomId().isEmpty() && !IsBeingDeleted())
        m_customIdRegistry.remove(object->GetCustomId());
}

CObject* CDiagram::GetObjectByCustomId(QString const& id) const
{
    if (IsBeingDeleted())
        return nullptr;
    return m_customIdRegistry.value(id, nullptr);
}

void CDiagram::OnDelete()
{
    // Copied to a local because members can no longer be read after CObject::OnDelete.
    CManagerEditor* editor = m_editor;
    CObject::OnDelete();
    // The root no longer exists here.
    if (editor)
        editor->SetDiagram(nullptr);
}
} // namespace Diagram
