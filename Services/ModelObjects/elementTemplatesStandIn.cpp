/*
 * Turns stored element templates into XML text, model objects or default names. The template's
 * content comes from the repository, has its {marks} filled in from the caller's map, and is then
 * parsed. Each element to be created goes to the project loader method for its tag, with the
 * owners it needs found by walking up the model from the given parent. A bit mask of options,
 * passed through both creation methods, decides what happens with missing templates, names, the
 * loader mode and flushing.
 */
#include "Services/ModelObjects/elementTemplatesStandIn.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/IndexField.h"
#include "EditorOrm/OrmModel/projectModel/ManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/Region.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Helpers/StringSingularPluralHelper.h"
#include "vkCore/vkTranslation/translation.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <boost/current_function.hpp>

#include <cstring>
#include <string>
#include <typeinfo>

namespace Services
{
using PM = OrmModel::ProjectModel;

namespace
{
// Compares the text of the names, since equal type names need not share one address. The object
// must hold a pointer, as it is dereferenced unchecked.
bool IsType(const Velkor::Orm::XOrmObjectBase& object, const char* type)
{
    return std::strcmp(object.GetPtr()->GetStaticObjectType(), type) == 0;
}

// Rewraps an untyped handle as a typed one without testing the type itself, so callers first
// establish it through IsType or FindModelParentOfType. An empty handle stays empty, which lets a
// search that found nothing pass straight through.
template <class THandle>
THandle As(const Velkor::Orm::XOrmObjectBase& object)
{
    THandle handle;
    if (object.GetPtr())
        handle.Attach(object.GetPtr());
    return handle;
}

// The way back from As: an empty typed handle, such as a loader or getter may return, becomes an
// empty base handle.
template <class THandle>
Velkor::Orm::XOrmObjectBase Base(THandle handle)
{
    Velkor::Orm::XOrmObjectBase base;
    if (handle.GetPtr())
        base.Attach(handle.GetPtr());
    return base;
}

// The model parent of an object: the object that holds it in the project's tree.
Velkor::Orm::XOrmObjectBase ModelParent(const Velkor::Orm::XOrmObjectBase& object)
{
    // The parent of a project is its configuration, which has no branch here, so a walk upwards
    // ends one step after it.
    if (IsType(object, typeid(PM::Project).name()))
        return Base(As<OrmModel::XProject>(object)->GetProjectCfg(false));
    if (IsType(object, typeid(PM::Module).name()))
        return Base(As<OrmModel::XModule>(object)->GetOwnerProject(false));
    if (IsType(object, typeid(PM::Region).name()))
    {
        OrmModel::XRegion region = As<OrmModel::XRegion>(object);
        OrmModel::XRegion parent = region->GetOwnerRegion(false);
        // The nearest container wins: a nested region yields its owner region, and just a
        // top-level one yields the module. Going straight to the module would make a search for an
        // enclosing region miss it. Entities and collections follow the same rule.
        return parent.GetPtr() ? Base(parent) : Base(region->GetModule(false));
    }
    if (IsType(object, typeid(PM::Entity).name()))
    {
        OrmModel::XEntity entity = As<OrmModel::XEntity>(object);
        OrmModel::XRegion region = entity->GetRegion(false);
        return region.GetPtr() ? Base(region) : Base(entity->GetModule(false));
    }
    if (IsType(object, typeid(PM::Collection).name()))
    {
        OrmModel::XCollection collection = As<OrmModel::XCollection>(object);
        OrmModel::XRegion region = collection->GetRegion(false);
        return region.GetPtr() ? Base(region) : Base(collection->GetModule(false));
    }
    if (IsType(object, typeid(PM::Field).name()))
        return Base(As<OrmModel::XField>(object)->GetEntity(false));
    if (IsType(object, typeid(PM::Index).name()))
        return Base(As<OrmModel::XIndex>(object)->GetEntity(false));
    if (IsType(object, typeid(PM::IndexField).name()))
        return Base(As<OrmModel::XIndexField>(object)->GetIndex(false));
    // Kinds without a branch have no known parent; the empty handle ends the walk in
    // FindModelParentOfType.
    return Velkor::Orm::XOrmObjectBase();
}

// Applies the part of a mark after "#". A trailing "s" is split off first and asks for the plural,
// so "CFUs" means kind "CFU" and then the plural, while "s" alone only pluralizes. An empty
// conversion returns the value as it is.
XString Convert(const XString& value, const std::string& conversion)
{
    std::string kind = conversion;
    bool plural = false;
    if (!kind.empty() && kind.back() == 's')
    {
        plural = true;
        kind.pop_back();
    }
    XString result = value;
    if (kind == "CFU")
        result = String::CStringNameHelper::ConvertUnderlineToCamelCase(value, '_', false);
    else if (kind == "CFL")
        result = String::CStringNameHelper::ConvertUnderlineToCamelCase(value, '_', true);
    else if (kind == "UL")
        result = String::CStringNameHelper::ConvertCamelCaseToUnderline(value, '_', true, false);
    else if (!kind.empty())
        VK_THROW_EXCEPTION_MSG("Unknown convert mark type [%ts]", XString(conversion.c_str()));
    // The plural comes last, so that it is formed from the converted name.
    if (plural)
        result = String::CStringSingularPluralHelper::MakeEnglishPlural(result);
    return result;
}
// The first "name" attribute in document order.
XString FirstName(const Velkor::XmlElement& element)
{
    // Depth first: the element itself is asked before its children, and a child's whole subtree
    // before the next sibling. A null result means that no name was found, which is how the
    // recursion knows to go on.
    if (element->HasAttribute("name"))
        return element->GetAttribute("name");
    for (Velkor::XmlElement child = element->GetFirstChildElement(); child; child = child->GetNextElement())
    {
        const XString name = FirstName(child);
        if (!name.IsNull())
            return name;
    }
    return XString(XString::GetNullString());
}
} // namespace

// Tests the start before moving up, so a parent that already has the wanted type is returned
// itself. The loop condition also keeps empty handles away from IsType and ModelParent, which need
// an object. For example, a field as start with the index's owner wanted leads one step up, to its
// entity.
Velkor::Orm::XOrmObjectBase FindModelParentOfType(Velkor::Orm::XOrmObjectBase start, const char* wantedType)
{
    Velkor::Orm::XOrmObjectBase current = start;
    // A chain of the project's tree is short; the bound guards against a cycle in the store.
    for (int step = 0; step < 256 && current.GetPtr(); ++step)
    {
        if (IsType(current, wantedType))
            return current;
        current = ModelParent(current);
    }
    return Velkor::Orm::XOrmObjectBase();
}

// The entity manager is held by reference and must outlive this object. Marks start as null, so
// texts keep their braces until SetTemplateMarksMap is called, and the map given there must stay
// alive as long as it is used.
CElementTemplatesStandIn::CElementTemplatesStandIn(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   OrmModel::XProjectCfg projectCfg)
    : m_entityManager(entityManager), m_projectCfg(projectCfg), m_marks(nullptr)
{
}

// Copies the text piece by piece, replacing each {mark} or {mark#conversion}. In "a{x}b" the
// braces are at 1 and 3, so "a" is copied, the mark is "x" and the scan goes on at 4. Inserted
// values are not scanned again, so braces inside a value stay as text.
XString CElementTemplatesStandIn::ReplaceMarks(const XString& text) const
{
    if (!m_marks || text.IsNullOrEmpty())
        return text;
    const std::string source(text.GetString());
    std::string result;
    size_t position = 0;
    while (true)
    {
        const size_t open = source.find('{', position);
        if (open == std::string::npos)
        {
            result.append(source, position, std::string::npos);
            break;
        }
        // The search for the end starts at the opening brace, so a "}" standing outside a mark is
        // copied like other text.
        const size_t close = source.find('}', open);
        if (close == std::string::npos)
            VK_THROW_EXCEPTION_MSG(
                "Template integrity error, can't find end mark '}' from position: %d in template [%ts]",
                static_cast<int>(open), text);
        result.append(source, position, open - position);
        std::string mark = source.substr(open + 1, close - open - 1);
        std::string conversion;
        // Only the first "#" separates the mark from its conversion; the lookup uses the part
        // before it.
        const size_t hash = mark.find('#');
        if (hash != std::string::npos)
        {
            conversion = mark.substr(hash + 1);
            mark = mark.substr(0, hash);
        }
        auto found = m_marks->find(XString(mark.c_str()));
        if (found == m_marks->end())
            VK_THROW_EXCEPTION_MSG("Unknown mark name [%ts]", XString(mark.c_str()));
        const XString value = Convert(found->second, conversion);
        // A null value contributes nothing, but the mark must still exist in the map.
        if (!value.IsNull())
            result.append(value.GetString());
        position = close + 1;
    }
    return XString(result.c_str());
}

XString CElementTemplatesStandIn::GetTemplateXml(XString element, XString useCase, XString selector, XString fallback)
{
    OrmModel::CTemplateRepository& repository = OrmModel::RepositoryList(m_entityManager).GetTemplateRepository();
    // The repository gets this object's entity manager before it is queried; GetDefinedTemplates
    // keeps the same order.
    repository.SetEntityManager(&m_entityManager);
    XString content = repository.GetTemplateContent(m_projectCfg, element, useCase, selector);
    if (content.IsNull())
    {
        // Only a null fallback raises. An empty one is a valid answer, which the callers in this
        // class use to handle a missing template themselves. Marks in a fallback are filled in as
        // well.
        if (fallback.IsNull())
            VK_THROW_EXCEPTION_MSG("Unknown template type %ts/%ts/%ts", element, useCase, selector);
        content = fallback;
    }
    return ReplaceMarks(content);
}

// Creates the objects of a stored template under the parent. Options here: 1 uses a bare element
// when the template is missing, 2 returns an empty handle instead, 16 lets the given name replace
// an existing one, 32 gives up when no name is available. Options 4 and 8 take effect in the
// overload called for each element.
Velkor::Orm::XOrmObjectBase
CElementTemplatesStandIn::CreateObjectFromTemplate(XString element, XString useCase, XString selector,
                                                   Velkor::Orm::XOrmObjectBase parent, XString name, int options,
                                                   const TmapTemplateXmlAttributes& attributes)
{
    XString text = GetTemplateXml(element, useCase, selector, XString(""));
    if (text.IsNullOrEmpty())
    {
        // Option 2 is tested before option 1, so with both set (3) a missing template gives an
        // empty handle, not a bare element. A template whose content is empty is treated like a
        // missing one.
        if (options & 2)
            return Velkor::Orm::XOrmObjectBase();
        if (!(options & 1))
            VK_THROW_EXCEPTION_MSG("Missing template [%ts/%ts/%ts]. Can't create required element", element, useCase,
                                   selector);
        text = XString::FromFormat("<%ts/>", element);
    }
    Velkor::CXmlManipulator document;
    if (!document.LoadFromBuffer(text,
                                 Velkor::CFilePath(XString::FromFormat("%ts/%ts/%ts", element, useCase, selector))))
        VK_THROW_EXCEPTION_MSG("Can't parse template [%ts/%ts/%ts]", element, useCase, selector);
    Velkor::XmlElement root = document.GetRootElement();
    Velkor::XmlElement current = root;
    // A "template" root is only a wrapper: its child elements are the objects to create. Any other
    // root is itself the one object.
    if (root->GetName() == "template")
        current = root->GetFirstChildElement();
    const bool hasName = !name.IsNullOrEmpty();
    Velkor::Orm::XOrmObjectBase result;
    while (current)
    {
        // The caller's attributes go in before the name tests, so a "name" among them counts as
        // the element's own and is overwritten only with option 16.
        for (const auto& attribute : attributes)
            current->SetAttribute(attribute.first.GetString(), attribute.second.GetString());
        if ((options & 32) && !hasName && !current->HasAttribute("name"))
            return Velkor::Orm::XOrmObjectBase();
        if (hasName && (!current->HasAttribute("name") || (options & 16)))
            current->SetAttribute("name", name.GetString());
        // With several elements under the wrapper each is created with the same parent, and the
        // last one's handle is returned. A wrapper without child elements leaves the result empty.
        result = CreateObjectFromTemplate(current, parent, options);
        // A root that is itself the object ends the loop here, without looking for siblings.
        current = current == root ? Velkor::XmlElement() : current->GetNextElement();
    }
    return result;
}

// Loads one element by its tag. Option 8 selects the loader's insert mode instead of its project
// mode, and option 4 flushes the entity manager after the load, so elements of one template are
// flushed one at a time.
Velkor::Orm::XOrmObjectBase CElementTemplatesStandIn::CreateObjectFromTemplate(Velkor::XmlElement element,
                                                                               Velkor::Orm::XOrmObjectBase parent,
                                                                               int options)
{
    XmlSerialization::CProjectLoader loader(m_entityManager, (options & 8) ? Serialization::enmLoaderModeInsert
                                                                           : Serialization::enmLoaderModeProject);
    const XString tag = element->GetName();
    // These lookups run only in the branch that calls them. Each starts at the parent itself and
    // gives an empty handle when no such owner lies above it. With a module as parent, an "entity"
    // gets that module and an empty region; with a region as parent, it gets both the region and
    // its module.
    auto project = [&] { return As<OrmModel::XProject>(FindModelParentOfType(parent, typeid(PM::Project).name())); };
    auto module = [&] { return As<OrmModel::XModule>(FindModelParentOfType(parent, typeid(PM::Module).name())); };
    auto region = [&] { return As<OrmModel::XRegion>(FindModelParentOfType(parent, typeid(PM::Region).name())); };
    auto entity = [&] { return As<OrmModel::XEntity>(FindModelParentOfType(parent, typeid(PM::Entity).name())); };
    auto index = [&] { return As<OrmModel::XIndex>(FindModelParentOfType(parent, typeid(PM::Index).name())); };
    auto collection = [&] {
        return As<OrmModel::XCollection>(FindModelParentOfType(parent, typeid(PM::Collection).name()));
    };
    const XmlSerialization::CProjectLoader::TenmLoadModulePhase all =
        XmlSerialization::CProjectLoader::enmLoadModulePhaseAll;
    Velkor::Orm::XOrmObjectBase result;
    if (tag == "project" || tag == "maroka")
        result = Base(loader.LoadProject(element, project()));
    else if (tag == "module")
        result = Base(loader.LoadModule(element, project(), all));
    else if (tag == "region")
        result = Base(loader.LoadRegion(element, module(), region(), all));
    else if (tag == "comment")
        result = Base(loader.LoadComment(element, module(), region()));
    else if (tag == "universal-object")
        result = Base(loader.LoadUniversalObject(element, module(), region()));
    else if (tag == "embedded")
        result = Base(loader.LoadEmbedded(element, module()));
    else if (tag == "embedded-collection")
        result = Base(loader.LoadEmbeddedCollection(element, module()));
    else if (tag == "entity")
        result = Base(loader.LoadEntity(element, module(), region()));
    else if (tag == "collection")
        result = Base(loader.LoadCollectionObject(element, module(), region()));
    else if (tag == "collection-entity")
        result = Base(loader.LoadCollectionEntity(element, collection()));
    else if (tag == "field")
        result = Base(loader.LoadField(element, entity()));
    else if (tag == "index")
        result = Base(loader.LoadIndex(element, entity()));
    else if (tag == "index-field")
        result = Base(loader.LoadIndexField(element, index()));
    else if (tag == "association")
        result = Base(loader.LoadAssociation(element, module()));
    else if (tag == "association-collection")
        result = Base(loader.LoadAssociationCollection(element, module()));
    else if (tag == "many-to-many")
        result = Base(loader.LoadManyToMany(element, module()));
    else if (tag == "inheritance-parent")
        result = Base(loader.LoadInheritanceParent(element, entity()));
    else if (tag == "inheritance-child")
        result = Base(loader.LoadInheritanceChild(element, entity()));
    else
        VK_THROW_EXCEPTION_MSG("Unknown tag [%ts]", tag);
    if (options & 4)
        m_entityManager.Flush();
    return result;
}

// Derives a default name from the template without creating an object. Marks are filled in before
// parsing, so the name found is already complete. A missing template, a failed parse or a template
// without a name all fall through to the translated default.
XString CElementTemplatesStandIn::GenerateObjectNameByTemplate(XString element, XString useCase, XString selector)
{
    const XString text = GetTemplateXml(element, useCase, selector, XString(""));
    if (!text.IsNullOrEmpty())
    {
        Velkor::CXmlManipulator document;
        if (document.LoadFromBuffer(text, Velkor::CFilePath(XString("template"))))
        {
            const XString name = FirstName(document.GetRootElement());
            if (!name.IsNull())
                return name;
        }
    }
    const Velkor::stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    return Velkor::CTranslations::Instance().Translate(location, "Unnamed");
}

// Lists the selectors that the repository holds for this configuration, element and use case; no
// template content is read or filled in here.
Velkor::XDatapack CElementTemplatesStandIn::GetDefinedTemplates(XString element, XString useCase)
{
    OrmModel::CTemplateRepository& repository = OrmModel::RepositoryList(m_entityManager).GetTemplateRepository();
    repository.SetEntityManager(&m_entityManager);
    return repository.GetTemplateSelectors(m_projectCfg, element, useCase);
}
} // namespace Services
