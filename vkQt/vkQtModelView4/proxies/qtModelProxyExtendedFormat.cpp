#include "vkQt/vkQtModelView4/proxies/qtModelProxyExtendedFormat.h"

#include "vkCore/vkCommon/vkBool.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtModelView/textHelpers.h"

#include <QColor>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>

namespace Velkor
{
namespace QtExt
{

class CQtModelProxyExtendedFormatPrivate
{
public:
    explicit CQtModelProxyExtendedFormatPrivate(CQtModelProxyExtendedFormat* owner) : q(owner) {}
    CQtModelProxyExtendedFormat* q;
};

namespace
{
const CQtModelProxyExtendedFormat::stColumnSettings& EmptyColumnSettings()
{
    static const CQtModelProxyExtendedFormat::stColumnSettings s_empty;
    return s_empty;
}

const CQtModelProxyExtendedFormat::stColumnRoleSettings& EmptyRoleSettings()
{
    static const CQtModelProxyExtendedFormat::stColumnRoleSettings s_empty = [] {
        CQtModelProxyExtendedFormat::stColumnRoleSettings settings;
        settings.m_bEmpty = true;
        return settings;
    }();
    return s_empty;
}

const CQtModelProxyExtendedFormat::stHeaderSettings& EmptyHeaderSettings()
{
    static const CQtModelProxyExtendedFormat::stHeaderSettings s_empty;
    return s_empty;
}

bool IsUsable(const QModelIndex& index)
{
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

// The cell of the index's row in the given column, read through the index's own model.
QModelIndex CellInColumn(const QModelIndex& index, unsigned long column)
{
    if (static_cast<unsigned long>(index.column()) == column)
        return index;
    return index.sibling(index.row(), static_cast<int>(column));
}

int CheckStateOf(const QVariant& value)
{
    bool ok = false;
    const int state = value.toInt(&ok);
    return ok ? state : Qt::Unchecked;
}
} // namespace

CQtModelProxyExtendedFormat::CQtModelProxyExtendedFormat(QObject* parent)
    : QIdentityProxyModel(parent), d(new CQtModelProxyExtendedFormatPrivate(this))
{
}

CQtModelProxyExtendedFormat::~CQtModelProxyExtendedFormat()
{
    delete d;
}

void CQtModelProxyExtendedFormat::SetColumnFlagsFixed(unsigned long column, QFlags<Qt::ItemFlag> flags)
{
    stColumnSettings& settings = GetSettingsForColumnRW(column);
    settings.m_bFlagsFixed = true;
    settings.m_eFlags = flags;
}

void CQtModelProxyExtendedFormat::SetColumnRoleFixed(unsigned long column, int role, QVariant value)
{
    GetSettingsForColumnRoleRW(column, role).m_vFixedValue = value;
}

void CQtModelProxyExtendedFormat::SetColumnRoleByDatapackValue(unsigned long column, int role, XString datapackColumn,
                                                               Consts::RoleFromDatapack conversion)
{
    stColumnRoleSettings& settings = GetSettingsForColumnRoleRW(column, role);
    settings.m_sDatapackColumn = datapackColumn;
    settings.m_eConversion = conversion;
}

void CQtModelProxyExtendedFormat::SetColumnRoleByDatapackCustomData(unsigned long column, int role, XString key,
                                                                    Consts::RoleFromDatapack conversion)
{
    stColumnRoleSettings& settings = GetSettingsForColumnRoleRW(column, role);
    settings.m_sCustomDataKey = key;
    settings.m_eConversion = conversion;
}

void CQtModelProxyExtendedFormat::SetColumnRoleByModelColumn(unsigned long column, int role, unsigned long modelColumn,
                                                             Consts::RoleFromDatapack conversion)
{
    // A role taken from another column reads that column's display text, which may come from a
    // column again: a walk back to the configured column would never end.
    const unsigned long none = static_cast<unsigned long>(-1);
    std::vector<unsigned long> walked;
    for (unsigned long next = modelColumn; next != none;)
    {
        if ((role == Qt::DisplayRole && next == column) ||
            std::find(walked.begin(), walked.end(), next) != walked.end())
            VK_THROW_EXCEPTION_MSG("Can't take role [%d] of column [%d] from column [%d]: the display texts "
                                   "would be taken from each other without end",
                                   role, static_cast<int>(column), static_cast<int>(modelColumn));
        walked.push_back(next);
        next = DisplayTextSourceOf(next);
    }
    stColumnRoleSettings& settings = GetSettingsForColumnRoleRW(column, role);
    settings.m_nModelColumn = modelColumn;
    settings.m_eConversion = conversion;
}

void CQtModelProxyExtendedFormat::SetColumnRoleByCallback(unsigned long column, int role, TRoleCallback callback,
                                                          Consts::RoleFromDatapack conversion)
{
    stColumnRoleSettings& settings = GetSettingsForColumnRoleRW(column, role);
    settings.m_fnCallback = callback;
    settings.m_eConversion = conversion;
}

void CQtModelProxyExtendedFormat::SetHeaderCaptionFixed(unsigned long section, QString caption)
{
    GetSettingsForHeaderRW(section).m_sCaption = caption;
}

void CQtModelProxyExtendedFormat::SetHeaderTooltipFixed(unsigned long section, QString tooltip)
{
    GetSettingsForHeaderRW(section).m_sTooltip = tooltip;
}

CQtModelProxyExtendedFormat::stColumnSettings& CQtModelProxyExtendedFormat::GetSettingsForColumnRW(unsigned long column)
{
    if (m_vecColumns.size() < column + 1)
        m_vecColumns.resize(column + 1);
    return m_vecColumns[column];
}

CQtModelProxyExtendedFormat::stColumnRoleSettings&
CQtModelProxyExtendedFormat::GetSettingsForColumnRoleRW(unsigned long column, int role)
{
    return GetSettingsForColumnRW(column).m_mapRoles[role];
}

unsigned long CQtModelProxyExtendedFormat::DisplayTextSourceOf(unsigned long column) const
{
    return GetSettingsForColumnRole(column, Qt::DisplayRole).m_nModelColumn;
}

CQtModelProxyExtendedFormat::stHeaderSettings&
CQtModelProxyExtendedFormat::GetSettingsForHeaderRW(unsigned long section)
{
    if (m_vecHeaders.size() < section + 1)
        m_vecHeaders.resize(section + 1);
    return m_vecHeaders[section];
}

const CQtModelProxyExtendedFormat::stColumnSettings&
CQtModelProxyExtendedFormat::GetSettingsForColumn(unsigned long column) const
{
    return column < m_vecColumns.size() ? m_vecColumns[column] : EmptyColumnSettings();
}

const CQtModelProxyExtendedFormat::stColumnRoleSettings&
CQtModelProxyExtendedFormat::GetSettingsForColumnRole(unsigned long column, int role) const
{
    const stColumnSettings& settings = GetSettingsForColumn(column);
    auto found = settings.m_mapRoles.find(role);
    return found == settings.m_mapRoles.end() ? EmptyRoleSettings() : found->second;
}

const CQtModelProxyExtendedFormat::stHeaderSettings&
CQtModelProxyExtendedFormat::GetSettingsForHeader(unsigned long section) const
{
    return section < m_vecHeaders.size() ? m_vecHeaders[section] : EmptyHeaderSettings();
}

QVariant CQtModelProxyExtendedFormat::ConvertStringToVariant(Consts::RoleFromDatapack conversion,
                                                             const XString& text) const
{
    switch (conversion)
    {
    case Consts::Text: return text.IsNullOrEmpty() ? QVariant() : QVariant(text.AsQString(true));
    case Consts::Color: return text.IsNullOrEmpty() ? QVariant() : QVariant::fromValue(text.AsQColor(true));
    case Consts::Pixmap:
    {
        if (text.IsNullOrEmpty())
            return QVariant();
        const QString path = text.AsQString(true);
        QPixmap pixmap;
        if (!QPixmapCache::find(path, &pixmap))
        {
            pixmap.load(path);
            QPixmapCache::insert(path, pixmap);
        }
        return QVariant::fromValue(pixmap);
    }
    case Consts::CheckState:
    case Consts::CheckStateTristate:
    {
        const CBool value = text.AsTribool(true);
        if (value.IsNull())
            return QVariant(
                static_cast<int>(conversion == Consts::CheckStateTristate ? Qt::PartiallyChecked : Qt::Unchecked));
        return QVariant(static_cast<int>(value.AsSafeBool() ? Qt::Checked : Qt::Unchecked));
    }
    default: VK_THROW_EXCEPTION_MSG("Unknown datapack to role type");
    }
}

XString CQtModelProxyExtendedFormat::ConvertVariantToString(Consts::RoleFromDatapack conversion,
                                                            const QVariant& value) const
{
    switch (conversion)
    {
    case Consts::Text: return XString::FromQString(value.toString());
    case Consts::CheckState: return XString::FromBool(CheckStateOf(value) == Qt::Checked);
    case Consts::CheckStateTristate:
    {
        const int state = CheckStateOf(value);
        if (state == Qt::Unchecked || state == Qt::Checked)
            return XString::FromBool(state == Qt::Checked);
        return XString(XString::GetNullString());
    }
    default: VK_THROW_EXCEPTION_MSG("Unknown datapack to role type");
    }
}

void CQtModelProxyExtendedFormat::ClearVisualSettings()
{
    m_vecColumns.clear();
    m_vecHeaders.clear();
}

void CQtModelProxyExtendedFormat::RefreshProxy()
{
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
}

QVariant CQtModelProxyExtendedFormat::data(const QModelIndex& index, int role) const
{
    if (!IsUsable(index))
        return QAbstractProxyModel::data(index, role);
    const stColumnRoleSettings& settings = GetSettingsForColumnRole(static_cast<unsigned long>(index.column()), role);
    if (settings.m_bEmpty)
        return QAbstractProxyModel::data(index, role);
    if (settings.m_vFixedValue.isValid())
        return settings.m_vFixedValue;

    XString text;
    if (settings.m_nModelColumn != static_cast<unsigned long>(-1))
    {
        const QModelIndex cell = CellInColumn(index, settings.m_nModelColumn);
        text = QStringToXStringUtf8(data(cell, Qt::DisplayRole).toString());
    }
    else if (!settings.m_sDatapackColumn.IsEmpty() || !settings.m_sCustomDataKey.IsEmpty() ||
             !settings.m_fnCallback.empty())
    {
        if (!VK_CHECK(!m_fnGetDatapackRow.empty(), "data"))
            return QVariant();
        XDatapackRow row = m_fnGetDatapackRow(index);
        if (!row)
            return QVariant();
        if (!settings.m_sDatapackColumn.IsEmpty())
            text = row->GetValue(settings.m_sDatapackColumn);
        else if (!settings.m_sCustomDataKey.IsEmpty())
            text = row->GetCustomData(static_cast<size_t>(index.column()), settings.m_sCustomDataKey);
        else
            text = settings.m_fnCallback(row, role);
    }
    else
    {
        VK_THROW_EXCEPTION_MSG("Unknown data from datapack gather method");
    }
    return ConvertStringToVariant(settings.m_eConversion, text);
}

bool CQtModelProxyExtendedFormat::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!IsUsable(index))
        return QAbstractProxyModel::setData(index, value, role);
    const stColumnRoleSettings& settings = GetSettingsForColumnRole(static_cast<unsigned long>(index.column()), role);
    if (settings.m_bEmpty)
        return QAbstractProxyModel::setData(index, value, role);

