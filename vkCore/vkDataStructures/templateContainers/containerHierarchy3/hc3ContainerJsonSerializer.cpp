#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3ContainerJsonSerializer.h"

#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3ObjectFactory.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace Velkor
{
namespace Containers
{

namespace
{
const int g_objectFrame = 5;

vkJson::string_t Key(const XString& name)
{
    return vkJson::string_t(name);
}

bool Writable(const CProperty& property, const stConvertToJsonCfg& settings, XString& text)
{
    if (!settings.m_exportDefaults && property.IsDefaultValue())
        return false;
    text = property.GetValueAsString();
    return !text.IsNullOrEmpty();
}

struct visitorContainerToJson : stHc3HierarchyVisitor
{
    struct stFrame
    {
        vkJson* value;
        int kind;
        XString typeName;
    };

    visitorContainerToJson(const CHc3ObjectFactory& factory, vkJson& output, const stConvertToJsonCfg& settings)
        : m_factory(factory), m_output(&output), m_settings(settings)
    {
    }

    bool onObjectBegin(const XString& name, CObject& object) override
    {
        if (m_settings.m_filter && !m_settings.m_filter->IsAccepted(name, object))
            return false;
        if (m_current)
        {
            switch (m_frames.back().kind)
            {
            case 1:
            case 3:
                m_current->push_back(vkJson::object());
                m_current = &m_current->back();
                break;
            case 2: m_current = &((*m_current)[Key(name)] = vkJson::object()); break;
            case 4: break;
            default: VK_CHECK(false, "visitorContainerToJson::onObjectBegin kind"); return false;
            }
        }
        else
        {
            m_current = m_output;
        }
        const XString typeName(typeid(object).name());
        if (m_frames.empty() || m_frames.back().typeName != typeName)
        {
            const XString typeString = m_factory.TranslateTypeToString(typeName);
            if (!typeString.IsNullOrEmpty())
                (*m_current)[Key(m_settings.m_typeKey)] = Key(typeString);
        }
        m_frames.push_back({m_current, g_objectFrame, XString("")});
        return true;
    }

    bool onObjectEnd(CObject&) override
    {
        m_frames.pop_back();
        m_current = m_frames.empty() ? nullptr : m_frames.back().value;
        return true;
    }

    bool onProperty(const XString& name, CProperty& property) override
    {
        XString text;
        if (Writable(property, m_settings, text))
            (*m_current)[Key(name)] = Key(text);
        return true;
    }

    bool onChildBegin(const XString& name, CChild& child) override
    {
        if (child.GetItemsCount() == 0)
            return false;
        if (!VK_CHECK(!name.IsNullOrEmpty(), "visitorContainerToJson::onChildBegin name"))
            return false;
        const int kind = child.GetChildKind();
        switch (kind)
        {
        case 1:
        case 3: m_current = &((*m_current)[Key(name)] = vkJson::array()); break;
        case 2:
        case 4: m_current = &((*m_current)[Key(name)] = vkJson::object()); break;
        default: VK_CHECK(false, "visitorContainerToJson::onChildBegin kind"); return false;
        }
        m_frames.push_back({m_current, kind, child.GetItemTypeName()});
        return true;
    }

    bool onChildProperty(const XString& key, CProperty& property) override
    {
        XString text;
        if (!Writable(property, m_settings, text))
            return true;
        switch (m_frames.back().kind)
        {
        case 1:
        case 3: m_current->push_back(Key(text)); break;
        case 2: (*m_current)[Key(key)] = Key(text); break;
        case 4: *m_current = Key(text); break;
        default: VK_CHECK(false, "visitorContainerToJson::onChildProperty kind"); break;
        }
        return true;
    }

    bool onChildEnd(CChild&) override
    {
        m_frames.pop_back();
        m_current = m_frames.empty() ? nullptr : m_frames.back().value;
        return true;
    }

    const CHc3ObjectFactory& m_factory;
    vkJson* m_output;
    const stConvertToJsonCfg& m_settings;
    std::vector<stFrame> m_frames;
    vkJson* m_current = nullptr;
};

struct stVisitorJsonToContainer
{
    stVisitorJsonToContainer(const CHc3ObjectFactory& factory, const vkJson& input, const stConvertToJsonCfg& settings)
        : m_factory(factory), m_input(input), m_settings(settings)
    {
    }

    static XString Text(const vkJson& value) { return value.get<XString>(); }

    // Reads one element into the slot (or as the root, without a slot). The root is owned by
    // the caller; every other item by its slot.
    CObject* TraverseJsonTree(const vkJson& value, CChild* slot, const XString& name)
    {
        XString typeString("");
        if (value.is_object())
        {
            auto member = value.find(Key(m_settings.m_typeKey));
            if (member != value.end())
                typeString = Text(*member);
        }
        const XString typeName = m_factory.TranslateStringToType(typeString);

        CBase* item = nullptr;
        std::unique_ptr<CBase> root; // an unslotted item until it is handed to the caller
        if (typeName.IsNullOrEmpty())
        {
            if (!slot)
                VK_THROW_EXCEPTION_MSG("Can't deserialize element [%s] without registered type",
                                       typeString.GetString());
            item = slot->CreateItem(name);
        }
        else
        {
            // The creators are keyed by the type string.
            std::unique_ptr<CBase> created(m_factory.Create(typeString));
            if (!created)
                VK_THROW_EXCEPTION_MSG("Error creating type [%s] - [%s]", typeName.GetString(), typeString.GetString());
            item = created.get();
            if (slot)
            {
                slot->AddItem(item, name);
                created.release();
            }
            else
            {
                root = std::move(created);
            }
        }

        if (CProperty* property = dynamic_cast<CProperty*>(item))
            property->SetValueFromString(Text(value));

        CObject* object = dynamic_cast<CObject*>(item);
        if (!object)
            return nullptr;
        CObjectIntrospection& introspection = object->GetIntrospection();
        if (value.is_object())
        {
            for (const auto& entry : introspection.GetPropertiesList())
            {
                auto member = value.find(Key(entry.m_name));
                if (member != value.end())
                    entry.m_property->SetValueFromString(Text(*member));
            }
            const std::vector<CObjectIntrospection::stChildEntry> children = introspection.GetChildList();
            for (const auto& entry : children)
            {
                auto member = value.find(Key(entry.m_name));
                if (member != value.end())
                    ReadSlot(*member, *entry.m_child);
            }
        }
        root.release();
        return object;
    }

    void ReadSlot(const vkJson& member, CChild& slot)
    {
        const XString none(XString::GetNullString());
        switch (slot.GetChildKind())
        {
        case 1:
        case 3:
            if (member.is_array() || member.is_object())
            {
                for (const vkJson& element : member)
                    TraverseJsonTree(element, &slot, none);
            }
            else
            {
                TraverseJsonTree(member, &slot, none);
            }
            break;
        case 2:
            for (auto it = member.begin(); it != member.end(); ++it)
                TraverseJsonTree(it.value(), &slot, XString(it.key()));
            break;
        case 4: TraverseJsonTree(member, &slot, none); break;
        default: VK_CHECK(false, "stVisitorJsonToContainer::ReadSlot kind"); break;
        }
    }

    const CHc3ObjectFactory& m_factory;
    const vkJson& m_input;
    const stConvertToJsonCfg& m_settings;
};
} // namespace

bool CHc3ContainerJsonSerializer::ConvertToJson(CObject& object, vkJson& output, const stConvertToJsonCfg& settings)
{
    visitorContainerToJson visitor(m_factory, output, settings);
    return visitor.TraverseTree(object, XString(XString::GetNullString()));
}

CObject* CHc3ContainerJsonSerializer::ConvertFromJson(const vkJson& input, const stConvertToJsonCfg& settings)
{
    if (input.is_null() || ((input.is_array() || input.is_object()) && input.empty()))
        return nullptr;
    stVisitorJsonToContainer visitor(m_factory, input, settings);
    return visitor.TraverseJsonTree(input, nullptr, XString(XString::GetNullString()));
}

} // namespace Containers
} // namespace Velkor
