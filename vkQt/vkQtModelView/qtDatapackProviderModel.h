#pragma once

// A datapack provider in Qt's item views and forms: the classic model over the provider's
// datapack, its sort-and-filter proxy for views, and a widget mapper that binds form widgets
// to the columns of the provider's current row. The current row follows the datapack model's
// selection model; the models are reset around every data operation.

#include "vkCore/vkControllersV1/dataCommands.h"
#include "vkQt/vkQtModelView/qtDatapackModel.h"
#include "vkQt/vkQtModelView/qtDatapackSortFilterProxyModel.h"

#include <QObject>

class QAbstractItemModel;
class QDataWidgetMapper;
class QWidget;

namespace Velkor
{
namespace QtExt
{
class CDatapackProviderModel : public QObject, public Services::CDatapackProvider
{
    Q_OBJECT

public:
    // The two inner models are members and take no QObject parent, so a parent destroyed before
    // the provider model deletes nothing of it; the parent is accepted for the callers' sake.
    explicit CDatapackProviderModel(QObject* parent = nullptr);
    // The datapack is held without ownership.
    CDatapackProviderModel(CDatapack& datapack, QObject* parent = nullptr);
    ~CDatapackProviderModel() override;

    QDatapackModel& GetDatapackModel() { return m_datapackModel; }
    const QDatapackModel& GetDatapackModel() const { return m_datapackModel; }
    QDatapackSortFilterProxyModel& GetModel() { return m_filterProxy; }
    const QDatapackSortFilterProxyModel& GetModel() const { return m_filterProxy; }
    QDatapackSortFilterProxyModel& GetFilterProxy() { return m_filterProxy; }

    // Created on first use, on the filter proxy, writing a widget's value when it loses focus.
    QDataWidgetMapper* GetWidgetMapper();
    // A null or empty property maps the widget's user property.
    void AddWidgetMapping(QWidget* widget, XString column, XString property);
    // A combo box whose entries come from another model: the entry whose list column equals
    // the row's row column is shown, and the chosen entry's list column is written there.
    void AddConnectedWidgetMapping(QWidget* widget, XString column, XString rowColumn, XString listColumn);
    void CommitWidgetData();

    void RetrieveData() override;
    Services::XDataCommandResult CommitData() override;
    bool ValidateData(bool refresh) override;

    void BeginDatapackModifications();
    void FinishDatapackModifications();

    void SetCurrentRow(CDatapack* row) override;
    void SetCurrentRow(boost::shared_ptr<CDatapack> row) override;
    virtual void SetCurrentRow(unsigned long row);

    CDatapack* GetDatapackRowByIndex(QModelIndex index, bool rootWhenInvalid) const;

    // Depth-first searches over the filter proxy's rows under parent (a filter-proxy index),
    // each row before its children; a null or empty second column is no condition.
    QModelIndex GetIndexForRowColumnWithValue(const XString& column, const XString& value,
                                              const QModelIndex& parent = QModelIndex()) const;
    QModelIndex GetIndexForRowColumnWithValue(const XString& column, const XString& value, const XString& column2,
                                              const XString& value2, const QModelIndex& parent = QModelIndex()) const;
    CDatapack* FindFilteredRowWithColumnValue(const XString& column, const XString& value,
                                              const QModelIndex& parent = QModelIndex()) const;
    CDatapack* FindFilteredRowWithColumnValue(const XString& column, const XString& value, const XString& column2,
                                              const XString& value2, const QModelIndex& parent = QModelIndex()) const;

    // The filter-proxy index of a row: invalid for a root datapack, a row of another datapack
    // and a row that the proxy hides.
    QModelIndex GetIndexFromDatapackRow(CDatapack* row) const;
    QModelIndex GetIndexFromDatapackRow(XDatapackRow row) const;

    // The row behind an index of a QDatapackSortFilterProxyModel; raises for another model.
    static CDatapack* GetDatapackRowFromIndex(const QModelIndex& index);
    // Over a QDatapackModel or a QDatapackSortFilterProxyModel; raise for another model.
    static CDatapack* FindFilteredRowWithColumnValueFromAbstractItemModel(const QAbstractItemModel* model,
                                                                          const XString& column, const XString& value);
    static CDatapack* GetFilteredRowFromByRowNumberAbstractItemModel(const QAbstractItemModel* model, int row);
    // The index of the first row of such a model whose column holds the value (the same walk),
    // the invalid index for none.
    static QModelIndex FindIndexWithColumnValueFromAbstractItemModel(const QAbstractItemModel* model,
                                                                     const XString& column, const XString& value);

public slots:
    void onCurrentRowChanged(QModelIndex current, QModelIndex previous);

private:
    void MoveMapper();

    QDatapackModel m_datapackModel;
    QDatapackSortFilterProxyModel m_filterProxy;
    QDataWidgetMapper* m_widgetMapper;
};
} // namespace QtExt
} // namespace Velkor