    const XString text = ConvertVariantToString(settings.m_eConversion, value);
    if (settings.m_nModelColumn != static_cast<unsigned long>(-1))
    {
        // Written into the source past this proxy's own settings; the source decides.
        const QModelIndex target = CellInColumn(index, settings.m_nModelColumn);
        return QAbstractProxyModel::setData(target, QVariant(text.AsQString(true)), Qt::DisplayRole);
    }
    if (settings.m_sDatapackColumn.IsEmpty() && settings.m_sCustomDataKey.IsEmpty())
        return false;
    if (!VK_CHECK(!m_fnGetDatapackRow.empty(), "setData"))
        return false;
    XDatapackRow row = m_fnGetDatapackRow(index);
    if (!row)
        return false;
    if (!settings.m_sDatapackColumn.IsEmpty())
        row->SetValueString(settings.m_sDatapackColumn, text);
    else
        row->SetCustomData(static_cast<size_t>(index.column()), settings.m_sCustomDataKey, text);
    return true;
}

QVariant CQtModelProxyExtendedFormat::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0)
    {
        const stHeaderSettings& settings = GetSettingsForHeader(static_cast<unsigned long>(section));
        if (role == Qt::ToolTipRole)
            return QVariant(settings.m_sTooltip);
        if (role == Qt::DisplayRole && !settings.m_sCaption.isEmpty())
            return QVariant(settings.m_sCaption);
    }
    else if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
    {
        return QVariant(QString());
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags CQtModelProxyExtendedFormat::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractProxyModel::flags(index);
    if (index.column() >= 0)
    {
        const stColumnSettings& settings = GetSettingsForColumn(static_cast<unsigned long>(index.column()));
        if (settings.m_bFlagsFixed)
            result |= settings.m_eFlags;
    }
    return result;
}

} // namespace QtExt
} // namespace Velkor
