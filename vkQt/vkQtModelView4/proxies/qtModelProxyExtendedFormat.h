#pragma once

// An identity proxy that takes the value of configured columns and roles from elsewhere: a
// fixed value, another column of the row, a named value or a custom-data item of the row's
// datapack, or a callback on the row. It also adds item flags per column and replaces header
// captions and tooltips. Columns and roles without settings pass through unchanged.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <boost/function.hpp>

#include <QIdentityProxyModel>

#include <map>
#include <vector>

namespace Velkor
{
namespace QtExt
{
namespace Consts
{
// How a text taken from a datapack becomes an item role's value, and back; any int is a value of
// the type, so an unnamed one reaches the conversions, which refuse it.
enum RoleFromDatapack : int
{
    Text = 0,
    Color = 1,
    Pixmap = 2,
    CheckState = 3,
    CheckStateTristate = 4,
};
} // namespace Consts

class CQtModelProxyExtendedFormatPrivate;

class CQtModelProxyExtendedFormat : public QIdentityProxyModel
{
    Q_OBJECT

public:
    typedef boost::function<XString(XDatapackRow, int)> TRoleCallback;

    struct stColumnRoleSettings
    {
        bool m_bEmpty = false;
        QVariant m_vFixedValue;
        XString m_sDatapackColumn;
        XString m_sCustomDataKey;
        unsigned long m_nModelColumn = static_cast<unsigned long>(-1);
        TRoleCallback m_fnCallback;
        Consts::RoleFromDatapack m_eConversion = Consts::Text;
    };

    struct stColumnSettings
    {
        std::map<int, stColumnRoleSettings> m_mapRoles;
        bool m_bFlagsFixed = false;
        QFlags<Qt::ItemFlag> m_eFlags;
    };

    struct stHeaderSettings
    {
        QString m_sTooltip;
        QString m_sCaption;
    };

    explicit CQtModelProxyExtendedFormat(QObject* parent = nullptr);
    ~CQtModelProxyExtendedFormat() override;

    void SetColumnFlagsFixed(unsigned long column, QFlags<Qt::ItemFlag> flags);
    void SetColumnRoleFixed(unsigned long column, int role, QVariant value);
    void SetColumnRoleByDatapackValue(unsigned long column, int role, XString datapackColumn,
                                      Consts::RoleFromDatapack conversion);
    void SetColumnRoleByDatapackCustomData(unsigned long column, int role, XString key,
                                           Consts::RoleFromDatapack conversion);
    // Reads the display text of the model column; raises when display texts would then be taken
    // from each other in a cycle (a column's display text from itself among them).
    void SetColumnRoleByModelColumn(unsigned long column, int role, unsigned long modelColumn,
                                    Consts::RoleFromDatapack conversion);
    void SetColumnRoleByCallback(unsigned long column, int role, TRoleCallback callback,
                                 Consts::RoleFromDatapack conversion);
    void SetHeaderCaptionFixed(unsigned long section, QString caption);
    void SetHeaderTooltipFixed(unsigned long section, QString tooltip);

    stColumnSettings& GetSettingsForColumnRW(unsigned long column);
    stColumnRoleSettings& GetSettingsForColumnRoleRW(unsigned long column, int role);
    stHeaderSettings& GetSettingsForHeaderRW(unsigned long section);
    const stColumnSettings& GetSettingsForColumn(unsigned long column) const;
    const stColumnRoleSettings& GetSettingsForColumnRole(unsigned long column, int role) const;
    const stHeaderSettings& GetSettingsForHeader(unsigned long section) const;

    QVariant ConvertStringToVariant(Consts::RoleFromDatapack conversion, const XString& text) const;
    XString ConvertVariantToString(Consts::RoleFromDatapack conversion, const QVariant& value) const;

    void ClearVisualSettings();
    // Makes attached views ask for every value again.
    void RefreshProxy();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The column whose display text a column's display role shows, or -1.
    unsigned long DisplayTextSourceOf(unsigned long column) const;

    CQtModelProxyExtendedFormatPrivate* d;

public:
    // The datapack row shown at an index of this proxy; assigned by the owner of the chain.
    boost::function<XDatapackRow(const QModelIndex&)> m_fnGetDatapackRow;

private:
    std::vector<stColumnSettings> m_vecColumns;
    std::vector<stHeaderSettings> m_vecHeaders;
};

} // namespace QtExt
} // namespace Velkor
