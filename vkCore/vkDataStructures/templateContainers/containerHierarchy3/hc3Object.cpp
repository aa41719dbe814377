#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3Object.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace Velkor
{
namespace Containers
{

void CChild::AttachObject(CObject& object)
{
    object.NotifyEvent(CObject::kEventSetParent, m_owner);
    object.NotifyEvent(CObject::kEventSetOwnerSlot, this);
}

XString CObjectIntrospection::SharedText(const char* text)
{
    thread_local std::unordered_map<const char*, XString> shared;
    XString& found = shared[text];
    if (found.IsEmpty() || std::strcmp(found.GetString(), text) != 0)
        found = XString(text);
    return found;
}

void CObject::ReleaseIntrospection()
{
    m_introspection.reset();
    m_initialized = false;
}

CObjectIntrospection& CObject::GetIntrospection()
{
    if (m_initialized)
        return *m_introspection;
    if (!m_introspection)
        m_introspection.reset(new CObjectIntrospection());
    InitObject(*m_introspection);
    VK_CHECK(m_initialized, "GetIntrospection");
    return *m_introspection;
}

XString CObject::GetPropertyValueAsString(XString name, bool exact)
{
    for (const auto& entry : GetIntrospection().GetPropertiesList())
    {
        const bool matches = exact ? entry.m_name == name : strcasecmp(entry.m_name.GetString(), name.GetString()) == 0;
        if (matches)
            return entry.m_property->GetValueAsString();
    }
    return XString(XString::GetNullString());
}

void CObject::NotifyEvent(uint64_t number, void* data)
{
    if (number == kEventSetOwnerSlot)
    {
        m_ownerSlot = static_cast<CChild*>(data);
        return;
    }
    if (number == kEventSetParent)
    {
        SetParentObject(static_cast<CObject*>(data));
        return;
    }
    const auto& events = GetIntrospection().GetEventsMap();
    auto found = events.find(number);
    if (found != events.end() && found->second)
        found->second->Notify(data);
}

void CObject::DebugShowData()
{
    CObjectDebugger::DumpObject(*this);
}

XString CObject::DebugGetData()
{
    return CObjectDebugger::DumpObjectToString(*this);
}

bool stHc3HierarchyVisitor::TraverseTree(CObject& root, XString name)
{
    if (!onObjectBegin(name, root))
        return false;
    TraverseProperties(root);
    TraverseChildObjects(root);
    return onObjectEnd(root);
}

bool stHc3HierarchyVisitor::TraverseProperties(CObject& object)
{
    for (const auto& entry : object.GetIntrospection().GetPropertiesList())
        if (!onProperty(entry.m_name, *entry.m_property))
            return false;
    return true;
}

bool stHc3HierarchyVisitor::TraverseChildObjects(CObject& object)
{
    const std::vector<CObjectIntrospection::stChildEntry> children = object.GetIntrospection().GetChildList();
    for (const auto& entry : children)
    {
        CChild& child = *entry.m_child;
        if (!onChildBegin(entry.m_name, child))
            continue;
        for (XChildIterator it = child.Begin(); !it->Equal(*child.End()); it->Next())
        {
            const XString key(it->Key());
            CBase* item = it->Current();
            if (!item)
                continue;
            if (CObject* inner = dynamic_cast<CObject*>(item))
            {
                if (onObjectBegin(key, *inner))
                {
                    TraverseProperties(*inner);
                    TraverseChildObjects(*inner);
                    onObjectEnd(*inner);
                }
            }
            else if (CProperty* property = dynamic_cast<CProperty*>(item))
                onChildProperty(key, *property);
        }
        onChildEnd(child);
    }
    return true;
}

namespace
{
struct stVisitorDumpObject : stHc3HierarchyVisitor
{
    XString m_text = XString("");
    int m_depth = 0;

    XString Indent() const { return XString(' ', static_cast<size_t>(2 * m_depth)); }

    bool onObjectBegin(const XString& name, CObject& object) override
    {
        m_text += Indent();
        m_text.AppendFormat("object [%s]", typeid(object).name());
        if (!name.IsNullOrEmpty())
            m_text.AppendFormat(" with name [%ts]", name);
        m_text += "\n";
        ++m_depth;
        return true;
    }
    bool onObjectEnd(CObject&) override
    {
        --m_depth;
        return true;
    }
    bool onProperty(const XString& name, CProperty& property) override
    {
        m_text += Indent();
        m_text.AppendFormat("property %ts: %ts\n", name, property.GetValueAsString());
        return true;
    }
    bool onChildProperty(const XString& key, CProperty& property) override { return onProperty(key, property); }
    bool onChildBegin(const XString& name, CChild& child) override
    {
        m_text.AppendFormat("%s %dx child object [%s]\n", Indent().GetString(), static_cast<int>(child.GetItemsCount()),
                            name.GetString());
        ++m_depth;
        return true;
    }
    bool onChildEnd(CChild&) override
    {
        --m_depth;
        return true;
    }
};
} // namespace

XString CObjectDebugger::DumpObjectToString(CObject& object)
{
    stVisitorDumpObject visitor;
    visitor.TraverseTree(object, XString("Object"));
    return visitor.m_text;
}

void CObjectDebugger::DumpObject(CObject& object)
{
    VK_TRACE(MessageCenter::g_channelMessage, "%s\n", DumpObjectToString(object).GetString());
}

} // namespace Containers
} // namespace Velkor
