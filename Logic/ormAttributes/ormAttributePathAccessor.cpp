#include "Logic/ormAttributes/ormAttributePathAccessor.h"

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeRepository.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeRepository.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "Logic/ormAttributes/ormAttributeManipulator.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"

#include <string>

namespace Logic
{
namespace
{
XString Trimmed(XString text)
{
    if (text.IsNull())
        return text;
    text.Trim();
    return text;
}
} // namespace

COrmAttributePathAccessor::COrmAttributePathAccessor(Velkor::Orm::IOrmEntityManager& em) : m_em(em) {}

OrmModel::XAttribute COrmAttributePathAccessor::GetAttributeByPath(Velkor::Orm::IOrmEntityManager& em,
                                                                   OrmModel::XAttribute start, XString path)
{
    COrmAttributePathAccessor accessor(em);
    return accessor.ProceedPathAndFindAttribute(start, path, false);
}

OrmModel::XAttribute COrmAttributePathAccessor::UTCreateAttributePath(Velkor::Orm::IOrmEntityManager& em,
                                                                      OrmModel::XAttribute start, XString path)
{
    COrmAttributePathAccessor accessor(em);
    return accessor.ProceedPathAndFindAttribute(start, path, true);
}

OrmModel::XAttributeType COrmAttributePathAccessor::GetAttributeTypeByPath(Velkor::Orm::IOrmEntityManager& em,
                                                                           OrmModel::XProjectCfg cfg, XString path)
{
    return OrmModel::RepositoryList(em).GetAttributeTypeRepository().FindByPath(cfg, path);
}

OrmModel::XAttributeType COrmAttributePathAccessor::GetAttributeTypeByPath(Velkor::Orm::IOrmEntityManager& em,
                                                                           OrmModel::XAttributeType start, XString path)
{
    return OrmModel::RepositoryList(em).GetAttributeTypeRepository().FindByPath(start->GetOwnerProjectCfg(false), path,
                                                                                start);
}

OrmModel::XAttribute COrmAttributePathAccessor::ProceedPathAndFindAttribute(OrmModel::XAttribute start, XString path,
                                                                            bool create)
{
    OrmModel::XAttribute previous = start;
    OrmModel::XAttribute current = start;
    if (path.IsNull())
        return current;
    Velkor::CStringTokenizer tokenizer(path.GetString(), "/", nullptr, true);
    for (size_t i = 0; i < tokenizer.GetItemsCount(); ++i)
    {
        XString name;
        XString index;
        ParsePathElement(tokenizer.GetItem(i), name, index);
        current = GetChildAttributeBySinglePathElement(current, name);
        if (!index.IsNullOrEmpty() && !current.IsEmpty())
            current = GetChildAttributeByContainerIndex(current, index);
        if (current.IsEmpty())
        {
            if (!create)
                return OrmModel::XAttribute();
            OrmModel::XAttributeType childType;
            try
            {
                childType = OrmModel::RepositoryList(m_em).GetAttributeTypeRepository().FindCorrectChild(
                    previous->GetAttributeType(false), name);
            }
            catch (const Velkor::CException&)
            {
                childType = OrmModel::XAttributeType();
            }
            if (childType.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Can't find correct child type for elem [%ts] in path [%ts]", name, path);
            current = COrmAttributeManipulator::AddChildAttribute(m_em, previous, childType, true);
            if (current.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Can't add correct child type for elem [%ts] in path [%ts]", name, path);
        }
        previous = current;
    }
    return current;
}

bool COrmAttributePathAccessor::ParsePathElement(XString element, XString& name, XString& index)
{
    const std::string text = Trimmed(element).IsNull() ? std::string() : Trimmed(element).GetString();
    const size_t open = text.find('[');
    if (open == std::string::npos)
    {
        name = XString(text.c_str());
        index = XString("");
        return true;
    }
    name = Trimmed(XString(text.substr(0, open).c_str()));
    const size_t close = text.rfind(']');
    if (close == std::string::npos || close < open)
    {
        index = String::NullString();
        return true;
    }
    index = Trimmed(XString(text.substr(open + 1, close - open - 1).c_str()));
    return true;
}

OrmModel::XAttribute COrmAttributePathAccessor::GetChildAttributeBySinglePathElement(OrmModel::XAttribute current,
                                                                                     XString name)
{
    if (current.IsEmpty())
        return OrmModel::XAttribute();
    OrmModel::XAttributeType type = current->GetAttributeType(false);
    if (name == "..")
    {
        OrmModel::XAttribute parent = current->GetParentAttribute(false);
        if (parent.IsEmpty() || type.IsEmpty() || type->GetParentAttributeType(false).IsEmpty())
            return OrmModel::XAttribute();
        return parent;
    }
    try
    {
        OrmModel::XAttributeType childType =
            OrmModel::RepositoryList(m_em).GetAttributeTypeRepository().FindCorrectChild(type, name);
        if (childType.IsEmpty())
            return OrmModel::XAttribute();
        return OrmModel::RepositoryList(m_em).GetAttributeRepository().FindChildAttributeByType(current, childType);
    }
    catch (const Velkor::CException&)
    {
        return OrmModel::XAttribute();
    }
}

OrmModel::XAttribute COrmAttributePathAccessor::GetChildAttributeByContainerIndex(OrmModel::XAttribute container,
                                                                                  XString index)
{
    TenmContainerIndexType kind = enmContainerIndexKey;
    XString value;
    long number = -1;
    if (!ParseContainerIndex(index, kind, value, number))
        return OrmModel::XAttribute();
    OrmModel::CAttributeRepository& repository = OrmModel::RepositoryList(m_em).GetAttributeRepository();
    switch (kind)
    {
    case enmContainerIndexKey: return repository.FindChildAttributeByKey(container, value);
    case enmContainerIndexPosition: return repository.FindChildAttributeByPosition(container, value.AsInt(true));
    default: VK_THROW_EXCEPTION_MSG("Unknown container index [%ts]", index);
    }
}

bool COrmAttributePathAccessor::ParseContainerIndex(XString index, TenmContainerIndexType& kind, XString& value,
                                                    long& number)
{
    const XString trimmed = Trimmed(index);
    if (trimmed.IsNullOrEmpty())
        return false;
    std::string text = trimmed.GetString();
    const char first = text[0];
    std::string rest = text.substr(1);
    switch (first)
    {
    case '\'':
    case '"':
    {
        kind = enmContainerIndexKey;
        const size_t quote = rest.find(first);
        if (quote != std::string::npos)
            rest.erase(quote, 1);
        break;
    }
    case '#': kind = enmContainerIndexPosition; break;
    case '@': kind = enmContainerIndexAt; break;
    case '$': kind = enmContainerIndexDollar; break;
    default: VK_THROW_EXCEPTION_MSG("Unknown container index [%ts]", trimmed);
    }
    const size_t hash = rest.rfind('#');
    if (hash != std::string::npos)
    {
        number = XString(rest.substr(hash + 1).c_str()).AsLong(true);
        rest = rest.substr(0, hash);
    }
    value = XString(rest.c_str());
    return true;
}
} // namespace Logic
