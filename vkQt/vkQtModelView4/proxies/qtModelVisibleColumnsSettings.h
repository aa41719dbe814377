#pragma once

// The width settings of the visible columns of a datapack model view, one per visible column in
// the order added: a value above 0 is a share of the free width, below 0 a fixed width of that
// many pixels, 0 stretch. They are applied to a view's horizontal header and remembered on it.

#include <cstddef>

class QHeaderView;

namespace Velkor
{
namespace QtExt
{

class CQtModelVisibleColumnsSettingsPrivate;

class CQtModelVisibleColumnsSettings
{
public:
    CQtModelVisibleColumnsSettings();
    virtual ~CQtModelVisibleColumnsSettings();

    CQtModelVisibleColumnsSettings(const CQtModelVisibleColumnsSettings&) = delete;
    CQtModelVisibleColumnsSettings& operator=(const CQtModelVisibleColumnsSettings&) = delete;

    // The column is not used: the i-th size belongs to the i-th visible column.
    void AddVisibleColumn(size_t column, int size);
    void ClearVisibleColumns();
    // The header remembers these settings until they are destroyed.
    void SetupViewColumnSizes(QHeaderView* header, bool narrower);
    // Re-applies the settings remembered on the header; false when there are none.
    static bool RefreshColumnSizes(QHeaderView* header);

private:
    CQtModelVisibleColumnsSettingsPrivate* d;
};

} // namespace QtExt
} // namespace Velkor
