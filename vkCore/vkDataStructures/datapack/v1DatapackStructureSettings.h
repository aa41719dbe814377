#pragma once

// Per-column structure of a datapack (data type, column type, header texts, width) and the
// translation between column indexes and visible-column indexes.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace Velkor
{

class CDatapack;

enum class DatapackDataType : int32_t
{
    Undefined = 0,
    Integer = 1,
    String = 2,
    Boolean = 3,
};

enum class DatapackColumnType : int32_t
{
    Editable = 0,
    ReadOnly = 1,
    Hidden = 2,
    Checkable = 3,
};

const size_t kDatapackHiddenColumn = Velkor::kNullInteger;

// What a column holds and how it is shown; stretching is off unless said otherwise.
struct stDatapackColumnLook
{
    DatapackDataType m_dataType = DatapackDataType::Undefined;
    DatapackColumnType m_columnType = DatapackColumnType::Hidden;
    XString m_caption = XString::GetNullString();
    XString m_description = XString::GetNullString();
    int32_t m_width = 1;
    bool m_stretch = false;
};

struct CDatapackColumnStructureSettings : stDatapackColumnLook
{
    size_t m_columnIndex = 0;
    size_t m_visualIndex = 0;
};

typedef boost::shared_ptr<CDatapackColumnStructureSettings> XDatapackColumnStructureSettings;

class CDatapackStructureSettings
{
public:
    explicit CDatapackStructureSettings(CDatapack* owner) : m_owner(owner) {}
    VK_NO_COPY(CDatapackStructureSettings);

    void DefineColumn(const XString& name, DatapackDataType dataType, DatapackColumnType columnType);
    void VisibleColumnSettings(const XString& name, XString caption, XString description, long width, bool stretch);
    bool IsInitialized() const { return !m_structures.empty(); }
    void ClearVisualSettings();

    size_t TranslateColumnNumberAllToVisible(size_t index) const;
    size_t TranslateColumnNumberVisibleToAll(size_t index) const;
    size_t GetVisibleColumnsCount() const { return m_visibleToAll.size(); }
    size_t GetColumnVisualIndex(const XString& name) const;
    const CDatapackColumnStructureSettings& GetColumnStructure(size_t index) const;
    const CDatapackColumnStructureSettings& GetColumnStructure(const XString& name) const;
    size_t GetColumnStructuresCount() const { return m_structures.size(); }

private:
    std::vector<XDatapackColumnStructureSettings> m_structures;
    std::map<XString, XDatapackColumnStructureSettings> m_structuresByName;
    std::vector<size_t> m_allToVisible;
    std::vector<size_t> m_visibleToAll;
    CDatapack* m_owner;
};

// A plain keeper of the same per-column data by name, without index translation.
class CDatapackVisualSettings
{
public:
    // Stretched unless said otherwise.
    struct stColumn : stDatapackColumnLook
    {
        stColumn() { m_stretch = true; }
    };

    void DefineColumn(const XString& name, DatapackDataType dataType, DatapackColumnType columnType);
    void VisibleColumnSettings(XString name, XString caption, XString description, long width, bool stretch);
    bool IsInitialized() const { return !m_columns.empty(); }
    const stColumn* GetColumn(const XString& name) const;

private:
    std::map<XString, stColumn> m_columns;
};

} // namespace Velkor
