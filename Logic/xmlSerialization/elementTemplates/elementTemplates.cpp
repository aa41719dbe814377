/*
 * Looks up template XML in the template repository, replaces its marks by values and builds model
 * objects from the result. The lookups by XPath and the creation of objects both go through
 * GetTemplateXml, which fetches the content and substitutes the marks before the text is parsed.
 * HasTemplateXml and GetDefinedTemplates ask the repository without touching marks. A marks map
 * has to be set before the reads that should use it, since without one the text keeps its marks.
 * Creation edits the parsed elements first and then hands them one by one to a project loader.
 */
#include "Logic/xmlSerialization/elementTemplates/elementTemplates.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectLoader/projectLoader.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Helpers/StringSingularPluralHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"

#include <string>

namespace XmlSerialization
{
namespace
{
// Null and empty both become an empty std::string, so a caller that must tell them apart tests the
// XString before converting.
std::string Std(const XString& text)
{
    if (text.IsNull())
        return std::string();
    return std::string(text.GetString(), text.GetLength());
}

// The value as XML text: inside an attribute or between elements it stays one value.
std::string EscapeForXml(const std::string& value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value)
    {
        // The result goes to a separate string, so the ampersand of an inserted entity is not
        // escaped a second time: R&D becomes R&amp;D.
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Throws both when the text does not load and when it has no root, so callers use GetRootElement()
// without testing it.
void ParseTemplate(Velkor::CXmlManipulator& document, const XString& xml)
{
    if (!document.LoadFromBuffer(xml, Velkor::CFilePath()) || !document.GetRootElement())
        VK_THROW_EXCEPTION_MSG("Invalid template XML [%ts]", xml);
}
} // namespace

// The entity manager is kept by reference and must outlive this object. A null m_marks means that
// no replacement takes place.
CElementTemplates::CElementTemplates(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProjectCfg projectCfg)
    : m_entityManager(entityManager), m_projectCfg(projectCfg), m_marks(nullptr)
{
}

CElementTemplates::~CElementTemplates()
{
    m_projectCfg = OrmModel::XProjectCfg();
}

XString CElementTemplates::GetTemplateContent(const XString& element, const XString& useCase, const XString& selector)
{
    // Null stands for "no template" here, the same answer GetTemplateXml tests for, so a missing
    // configuration falls back to the default text there.
    if (m_projectCfg.IsEmpty())
        return String::NullString();
    OrmModel::CTemplateRepository& repository =
        m_entityManager.GetRepositoriesMap().GetRepository<OrmModel::CTemplateRepository>();
    repository.SetEntityManager(&m_entityManager);
    return repository.GetTemplateContent(m_projectCfg, element, useCase, selector);
}

XString CElementTemplates::GetTemplateXml(XString element, XString useCase, XString selector, XString defaultXml)
{
    XString content = GetTemplateContent(element, useCase, selector);
    // Only null counts as missing: an empty template is accepted and does not give way to the
    // default. A null default makes the template mandatory, while an empty default makes it
    // optional.
    if (content.IsNull())
    {
        if (defaultXml.IsNull())
            VK_THROW_EXCEPTION_MSG("Unknown template type %ts/%ts/%ts", element, useCase, selector);
        content = defaultXml;
    }
    // The default text takes this path too, so braces in it are read as marks.
    return ReplaceMarksByParams(content);
}

bool CElementTemplates::HasTemplateXml(XString element, XString useCase, XString selector)
{
    // Reads the raw content, so it works without a marks map and never throws over an unknown
    // mark. An empty template counts as absent here.
    return !GetTemplateContent(element, useCase, selector).IsNullOrEmpty();
}

XString CElementTemplates::GetTemplateXmlValueBasedOnXPath(XString element, XString useCase, XString selector,
                                                           XString xpath)
{
    // The empty default keeps a missing template from throwing; it comes back as empty text and
    // leaves as null.
    const XString xml = GetTemplateXml(element, useCase, selector, "");
    if (xml.IsNullOrEmpty())
        return String::NullString();
    Velkor::CXmlManipulator document;
    ParseTemplate(document, xml);
    return document.GetRootElement()->GetXPathOneAsString(Std(xpath).c_str(), Velkor::XmlNamespaceList2());
}

XString CElementTemplates::GenerateObjectNameByTemplate(XString element, XString useCase, XString selector)
{
    // The axis includes the root, so the name is found on the root element itself or on an element
    // below it.
    const XString name = GetTemplateXmlValueBasedOnXPath(element, useCase, selector, "descendant-or-self::*/@name");
    if (name.IsNullOrEmpty())
        return VK_PROJECT_TR("Unnamed");
    return name;
}

Velkor::XDatapack CElementTemplates::GetDefinedTemplates(XString element, XString useCase)
{
    OrmModel::CTemplateRepository& repository =
        m_entityManager.GetRepositoriesMap().GetRepository<OrmModel::CTemplateRepository>();
    repository.SetEntityManager(&m_entityManager);
    return repository.GetTemplateSelectors(m_projectCfg, element, useCase);
}

XString CElementTemplates::ReplaceMarksByParams(XString text) const
{
    // Without a map the text returns unchanged and unchecked. An empty map is different: the first
    // mark then throws as unknown.
    if (!m_marks || text.IsNull())
        return text;
    const std::string in = Std(text);
    std::string out;
    size_t position = 0;
    for (;;)
    {
        const size_t open = in.find('{', position);
        if (open == std::string::npos)
        {
            out += in.substr(position);
            break;
        }
        out += in.substr(position, open - position);
        const size_t close = in.find('}', open + 1);
        if (close == std::string::npos)
            VK_THROW_EXCEPTION_MSG(
                "Template integrity error, can't find end mark '}' from position: %d in template [%ts]",
                static_cast<int>(open), text);
        // For {code#ULs} the mark is "code#ULs", the name "code" and the conversion "ULs"; for
        // {code} the conversion stays empty and the value is used as it is.
        const std::string mark = in.substr(open + 1, close - open - 1);
        const size_t hash = mark.find('#');
        const std::string name = hash == std::string::npos ? mark : mark.substr(0, hash);
        std::string conversion = hash == std::string::npos ? std::string() : mark.substr(hash + 1);
        const auto found = m_marks->find(XString(name.c_str()));
        if (found == m_marks->end())
            VK_THROW_EXCEPTION_MSG("Unknown mark name [%ts]", XString(name.c_str()));
        // A mark that is in the map with a null value is replaced by nothing; only a name absent
        // from the map is an error.
        XString value = found->second.IsNull() ? XString("") : found->second;
        if (!conversion.empty())
        {
            bool plural = false;
            // The suffix s asks for the plural and is cut off before the comparison, so "ULs" runs
            // as "UL" with plural set. It needs a conversion before it, as "s" alone leaves an
            // empty text that matches no branch and throws.
            if (conversion.back() == 's')
            {
                plural = true;
                conversion.pop_back();
            }
            if (conversion == "CFU")
                value = String::CStringNameHelper::ConvertUnderlineToCamelCase(value, '_', false);
            else if (conversion == "CFL")
                value = String::CStringNameHelper::ConvertUnderlineToCamelCase(value, '_', true);
            else if (conversion == "UL")
                value = String::CStringNameHelper::ConvertCamelCaseToUnderline(value, '_', true, false);
            else
                VK_THROW_EXCEPTION_MSG("Unknown convert mark type [%ts]", XString(conversion.c_str()));
            if (plural)
                value = String::CStringSingularPluralHelper::MakeEnglishPlural(value);
        }
        // Escaping comes last, so the conversions work on the plain value and not on entities. The
        // scan resumes behind the closing brace of the mark, so braces inside a value are not
        // expanded again.
        out += EscapeForXml(Std(value));
        position = close + 1;
    }
    return XString(out.c_str());
}

Velkor::Orm::XOrmObjectBase CElementTemplates::CreateObjectFromTemplate(XString element, XString useCase,
                                                                        XString selector,
                                                                        Velkor::Orm::XOrmObjectBase parent,
                                                                        XString name, int flags,
                                                                        const TmapTemplateXmlAttributes& attributes)
{
    XString xml = GetTemplateXml(element, useCase, selector, "");
    // An empty template is treated like a missing one. FlagNothingWithoutTemplate is tested first
    // and wins when both flags are set; with neither flag the call throws.
    if (xml.IsNullOrEmpty())
    {
        if (flags & FlagNothingWithoutTemplate)
            return Velkor::Orm::XOrmObjectBase();
        if (!(flags & FlagEmptyElementWithoutTemplate))
            VK_THROW_EXCEPTION_MSG("Missing template [%ts/%ts/%ts]. Can't create required element", element, useCase,
                                   selector);
        xml.Format("<%ts/>", element);
    }
    Velkor::CXmlManipulator document;
    ParseTemplate(document, xml);
    Velkor::XmlElement current = document.GetRootElement();
    // A root named "template" is only a wrapper whose children are the objects, so one template
    // can create several. A wrapper without children leaves the result empty.
    if (Std(current->GetName()) == "template")
        current = current->GetFirstChildElement();
    Velkor::Orm::XOrmObjectBase result;
    while (current)
    {
        // Null values are skipped and leave the template's own attribute in place, while empty
        // ones overwrite it. This runs before the name tests, so a name supplied here counts as
        // the element's own.
        for (const auto& attribute : attributes)
            if (!attribute.second.IsNull())
                current->SetAttribute(Std(attribute.first).c_str(), Std(attribute.second).c_str());
        if ((flags & FlagNothingWithoutName) && name.IsNullOrEmpty() && !current->HasAttribute("name"))
            return Velkor::Orm::XOrmObjectBase();
        // The template's name beats the argument unless FlagReplaceName is set: with "Id" in the
        // template and "Code" passed, flags 0 keeps Id and flags 16 writes Code.
        if (!name.IsNullOrEmpty() && (!current->HasAttribute("name") || (flags & FlagReplaceName)))
            current->SetAttribute("name", Std(name).c_str());
        // Overwritten on each turn, so the caller receives the object of the last sibling.
        result = CreateObjectFromTemplate(current, parent, flags);
        current = current->GetNextElement();
    }
    return result;
}

Velkor::Orm::XOrmObjectBase CElementTemplates::CreateObjectFromTemplate(Velkor::XmlElement element,
                                                                        Velkor::Orm::XOrmObjectBase parent, int flags)
{
    // Each call uses its own loader, so with FlagFlush the flush is requested for each element and
    // not once for the whole template.
    CProjectLoader loader(m_entityManager, (flags & FlagInsertMode) ? Serialization::enmLoaderModeInsert
                                                                    : Serialization::enmLoaderModeProject);
    return loader.LoadObjectByType(element, parent, (flags & FlagFlush) != 0);
}
} // namespace XmlSerialization
