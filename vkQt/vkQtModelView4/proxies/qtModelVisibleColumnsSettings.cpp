/*
 * Divides the width of a table header among its sections from a list of sizes and links the header
 * to the settings it was given. AddVisibleColumn collects sizes and running totals,
 * SetupViewColumnSizes turns them into section widths, and RefreshColumnSizes finds the settings
 * again through a property on the header. The link runs both ways: the header holds a pointer to
 * the settings, and the settings list their headers so that the destructor can remove that
 * pointer.
 */
#include "vkQt/vkQtModelView4/proxies/qtModelVisibleColumnsSettings.h"

#include <QHeaderView>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Velkor
{
namespace QtExt
{

namespace
{
// The property holds a bare pointer, which does not keep the settings alive.
const char* const c_settingsProperty = "CQtModelVisibleColumnsSettings";
} // namespace

class CQtModelVisibleColumnsSettingsPrivate
{
public:
    explicit CQtModelVisibleColumnsSettingsPrivate(CQtModelVisibleColumnsSettings* owner) : m_pOwner(owner) {}

    CQtModelVisibleColumnsSettings* m_pOwner;
    int32_t m_nRatioTotal = 0;
    int32_t m_nFixedTotal = 0;
    std::vector<int32_t> m_vecSizes;
    // The headers that remember these settings; they forget them when the settings go.
    std::vector<QPointer<QHeaderView>> m_headers;
};

CQtModelVisibleColumnsSettings::CQtModelVisibleColumnsSettings() : d(new CQtModelVisibleColumnsSettingsPrivate(this)) {}

CQtModelVisibleColumnsSettings::~CQtModelVisibleColumnsSettings()
{
    // A header may have been destroyed, or may have been given other settings since; only a link
    // that still points here is removed.
    for (const QPointer<QHeaderView>& header : d->m_headers)
        if (header && header->property(c_settingsProperty).value<void*>() == this)
            header->setProperty(c_settingsProperty, QVariant());
    delete d;
}

void CQtModelVisibleColumnsSettings::AddVisibleColumn(size_t, int size)
{
    // Sizes 2, 1 and -100 give a ratio total of 3 and a fixed total of 100. The totals must change
    // together with the list, since the share width is worked out from them.
    d->m_vecSizes.push_back(size);
    if (size >= 0)
        d->m_nRatioTotal += size;
    else
        d->m_nFixedTotal += std::abs(size);
}

void CQtModelVisibleColumnsSettings::ClearVisibleColumns()
{
    d->m_nRatioTotal = 0;
    d->m_nFixedTotal = 0;
    d->m_vecSizes.clear();
}

void CQtModelVisibleColumnsSettings::SetupViewColumnSizes(QHeaderView* header, bool narrower)
{
    if (!header)
        return;
    if (!d->m_vecSizes.empty())
    {
        const int width = header->width() - (narrower ? 20 : 0);
        // Only shares use the factor, and there are shares only when their total is above 0.
        const double factor =
            d->m_nRatioTotal > 0 ? static_cast<double>(width - 36 - d->m_nFixedTotal) / d->m_nRatioTotal : 0.0;
        // Sections the header does not have yet are left alone.
        const size_t count = std::min(d->m_vecSizes.size(), static_cast<size_t>(std::max(header->count(), 0)));
        for (size_t i = 0; i < count; ++i)
        {
            const int section = static_cast<int>(i);
            const int32_t size = d->m_vecSizes[i];
            if (size == 0)
            {
                header->setSectionResizeMode(section, QHeaderView::Stretch);
                continue;
            }
            // The mode first: a section that stretched takes the new width.
            header->setSectionResizeMode(section, QHeaderView::Interactive);
            // With those sizes and a header 436 wide, not narrowed, the factor is (436 - 36 - 100)
            // / 3 = 100, and the sections become 200, 100 and 100 wide. Fractions of a pixel are
            // cut off.
            header->resizeSection(section, size > 0 ? static_cast<int>(size * factor) : std::abs(size));
        }
    }
    header->setProperty(c_settingsProperty, QVariant::fromValue<void*>(this));
    // Dropping this header before adding it keeps it in the list once, however often sizes are
    // applied; entries of destroyed headers go at the same time.
    d->m_headers.erase(std::remove_if(d->m_headers.begin(), d->m_headers.end(),
                                      [header](const QPointer<QHeaderView>& kept) { return !kept || kept == header; }),
                       d->m_headers.end());
    d->m_headers.emplace_back(header);
}

// Static, because the caller needs only the header: the property leads to the settings object,
// which then applies its current sizes to the header's present width.
bool CQtModelVisibleColumnsSettings::RefreshColumnSizes(QHeaderView* header)
{
    if (!header)
        return false;
    const QVariant remembered = header->property(c_settingsProperty);
    if (!remembered.isValid())
        return false;
    auto* settings = static_cast<CQtModelVisibleColumnsSettings*>(remembered.value<void*>());
    if (!settings)
        return false;
    settings->SetupViewColumnSizes(header, false);
    return true;
}

} // namespace QtExt
} // namespace Velkor
