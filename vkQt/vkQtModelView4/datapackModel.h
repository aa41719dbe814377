#pragma once

// The datapack model of the newer stack: a base model over a datapack with five proxies on it
// (calculated columns, sort and filter, summary row, extended format, reorder column), set up
// by column name. Views show GetModel(), the reorder-column proxy.

#include "vkQt/vkQtModelView4/proxies/calculatedColumns.h"
#include "vkQt/vkQtModelView4/proxies/columnFilters.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxyExtendedFormat.h"
#include "vkQt/vkQtModelView4/proxies/qtModelProxySummaryRowColumn.h"

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <QAbstractItemModel>
#include <QColor>

#include <cstdint>
#include <utility>

namespace Velkor
{
namespace QtExt
{

class CDatapackModelPrivate;
class CQtModelProxySummaryRow;
class CQtModelVisibleColumnsSettings;

// The columns of a summary: where it shows, what it reads, and an optional column whose text
// must be the same on every row (null or empty for none).
struct stColumnPack
{
    XString sTargetColumn;
    XString sDataColumn;
    XString sUniqueValueColumn;
};

// The formats of a summary for no items, one item and several items.
struct stFormatPack
{
    XString sFormatNone;
    XString sFormatOne;
    XString sFormatMany;
};

class CDatapackModel
{
public:
    typedef CQtModelProxyExtendedFormat::TRoleCallback TRoleCallback;

    CDatapackModel();
    explicit CDatapackModel(XDatapack datapack);
    // The datapack is held without ownership.
    explicit CDatapackModel(CDatapack& datapack);
    virtual ~CDatapackModel();
    CDatapackModel(const CDatapackModel&) = delete;
    CDatapackModel& operator=(const CDatapackModel&) = delete;

    // Keeps every column name at its model column, so settings made by name stay. A rejected
    // datapack leaves the previous one shown and the summaries updating again.
    virtual void AssignDatapack(XDatapack datapack);
    virtual void AssignDatapack(CDatapack& datapack);
    XDatapack GetDatapack() const;
    QAbstractItemModel* GetModel();
    const QAbstractItemModel* GetModel() const;
    // The summary row, to attach a table view with a footer to, and the widths of the visible
    // columns, to apply to a view's header.
    CQtModelProxySummaryRow& GetSummaryRow();
    CQtModelVisibleColumnsSettings& GetVisibleColumnsSettings();

    void RefreshModelData();
    void RefreshModelStructure();
    void BeginDataUpdate();
    void EndDataUpdate();
    void NotifyProxiesBeginUpdate();
    void NotifyProxiesEndUpdate();

    // Indexes and rows are those of the top model: after sorting, filtering and reordering.
    XDatapackRow GetDatapackRowByIndex(const QModelIndex& index) const;
    XDatapackRow GetDatapackRowByIndex(int row) const;
    XDatapackRow GetDatapackRowByIndex(int row, const QModelIndex& parent) const;
    XDatapackColumn GetDatapackColumnByIndex(const QModelIndex& index) const;
    // The column is a base-model column.
    int GetDatapackColumnIndexByIndexColumn(int column) const;
    // The row's index in the first visible column.
    QModelIndex GetIndexFromDatapackRow(XDatapackRow row) const;
    QModelIndex FindIndexHelper(XString column, XString value) const;

    // Width: above 0 a share of the free width, below 0 fixed pixels, 0 stretch.
    void AddVisibleColumn(XString column, int width);
    void AddVisibleColumn(XString column, XString caption, int width);
    void ClearVisibleColumns();

    void SetupSortOrderColumnManual(XString column, bool numeric, bool caseSensitive);
    void SetupSortOrderColumnAutomatic(XString column, bool numeric, bool caseSensitive);
    void SortNow();
    void ClearSortOrder();
    // A handle over the root filter group; filters apply at the next ApplyFilters.
    boost::shared_ptr<CDatapackModelProxyFilterGroup> GetFilters();
    void ApplyFilters();

    void ClearAllSettings();
    void ClearVisualSettings();
    void ClearColumnRolesFromDatapack();

