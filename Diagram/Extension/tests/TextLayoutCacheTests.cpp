#include "Diagram/Extension/TextLayoutCache.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Diagram::Extension;

namespace
{
struct stText
{
    QString text;
    QRect rect;
    int flags;
    bool bold;
    bool taken; // drawn by the cache rather than left to drawText
};

const int kLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
const int kCentre = Qt::AlignCenter | Qt::TextSingleLine;

// Row texts as tables draw them, repeated, beside the cases left to drawText.
std::vector<stText> Texts()
{
    std::vector<stText> texts;
    for (int row = 0; row < 3; ++row)
    {
        int const y = 10 + row * 60;
        texts.push_back({"id : integer", QRect(10, y, 150, 18), kLeft, false, true});
        texts.push_back({"createdAt : datetime", QRect(10, y + 18, 150, 18), kLeft, false, true});
        texts.push_back({"Invoice", QRect(10, y + 36, 150, 18), kCentre, true, true});
        texts.push_back(
            {"Zoë · Ĳssel", QRect(170, y, 120, 17), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, false, true});
        texts.push_back({"bottom", QRect(170, y + 18, 120, 30), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                         true, true});
    }
    texts.push_back({"a text far wider than its rectangle", QRect(10, 200, 40, 18), kLeft, false, false});
    texts.push_back({"too low", QRect(10, 220, 100, 4), kLeft, false, false});
    texts.push_back(
        {"right", QRect(170, 200, 120, 18), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, false, false});
    texts.push_back({"a&b", QRect(170, 220, 120, 18), kLeft, false, false});
    texts.push_back({"tab\there", QRect(170, 240, 120, 18), kLeft, false, false});
    texts.push_back({"two\nlines", QRect(10, 240, 150, 40), kLeft, false, false});
    texts.push_back({"wrapped words in a box", QRect(10, 280, 60, 60), Qt::AlignLeft | Qt::TextWordWrap, false, false});
    texts.push_back({"", QRect(10, 340, 60, 18), kLeft, false, false});
    return texts;
}

// Draws every text on the painter, through the cache or straight with drawText.
void DrawAll(QPainter& painter, bool cached, std::vector<bool>* taken = nullptr)
{
    CTextLayoutCache cache;
    QFont plain("DejaVu Sans");
    plain.setPixelSize(11);
    QFont bold(plain);
    bold.setWeight(QFont::Bold);
    painter.setPen(QPen(QColor(20, 30, 40)));
    for (stText const& t : Texts())
    {
        painter.setFont(t.bold ? bold : plain);
        bool const drawn = cached && cache.Draw(painter, t.rect, t.flags, t.text);
        if (!drawn)
            painter.drawText(t.rect, t.flags, t.text);
        if (taken)
            taken->push_back(drawn);
    }
}

QByteArray Pdf(bool cached, std::vector<bool>* taken = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator("test");
        writer.setResolution(1200);
        QPainter painter(&writer);
        painter.scale(4, 4);
        DrawAll(painter, cached, taken);
    }
    // The parts that change from one document to the next.
    QString text = QString::fromLatin1(buffer.data().constData(), buffer.data().size());
    text.replace(QRegularExpression("\\(D:[^)]*\\)"), "(D)");
    text.replace(QRegularExpression("/ID \\[[^\\]]*\\]"), "/ID");
    text.replace(QRegularExpression("uuid:[0-9a-fA-F-]+"), "uuid");
    return text.toLatin1();
}

QImage Image(bool cached)
{
    QImage image(320, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawAll(painter, cached);
    return image;
}
} // namespace

// A text the cache takes lands where drawText puts it, glyph for glyph, in a PDF document and on
// an image; what it does not take is left to drawText.
TEST(TextLayoutCache, TakenTextsDrawAsDrawTextDrawsThem)
{
    std::vector<bool> taken;
    QByteArray const cached = Pdf(true, &taken);
    EXPECT_EQ(Pdf(false), cached);
    std::vector<stText> const texts = Texts();
    ASSERT_EQ(texts.size(), taken.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].taken, taken[i]) << texts[i].text.toStdString();
    EXPECT_TRUE(Image(false) == Image(true));
}

