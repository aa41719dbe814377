#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace Diagram
{
namespace Extension
{
// Single-line texts laid out once per font and text, then drawn where QPainter::drawText with
// the same rectangle and flags would draw them: a row text repeated across tables is shaped once.
// Texts it does not take (wrapped, right-aligned, clipped, with tabs, line breaks, mnemonics or
// decorated fonts) are left to the caller. Meant for painters on devices alike (one, or the bands of
// one image): clear it when they go.
class CTextLayoutCache
{
public:
    CTextLayoutCache();
    ~CTextLayoutCache();
    CTextLayoutCache(CTextLayoutCache const&) = delete;
    CTextLayoutCache& operator=(CTextLayoutCache const&) = delete;

    // True when the text was drawn; false when it is the caller's to draw with drawText.
    bool Draw(QPainter& painter, QRect const& rect, int flags, QString const& text);
    void Clear();
    // More distinct texts than this drop those not looked up lately (4,096 unless set).
    void SetMostTexts(size_t most) { m_mostTexts = std::max<size_t>(1, most); }
    // The layouts made so far, and the fonts with texts kept now.
    uint64_t LayoutsMade() const { return m_made; }
    size_t FontsKept() const { return m_fonts.size(); }

private:
    struct stKept
    {
        std::shared_ptr<QTextLayout> layout;
        uint64_t used; // the count of look-ups at its last one
    };
    struct stFontTexts
    {
        QFont font;
        Qt::LayoutDirection direction;
        QHash<QString, stKept> texts;
    };
    stFontTexts* FontTexts(QFont const& font, Qt::LayoutDirection direction);
    std::shared_ptr<QTextLayout> LayoutOf(QFont const& font, Qt::LayoutDirection direction, QString const& text);
    void DropUnused();

    std::vector<stFontTexts> m_fonts;
    size_t m_count = 0;
    size_t m_mostTexts;
    uint64_t m_lookUps = 0;
    uint64_t m_lastDrop = 0;
    uint64_t m_made = 0;
};
} // namespace Extension
} // namespace Diagram
