#pragma once

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectSimple.h"

#include <QString>

#include <cstdint>

namespace Diagram
{
class CManagerDraw;

namespace ERD
{
class CTable;

// One line of an entity box: a text with an optional icon at its left, kept in sort order
// by its group.
class CTableChild : public CObjectSimple, public IObjectHover, public IObjectSelect, public IObjectContextMenu
{
public:
    // A row of the diagram type, on the row layer, telling the editor of its changes.
    CTableChild(int64_t type, long uid);
    ~CTableChild() override;

    void SetSortOrder(int64_t order);
    QString GetDrawText() { return OnGetDrawText(); }
    CSize CalculateSize();
    void Draw(CManagerDraw* renderer) { OnDraw(renderer); }
    virtual double GetImageWidth();

    void OnInit() override;
    void OnUpdate() override;
    void OnDelete() override;
    void OnChangeHovered() override;
    void OnChangeSelected() override;
    // The size of the row showing `text`, its draw text.
    virtual CSize OnCalculateSize(QString const& text);
    virtual void OnDraw(CManagerDraw* renderer);
    virtual QString OnGetDrawText() { return QString(); }
    // Mixes what the draw text is made of into the hash, with each part's length, and returns the
    // sum of those lengths: rows that hash alike show the same text. The draw text unless a row
    // knows its parts.
    virtual int OnHashShown(uint64_t& hash);

    // The nearest entity box among the ancestors.
    CTable* GetTable() const;
    // Whether the last CalculateSize measured the text and icon the row shows now.
    bool IsSizedAsShown();

    int64_t m_sortOrder = -1;
    QString m_imageName;
    // The height the last CalculateSize gave.
    double m_calculatedHeight = 0;
    double m_imageWidth = 0;

private:
    friend class CTableGroup;
    // The sort order the row's group filed it under; kNotFiled before it is filed.
    static constexpr int64_t kNotFiled = INT64_MIN;
    int64_t m_filedOrder = kNotFiled;
    // The hash of what the row shows with an icon of that width; `length` gets the parts' lengths.
    uint64_t ShownHash(double imageWidth, int& length);
    // What the last CalculateSize measured: the length and a 64-bit hash of what the text is made
    // of, the icon's name and, with an icon, its width (a row's text is made anew for each use; a
    // copy of it would be kept in every row).
    uint64_t m_sizedHash = 0;
    int m_sizedTextLength = -1;
    bool m_measured = false;
};

// The row of a field: name, type, size (with the scale after a comma) and container.
class CTableChildColumn : public CTableChild
{
public:
    explicit CTableChildColumn(long uid);
    ~CTableChildColumn() override;

    QString OnGetDrawText() override;
    int OnHashShown(uint64_t& hash) override;

    QString m_name;
    QString m_type;
    QString m_container;
    int64_t m_size = 0;
    // Digits after the decimal point; 0 = none. Shown only with a size.
    int64_t m_scale = 0;
    bool m_primaryKey = false;
    bool m_autoInc = false;
    bool m_unique = false;
    bool m_required = false;
    bool m_foreignKey = false;
    bool m_derived = false;
};

// The row of a many-to-many relation the entity takes part in.
class CTableChildManyToManyRelation : public CTableChild
{
public:
    explicit CTableChildManyToManyRelation(long uid);
    ~CTableChildManyToManyRelation() override;

    QString OnGetDrawText() override { return m_name; }

    QString m_name;
};
} // namespace ERD
} // namespace Diagram