    void SetColumnRoleFixed(int role, XString column, QVariant value);
    void SetColumnRoleFromModelColumn(int role, XString column, XString sourceColumn,
                                      Consts::RoleFromDatapack conversion);
    void SetColumnRoleFromDatapackColumn(int role, XString column, XString datapackColumn,
                                         Consts::RoleFromDatapack conversion);
    void SetColumnRoleFromDatapackCustomValue(int role, XString column, XString key,
                                              Consts::RoleFromDatapack conversion);
    void SetColumnRoleFromCallback(int role, XString column, TRoleCallback callback,
                                   Consts::RoleFromDatapack conversion);
    void SetColumnFlagsFixed(XString column, QFlags<Qt::ItemFlag> flags);
    void SetHeaderCaptionFixed(XString column, XString caption);
    void SetHeaderTooltipFixed(XString column, XString tooltip);

    void SetColumnAlignmentFixed(XString column, int alignment);
    void SetColumnBackgroundColorFixed(XString column, QColor color);
    void SetColumnTextColorFixed(XString column, QColor color);
    void SetColumnColorsFixed(XString column, QColor textColor, QColor backgroundColor);
    void SetColumnBackgroundColorByValue(XString column, XString colorColumn);
    void SetColumnTextColorByValue(XString column, XString colorColumn);
    void SetColumnColorsByValue(XString column, XString textColorColumn, XString backgroundColorColumn);
    void SetRowBackgroundColorByValue(XString colorColumn);
    void SetColumnBackgroundColorByCustomData(XString column, XString key);
    void SetColumnTextColorByCustomData(XString column, XString key);
    void SetColumnIconFromColumn(XString column, XString iconColumn);
    void SetColumnIconFromCustomData(XString column, XString key);
    void SetColumnIconFromCallback(XString column, TRoleCallback callback);

    // Raises when visible columns are set and the target column is not among them.
    void ConfigureSummaryColumn(const stColumnPack& columns, const stFormatPack& formats, CSummaryColumnBase& summary);
    CSummaryColumnCount& AddSummaryColumnCount(const stColumnPack& columns, const stFormatPack& formats);
    CSummaryColumnSumDouble& AddSummaryColumnSum(const stColumnPack& columns, const stFormatPack& formats);
    CSummaryColumnCountUnique& AddSummaryColumnCountUnique(const stColumnPack& columns, const stFormatPack& formats);

    uint64_t AddCalculatedColumn(XString name, boost::shared_ptr<DynamicColumns::ICalculatedColumnBase> definition);
    // The definition is built with a column resolver before the given arguments.
    template <class TDefinition, class... TArgs>
    uint64_t AddCalculatedColumn(XString name, TArgs&&... args)
    {
        boost::shared_ptr<DynamicColumns::ICalculatedColumnBase> definition(
            new TDefinition(GetColumnResolver(), std::forward<TArgs>(args)...));
        return AddCalculatedColumn(name, definition);
    }
    void AddCalculatedEqualColumn(XString name, XString column, XString compareValue, XString trueText,
                                  XString falseText, EnmValueType valueType);
    void AddCalculatedNotEqualColumn(XString name, XString column, XString compareValue, XString trueText,
                                     XString falseText, EnmValueType valueType);
    void AddCalculatedLessColumn(XString name, XString column, XString compareValue, XString trueText,
                                 XString falseText, EnmValueType valueType);
    void AddCalculatedLessOrEqualColumn(XString name, XString column, XString compareValue, XString trueText,
                                        XString falseText, EnmValueType valueType);
    void AddCalculatedMoreColumn(XString name, XString column, XString compareValue, XString trueText,
                                 XString falseText, EnmValueType valueType);
    void AddCalculatedMoreOrEqualColumn(XString name, XString column, XString compareValue, XString trueText,
                                        XString falseText, EnmValueType valueType);

private:
    // Turns a column name into its base-model column, creating the column when it is missing.
    DynamicColumns::TColumnResolver GetColumnResolver();
    int64_t Position(const XString& column);
    template <class TSummary>
    TSummary& AddSummaryColumn(const stColumnPack& columns, const stFormatPack& formats);
    void AddCompareColumn(XString name, XString column, EnmOperator op, XString compareValue, XString trueText,
                          XString falseText, EnmValueType valueType);

    CDatapackModelPrivate* d;
};

} // namespace QtExt
} // namespace Velkor
