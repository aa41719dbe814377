#include "vkCore/vkDataStructures/datapack/v1DatapackStructureSettings.h"

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

void CDatapackStructureSettings::DefineColumn(const XString& name, DatapackDataType dataType,
                                              DatapackColumnType columnType)
{
    auto found = m_structuresByName.find(name);
    if (found != m_structuresByName.end())
    {
        found->second->m_dataType = dataType;
        found->second->m_columnType = columnType;
        return;
    }

    const size_t columnIndex = m_owner->GetOrCreateColumnDefinition(name).GetIndex();
    XDatapackColumnStructureSettings structure(new CDatapackColumnStructureSettings());
    structure->m_columnIndex = columnIndex;
    structure->m_visualIndex = m_visibleToAll.size();
    m_structures.push_back(structure);
    m_structuresByName[name] = structure;

    // The table is indexed by column index. Columns of the header that were created by reads
    // but never defined stay hidden; a column may be defined in any order.
    if (m_allToVisible.size() <= columnIndex)
        m_allToVisible.resize(columnIndex + 1, kDatapackHiddenColumn);
    if (columnType == DatapackColumnType::Hidden)
        m_allToVisible[columnIndex] = kDatapackHiddenColumn;
    else
    {
        m_allToVisible[columnIndex] = m_visibleToAll.size();
        m_visibleToAll.push_back(columnIndex);
    }
    structure->m_dataType = dataType;
    structure->m_columnType = columnType;
}

void CDatapackStructureSettings::VisibleColumnSettings(const XString& name, XString caption, XString description,
                                                       long width, bool stretch)
{
    auto found = m_structuresByName.find(name);
    if (found == m_structuresByName.end())
        VK_THROW_EXCEPTION_MSG("Unknown visual column [%s]", name.GetString());
    found->second->m_caption = caption;
    found->second->m_description = description;
    found->second->m_width = static_cast<int32_t>(width);
    found->second->m_stretch = stretch;
}

void CDatapackStructureSettings::ClearVisualSettings()
{
    m_structures.clear();
    m_structuresByName.clear();
    m_allToVisible.clear();
    m_visibleToAll.clear();
}

size_t CDatapackStructureSettings::TranslateColumnNumberAllToVisible(size_t index) const
{
    if (index >= m_allToVisible.size())
    {
        // Columns beyond the defined ones are never shown.
        return kDatapackHiddenColumn;
    }
    return m_allToVisible[index];
}

size_t CDatapackStructureSettings::TranslateColumnNumberVisibleToAll(size_t index) const
{
    if (!VK_CHECK(index < m_visibleToAll.size(), "TranslateColumnNumberVisibleToAll"))
        return kDatapackHiddenColumn;
    return m_visibleToAll[index];
}

size_t CDatapackStructureSettings::GetColumnVisualIndex(const XString& name) const
{
    auto found = m_structuresByName.find(name);
    if (found == m_structuresByName.end())
        VK_THROW_EXCEPTION_MSG("Unkown databack colum name [%ts]", name);
    return found->second->m_visualIndex;
}

const CDatapackColumnStructureSettings& CDatapackStructureSettings::GetColumnStructure(size_t index) const
{
    if (index >= m_structures.size())
    {
        CException exception;
        exception << exception_formatted_message("Column index out of bounds [%d but only %d columns available]", index,
                                                 m_structures.size());
        exception.SetDebugData(m_owner->DebugGetData(false));
        VK_THROW_EXCEPTION(exception);
    }
    return *m_structures[index];
}

const CDatapackColumnStructureSettings& CDatapackStructureSettings::GetColumnStructure(const XString& name) const
{
    auto found = m_structuresByName.find(name);
    if (found == m_structuresByName.end())
        VK_THROW_EXCEPTION_MSG("Unknown column [%s]", name.GetString());
    return *found->second;
}

void CDatapackVisualSettings::DefineColumn(const XString& name, DatapackDataType dataType,
                                           DatapackColumnType columnType)
{
    stColumn& column = m_columns[name];
    column.m_dataType = dataType;
    column.m_columnType = columnType;
}

void CDatapackVisualSettings::VisibleColumnSettings(XString name, XString caption, XString description, long width,
                                                    bool stretch)
{
    stColumn& column = m_columns[name];
    column.m_caption = caption;
    column.m_description = description;
    column.m_width = static_cast<int32_t>(width);
    column.m_stretch = stretch;
}

const CDatapackVisualSettings::stColumn* CDatapackVisualSettings::GetColumn(const XString& name) const
{
    auto found = m_columns.find(name);
    return found == m_columns.end() ? nullptr : &found->second;
}

} // namespace Velkor
