/*
 * Sizes and paints a box that has a bold title strip above a word-wrapped body. AutoSize and
 * OnDraw both take the body from GetBodyText and the font from GetFont, which derived classes
 * supply, and both start the body at the same title height. Their insets and font sizes are
 * written out separately, so a change in one has to be matched in the other or text will no longer
 * fit its box.
 */
#include "Diagram/ERD/TextBox.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"

namespace Diagram
{
namespace ERD
{
namespace
{
constexpr double kTitleHeight = 16.0;
// Widest text a line may have before it is counted as wrapped. The box is 8 wider than its text,
// which is the inset of 4 on each side in OnDraw.
constexpr double kWrapWidth = 160.0;
} // namespace

void CTextBox::SetName(QString const& name)
{
    SetText(m_name, name);
}

void CTextBox::AutoSize()
{
    CSize title;
    // Without a measured title the box keeps the size it has.
    if (!MeasureText(this, true, m_name, GetFont(), 9.0, FontStyleBold, title))
        return;
    double bodyWidth = 0;
    double bodyHeight = 0;
    QString rest = GetBodyText();
    // An empty body adds no height, so the box is 16 + 4 = 20 high. A line feed at the very end
    // leaves nothing to loop over and adds no line either.
    while (!rest.isEmpty())
    {
        int const feed = rest.indexOf(QLatin1Char('\n'));
        QString line = feed < 0 ? rest : rest.left(feed);
        rest = feed < 0 ? QString() : rest.mid(feed + 1);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        CSize s;
        MeasureText(this, true, line, GetFont(), 9.0, 0, s);
        double w = s.width;
        double n = 1;
        // Counts wrapped lines by width alone: 400 becomes 240, then 80, which makes three lines,
        // while exactly 160 stays one.
        while (w > kWrapWidth)
        {
            w -= kWrapWidth;
            n += 1;
        }
        double const lineWidth = n > 1 ? kWrapWidth : s.width;
        if (lineWidth > bodyWidth)
            bodyWidth = lineWidth;
        bodyHeight += n * s.height;
    }
    double const width = (title.width > bodyWidth ? title.width : bodyWidth) + 8.0;
    SetSize(width, kTitleHeight + bodyHeight + 4.0);
    if (CManagerEditor* editor = GetMeasuringEditor(this, true))
        editor->NotifyToolArrowOperationHack(CManagerEditorToolArrow::OperationSize);
}

CRectangle CTextBox::OnDraw(CManagerDraw* renderer)
{
    TenmDrawType const type = renderer->GetDrawType();
    // Exports of a selected box therefore look the same as those of an unselected one.
    bool const highlighted = (IObjectSelect::IsSelected() || IObjectHover::IsHovered()) && type == DrawTypeScreen;
    renderer->SetFont(GetFont(), 9.0, FontStyleBold);
    renderer->SetLineStyle(LineStyleSolid, highlighted ? 2.0 : 1.0);
    renderer->SetColor(DrawColorLine, highlighted ? g_colorHighlightLine : g_colorLine);
    renderer->SetColor(DrawColorFill, m_colorBackground);
    CRectangle const box = GetRectangle();
    renderer->DrawRectangle(box);
    if (type != DrawTypeOverview)
    {
        CRectangle title = box;
        title.bottom = title.top + kTitleHeight;
        title.Deflate(4, 2, 4, 2);
        renderer->SetColor(DrawColorText, highlighted ? g_colorHighlightText : g_colorText);
        renderer->DrawTextX(m_name, title, TextAlignLeft | TextAlignVCenter);
        renderer->SetFontStyle(0);
        CRectangle body = box;
        body.top += kTitleHeight;
        body.Deflate(4, 2, 4, 2);
        renderer->SetColor(DrawColorText, m_colorText);
        renderer->DrawTextX(GetBodyText(), body, TextWordWrap);
        SetMoveRectangle(CRectangle::None);
    }
    return box;
}

QColor CTextBox::GetTextQColor() const
{
    return ToQColor(m_colorText);
}
} // namespace ERD
} // namespace Diagram
