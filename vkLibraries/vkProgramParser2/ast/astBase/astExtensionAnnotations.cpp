#include "vkLibraries/vkProgramParser2/ast/astBase/astExtensionAnnotations.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{
namespace
{
class CAnnotationsAttachedEvent : public Velkor::Containers::CEvent
{
public:
    explicit CAnnotationsAttachedEvent(CAstAnnotationAbleExtension& extension) : m_extension(extension) {}
    void Notify(void* data) override { m_extension.onChildObjectAttached(data); }

private:
    CAstAnnotationAbleExtension& m_extension;
};
} // namespace

void CAstAnnotationAbleExtension::ExtendIntrospection(Velkor::Containers::CObjectIntrospection& introspection)
{
    introspection.RegisterEvent(1, boost::shared_ptr<Velkor::Containers::CEvent>(new CAnnotationsAttachedEvent(*this)));
}

TAstElementsList& CAstAnnotationAbleExtension::GetElementsList()
{
    auto* owner = dynamic_cast<CAstHierachyElement*>(this);
    if (!owner)
        VK_THROW_EXCEPTION_MSG(
            "Invalid CAstAnnotationAbleExtension usage. Can't dynamic_cast to `CAstHierachyElement`");
    return owner->GetElementsList();
}

void CAstAnnotationAbleExtension::TryToSearchAnnotationsIfNeccessary()
{
    if (!m_searchPending)
        return;
    // The last block of its own (a class's body may hold blocks left standalone), as the last one
    // attached is the declaration's: its attribute group after its doc block.
    for (auto& child : GetElementsList())
        if (auto* annotations = dynamic_cast<CAstAnnotations*>(child.get()))
            if (annotations->GetAnnotationsType() == 1)
                m_annotations.Set(annotations);
    m_searchPending = false;
}

bool CAstAnnotationAbleExtension::HasAnnotations()
{
    TryToSearchAnnotationsIfNeccessary();
    return m_annotations.Get() != nullptr;
}

CAstAnnotations& CAstAnnotationAbleExtension::GetOrAddAstAnnotations()
{
    TryToSearchAnnotationsIfNeccessary();
    if (m_annotations.Get())
        return *m_annotations.Get();
    return AddAstAnnotations();
}

CAstAnnotations& CAstAnnotationAbleExtension::AddAstAnnotations()
{
    auto& list = GetElementsList();
    auto* annotations = new CAstAnnotations(1);
    list.Insert(list.end(), annotations);
    m_annotations.Set(annotations);
    return *annotations;
}

long CAstAnnotationAbleExtension::AttachAnnotations(CAstAnnotations& annotations)
{
    m_annotations.Set(&annotations);
    return 0;
}

TAstElementsIterator CAstAnnotationAbleExtension::FindAnnotationsElementInElementList()
{
    TryToSearchAnnotationsIfNeccessary();
    auto& list = GetElementsList();
    if (!m_annotations.Get())
        return list.end();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == m_annotations.Get())
            return it;
    return list.end();
}

void CAstAnnotationAbleExtension::onChildObjectAttached(void* child)
{
    auto* element = static_cast<CAstElement*>(child);
    if (auto* annotations = dynamic_cast<CAstAnnotations*>(element))
        m_annotations.Set(annotations);
}

} // namespace ProgramParser2
