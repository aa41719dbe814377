#pragma once

// The sort-and-filter proxy of the classic datapack model: hides rows that fail its filters
// (which read datapack values by column name), orders rows by the datapack values of a named
// column, and maps its indexes back to datapack rows.

#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

#include <QSortFilterProxyModel>

namespace Velkor
{
namespace QtExt
{
class QDatapackSortFilterProxyModelPrivate;
class QTreeViewHelper;

class QDatapackSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    // Saves a tree's expanded state from the proxy's persistent indexes.
    friend class QTreeViewHelper;

public:
    explicit QDatapackSortFilterProxyModel(QObject* parent = nullptr);
    ~QDatapackSortFilterProxyModel() override;

    // Hides the rows whose value in the column equals the value that marks them deleted.
    void SetupDeleteFlagFilter(XString column, XString value);
    // Shows only the rows whose value in the column contains the text, case ignored.
    void SetupFulltextFilter(XString column, XString text);
    // An empty column leaves the order to QSortFilterProxyModel. Neither starts a sort.
    void SetupSortOrderColumnManual(XString column, bool numeric, bool caseSensitive);
    void SetupSortOrderColumnAutomatic(XString column, bool numeric, bool caseSensitive);
    // Keeps the sort settings.
    void ClearFilters();

    CDatapack* GetDatapackRowByIndex(QModelIndex index, bool rootWhenInvalid) const;
    // The row this proxy shows at position row under the root.
    CDatapack* GetDatapackRowByNumber(long row, bool rootWhenInvalid) const;

    // Whether left orders before right: as integers when numeric, else byte by byte (signed
    // bytes, the terminating zero included) with or without case.
    static bool LessThanTexts(const XString& left, const XString& right, bool numeric, bool caseSensitive);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QDatapackSortFilterProxyModelPrivate* m_private;
};
} // namespace QtExt
} // namespace Velkor
