#include "Diagram/Extension/TextLayoutCache.h"

#include <QPainter>
#include <QRectF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <iterator>

namespace Diagram
{
namespace Extension
{
namespace
{
// More distinct texts than this, unless set, drop those not looked up lately (all of them when
// too few go): repeated texts and those of the latest bands stay.
constexpr size_t kMostTexts = 4096;

// A text drawText lays out as it stands, on one line: nothing it replaces, expands or underlines.
bool IsPlainOneLine(QString const& text)
{
    if (text.isEmpty())
        return false;
    for (QChar const c : text)
    {
        ushort const u = c.unicode();
        if (u == '\r' || u == '\n' || u == '\t' || u == '&' || u == 0x9c || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}
} // namespace

CTextLayoutCache::CTextLayoutCache() : m_mostTexts(kMostTexts) {}
CTextLayoutCache::~CTextLayoutCache() = default;

void CTextLayoutCache::Clear()
{
    m_fonts.clear();
    m_count = 0;
    m_lastDrop = m_lookUps;
}

void CTextLayoutCache::DropUnused()
{
    // Those looked up in the later half of the look-ups since the last drop stay.
    uint64_t const before = m_lastDrop + (m_lookUps - m_lastDrop) / 2;
    m_count = 0;
    for (stFontTexts& known : m_fonts)
    {
        for (auto it = known.texts.begin(); it != known.texts.end();)
            it = it->used <= before ? known.texts.erase(it) : std::next(it);
        m_count += static_cast<size_t>(known.texts.size());
    }
    // A font none of whose texts stay goes too.
    m_fonts.erase(
        std::remove_if(m_fonts.begin(), m_fonts.end(), [](stFontTexts const& known) { return known.texts.isEmpty(); }),
        m_fonts.end());
    m_lastDrop = m_lookUps;
    if (m_count > m_mostTexts / 4 * 3)
        Clear();
}

CTextLayoutCache::stFontTexts* CTextLayoutCache::FontTexts(QFont const& font, Qt::LayoutDirection direction)
{
    for (stFontTexts& known : m_fonts)
        if (known.direction == direction && known.font == font)
            return &known;
    return nullptr;
}

std::shared_ptr<QTextLayout> CTextLayoutCache::LayoutOf(QFont const& font, Qt::LayoutDirection direction,
                                                        QString const& text)
{
    ++m_lookUps;
    stFontTexts* texts = FontTexts(font, direction);
    if (texts)
    {
        auto const found = texts->texts.find(text);
        if (found != texts->texts.end())
        {
            found->used = m_lookUps;
            return found->layout;
        }
    }
    // As drawText lays out a single line: in the painter's direction, unaligned, as wide as it runs.
    ++m_made;
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
    {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0., 0.));
    }
    layout->endLayout();
    if (!line.isValid() || line.textLength() != text.length())
        return nullptr;
    if (m_count >= m_mostTexts)
    {
        // The drop may take this font's entry, or move it.
        DropUnused();
        texts = FontTexts(font, direction);
    }
    if (!texts)
    {
        m_fonts.push_back(stFontTexts{font, direction, {}});
        texts = &m_fonts.back();
    }
    texts->texts.insert(text, stKept{layout, m_lookUps});
    ++m_count;
    return layout;
}

bool CTextLayoutCache::Draw(QPainter& painter, QRect const& rect, int flags, QString const& text)
{
    if (!painter.isActive() || painter.pen().style() == Qt::NoPen)
        return false;
    if (!(flags & Qt::TextSingleLine) ||
        (flags &
         (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextDontClip | Qt::TextExpandTabs | Qt::TextShowMnemonic |
          Qt::TextHideMnemonic | Qt::TextJustificationForced | Qt::TextDontPrint | Qt::TextForceLeftToRight |
          Qt::TextForceRightToLeft | Qt::TextLongestVariant | Qt::AlignRight | Qt::AlignJustify | Qt::AlignAbsolute)))
        return false;
    if (painter.layoutDirection() == Qt::RightToLeft || !IsPlainOneLine(text))
        return false;
    QFont const& font = painter.font();
    if (font.underline() || font.strikeOut() || font.overline())
        return false;
    std::shared_ptr<QTextLayout> const layout = LayoutOf(font, painter.layoutDirection(), text);
    if (!layout)
        return false;
    QTextLine const line = layout->lineAt(0);
    QRectF const r(rect);
    qreal const height = line.ascent() + line.descent();
    qreal const width = line.naturalTextWidth();
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignHCenter)
        xoff = (r.width() - width) / 2;
    // A text running out of its rectangle is clipped to it: drawText's own business.
    if (!r.contains(QRectF(r.x() + xoff, r.y() + yoff, width, height)))
        return false;
    xoff = (flags & Qt::AlignHCenter) ? (r.width() - line.horizontalAdvance()) / 2 : 0;
    line.draw(&painter, QPointF(r.x() + xoff, r.y() + yoff));
    return true;
}
} // namespace Extension
} // namespace Diagram
