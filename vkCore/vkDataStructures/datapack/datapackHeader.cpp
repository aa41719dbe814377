#include "vkCore/vkDataStructures/datapack/datapackHeader.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

CDatapackColumnDefinition& CDatapackHeader::GetOrCreateColumnDefinition(const XString& name)
{
    auto found = m_nameIndex.find(name);
    if (found != m_nameIndex.end())
        return *m_definitions[found->second];
    const size_t index = m_definitions.size();
    m_definitions.push_back(XDatapackColumnDefinition(new CDatapackColumnDefinition(name, index)));
    m_nameIndex[name] = index;
    return *m_definitions.back();
}

const CDatapackColumnDefinition& CDatapackHeader::GetColumnDefinition(const XString& name) const
{
    auto found = m_nameIndex.find(name);
    if (found == m_nameIndex.end())
        VK_THROW_EXCEPTION_MSG("Unknown column [%s]", name.GetString());
    return *m_definitions[found->second];
}

const CDatapackColumnDefinition& CDatapackHeader::GetColumnDefinition(size_t index) const
{
    if (index >= m_definitions.size())
        VK_THROW_EXCEPTION_MSG("Column index out of bounds [%d but only %d columns available]", index,
                               m_definitions.size());
    return *m_definitions[index];
}

XDatapackColumnDefinition CDatapackHeader::GetColumnDefinitionHandle(size_t index) const
{
    if (index >= m_definitions.size())
        return XDatapackColumnDefinition();
    return m_definitions[index];
}

bool CDatapackHeader::ExistsColumn(const XString& name) const
{
    return m_nameIndex.find(name) != m_nameIndex.end();
}

void CDatapackHeader::ClearColumns()
{
    m_definitions.clear();
    m_nameIndex.clear();
}

bool CDatapackHeader::IsEqualHeaders(const IDatapackHeader& other) const
{
    const size_t count = GetColumnsCount();
    if (count != other.GetColumnsCount())
        return false;
    for (size_t i = 0; i < count; ++i)
        if (GetColumnDefinition(i).GetName() != other.GetColumnDefinition(i).GetName())
            return false;
    return true;
}

void CDatapackHeader::CopyFromHeader(CDatapackHeader& other)
{
    if (&other == this)
        return;
    std::vector<XDatapackColumnDefinition> definitions;
    definitions.reserve(other.m_definitions.size());
    for (const XDatapackColumnDefinition& source : other.m_definitions)
    {
        XDatapackColumnDefinition copy(new CDatapackColumnDefinition(source->m_name, source->GetIndex()));
        copy->m_texts = source->m_texts;
        definitions.push_back(copy);
    }
    m_definitions.swap(definitions);
    m_nameIndex = other.m_nameIndex;
}

CDatapackHeaderDerived::CDatapackHeaderDerived() : m_header(new CDatapackHeader()), m_sharedHeader(false) {}

CDatapackHeaderDerived::CDatapackHeaderDerived(XDatapackHeader header)
    : m_header(header ? header : XDatapackHeader(new CDatapackHeader())), m_sharedHeader(static_cast<bool>(header))
{
}

CDatapackHeaderDerived::CDatapackHeaderDerived(const CDatapackHeaderDerived& other)
    : IDatapackHeader(), m_header(new CDatapackHeader()), m_sharedHeader(false)
{
    m_header->CopyFromHeader(*other.m_header);
}

} // namespace Velkor
