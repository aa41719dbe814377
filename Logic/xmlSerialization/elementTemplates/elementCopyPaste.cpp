/*
 * Converts model objects to XML text for the clipboard and back into objects under a given parent.
 * Copying saves each object as a child of one wrapper element; pasting loads the children of that
 * wrapper in order, or a bare root element as a single object. The wrapper name is what links the
 * two directions, so both must use the same constant.
 */
#include "Logic/xmlSerialization/elementTemplates/elementCopyPaste.h"

#include "EditorBase/OrmModel/Behaviors/iModelObjectCopyPasteable.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "Logic/xmlSerialization/projectLoader/universalProjectLoader.h"
#include "Logic/xmlSerialization/projectSaver/projectSaver.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"

#include <cstring>

namespace XmlSerialization
{
namespace
{
const char kClipboardRoot[] = "maroka-clipboard";
} // namespace

CElementCopyPaste::CElementCopyPaste(Velkor::Orm::IOrmEntityManager& manager) : m_manager(manager) {}

XString CElementCopyPaste::CopyToString(Velkor::Orm::XOrmObjectBase object)
{
    // A single object goes through the array version, so its text has the same wrapper.
    Velkor::Orm::XOrmObjectBaseArray objects;
    objects->Add(object.GetPtr());
    return CopyToString(objects);
}

XString CElementCopyPaste::CopyToString(Velkor::Orm::XOrmObjectBaseArray objects)
{
    Velkor::CXmlManipulator document;
    document.NewDocument(kClipboardRoot, Velkor::XmlNamespace());
    const Velkor::XmlElement root = document.GetRootElement();
    CProjectSaver saver(m_manager, SaveOptionVisualInline | SaveOptionModulesInline | SaveOptionNoUuid);
    for (size_t i = 0; i < objects->GetCount(); ++i)
    {
        Velkor::Orm::XOrmObjectBase object;
        object.Attach(objects->GetAt(i));
        saver.SaveObjectByType(object, root);
    }
    return document.SaveToBuffer(false);
}

Velkor::Orm::XOrmObjectBaseArray CElementCopyPaste::PasteFromString(XString text, Velkor::Orm::XOrmObjectBase parent)
{
    Velkor::Orm::XOrmObjectBaseArray result;
    result.Get();
    // Empty text is a normal case and gives an empty array, while text that does not parse raises
    // an exception below.
    if (text.IsNullOrEmpty())
        return result;
    Velkor::CXmlManipulator document;
    if (!document.LoadFromBuffer(text, Velkor::CFilePath(XString(""))) || !document.GetRootElement())
        VK_THROW_EXCEPTION_MSG("The clipboard text holds no XML document");
    const Velkor::XmlElement root = document.GetRootElement();
    Velkor::XmlElement element = root;
    if (root && std::strcmp(root->GetName().GetString(), kClipboardRoot) == 0)
        element = root->GetFirstChildElement();
    CProjectLoader loader(m_manager, Serialization::enmLoaderModeInsert);
    // A wrapper with two children gives two passes through GetNextElement. A bare root is loaded
    // once and then replaced by a null element, which ends the loop.
    for (; element; element = element == root ? Velkor::XmlElement() : element->GetNextElement())
    {
        Velkor::Orm::XOrmObjectBase object = loader.LoadObjectByType(element, parent, false);
        // Objects without this interface skip the notification but are still returned.
        if (auto* pasteable = dynamic_cast<Logic::IModelObjectCopyPasteable*>(object.GetPtr()))
            pasteable->onObjectDuplicated();
        result->Add(object.GetPtr());
    }
    // One flush after the loop covers all the pasted objects; an exception during loading leaves
    // before it.
    m_manager.Flush();
    return result;
}
} // namespace XmlSerialization
