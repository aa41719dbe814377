#include "Diagram/ERD/TableChild.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/TextRuns.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableGroup.h"

#include <QImage>

#include <cstring>

namespace Diagram
{
namespace ERD
{
CTableChild::CTableChild(int64_t type, long uid) : IObjectHover(this), IObjectSelect(this), IObjectContextMenu(this)
{
    SetDiagramType(type);
    SetDrawLevel(LayerRow);
    SetUID(uid);
    m_notifyEditor = true;
}

CTableChild::~CTableChild() = default;

namespace
{
// Mixes in eight bytes at a time (the last word filled up with zeros). Each step is one-to-one in
// the hash for the same word and in the word for the same hash, so byte runs of one length that
// differ in a single word never hash alike.
void HashBytes(uint64_t& hash, void const* bytes, size_t count)
{
    auto const mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 32;
    };
    auto const* p = static_cast<unsigned char const*>(bytes);
    for (; count >= sizeof(uint64_t); p += sizeof(uint64_t), count -= sizeof(uint64_t))
    {
        uint64_t word;
        std::memcpy(&word, p, sizeof(word));
        mix(word);
    }
    if (count != 0)
    {
        uint64_t word = 0;
        std::memcpy(&word, p, count);
        mix(word);
    }
}

// The text with its length, so that no two different runs of texts read as the same bytes.
int HashText(uint64_t& hash, QString const& text)
{
    int const length = text.size();
    HashBytes(hash, &length, sizeof(length));
    HashBytes(hash, text.constData(), sizeof(QChar) * static_cast<size_t>(length));
    return length;
}
} // namespace

CTable* CTableChild::GetTable() const
{
    for (CObject* p = GetParent(); p; p = p->GetParent())
        if (auto* table = ObjectCast<CTable>(p))
            return table;
    return nullptr;
}

void CTableChild::SetSortOrder(int64_t order)
{
    m_sortOrder = order;
    if (auto* group = ObjectCast<CTableGroup>(GetParent()))
        group->UpdateChildSortOrder(this);
}

int CTableChild::OnHashShown(uint64_t& hash)
{
    return HashText(hash, GetDrawText());
}

uint64_t CTableChild::ShownHash(double imageWidth, int& length)
{
    uint64_t hash = 14695981039346656037ull;
    length = OnHashShown(hash);
    length += HashText(hash, m_imageName);
    HashBytes(hash, &imageWidth, sizeof(imageWidth));
    return hash;
}

CSize CTableChild::CalculateSize()
{
    CSize const size = OnCalculateSize(GetDrawText());
    m_calculatedHeight = size.height;
    m_sizedHash = ShownHash(m_imageName.isEmpty() ? 0 : m_imageWidth, m_sizedTextLength);
    m_measured = true;
    return size;
}

bool CTableChild::IsSizedAsShown()
{
    if (!m_measured)
        return false;
    int length = 0;
    uint64_t const hash = ShownHash(m_imageName.isEmpty() ? 0 : GetImageWidth(), length);
    return length == m_sizedTextLength && hash == m_sizedHash;
}

double CTableChild::GetImageWidth()
{
    if (m_imageWidth != 0)
        return m_imageWidth;
    if (!GetDiagram() || !HasImage(m_imageName))
        return m_imageWidth;
    if (QImage* image = GetImage(m_imageName))
        m_imageWidth = image->width();
    return m_imageWidth;
}

void CTableChild::OnInit()
{
    if (CTable* table = GetTable())
        AddTransferContextMenu(table);
}

void CTableChild::OnUpdate()
{
    // A box last sized with what the row shows now stays as it is: updating every row of a box
    // then sizes the box once, not once per row.
    if (CTable* table = GetTable())
        if (!table->IsSizedWith(*this))
            table->Update();
}

void CTableChild::OnDelete()
{
    CTable* table = GetTable();
    if (!table)
    {
        CObject::OnDelete();
        return;
    }
    bool const tableGoes = table->IsBeingDeleted();
    CObject::OnDelete();
    if (!tableGoes)
        table->Update();
}

void CTableChild::OnChangeHovered()
{
    IObjectHover::OnChangeHovered();
    if (CTable* table = GetTable())
        static_cast<IObjectDraw*>(table)->InvokeDraw(IObjectDraw::InvokeCurrent);
}

void CTableChild::OnChangeSelected()
{
    IObjectSelect::OnChangeSelected();
    if (CTable* table = GetTable())
        static_cast<IObjectDraw*>(table)->InvokeDraw(IObjectDraw::InvokeCurrent);
}

CSize CTableChild::OnCalculateSize(QString const& shown)
{
    static QString const family = QString::fromLatin1(g_fontTable);
    CSize text;
    if (!MeasureText(this, false, shown, family, 9.0, 0, text))
        return CSize(0, 0);
    double width = text.width + 10.0;
    if (!m_imageName.isEmpty())
        width += GetImageWidth() + 3.0;
    return CSize(width, 14.0);
}

void CTableChild::OnDraw(CManagerDraw* renderer)
{
    CRectangle r = m_rectangle;
    if ((IsHovered() || IsSelected()) && renderer->GetDrawType() == DrawTypeScreen)
    {
        renderer->SetColor(DrawColorLine, g_colorTableChildHighlightLine);
        renderer->SetColor(DrawColorFill, g_colorTableChildHighlightFill);
        renderer->DrawRectangle(r);
    }
    r.Deflate(4.0, 0.0);
    if (!m_imageName.isEmpty())
        if (double const w = GetImageWidth(); w != 0)
        {
            renderer->DrawImage(m_imageName, CRectangle(r.left, r.top, r.left + w, r.bottom));
            r.left += w + 3.0;
        }
    renderer->DrawTextX(GetDrawText(), r, TextAlignLeft | TextAlignVCenter);
}

// ---- field row

CTableChildColumn::CTableChildColumn(long uid) : CTableChild(ObjectTypeTableColumn, uid) {}

CTableChildColumn::~CTableChildColumn() = default;

QString CTableChildColumn::OnGetDrawText()
{
    QString size;
    if (m_size != 0 && m_scale != 0)
        size = QString::asprintf("(%lli,%lli)", static_cast<long long>(m_size), static_cast<long long>(m_scale));
    else if (m_size != 0)
        size = QString::asprintf("(%lli)", static_cast<long long>(m_size));
    bool const container = !m_container.isEmpty();
    int const typeLength = m_type.size() + size.size() + (container ? m_container.size() + 2 : 0);
    if (typeLength == 0)
        return m_name;
    // A name or a type written right to left keeps the row's order: the name, then the type.
    QString const name = IsolatedWhereRightToLeft(m_name);
    QString const type = IsolatedWhereRightToLeft(m_type);
    QString const holder = container ? IsolatedWhereRightToLeft(m_container) : QString();
    // Made at its length: a row keeps the text it was sized for.
    QString text;
    text.reserve(name.size() + 3 + holder.size() + type.size() + size.size() + (container ? 2 : 0));
    text += name;
    text += QLatin1String(" : ");
    if (container)
    {
        text += holder;
        text += QLatin1Char('[');
    }
    text += type;
    text += size;
    if (container)
        text += QLatin1Char(']');
    return text;
}

int CTableChildColumn::OnHashShown(uint64_t& hash)
{
    // The parts OnGetDrawText joins; a size and a scale count as it shows them.
    int64_t const shown[2] = {m_size, m_size != 0 ? m_scale : 0};
    HashBytes(hash, shown, sizeof(shown));
    int length = HashText(hash, m_name);
    length += HashText(hash, m_type);
    length += HashText(hash, m_container);
    return length;
}

// ---- many-to-many row

CTableChildManyToManyRelation::CTableChildManyToManyRelation(long uid) : CTableChild(ObjectTypeManyToManyRow, uid) {}

CTableChildManyToManyRelation::~CTableChildManyToManyRelation() = default;
} // namespace ERD
} // namespace Diagram