// No painter pen, no text: nothing for the cache to draw.
TEST(TextLayoutCache, APainterWithoutPenIsLeftToDrawText)
{
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    CTextLayoutCache cache;
    EXPECT_FALSE(cache.Draw(painter, QRect(0, 0, 40, 20), kLeft, "x"));
    painter.end();
    EXPECT_FALSE(cache.Draw(painter, QRect(0, 0, 40, 20), kLeft, "x"));
}

// One cache for the painters of two images (as for the bands of one image), with more distinct
// texts than it keeps at once between a repeated one: when full it drops the texts not looked up
// lately, so the repeated one is laid out once for both painters and each of the others once per
// painter (it is dropped before it comes again); every text lands where drawText puts it on both.
// A font whose texts all went is dropped with them, and is taken up afresh when it comes again.
TEST(TextLayoutCache, ACacheKeptForTheNextPainterDrawsAsDrawText)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    // The bold texts stand first and last: the distinct plain ones between drop them.
    auto draw = [&](CTextLayoutCache* cache) {
        QImage image(1000, 2080, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(20, 30, 40)));
        int taken = 0;
        auto text = [&](QRect const& rect, QString const& text) {
            if (cache && cache->Draw(painter, rect, kLeft, text))
                ++taken;
            else
                painter.drawText(rect, kLeft, text);
        };
        painter.setFont(bold);
        text(QRect(0, 2040, 300, 16), QStringLiteral("Invoice"));
        painter.setFont(font);
        for (int i = 0; i < 10000; ++i)
            text(QRect(i % 10 * 100, i / 10 * 2, 100, 16),
                 i % 2 ? QStringLiteral("id : integer") : QStringLiteral("t%1").arg(i));
        if (cache)
        {
            EXPECT_EQ(1u, cache->FontsKept());
        }
        painter.setFont(bold);
        text(QRect(300, 2040, 300, 16), QStringLiteral("Invoice"));
        EXPECT_EQ(cache ? 10002 : 0, taken);
        return image;
    };
    QImage const expected = draw(nullptr);
    CTextLayoutCache cache;
    EXPECT_TRUE(draw(&cache) == expected);
    EXPECT_EQ(1u + 5001u + 1u, cache.LayoutsMade());
    EXPECT_EQ(2u, cache.FontsKept());
    // The bold text and the repeated one are kept from the first painter; the bold one goes again.
    EXPECT_TRUE(draw(&cache) == expected);
    EXPECT_EQ(1u + 5001u + 1u + 5000u + 1u, cache.LayoutsMade());
}

// The most texts kept can be lowered: 200 distinct texts drawn twice are laid out once under the
// default, twice under a limit of 64 (dropped before they come again), and draw as drawText either way.
TEST(TextLayoutCache, ALowerLimitKeepsFewerTexts)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    struct stCase
    {
        size_t most; // 0: the default
        uint64_t made;
    };
    for (stCase const& c : {stCase{0, 200}, stCase{64, 400}})
    {
        SCOPED_TRACE(c.most);
        CTextLayoutCache cache;
        if (c.most)
            cache.SetMostTexts(c.most);
        QImage drawn(1000, 200, QImage::Format_RGB32), expected(1000, 200, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        expected.fill(Qt::white);
        QPainter painter(&drawn), plain(&expected);
        for (QPainter* p : {&painter, &plain})
        {
            p->setPen(QPen(QColor(20, 30, 40)));
            p->setFont(font);
        }
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 200; ++i)
            {
                QRect const rect(i % 10 * 100, i / 10 * 10, 100, 16);
                QString const text = QStringLiteral("t%1").arg(i);
                EXPECT_TRUE(cache.Draw(painter, rect, kLeft, text));
                plain.drawText(rect, kLeft, text);
            }
        EXPECT_EQ(c.made, cache.LayoutsMade());
        painter.end();
        plain.end();
        EXPECT_TRUE(drawn == expected);
    }
}
